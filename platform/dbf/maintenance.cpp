// Whole-table operations: pack, zap and create. Each leaves the table as it was when a file
// operation fails before its end (zap: before the records are cut off).
#include <fcntl.h>

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/dbf/bytes.h"
#include "platform/dbf/header.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/table_impl.h"

namespace dbf {

using namespace bytes;

namespace {

[[noreturn]] void failIoAt(const QString& path, const QString& what) {
    int e = errno;
    throw Error(ErrorKind::Io, path, what + QStringLiteral(": ") + io::errnoText(e));
}

// Puts newTable (and newMemo, when given) in the place of oldTable (and oldMemo, when it
// exists) under the names table and memo. The old files are moved aside to ".bak" and ".tbk"
// and removed only once both new ones are in place and the folder is on the disk; on a failure
// every rename done is undone, so the old files stay as they were. A crash in between leaves a
// ".bak" (and ".tbk") that the next open puts back.
void swapIn(const QString& oldTable, const QString& oldMemo, const QString& newTable, const QString& newMemo,
            const QString& table, const QString& memo) {
    FileSystem& fs = fileSystem();
    const QString bak = siblingName(oldTable, "bak");
    const QString tbk = siblingName(oldTable, "tbk");
    fs.unlink(bak);  // left by an earlier pack; fine when there is none
    fs.unlink(tbk);
    enum Step { None, MemoAside, TableAside, MemoIn, TableIn } done = None;
    auto undo = [&]() {
        int e = errno;
        if (done >= TableIn) fs.rename(table, newTable);
        if (done >= MemoIn) fs.rename(memo, newMemo);
        if (done >= TableAside) fs.rename(bak, oldTable);
        if (done >= MemoAside) fs.rename(tbk, oldMemo);
        errno = e;
    };
    auto step = [&](bool ok, Step s, const QString& file) {
        if (!ok) {
            undo();
            failIoAt(file, QStringLiteral("Ошибка переименования"));
        }
        done = s;
    };
    if (!oldMemo.isEmpty()) step(fs.rename(oldMemo, tbk), MemoAside, oldMemo);
    step(fs.rename(oldTable, bak), TableAside, oldTable);
    if (!newMemo.isEmpty()) step(fs.rename(newMemo, memo), MemoIn, memo);
    step(fs.rename(newTable, table), TableIn, table);
    int dfd = fs.open(QFileInfo(table).absolutePath(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        bool ok = fs.sync(dfd);
        fs.close(dfd);
        if (!ok) {
            undo();
            failIoAt(table, QStringLiteral("Ошибка записи на диск"));
        }
    }
    // The old files are no longer needed; one that cannot be removed is removed by the next pack.
    fs.unlink(bak);
    if (!oldMemo.isEmpty()) fs.unlink(tbk);
}

}  // namespace

void Table::pack() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (!d.exclusive)
        d.fail(ErrorKind::NeedExclusive, QStringLiteral("Упаковка требует монопольного доступа"));
    d.commit();
    FileSystem& fs = fileSystem();
    const QString tmp = siblingName(d.path, "$$$");
    const QString tmpMemo = siblingName(d.path, "$$m");
    const bool fpt = d.hdr.memo == MemoKind::Fpt;
    fs.unlink(tmp);
    fs.unlink(tmpMemo);
    int nfd = fs.open(tmp, O_RDWR | O_CREAT | O_TRUNC);
    if (nfd < 0) failIoAt(tmp, QStringLiteral("Не создан файл упаковки"));
    int nmfd = -1;
    uint32_t kept = 0;
    auto cleanup = [&]() {
        fs.close(nfd);
        if (nmfd >= 0) fs.close(nmfd);
        fs.unlink(tmp);
        if (fpt) fs.unlink(tmpMemo);
    };
    try {
        auto write = [&](int wfd, const void* p, int64_t n, int64_t at, const QString& file) {
            if (!fs.writeAt(wfd, p, n, at)) failIoAt(file, QStringLiteral("Ошибка записи"));
        };
        std::vector<char> h(size_t(d.hdr.headerLength));
        int64_t got = fs.readAt(d.fd(), h.data(), d.hdr.headerLength, 0);
        if (got < 0) d.failIo(QStringLiteral("Ошибка чтения заголовка"));
        if (got != d.hdr.headerLength) d.fail(ErrorKind::Corrupt, QStringLiteral("Заголовок таблицы усечён"));
        const memo::File& om = d.memoFile();
        const int64_t bs = d.hdr.memoBlockSize;
        int64_t memoAt = 0;
        if (fpt) {
            nmfd = fs.open(tmpMemo, O_RDWR | O_CREAT | O_TRUNC);
            if (nmfd < 0) failIoAt(tmpMemo, QStringLiteral("Не создан файл упаковки"));
            // The old header's other bytes (signatures of other writers) are kept.
            std::vector<char> pad(size_t(int64_t(om.firstBlock()) * bs), 0);
            got = fs.readAt(om.fd, pad.data(), std::min<int64_t>(memo::kFptHeader, int64_t(pad.size())), 0);
            if (got < 0) failIoAt(om.path, QStringLiteral("Ошибка чтения файла примечаний"));
            write(nmfd, pad.data(), int64_t(pad.size()), 0, tmpMemo);
            memoAt = int64_t(pad.size());
        }
        const uint32_t total = d.sizeCount();
        d.count = total;
        std::vector<char> out;
        const int rl = d.hdr.recordLength;
        std::vector<char> rec(static_cast<size_t>(rl));
        auto flushOut = [&]() {
            if (out.empty()) return;
            write(nfd, out.data(), int64_t(out.size()),
                  d.hdr.headerLength + int64_t(kept) * rl - int64_t(out.size()), tmp);
            out.clear();
        };
        for (uint32_t n = 1; n <= total; ++n) {
            const char* p = d.fetch(n);
            if (!p) break;
            if (p[0] == '*') continue;
            std::memcpy(rec.data(), p, size_t(rl));
            if (fpt) {
                for (const FieldInfo& fi : d.lay.fields) {
                    if (!fi.isMemo()) continue;
                    uint32_t b = d.lay.memoPointer(rec.data(), fi);
                    if (b == 0) continue;
                    QByteArray m = memo::read(om, b, fi.name, n);
                    char bh[8];
                    got = fs.readAt(om.fd, bh, 8, int64_t(b) * bs);
                    if (got < 0) failIoAt(om.path, QStringLiteral("Ошибка чтения примечания"));
                    if (got != 8)
                        throw Error(ErrorKind::Corrupt, om.path, QStringLiteral("Файл примечаний усечён"));
                    QByteArray blk = memo::composeBlock(getBE32(bh), m, int(bs));
                    write(nmfd, blk.constData(), blk.size(), memoAt, tmpMemo);
                    d.lay.putMemoPointer(rec.data(), fi, uint32_t(memoAt / bs));
                    memoAt += blk.size();
                }
            }
            out.insert(out.end(), rec.begin(), rec.end());
            ++kept;
            if (out.size() >= (1u << 20)) flushOut();
        }
        flushOut();
        char eof = 0x1A;
        write(nfd, &eof, 1, d.hdr.headerLength + int64_t(kept) * rl, tmp);
        composeDateAndCount(h.data() + 1, d.hdr.version, kept);
        write(nfd, h.data(), int64_t(h.size()), 0, tmp);
        if (fpt) {
            char nh[4];
            putBE32(nh, uint32_t(memoAt / bs));
            write(nmfd, nh, 4, 0, tmpMemo);
            if (!fs.sync(nmfd)) failIoAt(tmpMemo, QStringLiteral("Ошибка записи на диск"));
        }
        if (!fs.sync(nfd)) failIoAt(tmp, QStringLiteral("Ошибка записи на диск"));
        // Hold the new file exclusively before it becomes visible under the table's name.
        if (!fs.tryLock(nfd, locks::kOpenMode, 1, LockType::Write))
            d.fail(ErrorKind::InUse, QStringLiteral("Файл упаковки занят"));
        d.resetJournal();  // harmless should the swap fail: nobody else has the table open
        swapIn(d.path, fpt ? om.path : QString(), tmp, fpt ? tmpMemo : QString(), d.path, om.path);
    } catch (...) {
        cleanup();
        d.cache.dropAll();
        throw;
    }
    // Switch to the new files; closing the old descriptors drops nothing of the new ones' locks.
    FileId key;
    fs.identity(nfd, key);
    fs.close(d.f->fd);
    d.f->fd = nfd;
    rekeyShared(d.f, key);
    if (fpt) {
        fs.close(d.f->memoFd);
        d.f->memoFd = nmfd;
    }
    d.cache.dropAll();
    d.recno = 0;
    d.cur = d.blank;
    d.count = kept;
    d.countPending = false;
}

void Table::zap() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (!d.exclusive)
        d.fail(ErrorKind::NeedExclusive, QStringLiteral("Очистка требует монопольного доступа"));
    d.commit();
    FileSystem& fs = fileSystem();
    d.resetJournal();
    const uint32_t before = d.readHeaderCount();
    d.writeHeaderCount(0);
    if (!fs.truncate(d.fd(), d.hdr.headerLength)) {
        int e = errno;
        char b[7];
        composeDateAndCount(b, d.hdr.version, before);
        fs.writeAt(d.fd(), b + 3, 4, 4);
        errno = e;
        d.failIo(QStringLiteral("Ошибка усечения"));
    }
    d.cache.dropAll();
    d.recno = 0;
    d.cur = d.blank;
    d.count = 0;
    d.countPending = false;
    // The records are gone; what follows only tidies up, and a failure of it loses nothing.
    char eof = 0x1A;
    if (!fs.writeAt(d.fd(), &eof, 1, d.hdr.headerLength)) d.failIo(QStringLiteral("Ошибка записи"));
    if (d.hdr.memo == MemoKind::Fpt) {
        const memo::File& m = d.memoFile();
        const uint32_t first = m.firstBlock();
        // The header first: a free block it names past the end would be refused at the next open.
        char nh[4];
        putBE32(nh, first);
        if (!fs.writeAt(m.fd, nh, 4, 0)) failIoAt(m.path, QStringLiteral("Ошибка записи"));
        if (!fs.truncate(m.fd, int64_t(first) * m.blockSize))
            failIoAt(m.path, QStringLiteral("Ошибка усечения"));
    }
    flush();
}

