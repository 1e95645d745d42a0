/*
 * Turns block numbers into memo bytes and back. readHeader comes first, because it sets the kind
 * and block size from which read and write compute byte offsets. read handles two layouts, a
 * length-prefixed block and text closed by an end mark, while write appends whole blocks and moves
 * the header's free-block number last. Failures leave as exceptions: Io carries the errno text,
 * Corrupt means that the sizes and offsets on disk do not add up.
 */
#include "platform/dbf/memo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dbf/bytes.h"
#include "platform/dbf/filesystem.h"
#include "platform/dbf/locks.h"

namespace dbf::memo {

using namespace bytes;

namespace {

// Call it directly after the failed operation: errno is copied first, before building the message
// can change it.
[[noreturn]] void failIo(const File& m, const QString& what) {
    int e = errno;
    throw Error(ErrorKind::Io, m.path, what + QStringLiteral(": ") + io::errnoText(e));
}

}  // namespace

void readHeader(File& m, unsigned char tableVersion) {
    char mh[32] = {};
    int64_t got = fileSystem().readAt(m.fd, mh, 32, 0);
    if (got < 0) failIo(m, QStringLiteral("Ошибка чтения файла примечаний"));
    const bool isDbt = m.path.endsWith(QStringLiteral(".dbt"), Qt::CaseInsensitive);
    if (isDbt) {
        if (got < 32)
            throw Error(ErrorKind::Corrupt, m.path, QStringLiteral("Заголовок файла примечаний усечён"));
        int bs = getU16(mh + 20);
        // A table version of 0x83 forces 512-byte blocks whatever the header holds, and a zero
        // size means the same for other versions.
        if (tableVersion == 0x83 || bs == 0) {
            m.kind = MemoKind::Dbt3;
            m.blockSize = 512;
        } else {
            m.kind = MemoKind::Dbt4;
            m.blockSize = bs;
        }
        return;
    }
    if (got < 8) throw Error(ErrorKind::Corrupt, m.path, QStringLiteral("Заголовок файла примечаний усечён"));
    m.kind = MemoKind::Fpt;
    // Big-endian: bytes 02 00 give 512. If both are zero, the 32-bit value at offset 4 is tried,
    // and 00 01 00 00 there gives 65536, the largest size accepted. Zero is refused since
    // firstBlock and write divide by it.
    uint32_t bs = (uint32_t(static_cast<unsigned char>(mh[6])) << 8) | static_cast<unsigned char>(mh[7]);
    if (bs == 0) bs = getBE32(mh + 4);
    if (bs == 0 || bs > 65536)
        throw Error(ErrorKind::Corrupt, m.path, QStringLiteral("Неверный размер блока файла примечаний"));
    m.blockSize = int(bs);
}

QByteArray read(const File& m, uint32_t b, const QString& field, uint32_t recno) {
    FileSystem& fs = fileSystem();
    // Throws on every call; the return type only lets callers write "return corrupt(...)".
    auto corrupt = [&](const QString& what) -> QByteArray {
        throw Error(ErrorKind::Corrupt, m.path,
                    what + QStringLiteral(" (поле %1, запись %2)").arg(field).arg(recno));
    };
    auto readFailed = [&](int64_t got) -> QByteArray {
        if (got < 0) failIo(m, QStringLiteral("Ошибка чтения примечания"));
        return corrupt(QStringLiteral("Ошибка чтения примечания"));
    };
    int64_t size = fs.size(m.fd);
    if (size < 0) failIo(m, QStringLiteral("Ошибка чтения примечания"));
    int64_t bs = m.blockSize;
    int64_t off = int64_t(b) * bs;
    if (m.kind == MemoKind::Fpt || m.kind == MemoKind::Dbt4) {
        const bool fpt = m.kind == MemoKind::Fpt;
        if ((fpt && off < kFptHeader) || off + 8 > size)
            return corrupt(QStringLiteral("Ссылка на примечание за концом файла"));
        char bh[8];
        int64_t got = fs.readAt(m.fd, bh, 8, off);
        if (got != 8) return readFailed(got);
        // An FPT length counts the data alone, a Dbt4 length also its own 8-byte block header: a
        // stored 108 means 100 bytes of text, and a stored value below 8 turns negative and is
        // refused.
        int64_t len = fpt ? int64_t(getBE32(bh + 4)) : int64_t(getU32(bh + 4)) - 8;
        // Checked before the buffer is allocated, so a damaged length cannot ask for gigabytes.
        if (len < 0 || off + 8 + len > size)
            return corrupt(QStringLiteral("Длина примечания за концом файла"));
        QByteArray out(qsizetype(len), Qt::Uninitialized);
        got = fs.readAt(m.fd, out.data(), len, off + 8);
        if (got != len) return readFailed(got);
        return out;
    }
    // dBASE III: the text runs to 0x1A.
    if (off >= size) return corrupt(QStringLiteral("Ссылка на примечание за концом файла"));
    QByteArray out;
    char buf[512];
    // A memo without an end mark runs to the end of the file and is returned as it is.
    for (int64_t at = off; at < size; at += 512) {
        int64_t got = fs.readAt(m.fd, buf, 512, at);
        if (got < 0) failIo(m, QStringLiteral("Ошибка чтения примечания"));
        if (got == 0) break;
        const char* end = static_cast<const char*>(std::memchr(buf, 0x1A, size_t(got)));
        if (end) {
            out.append(buf, end - buf);
            return out;
        }
        out.append(buf, qsizetype(got));
    }
    return out;
}

QByteArray composeBlock(uint32_t type, const QByteArray& data, int blockSize) {
    const int64_t bs = blockSize;
    // Rounds up with the 8-byte block header included: at 512 bytes a block, 504 bytes of data
    // fill one block and 505 take two.
    const int64_t need = (int64_t(data.size()) + 8 + bs - 1) / bs;
    QByteArray block(qsizetype(need * bs), '\0');
    putBE32(block.data(), type);
    putBE32(block.data() + 4, uint32_t(data.size()));
    std::memcpy(block.data() + 8, data.constData(), size_t(data.size()));
    return block;
}

QByteArray composeHeader(uint32_t nextFree, int blockSize) {
    QByteArray mh(kFptHeader, '\0');
    putBE32(mh.data(), nextFree);
    mh[6] = char(blockSize >> 8);
    mh[7] = char(blockSize & 0xFF);
    return mh;
}

uint32_t write(const File& m, const QByteArray& data, int type, bool exclusive, int timeoutMs) {
    if (data.isEmpty()) return 0;
    if (m.kind != MemoKind::Fpt)
        throw Error(ErrorKind::ReadOnly, m.path, QStringLiteral("Файл примечаний DBT только для чтения"));
    FileSystem& fs = fileSystem();
    // Held from reading the free-block number until the new one is written; otherwise two writers
    // could pick the same block.
    if (!exclusive && !io::lock(m.fd, locks::kMemo, 1, LockType::Write, timeoutMs))
        throw Error(ErrorKind::RecordLocked, m.path,
                    QStringLiteral("Файл примечаний занят другим пользователем"));
    struct Unlock {
        int fd;
        bool on;
        ~Unlock() {
            if (on) fileSystem().unlock(fd, locks::kMemo, 1);
        }
    } guard{m.fd, !exclusive};
    char mh[8];
    int64_t got = fs.readAt(m.fd, mh, 8, 0);
    if (got < 0) failIo(m, QStringLiteral("Ошибка чтения файла примечаний"));
    if (got != 8)
        throw Error(ErrorKind::Corrupt, m.path, QStringLiteral("Заголовок файла примечаний усечён"));
    const int64_t bs = m.blockSize;
    // The lower bound keeps a header that says 0 from placing a memo over the header itself.
    uint32_t next = std::max(getBE32(mh), m.firstBlock());
    // Never below the real end: a writer may have died between its data and the header.
    int64_t size = fs.size(m.fd);
    if (size < 0) failIo(m, QStringLiteral("Ошибка чтения файла примечаний"));
    // A partly filled last block counts as used: 1300 bytes in 512-byte blocks give block 3, at
    // offset 1536.
    next = std::max<uint32_t>(next, uint32_t((size + bs - 1) / bs));
    QByteArray block = composeBlock(uint32_t(type), data, m.blockSize);
    const int64_t need = block.size() / bs;
    if (int64_t(next) + need > 0xFFFFFFFFLL)
        throw Error(ErrorKind::Io, m.path, QStringLiteral("Файл примечаний переполнен"));
    if (!fs.writeAt(m.fd, block.constData(), block.size(), int64_t(next) * bs))
        failIo(m, QStringLiteral("Ошибка записи примечания"));
    char nh[4];
    putBE32(nh, next + uint32_t(need));
    if (!fs.writeAt(m.fd, nh, 4, 0)) failIo(m, QStringLiteral("Ошибка записи примечания"));
    return next;
}

}  // namespace dbf::memo
