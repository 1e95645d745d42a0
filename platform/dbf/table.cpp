/*
 * Opens a table, moves through its records and changes them under byte-range locks. Table::open
 * fills an Impl in a fixed order: header, memo file, journal, then the record count check. goTo
 * loads a record into cur, setters lock it through beginChange and edit cur, and commit writes cur
 * back, adds a journal entry and drops the implicit lock. Appends go through appendRaw, which
 * holds the header lock in shared mode. Descriptors and lock counts sit in the SharedFile common
 * to the Tables of one file; cur, dirty and count belong to each Table.
 */
#include "platform/dbf/table.h"

#include <fcntl.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/drive.h"
#include "platform/dbf/bytes.h"
#include "platform/dbf/header.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/table_impl.h"

namespace dbf {

using namespace bytes;

namespace {

// Milliseconds. A Table copies the value when it opens, so a later change does not reach tables
// already open.
std::atomic<int> gDefaultTimeout{3000};

}  // namespace

// The new extension follows the letter case of the old one: "ORDERS.DBF" with "fpt" gives
// "ORDERS.FPT", while "Orders.Dbf" gives "Orders.fpt". Only the last suffix is replaced, so
// "a.b.dbf" becomes "a.b.fpt".
QString siblingName(const QString& path, const char* lowerExt) {
    QFileInfo fi(path);
    QString ext = QString::fromLatin1(lowerExt);
    if (fi.suffix() == fi.suffix().toUpper() && !fi.suffix().isEmpty()) ext = ext.toUpper();
    return fi.dir().filePath(fi.completeBaseName() + QLatin1Char('.') + ext);
}

// Prefers the name as it stands on disk in whatever letter case; if there is no such file, the
// composed name comes back, usable for creating the file or for an error text.
QString sibling(const QString& path, const char* lowerExt) {
    QString p = siblingName(path, lowerExt);
    QString found = core::findCaseInsensitive(p);
    return found.isEmpty() ? p : found;
}

void setDefaultLockTimeout(int ms) {
    gDefaultTimeout = std::max(0, ms);
}
int defaultLockTimeout() {
    return gDefaultTimeout;
}

// ------------------------------------------------------------------------------------------
// Opening

void Table::Impl::readHeader() {
    FileSystem& fs = fileSystem();
    const int64_t size = fileSize();
    char h[kFixedHeader] = {};
    // The header is read twice: the fixed part holds the header length, which sizes the second
    // read that brings in the field descriptions.
    int64_t got = fs.readAt(fd(), h, kFixedHeader, 0);
    if (got < 0) failIo(QStringLiteral("Ошибка чтения заголовка"));
    hdr = parseFixedHeader(path, h, got, size);
    std::vector<char> hb(size_t(hdr.headerLength));
    got = fs.readAt(fd(), hb.data(), hdr.headerLength, 0);
    if (got < 0) failIo(QStringLiteral("Ошибка чтения заголовка"));
    if (got != hdr.headerLength) fail(ErrorKind::Corrupt, QStringLiteral("Заголовок таблицы усечён"));
    parseFieldList(path, hb.data(), hdr, lay, repairs);
    if (auto cp = codePageOfMark(hdr.codePageMark)) hdr.codePage = *cp;
    cache.init(hdr.recordLength, hdr.headerLength);
    blank = lay.blankRecord();
    // Until the first goTo the current record is a blank one, so the raw accessors have a
    // full-length buffer to point into.
    cur = blank;
}

void Table::Impl::openMemo(bool mayRestore) {
    const auto& fs0 = lay.fields;
    bool hasMemo = std::any_of(fs0.begin(), fs0.end(), [](const FieldInfo& fi) { return fi.isMemo(); });
    if (!hasMemo) return;
    FileSystem& fs = fileSystem();
    QString fpt = sibling(path, "fpt");
    QString dbt = sibling(path, "dbt");
    // The version decides only which kind is looked for first; the other kind serves when the
    // first is absent. If neither exists, the preferred name stays in chosen and appears in the
    // NotFound error.
    bool preferDbt = hdr.version == 0x83 || hdr.version == 0x8B || hdr.version == 0xCB;
    QString chosen;
    if (preferDbt)
        chosen = QFileInfo::exists(dbt) ? dbt : (QFileInfo::exists(fpt) ? fpt : dbt);
    else
        chosen = QFileInfo::exists(fpt) ? fpt : (QFileInfo::exists(dbt) ? dbt : fpt);
    if (!QFileInfo::exists(chosen) && mayRestore) {
        // A pack stopped between moving the old memo aside and putting a new one in place.
        QString tbk = core::findCaseInsensitive(siblingName(path, "tbk"));
        if (!tbk.isEmpty() && fs.rename(tbk, fpt)) {
            chosen = fpt;
            repairs << QStringLiteral("файл примечаний восстановлен из %1").arg(QFileInfo(tbk).fileName());
        }
    }
    if (!QFileInfo::exists(chosen))
        throw Error(ErrorKind::NotFound, chosen, QStringLiteral("Нет файла примечаний"));
    mf.path = chosen;
    bool isDbt = chosen.endsWith(QStringLiteral(".dbt"), Qt::CaseInsensitive);
    // A second Table of the same file finds the memo descriptor already open and reuses it, but
    // still reads the header below to fill its own mf.
    if (f->memoFd < 0) {
        f->memoFd = fs.open(chosen, (f->writable && !isDbt) ? O_RDWR : O_RDONLY);
        // A memo file that refuses writing is still opened for reading, so the table's data stays
        // reachable.
        if (f->memoFd < 0 && f->writable) f->memoFd = fs.open(chosen, O_RDONLY);
        if (f->memoFd < 0) {
            int e = errno;
            throw Error(ErrorKind::Io, chosen,
                        QStringLiteral("Не открыт файл примечаний: ") + io::errnoText(e));
        }
    }
    mf.fd = f->memoFd;
    memo::readHeader(mf, hdr.version);
    hdr.memo = mf.kind;
    hdr.memoBlockSize = mf.blockSize;
}

// A memo file whose header names a free block past its end would grow to that block (holes of
// gigabytes) with the next memo written; rows pointing past its end have lost their memos. Either
// is refused before anything is written; reading such a table still works.
void Table::Impl::checkMemoForWriting() {
    if (mf.kind != MemoKind::Fpt || mf.fd < 0) return;
    FileSystem& fs = fileSystem();
    const int64_t size = fs.size(mf.fd);
    if (size < 0) {
        int e = errno;
        throw Error(ErrorKind::Io, mf.path,
                    QStringLiteral("Ошибка чтения файла примечаний: ") + io::errnoText(e));
    }
    char mh[4];
    const int64_t got = fs.readAt(mf.fd, mh, 4, 0);
    if (got < 0) {
        int e = errno;
        throw Error(ErrorKind::Io, mf.path,
                    QStringLiteral("Ошибка чтения файла примечаний: ") + io::errnoText(e));
    }
    const int64_t bs = mf.blockSize;
    // The free block may equal the file's rounded-up end but not exceed it: with 1536 bytes and
    // 512-byte blocks, 3 passes and 4 is refused.
    if (got != 4 || int64_t(bytes::getBE32(mh)) > (size + bs - 1) / bs)
        throw Error(ErrorKind::Corrupt, mf.path,
                    QStringLiteral("Первый свободный блок файла примечаний за концом файла"));
    // Walks the whole table, so opening a table with an FPT for writing takes time in proportion
    // to its record count.
    for (uint32_t n = 1; n <= count; ++n) {
        const char* p = fetch(n);
        if (!p) break;
        for (const FieldInfo& fi : lay.fields) {
            if (!fi.isMemo()) continue;
            const uint32_t b = lay.memoPointer(p, fi);
            // Only the 8-byte block header has to fit here; the length stored in it is checked
            // when the memo is read. Pointer 0 means an empty memo.
            if (b != 0 && int64_t(b) * bs + 8 > size)
                throw Error(ErrorKind::Corrupt, mf.path,
                            QStringLiteral("Ссылка на примечание за концом файла (поле %1, запись %2)")
                                .arg(fi.name)
                                .arg(n));
        }
    }
}

void Table::Impl::resetJournal() {
    // Without a journal there is nothing to reset. Otherwise this Table's cursor has to move along
    // with the file, to just past the journal header and with the value that reset returned.
    if (f->chgFd < 0) return;
    uint32_t g = journal::reset(f->chgFd, chgPath, timeout);
    jcur = journal::Cursor{true, g, journal::kHeaderSize};
}

void Table::Impl::reconcileCount() {
    FileSystem& fs = fileSystem();
    const int64_t size = fileSize();
    char last = 0;
    // One byte beyond the whole records may be an end mark, so only then is it fetched for
    // checkCount. With a 296-byte header, 100-byte records and a size of 1297, the remainder is 1
    // and the byte at 1296 is read.
    if (size > hdr.headerLength && (size - hdr.headerLength) % hdr.recordLength == 1) {
        int64_t got = fs.readAt(fd(), &last, 1, size - 1);
        if (got < 0) failIo(QStringLiteral("Ошибка чтения"));
        if (got != 1) fail(ErrorKind::Corrupt, QStringLiteral("Файл таблицы усечён во время чтения"));
    }
    CountCheck c = checkCount(hdr.headerRecordCount, hdr.headerLength, hdr.recordLength, size, last);
    if (!c.corrupt.isEmpty()) fail(ErrorKind::Corrupt, c.corrupt);
    count = c.count;
    // The corrected count is used in memory at once; the flag tells prepareWrite that the header
    // on disk still has to be brought in line before the first write.
    countPending = c.changed;
    if (c.changed) repairs << c.repair;
    // Has to stay ahead of the journal reset and the truncation below, so that a table refused for
    // its memo file is left untouched.
    if (!readOnly) checkMemoForWriting();
    if (!exclusive || readOnly) return;  // shared and read-only opens write nothing
    resetJournal();
    if (c.tornTail) {
        // A torn last record (power loss): cut it off, keep every whole record.
        if (!fs.truncate(fd(), c.wholeEnd)) failIo(QStringLiteral("Ошибка усечения"));
        // Truncating first makes this mark the last byte of the file, directly after the last
        // whole record.
        char eof = 0x1A;
        if (!fs.writeAt(fd(), &eof, 1, c.wholeEnd)) failIo(QStringLiteral("Ошибка записи"));
        repairs << QStringLiteral("неполная последняя запись отброшена");
    }
    if (c.changed) writeHeaderCount(count);
}

// ------------------------------------------------------------------------------------------
// Header, locks, journal

uint32_t Table::Impl::readHeaderCount() const {
    // Read from disk each time, because other processes move the count after this Table has parsed
    // the header.
    char c[4];
    int64_t got = fileSystem().readAt(fd(), c, 4, 4);
    if (got < 0) failIo(QStringLiteral("Ошибка чтения заголовка"));
    if (got != 4) fail(ErrorKind::Corrupt, QStringLiteral("Заголовок таблицы усечён"));
    return getU32(c);
}

void Table::Impl::writeHeaderCount(uint32_t n) {
    // The buffer goes to offsets 1 to 7: three date bytes, then the four count bytes at offset 4.
    // The rollbacks in appendRaw write only b + 3 at offset 4 and so leave the date alone.
    char b[7];
    composeDateAndCount(b, hdr.version, n);
    if (!fileSystem().writeAt(fd(), b, 7, 1)) failIo(QStringLiteral("Ошибка записи заголовка"));
    countPending = false;
}

void Table::Impl::lockHeader() {
    if (!io::lock(fd(), locks::kHeader, 1, LockType::Write, timeout))
        fail(ErrorKind::RecordLocked, QStringLiteral("Заголовок таблицы занят другим пользователем"));
}

// Runs before record bytes are written, in commit and in appendRaw. It makes the journal if a
// shared table has none yet and settles a header count found wrong at open.
void Table::Impl::prepareWrite() {
    if (!exclusive && f->chgFd < 0 && f->writable) f->chgFd = journal::create(chgPath, timeout);
    if (!countPending) return;
    if (exclusive) {
        writeHeaderCount(count);
        return;
    }
    // Under the header lock, and only when the header and the file still disagree as at open.
    lockHeader();
    struct Unlock {
        Impl* d;
        ~Unlock() { d->unlockHeader(); }
    } unlock{this};
    // The count seen at open may be out of date: another process can have appended or corrected it
    // since. Writing the remembered number would take back its work.
    const uint32_t now = readHeaderCount();
    CountCheck c = checkCount(now, hdr.headerLength, hdr.recordLength, fileSize(), 0);
    if (!c.corrupt.isEmpty()) fail(ErrorKind::Corrupt, c.corrupt);
    if (c.changed)
        writeHeaderCount(c.count);
    else
        countPending = false;
}

void Table::Impl::journalEntry(uint32_t n) {
    if (exclusive || f->chgFd < 0) return;
    journal::append(f->chgFd, chgPath, n, tag, timeout);
}

// Locks are counted per record within the process. When a second Table asks for a record already
// held here, it gets it at once and the count goes from 1 to 2; the lock on the file works against
// other processes.
bool Table::Impl::acquireRecord(uint32_t n, bool wait) {
    auto it = f->recLocks.find(n);
    if (it != f->recLocks.end()) {
        ++it->second;
        return true;
    }
    // A file lock held by this process already covers the record's byte, so no separate lock is
    // taken. unlockFile later leaves that byte locked if the record is still held.
    if (f->fileLocks == 0 && !io::lock(fd(), locks::record(n), 1, LockType::Write, wait ? timeout : 0))
        return false;
    f->recLocks[n] = 1;
    return true;
}

void Table::Impl::releaseRecord(uint32_t n) {
    auto it = f->recLocks.find(n);
    if (it == f->recLocks.end()) return;
    if (--it->second > 0) return;
    f->recLocks.erase(it);
    // While the file lock stands, the byte must stay locked: unlocking it would open a hole in the
    // range.
    if (f->fileLocks == 0) fileSystem().unlock(fd(), locks::record(n), 1);
}

// ------------------------------------------------------------------------------------------
// Records

void Table::Impl::reread(uint32_t n) {
    // Goes to the file past the cache, then renews the cached copy. Record numbers start at 1:
    // with a 296-byte header and 100-byte records, record 3 begins at 296 + 2 * 100 = 496.
    int64_t got = fileSystem().readAt(fd(), cur.data(), hdr.recordLength,
                                      hdr.headerLength + int64_t(n - 1) * hdr.recordLength);
    if (got < 0) failIo(QStringLiteral("Ошибка чтения"));
    if (got < hdr.recordLength) fail(ErrorKind::NoRecord, QStringLiteral("Нет записи %1").arg(n));
    cache.store(n, cur.data());
}

// Has to come before any edit of cur, since it may replace cur with fresh bytes from disk. On
// return the record is locked, or the table is exclusive, and orig holds the state to go back to.
void Table::Impl::beginChange() {
    checkWritable();
    if (recno == 0) fail(ErrorKind::NoRecord, QStringLiteral("Нет текущей записи"));
    if (!exclusive && !holds(recno)) {
        if (!acquireRecord(recno, true))
            fail(ErrorKind::RecordLocked, QStringLiteral("Запись %1 занята другим пользователем").arg(recno));
        // Set before the reread, so that the handler's releaseImplicit finds the lock it has to
        // give back.
        implicitLock = recno;
        try {
            // cur may have been loaded before another process changed the record. Without a reread
            // under the lock, committing would write the old values of the other fields over that
            // change.
            reread(recno);
        } catch (...) {
            releaseImplicit();
            throw;
        }
    }
    // Taken only at the first edit; a second edit before commit must not replace it, or a rollback
    // would restore a half-edited record.
    if (!dirty) orig = cur;
}

void Table::Impl::commit() {
    if (dirty) {
        FileSystem& fs = fileSystem();
        const int64_t at = hdr.headerLength + int64_t(recno - 1) * hdr.recordLength;
        // A failed write leaves the record as it was on disk and in this object.
        auto undo = [&](bool rewrite) {
            if (rewrite) fs.writeAt(fd(), orig.data(), hdr.recordLength, at);
            cur = orig;
            cache.store(recno, cur.data());
            dirty = false;
            releaseImplicit();
        };
        try {
            prepareWrite();
        } catch (...) {
            undo(false);
            throw;
        }
        if (!fs.writeAt(fd(), cur.data(), hdr.recordLength, at)) {
            // undo does file work of its own, so the errno of the failed write is put aside and
            // set again for failIo.
            int e = errno;
            undo(true);
            errno = e;
            failIo(QStringLiteral("Ошибка записи"));
        }
        try {
            // A record that cannot be announced is rolled back too; otherwise other Tables would
            // go on showing their cached copy of it.
            journalEntry(recno);
        } catch (...) {
            undo(true);
            throw;
        }
        cache.store(recno, cur.data());
        dirty = false;
        modified = true;
    }
    // Also reached when nothing was edited, which is how the lock left by appendBlank goes away
    // once the caller moves on.
    releaseImplicit();
}

// Appends a full-length record and returns its number. On failure the file is cut back, the old
// count is put back and the exception goes on to the caller. With keepLock the record lock of a
// shared table passes to the caller, who has to release it.
uint32_t Table::Impl::appendRaw(const std::vector<char>& rec, bool keepLock) {
    checkWritable();
    FileSystem& fs = fileSystem();
    prepareWrite();
    if (exclusive) {
        const uint32_t n = sizeCount();
        if (n >= locks::kMaxRecords) fail(ErrorKind::Io, QStringLiteral("Таблица переполнена"));
        const int64_t oldSize = fileSize();
        const int64_t at = hdr.headerLength + int64_t(n) * hdr.recordLength;
        // The record and the end mark go out in one write, the mark right behind the new last
        // record.
        std::vector<char> out(rec);
        out.push_back(0x1A);
        try {
            if (!fs.writeAt(fd(), out.data(), int64_t(out.size()), at))
                failIo(QStringLiteral("Ошибка записи"));
            writeHeaderCount(n + 1);
        } catch (...) {
            int e = errno;
            fs.truncate(fd(), at);
            char eof = 0x1A, b[7];
            // If anything stood past the last record, its first byte was overwritten by the new
            // record, so the end mark is put back there.
            if (oldSize > at) fs.writeAt(fd(), &eof, 1, at);
            composeDateAndCount(b, hdr.version, n);
            fs.writeAt(fd(), b + 3, 4, 4);
            errno = e;
            throw;
        }
        count = n + 1;
        cache.drop(n + 1);
        modified = true;
        return n + 1;
    }
    // From here until unlockHeader no other process can append: reading the count, writing the
    // record and raising the count have to be one step, or two writers would choose the same
    // number.
    lockHeader();
    uint32_t n = 0;
    try {
        const uint32_t oldHeader = readHeaderCount();
        const int64_t oldSize = fileSize();
        CountCheck c = checkCount(oldHeader, hdr.headerLength, hdr.recordLength, oldSize, 0);
        if (!c.corrupt.isEmpty()) fail(ErrorKind::Corrupt, c.corrupt);
        n = c.count;
        if (n >= locks::kMaxRecords) fail(ErrorKind::Io, QStringLiteral("Таблица переполнена"));
        // The new record is locked before the raised count makes it visible, so nobody else can
        // take it while the append is still able to fail.
        if (!acquireRecord(n + 1, true))
            fail(ErrorKind::RecordLocked, QStringLiteral("Таблица заблокирована другим пользователем"));
        // The nested handlers undo in the reverse order of acquiring: first the file contents,
        // then the record lock, then the header lock.
        try {
            try {
                if (!fs.writeAt(fd(), rec.data(), hdr.recordLength,
                                hdr.headerLength + int64_t(n) * hdr.recordLength))
                    failIo(QStringLiteral("Ошибка записи"));
                // The count follows the record, so a reader who sees the new number finds the
                // bytes already in place.
                writeHeaderCount(n + 1);
                journalEntry(n + 1);
            } catch (...) {
                // Nobody else appends while the header is locked: what lies past the old end is ours.
                int e = errno;
                const int64_t at = hdr.headerLength + int64_t(n) * hdr.recordLength;
                // With two 100-byte records after a 296-byte header and an end mark, oldSize is
                // 497 and at is 496: the file is cut to 497 bytes, and the mark is then rewritten
                // at 496.
                fs.truncate(fd(), std::max<int64_t>(oldSize, at));
                // The end mark the record was written over goes back: a blank left in its place
                // reads as the start of a blank record to other programs.
                if (oldSize > at) {
                    char eof = 0x1A;
                    fs.writeAt(fd(), &eof, 1, at);
                }
                char b[7];
                composeDateAndCount(b, hdr.version, oldHeader);
                fs.writeAt(fd(), b + 3, 4, 4);
                errno = e;
                throw;
            }
        } catch (...) {
            releaseRecord(n + 1);
            throw;
        }
    } catch (...) {
        unlockHeader();
        throw;
    }
    unlockHeader();
    if (!keepLock) releaseRecord(n + 1);
    // The number comes from disk, so it includes what others appended: a Table that knew of 10
    // records while the file held 12 ends up at 13.
    count = std::max(count, n + 1);
    cache.drop(n + 1);
    modified = true;
    return n + 1;
}

// ------------------------------------------------------------------------------------------
Table::Table(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

// Errors of the last commit are swallowed here, because a destructor must not throw; a caller who
// needs to see them calls close first.
Table::~Table() {
    try {
        close();
    } catch (...) {
    }
}

std::unique_ptr<Table> Table::open(const QString& pathIn, const OpenOptions& options) {
    FileSystem& fs = fileSystem();
    QString path = core::findCaseInsensitive(pathIn);
    if (path.isEmpty()) {
        // An interrupted pack leaves the table only as its ".bak": put it back (not when only
        // reading: a read-only open changes nothing).
        QString bak = core::findCaseInsensitive(siblingName(pathIn, "bak"));
        if (!options.readOnly && !bak.isEmpty() && fs.rename(bak, pathIn)) {
            QString tbk = core::findCaseInsensitive(siblingName(pathIn, "tbk"));
            // The memo file set aside goes back together with its table, since the record pointers
            // in the restored table refer to its blocks.
            if (!tbk.isEmpty()) fs.rename(tbk, sibling(pathIn, "fpt"));
            path = pathIn;
        } else {
            throw Error(ErrorKind::NotFound, pathIn, QStringLiteral("Нет файла таблицы"));
        }
    }
    path = QFileInfo(path).absoluteFilePath();
    auto d = std::make_unique<Impl>();
    d->path = path;
    d->exclusive = options.mode == OpenMode::Exclusive;
    // A negative option selects the default, while 0 is kept as a real timeout.
    d->timeout = options.lockTimeoutMs >= 0 ? options.lockTimeoutMs : defaultLockTimeout();
    if (QFileInfo(path).isDir()) throw Error(ErrorKind::NotFound, path, QStringLiteral("Нет файла таблицы"));

    // Read-write whenever the file allows it, even for a read-only Table: the descriptor is
    // shared with any later Table of the file in this process. Opening it so writes nothing.
    int fd = fs.open(path, O_RDWR);
    bool writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = fs.open(path, O_RDONLY);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT) throw Error(ErrorKind::NotFound, path, QStringLiteral("Нет файла таблицы"));
        throw Error(ErrorKind::Io, path, QStringLiteral("Не открыт файл таблицы: ") + io::errnoText(e));
    }
    FileId key;
    if (!fs.identity(fd, key)) {
        int e = errno;
        fs.close(fd);
        throw Error(ErrorKind::Io, path, QStringLiteral("Не открыт файл таблицы: ") + io::errnoText(e));
    }
    std::shared_ptr<SharedFile> sf = findShared(key);
    if (sf) {
        // The spare descriptor can go: OFD locks belong to the open file description, so closing
        // this one leaves the locks on the shared descriptor in place.
        fs.close(fd);
        if (d->exclusive || sf->exclusive)
            throw Error(ErrorKind::InUse, path, QStringLiteral("Таблица уже открыта"));
        d->f = sf;
        writable = sf->writable;
    } else {
        if (d->exclusive && !writable) {
            fs.close(fd);
            throw Error(ErrorKind::ReadOnly, path, QStringLiteral("Файл таблицы только для чтения"));
        }
        // From here sf owns fd, and its destructor closes it on every later failure. That is why
        // the error paths below do not call close, unlike those above.
        sf = std::make_shared<SharedFile>();
        sf->path = path;
        sf->key = key;
        sf->fd = fd;
        sf->writable = writable;
        sf->exclusive = d->exclusive;
        // Exclusive: refused at once while anybody has it open. Shared: waits out a short
        // exclusive hold (another copy testing whether it is alone) up to the lock timeout.
        const bool got = d->exclusive ? fs.tryLock(fd, locks::kOpenMode, 1, LockType::Write)
                                      : io::lock(fd, locks::kOpenMode, 1, LockType::Read, d->timeout);
        if (!got) {
            throw Error(ErrorKind::InUse, path,
                        d->exclusive ? QStringLiteral("Таблица открыта другим пользователем")
                                     : QStringLiteral("Таблица открыта другим пользователем монопольно"));
        }
        // Registered only after the open-mode lock is held, so a refused open leaves no entry
        // behind.
        registerShared(sf);
        d->f = sf;
    }
    d->readOnly = options.readOnly || !writable;
    d->readHeader();
    // An explicit option wins over the mark in the header; the option for unmarked tables applies
    // only when the mark is not recognised.
    if (options.codePage)
        d->hdr.codePage = *options.codePage;
    else if (!codePageOfMark(d->hdr.codePageMark))
        d->hdr.codePage = options.unmarkedCodePage;
    d->lay.codePage = d->hdr.codePage;
    d->openMemo(!d->readOnly);
    d->chgPath = sibling(path, "chg");
    if (d->f->chgFd < 0) d->f->chgFd = journal::openExisting(d->chgPath, d->f->writable);
    // Polling starts from this position, taken before the first record is read.
    d->jcur = journal::currentCursor(d->f->chgFd);
    d->reconcileCount();  // Corrupt before anything is written; an exclusive open then resets the journal
    d->open = true;
    return std::unique_ptr<Table>(new Table(std::move(d)));
}

