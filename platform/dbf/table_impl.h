#pragma once
// The state behind a Table, shared by the façade (table.cpp) and the whole-table operations
// (maintenance.cpp). Internal to platform/dbf.
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "platform/dbf/cache.h"
#include "platform/dbf/codec.h"
#include "platform/dbf/filesystem.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/memo.h"
#include "platform/dbf/registry.h"
#include "platform/dbf/table.h"

namespace dbf {

// The sibling of a table file with another extension, spelled in the table's case.
QString siblingName(const QString& path, const char* lowerExt);
// The same, found case-insensitively when it exists.
QString sibling(const QString& path, const char* lowerExt);

struct Table::Impl {
    std::shared_ptr<SharedFile> f;
    QString path;
    QString chgPath;  // the change journal, whether it exists yet or not
    memo::File mf;    // fd taken from f at each use
    HeaderInfo hdr;
    RecordLayout lay;
    bool exclusive = false;
    bool readOnly = false;
    int timeout = 3000;
    QStringList repairs;
    uint32_t count = 0;
    // The header's count on disk is not the table's count: written by the first write.
    bool countPending = false;
    bool modified = false;
    bool open = false;

    BlockCache cache;

    // current record
    std::vector<char> cur;
    std::vector<char> orig;  // the record as on disk when the change began
    std::vector<char> blank;
    uint32_t recno = 0;
    bool dirty = false;
    uint32_t implicitLock = 0;
    std::set<uint32_t> explicitLocks;
    bool fileLocked = false;

    // journal
    journal::Cursor jcur;
    uint32_t tag = newWriterTag();

    // --- errors ----------------------------------------------------------------------
    [[noreturn]] void fail(ErrorKind k, const QString& detail) const { throw Error(k, path, detail); }
    [[noreturn]] void failIo(const QString& what) const {
        int e = errno;
        throw Error(ErrorKind::Io, path, what + QStringLiteral(": ") + io::errnoText(e));
    }
    const FieldInfo& fieldAt(int i) const { return lay.fieldAt(i); }
    int fd() const { return f->fd; }
    const memo::File& memoFile() {
        mf.fd = f->memoFd;
        return mf;
    }
    void live() const {
        if (!open) fail(ErrorKind::Closed, QStringLiteral("Таблица закрыта"));
    }
    void checkWritable() const {
        if (readOnly) fail(ErrorKind::ReadOnly, QStringLiteral("Таблица открыта только для чтения"));
    }

    // --- open ----------------------------------------------------------------------------
    void readHeader();
    void openMemo(bool mayRestore);
    void reconcileCount();

    // --- header ----------------------------------------------------------------------------
    int64_t fileSize() const {
        int64_t size = fileSystem().size(fd());
        if (size < 0) failIo(QStringLiteral("Ошибка чтения"));
        return size;
    }
    uint32_t sizeCount() const {
        int64_t size = fileSize();
        if (size <= hdr.headerLength) return 0;
        return uint32_t((size - hdr.headerLength) / hdr.recordLength);
    }
    uint32_t readHeaderCount() const;
    void writeHeaderCount(uint32_t n);
    void lockHeader();
    void unlockHeader() { fileSystem().unlock(fd(), locks::kHeader, 1); }
    // Before the first write of this table: the journal exists and a repaired count is on disk.
    void prepareWrite();

    // --- cache -------------------------------------------------------------------------------
    const char* fetch(uint32_t n) {
        const char* p = cache.fetch(fd(), n, count);
        if (!p && cache.readFailed()) failIo(QStringLiteral("Ошибка чтения"));
        return p;
    }
    void reread(uint32_t n);

    // --- locks -------------------------------------------------------------------------------
    bool acquireRecord(uint32_t n, bool wait);
    void releaseRecord(uint32_t n);
    void releaseImplicit() {
        if (implicitLock) {
            uint32_t n = implicitLock;
            implicitLock = 0;
            if (!explicitLocks.count(n)) releaseRecord(n);
        }
    }
    bool holds(uint32_t n) const { return implicitLock == n || explicitLocks.count(n) || fileLocked; }

    // --- journal -------------------------------------------------------------------------------
    void journalEntry(uint32_t n);
    void resetJournal();
    void checkMemoForWriting();

    // --- values --------------------------------------------------------------------------------
    struct MemoReader final : RecordLayout::MemoSource {
        Impl* d;
        uint32_t recno;
        MemoReader(Impl* i, uint32_t r) : d(i), recno(r) {}
        QByteArray memoBytes(const char* rec, const FieldInfo& fi) override {
            return d->memoAt(rec, fi, recno);
        }
    };
    core::Value valueAt(const char* rec, int i, uint32_t recnoForErrors) {
        MemoReader m(this, recnoForErrors);
        return lay.valueAt(rec, i, &m);
    }
    QByteArray memoAt(const char* rec, const FieldInfo& fi, uint32_t recnoForErrors) {
        uint32_t b = lay.memoPointer(rec, fi);
        if (b == 0 || f->memoFd < 0) return QByteArray();
        return memo::read(memoFile(), b, fi.name, recnoForErrors);
    }
    uint32_t writeMemo(const QByteArray& data, int type) {
        return memo::write(memoFile(), data, type, exclusive, timeout);
    }

    // --- record pointer ------------------------------------------------------------------------
    void loadCurrent(uint32_t n) {
        const char* p = fetch(n);
        if (!p) {
            recno = 0;
            cur = blank;
            return;
        }
        std::memcpy(cur.data(), p, size_t(hdr.recordLength));
        recno = n;
    }
    void beginChange();
    void commit();
    uint32_t appendRaw(const std::vector<char>& rec, bool keepLock);
};

}  // namespace dbf