// ------------------------------------------------------------------------------------------
void Table::create(const QString& path, const std::vector<FieldSpec>& specs, const CreateOptions& options) {
    auto bad = [&](const QString& why) { throw Error(ErrorKind::BadDefinition, path, why); };
    const unsigned char ver = options.version;
    if (ver != 0x30 && ver != 0x03 && ver != 0xF5) bad(QStringLiteral("Неподдерживаемая версия таблицы"));
    const bool fam30 = ver == 0x30;
    if (specs.empty() || specs.size() > 254) bad(QStringLiteral("Неверное число полей"));
    std::vector<FieldInfo> fs;
    bool hasMemo = false;
    int off = 1;
    for (const FieldSpec& s : specs) {
        FieldInfo fi;
        static_cast<FieldSpec&>(fi) = s;
        QByteArray n = s.name.toLatin1();
        bool nameOk =
            !n.isEmpty() && n.size() <= 10 && (std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_');
        for (char c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') nameOk = false;
        if (!nameOk || s.name.toLatin1() != s.name.toUtf8())
            bad(QStringLiteral("Неверное имя поля \"%1\"").arg(s.name));
        for (const FieldInfo& o : fs)
            if (o.name.compare(s.name, Qt::CaseInsensitive) == 0)
                bad(QStringLiteral("Поле %1 описано дважды").arg(s.name));
        fi.type = char(std::toupper(static_cast<unsigned char>(s.type)));
        switch (fi.type) {
            case 'C':
                if (s.width < 1 || s.width > 254) bad(QStringLiteral("Неверная ширина поля %1").arg(s.name));
                fi.decimals = 0;
                break;
            case 'N':
            case 'F':
                if (s.width < 1 || s.width > 20 || s.decimals < 0 || s.decimals > 15 ||
                    (s.decimals > 0 && s.decimals > s.width - 2))
                    bad(QStringLiteral("Неверная ширина поля %1").arg(s.name));
                break;
            case 'D':
                fi.width = 8, fi.decimals = 0;
                break;
            case 'L':
                fi.width = 1, fi.decimals = 0;
                break;
            case 'M':
                if (ver == 0x03)
                    bad(QStringLiteral("Поле примечания %1 в таблице без примечаний").arg(s.name));
                fi.width = fam30 ? 4 : 10, fi.decimals = 0, hasMemo = true;
                break;
            case 'I':
            case 'Y':
            case 'T':
            case 'B':
                if (!fam30) bad(QStringLiteral("Тип поля %1 не поддерживается этой версией").arg(s.name));
                fi.width = fi.type == 'I' ? 4 : 8;
                if (fi.type != 'B') fi.decimals = fi.type == 'Y' ? 4 : 0;
                break;
            default:
                bad(QStringLiteral("Неверный тип поля %1").arg(s.name));
        }
        fi.offset = off;
        off += fi.width;
        fs.push_back(fi);
    }
    if (off > 65535) bad(QStringLiteral("Слишком длинная запись"));
    const std::vector<char> h = composeHeader(ver, options.codePage, fs, hasMemo);

    FileSystem& files = fileSystem();
    const QString real = core::findCaseInsensitive(path);
    std::unique_ptr<Table> old;
    if (!real.isEmpty()) {
        if (!options.overwrite) throw Error(ErrorKind::Io, path, QStringLiteral("Таблица уже существует"));
        // Refused while anybody has it open; held exclusively until the new files are in place.
        old = Table::open(real,
                          OpenOptions{OpenMode::Exclusive, false, std::nullopt, core::CodePage::Cp1251, 0});
    }
    // The new files are written under temporary names when they replace a table, so the old
    // one stays whole until they are complete.
    const QString dbfName = old ? siblingName(real, "$$$") : path;
    const QString memoTarget = siblingName(path, "fpt");
    const QString memoName = old ? siblingName(real, "$$m") : memoTarget;
    auto writeNew = [&](const QString& name, const char* data, int64_t n, int flags) {
        int fd = files.open(name, flags);
        if (fd < 0) {
            int e = errno;
            if (e == EEXIST) throw Error(ErrorKind::Io, name, QStringLiteral("Таблица уже существует"));
            throw Error(ErrorKind::Io, name, QStringLiteral("Не создан файл: ") + io::errnoText(e));
        }
        bool ok = files.writeAt(fd, data, n, 0);
        int e = errno;
        files.close(fd);
        if (!ok) {
            files.unlink(name);
            errno = e;
            failIoAt(name, QStringLiteral("Ошибка записи"));
        }
    };
    if (hasMemo) {
        int bs = std::clamp(options.memoBlockSize, 32, 16384);
        QByteArray mh = memo::composeHeader(uint32_t((memo::kFptHeader + bs - 1) / bs), bs);
        writeNew(memoName, mh.constData(), mh.size(), O_RDWR | O_CREAT | O_TRUNC);
    }
    try {
        writeNew(dbfName, h.data(), int64_t(h.size()), O_RDWR | O_CREAT | (old ? O_TRUNC : O_EXCL));
    } catch (...) {
        if (hasMemo) files.unlink(memoName);
        throw;
    }
    if (!old) return;
    QString oldMemo = core::findCaseInsensitive(siblingName(real, "fpt"));
    try {
        swapIn(real, oldMemo, dbfName, hasMemo ? memoName : QString(), path, memoTarget);
    } catch (...) {
        files.unlink(dbfName);
        if (hasMemo) files.unlink(memoName);
        throw;
    }
    // The old table's journal lists records of the old file: the new table starts without one.
    QString chg = core::findCaseInsensitive(siblingName(real, "chg"));
    if (!chg.isEmpty()) files.unlink(chg);
    old.reset();
}

}  // namespace dbf