void Table::close() {
    if (!d_ || !d_->open) return;
    Impl& d = *d_;
    std::exception_ptr err;
    try {
        d.commit();
    } catch (...) {
        err = std::current_exception();
        // unlockAll commits again; clearing the flag stops it from trying the failed write a
        // second time.
        d.dirty = false;
    }
    // Must precede the reset of d.f, since releasing locks needs the shared counts and the
    // descriptor. The saved error is rethrown only after this cleanup, so the table ends up closed
    // either way.
    unlockAll();
    d.open = false;
    d.f.reset();  // the last Table of the file closes its descriptors
    if (err) std::rethrow_exception(err);
}

bool Table::isOpen() const {
    return d_ && d_->open;
}
const QString& Table::path() const {
    return d_->path;
}
QString Table::alias() const {
    return QFileInfo(d_->path).completeBaseName();
}
bool Table::exclusive() const {
    return d_->exclusive;
}
bool Table::readOnly() const {
    return d_->readOnly;
}
const HeaderInfo& Table::header() const {
    return d_->hdr;
}
core::CodePage Table::codePage() const {
    return d_->hdr.codePage;
}
QStringList Table::repairs() const {
    return d_->repairs;
}
int Table::lockTimeoutMs() const {
    return d_->timeout;
}
void Table::setLockTimeoutMs(int ms) {
    d_->timeout = std::max(0, ms);
}
const std::vector<FieldInfo>& Table::fields() const {
    return d_->lay.fields;
}
int Table::fieldCount() const {
    return int(d_->lay.fields.size());
}

