/*
 * Stores and reads the list of changed record numbers by which processes sharing a table keep
 * their cached rows fresh. Writers get a descriptor from create and add entries with append; a
 * reader takes a starting position from currentCursor and passes the same Cursor to poll each
 * time. The generation in the header ties the two sides together: reset changes it, and poll
 * answers a changed one by reporting that everything is stale. The Lock helper holds the journal's
 * lock byte for the length of a scope.
 */
#include "platform/dbf/journal.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dbf/bytes.h"
#include "platform/dbf/error.h"
#include "platform/dbf/filesystem.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/registry.h"

namespace dbf::journal {

using namespace bytes;

namespace {

[[noreturn]] void failIo(const QString& path, const QString& what) {
    // errno is saved first, since building the message may overwrite it.
    int e = errno;
    throw Error(ErrorKind::Io, path, what + QStringLiteral(": ") + io::errnoText(e));
}

// A busy lock does not throw; the user of the object must test held where exclusion is essential,
// as reset does.
struct Lock {
    int fd;
    bool held;
    Lock(int f, LockType t, int timeoutMs) : fd(f), held(io::lock(f, locks::kJournal, 1, t, timeoutMs)) {}
    ~Lock() {
        if (held) fileSystem().unlock(fd, locks::kJournal, 1);
    }
};

bool readHeader(int fd, uint32_t& generation) {
    char h[kHeaderSize];
    int64_t got = fileSystem().readAt(fd, h, kHeaderSize, 0);
    // A failed read gives got = -1, which parseHeader rejects as too short, so an error and a
    // missing header look the same to callers.
    return parseHeader(h, got, generation);
}

}  // namespace

void composeHeader(char out[kHeaderSize], uint32_t generation) {
    std::memcpy(out, kMagic, 8);
    putU32(out + 8, generation);
    putU32(out + 12, 0);
}

bool parseHeader(const char* h, int64_t got, uint32_t& generation) {
    if (got < kHeaderSize || std::memcmp(h, kMagic, 8) != 0) return false;
    generation = getU32(h + 8);
    return true;
}

void composeEntry(char out[kEntrySize], uint32_t record, uint32_t writerTag) {
    putU32(out, record);
    putU32(out + 4, writerTag);
}

// A partial entry at the end is skipped: n = 20 decodes two entries. Record 0 is dropped because
// records are numbered from 1; repeated records are passed on as they come.
void decodeEntries(const char* p, int64_t n, uint32_t ownTag, std::vector<uint32_t>& out) {
    for (int64_t k = 0; k + kEntrySize <= n; k += kEntrySize) {
        uint32_t rec = getU32(p + k);
        uint32_t who = getU32(p + k + 4);
        if (who != ownTag && rec > 0) out.push_back(rec);
    }
}

int openExisting(const QString& path, bool writable) {
    FileSystem& fs = fileSystem();
    int fd = writable ? fs.open(path, O_RDWR) : -1;
    // A writer falls back to read-only when read-write is refused, but not when the file is
    // missing, where a second try would be pointless.
    if (fd < 0 && !(writable && errno == ENOENT)) fd = fs.open(path, O_RDONLY);
    return fd;
}

int create(const QString& path, int timeoutMs) {
    FileSystem& fs = fileSystem();
    int fd = fs.open(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        if (errno == EACCES || errno == EROFS || errno == EPERM) return -1;
        failIo(path, QStringLiteral("Не создан журнал изменений"));
    }
    uint32_t g = 0;
    if (readHeader(fd, g)) return fd;
    // Made just now, here or by another process: the first to hold the lock writes the header.
    Lock lock(fd, LockType::Write, timeoutMs);
    // The header is read again under the lock, because another process may have written it since
    // the first look. If the lock stayed busy, the descriptor is returned even without a header,
    // and append then writes nothing.
    if (lock.held && !readHeader(fd, g)) {
        char h[kHeaderSize];
        composeHeader(h, newWriterTag() & 0xFFFFFF);
        if (!fs.writeAt(fd, h, kHeaderSize, 0)) {
            int e = errno;
            // Cuts off a partly written header, so that a later create finds an empty file and can
            // start again.
            fs.truncate(fd, 0);
            fs.close(fd);
            errno = e;
            failIo(path, QStringLiteral("Ошибка записи журнала изменений"));
        }
    }
    return fd;
}

void append(int fd, const QString& path, uint32_t record, uint32_t writerTag, int timeoutMs) {
    FileSystem& fs = fileSystem();
    // Written even when the lock stays busy: a missing entry would leave others with stale rows.
    Lock lock(fd, LockType::Write, timeoutMs);
    int64_t size = fs.size(fd);
    if (size < 0) failIo(path, QStringLiteral("Ошибка чтения журнала изменений"));
    if (size < kHeaderSize) return;  // no header yet: readers see counts only until it has one
    char e[kEntrySize];
    composeEntry(e, record, writerTag);
    // Writing at the last whole entry's end overwrites a torn one and keeps entries aligned: at
    // size 29 the new entry goes to offset 24.
    if (!fs.writeAt(fd, e, kEntrySize, entriesEnd(size)))
        failIo(path, QStringLiteral("Ошибка записи журнала изменений"));
}

uint32_t reset(int fd, const QString& path, int timeoutMs) {
    FileSystem& fs = fileSystem();
    Lock lock(fd, LockType::Write, timeoutMs);
    if (!lock.held)
        throw Error(ErrorKind::RecordLocked, path,
                    QStringLiteral("Журнал изменений занят другим пользователем"));
    uint32_t old = 0;
    readHeader(fd, old);
    // Adds between 1 and 65536, so the result differs from the old generation even when the 32-bit
    // value wraps. An unreadable header counts as 0.
    const uint32_t g = old + 1 + (newWriterTag() & 0xFFFF);
    char h[kHeaderSize];
    composeHeader(h, g);
    // The new header first: should the cut fail, readers still see a new generation.
    if (!fs.writeAt(fd, h, kHeaderSize, 0)) failIo(path, QStringLiteral("Ошибка записи журнала изменений"));
    if (!fs.truncate(fd, kHeaderSize)) failIo(path, QStringLiteral("Ошибка усечения журнала изменений"));
    return g;
}

Cursor currentCursor(int fd) {
    Cursor c;
    if (fd < 0) return c;
    c.known = readHeader(fd, c.generation);
    if (!c.known) return c;
    int64_t size = fileSystem().size(fd);
    // A failed size call gives -1, which the maximum turns into the start of the entries.
    c.offset = entriesEnd(std::max<int64_t>(size, kHeaderSize));
    return c;
}

bool poll(int fd, Cursor& cursor, uint32_t ownTag, int timeoutMs, std::vector<uint32_t>& out) {
    FileSystem& fs = fileSystem();
    Lock lock(fd, LockType::Read, timeoutMs);
    uint32_t g = 0;
    if (!readHeader(fd, g)) return false;
    int64_t size = fs.size(fd);
    if (size < 0) return false;
    const int64_t whole = entriesEnd(size);
    // Falls through to the read below, starting at the first entry.
    if (!cursor.known) {
        // The journal appeared after this reader opened: every entry is news.
        cursor = Cursor{true, g, kHeaderSize};
    } else if (g != cursor.generation || whole < cursor.offset) {
        // The cursor moves to the present end and out stays empty, as the caller re-reads
        // everything anyway. A journal shorter than the cursor is treated like a new generation.
        cursor.generation = g;
        cursor.offset = whole;
        return true;
    }
    if (whole <= cursor.offset) return false;
    std::vector<char> buf(size_t(whole - cursor.offset));
    int64_t got = fs.readAt(fd, buf.data(), int64_t(buf.size()), cursor.offset);
    if (got <= 0) return false;
    // Only whole entries count, and the cursor advances by just those, so a short read is resumed
    // at the next poll. From offset 16 in a journal of 45 bytes, 24 bytes are read as three
    // entries and the cursor moves to 40. Entries of this writer are passed over too.
    got = got / kEntrySize * kEntrySize;
    decodeEntries(buf.data(), got, ownTag, out);
    cursor.offset += got;
    return false;
}

}  // namespace dbf::journal