// Compares without regard to case and returns the first match, or -1; field turns that -1 into an
// exception.
int Table::fieldIndex(const QString& name) const {
    const auto& fs = d_->lay.fields;
    for (size_t i = 0; i < fs.size(); ++i)
        if (fs[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int Table::field(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) d_->fail(ErrorKind::NoSuchField, QStringLiteral("Нет поля %1").arg(name));
    return i;
}

uint32_t Table::recordCount() const {
    return d_->count;
}

uint32_t Table::refreshCount() {
    d_->live();
    d_->count = d_->sizeCount();
    return d_->count;
}

void Table::refresh() {
    d_->live();
    Impl& d = *d_;
    d.cache.dropAll();
    refreshCount();
    // A record with unsaved edits is left alone, so a refresh does not lose them. A clean one is
    // loaded again, or dropped if the table no longer reaches that far.
    if (d.recno && !d.dirty) {
        if (d.recno <= d.count)
            d.loadCurrent(d.recno);
        else
            d.releaseImplicit(), d.recno = 0, d.cur = d.blank;
    }
}

ChangeSet Table::pollChanges() {
    d_->live();
    Impl& d = *d_;
    ChangeSet cs;
    uint32_t before = d.count;
    if (!d.exclusive) {
        // The journal is made by the first write anywhere: look for it until it is there.
        if (d.f->chgFd < 0) d.f->chgFd = journal::openExisting(d.chgPath, d.f->writable);
        // The wait is capped at 200 ms even when the table's own timeout is longer, so polling
        // does not stall the caller.
        if (d.f->chgFd >= 0)
            cs.reset = journal::poll(d.f->chgFd, d.jcur, d.tag, std::min(d.timeout, 200), cs.records);
    }
    refreshCount();
    // Growth is reported from the count as well: going from 10 to 13 adds 11, 12 and 13. The
    // journal may name the same records, hence the sort and unique; the binary_search below relies
    // on that order too.
    for (uint32_t n = before + 1; n <= d.count; ++n) cs.records.push_back(n);
    std::sort(cs.records.begin(), cs.records.end());
    cs.records.erase(std::unique(cs.records.begin(), cs.records.end()), cs.records.end());
    cs.recordCount = d.count;
    // A smaller count than before is treated as a reset: the list of single records is no longer
    // enough, and the whole cache goes.
    if (cs.reset || d.count < before) {
        cs.reset = true;
        d.cache.dropAll();
    } else {
        for (uint32_t n : cs.records) d.cache.drop(n);
    }
    if (d.recno && !d.dirty) {
        if (d.recno > d.count)
            d.releaseImplicit(), d.recno = 0, d.cur = d.blank;
        else if (cs.reset || std::binary_search(cs.records.begin(), cs.records.end(), d.recno))
            d.loadCurrent(d.recno);
    }
    return cs;
}

bool Table::goTo(uint32_t n) {
    d_->live();
    Impl& d = *d_;
    // Going to the same clean record skips the commit and so keeps its implicit lock; with unsaved
    // edits, or on the way to another record, the edits are written first.
    if (d.recno != n || d.dirty) d.commit();
    if (d.recno != n) d.releaseImplicit();
    // The file is asked for a new count only when n lies beyond the known one, so ordinary moves
    // cost no size check.
    if (n == 0 || (n > d.count && n > refreshCount())) {
        d.recno = 0;
        d.cur = d.blank;
        return false;
    }
    d.loadCurrent(n);
    return d.recno != 0;
}

uint32_t Table::recno() const {
    return d_->recno;
}
bool Table::deleted() const {
    return d_->recno && d_->cur[0] == '*';
}
// The view points into cur, so setters change what it shows and a move to another record replaces
// it.
std::string_view Table::rawRecord() const {
    return std::string_view(d_->cur.data(), d_->cur.size());
}

std::string_view Table::raw(int i) const {
    const FieldInfo& fi = d_->fieldAt(i);
    return std::string_view(d_->cur.data() + fi.offset, size_t(fi.width));
}

core::Value Table::value(int i) const {
    d_->live();
    return d_->valueAt(d_->cur.data(), i, d_->recno);
}
core::Value Table::value(const QString& name) const {
    return value(field(name));
}
core::Value Table::decode(std::string_view record, int i) const {
    d_->live();
    // The field offsets reach up to the record length, so a shorter buffer is refused before they
    // are used.
    if (record.size() < size_t(d_->hdr.recordLength))
        d_->fail(ErrorKind::NoRecord, QStringLiteral("Неполная запись"));
    return d_->valueAt(record.data(), i, d_->recno);
}

core::Decimal Table::number(int i) const {
    return d_->lay.numberAt(d_->cur.data(), d_->fieldAt(i));
}
QDate Table::date(int i) const {
    return d_->lay.dateAt(d_->cur.data(), d_->fieldAt(i));
}

bool Table::logical(int i) const {
    const FieldInfo& fi = d_->fieldAt(i);
    if (fi.type != 'L')
        d_->fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не логическое").arg(fi.name));
    return RecordLayout::logicalAt(d_->cur.data(), fi);
}

void Table::text(int i, QString& out) const {
    const FieldInfo& fi = d_->fieldAt(i);
    // These types are decoded straight into the caller's string; others take the longer way
    // through value, and anything that is neither text nor null is a type mismatch.
    if (fi.type == 'C' || fi.type == 'V' || fi.type == 'Q') {
        d_->lay.textAt(d_->cur.data(), i, out);
        return;
    }
    core::Value v = value(i);
    if (!v.isText() && !v.isNull())
        d_->fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не символьное").arg(fi.name));
    out = v.text();
}

QString Table::text(int i) const {
    QString s;
    text(i, s);
    return s;
}

QByteArray Table::memoBytes(int i) const {
    d_->live();
    const FieldInfo& fi = d_->fieldAt(i);
    if (!fi.isMemo()) d_->fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не примечание").arg(fi.name));
    return d_->memoAt(d_->cur.data(), fi, d_->recno);
}

bool Table::isNull(int i) const {
    d_->fieldAt(i);
    return d_->lay.nullAt(d_->cur.data(), i);
}

void Table::setValue(int i, const core::Value& v) {
    d_->live();
    Impl& d = *d_;
    const FieldInfo& fi = d.fieldAt(i);
    d.checkWritable();
    if (d.recno == 0) d.fail(ErrorKind::NoRecord, QStringLiteral("Нет текущей записи"));
    if (fi.isMemo()) {
        // Converted before beginChange, so a value that does not fit the field throws without a
        // lock being taken.
        QByteArray data = d.lay.memoData(fi, v);
        if (d.hdr.memo != MemoKind::Fpt)
            throw Error(ErrorKind::ReadOnly, d.mf.path,
                        QStringLiteral("Файл примечаний DBT только для чтения"));
        d.beginChange();
        // The memo reaches its file now, the pointer only with commit. If that fails, orig brings
        // the old pointer back, and it still leads to the old text because write appends.
        uint32_t b = d.writeMemo(data, fi.type == 'M' ? 1 : 0);
        d.lay.putMemoPointer(d.cur.data(), fi, b);
        if (d.lay.nullBit[size_t(i)] >= 0) d.lay.setBit(d.cur.data(), d.lay.nullBit[size_t(i)], v.isNull());
        d.dirty = true;
        return;
    }
    std::vector<char> tmp(d.cur);  // validate before locking
    d.lay.encode(tmp.data(), i, v);
    d.beginChange();
    // Encoded again into cur rather than copied from tmp: beginChange may have reread the record,
    // and tmp would bring back the older values of its other fields.
    d.lay.encode(d.cur.data(), i, v);
    d.dirty = true;
}

void Table::setValue(const QString& name, const core::Value& v) {
    setValue(field(name), v);
}

void Table::setNull(int i) {
    setValue(i, core::Value());
}

void Table::deleteRecord() {
    d_->live();
    d_->beginChange();
    // Only the mark in the first byte changes; the data stays, and recall can undo it. The commit
    // that follows also writes any earlier unsaved edits of this record.
    d_->cur[0] = '*';
    d_->dirty = true;
    d_->commit();
}

void Table::recall() {
    d_->live();
    d_->beginChange();
    d_->cur[0] = ' ';
    d_->dirty = true;
    d_->commit();
}

void Table::commit() {
    d_->commit();
}
bool Table::dirty() const {
    return d_->dirty;
}

uint32_t Table::append(const std::vector<core::Value>& values) {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    std::vector<char> rec(d.blank);
    std::vector<std::pair<int, QByteArray>> memos;
    // Values are matched to fields by position: missing ones stay blank, surplus ones are ignored.
    // The conversions are finished before the first write, so a bad value leaves neither a memo
    // nor a record behind.
    for (size_t i = 0; i < values.size() && i < d.lay.fields.size(); ++i) {
        const FieldInfo& fi = d.lay.fields[i];
        if (fi.isMemo()) {
            QByteArray m = d.lay.memoData(fi, values[i]);
            if (!m.isEmpty()) memos.emplace_back(int(i), m);
            if (d.lay.nullBit[i] >= 0) d.lay.setBit(rec.data(), d.lay.nullBit[i], values[i].isNull());
        } else {
            d.lay.encode(rec.data(), int(i), values[i]);
        }
    }
    // Memos go first, because the record needs their block numbers. The current record does not
    // move; the caller gets the new number.
    for (auto& [i, m] : memos) {
        const FieldInfo& fi = d.lay.fields[size_t(i)];
        d.lay.putMemoPointer(rec.data(), fi, d.writeMemo(m, fi.type == 'M' ? 1 : 0));
    }
    return d.appendRaw(rec, false);
}

uint32_t Table::appendBlank() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    // The old record is settled first, since implicitLock has room for one record number only.
    d.commit();
    d.releaseImplicit();
    uint32_t n = d.appendRaw(d.blank, true);
    d.recno = n;
    d.cur = d.blank;
    // The lock kept by appendRaw becomes the implicit one, so the new record can be filled in
    // before others get hold of it; commit or a move releases it.
    if (!d.exclusive) d.implicitLock = n;
    return n;
}

void Table::lockRecord(uint32_t n) {
    if (!tryLockRecord(n))
        d_->fail(ErrorKind::RecordLocked, QStringLiteral("Запись %1 занята другим пользователем").arg(n));
}

bool Table::tryLockRecord(uint32_t n) {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (n == 0 || (n > d.count && n > refreshCount()))
        d.fail(ErrorKind::NoRecord, QStringLiteral("Нет записи %1").arg(n));
    if (d.exclusive) return true;
    if (d.explicitLocks.count(n)) return true;
    // The lock is already counted for this Table, so it only changes from implicit to explicit.
    // Acquiring it again would raise the count to 2, and one release would not free the record.
    if (d.implicitLock == n) {
        d.explicitLocks.insert(n);
        d.implicitLock = 0;
        return true;
    }
    // It waits up to the lock timeout before returning false.
    if (!d.acquireRecord(n, true)) return false;
    d.explicitLocks.insert(n);
    // The cached copy may predate another process's last change; with the lock held, a fresh read
    // stays valid.
    d.cache.drop(n);
    if (d.recno == n && !d.dirty) d.reread(n);
    return true;
}

void Table::unlockRecord(uint32_t n) {
    Impl& d = *d_;
    // The edits are written while the lock is still held; after the release another process could
    // change the record first.
    if (d.recno == n) d.commit();
    if (d.explicitLocks.erase(n)) d.releaseRecord(n);
    if (d.implicitLock == n) d.releaseImplicit();
}

void Table::lockFile() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (d.exclusive || d.fileLocked) return;
    // The first Table in the process locks the range, later ones only raise the count. fileLocked
    // limits each Table to one share of it.
    if (d.f->fileLocks == 0 &&
        !io::lock(d.fd(), locks::kFileStart, locks::kFileLength, LockType::Write, d.timeout))
        d.fail(ErrorKind::RecordLocked, QStringLiteral("Таблица занята другим пользователем"));
    ++d.f->fileLocks;
    d.fileLocked = true;
    d.cache.dropAll();
    if (d.recno && !d.dirty) d.loadCurrent(d.recno);
}

void Table::unlockFile() {
    Impl& d = *d_;
    if (!d.fileLocked) return;
    // Pending edits go out while the file lock still protects them.
    d.commit();
    d.fileLocked = false;
    if (--d.f->fileLocks > 0) return;
    // Unlock the range around the records this process still holds, so their locks stay.
    FileSystem& fs = fileSystem();
    int64_t from = locks::kFileStart;
    const int64_t end = locks::kFileStart + locks::kFileLength;
    std::vector<int64_t> held;
    for (auto& [n, c] : d.f->recLocks) held.push_back(locks::record(n));
    std::sort(held.begin(), held.end());
    // Unlocks the gaps between held bytes: with records held at from + 5 and from + 9, it frees
    // offsets 0 to 4, 6 to 8, and 10 to the end. A record acquired under the file lock had no lock
    // call of its own, and this keeps its byte locked.
    for (int64_t at : held) {
        if (at < from || at >= end) continue;
        if (at > from) fs.unlock(d.fd(), from, at - from);
        from = at + 1;
    }
    if (end > from) fs.unlock(d.fd(), from, end - from);
}

void Table::unlockAll() {
    Impl& d = *d_;
    // Comes before the releases, so edits are written under their lock; if it throws, the locks
    // are still held.
    d.commit();
    for (uint32_t n : d.explicitLocks) d.releaseRecord(n);
    d.explicitLocks.clear();
    d.releaseImplicit();
    unlockFile();
}

bool Table::isLocked(uint32_t n) const {
    // Answers for the whole process: a lock held by another Table of the same file counts, one
    // held by another process does not show.
    return d_->exclusive || d_->f->fileLocks > 0 || d_->f->recLocks.count(n) > 0;
}

void Table::flush() {
    d_->live();
    Impl& d = *d_;
    d.commit();
    // A read-only table has nothing of its own to sync.
    if (d.readOnly) return;
    FileSystem& fs = fileSystem();
    if (!fs.sync(d.fd())) d.failIo(QStringLiteral("Ошибка записи на диск"));
    if (d.f->memoFd >= 0 && !fs.sync(d.f->memoFd))
        throw Error(ErrorKind::Io, d.mf.path,
                    QStringLiteral("Ошибка записи на диск: ") + io::errnoText(errno));
    if (d.f->chgFd >= 0 && !fs.sync(d.f->chgFd))
        throw Error(ErrorKind::Io, d.chgPath,
                    QStringLiteral("Ошибка записи на диск: ") + io::errnoText(errno));
}

}  // namespace dbf
