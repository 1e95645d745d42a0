#pragma once
// The file-system calls of the table engine behind one interface, so that a test can make any
// of them fail (see faultfs.h). Every read, write, rename and lock of a table, its memo and its
// change journal goes through fileSystem(). Descriptors are the implementation's plain ints.
//
// The engine uses the installed file system from one thread at a time; installing another one
// while tables are open is allowed when it hands out the same descriptors (a wrapper of the
// POSIX one, as the fault injector is).
#include <QString>
#include <cstdint>

namespace dbf {

enum class LockType { Read, Write };

struct FileId {
    uint64_t dev = 0;
    uint64_t ino = 0;
    bool operator<(const FileId& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
    bool operator==(const FileId& o) const { return dev == o.dev && ino == o.ino; }
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // open(2) flags and mode (before the umask), always with O_CLOEXEC; -1 and errno on failure.
    virtual int open(const QString& path, int flags, int mode = 0666) = 0;
    virtual void close(int fd) = 0;
    // Up to n bytes at off (fewer only at the end of the file); -1 and errno on error.
    virtual int64_t readAt(int fd, void* buf, int64_t n, int64_t off) = 0;
    // All n bytes at off; false and errno on error (some of the bytes may have been written).
    virtual bool writeAt(int fd, const void* buf, int64_t n, int64_t off) = 0;
    virtual int64_t size(int fd) = 0;  // -1 and errno on error
    virtual bool identity(int fd, FileId& id) = 0;
    virtual bool truncate(int fd, int64_t length) = 0;
    // The file's data on the disk (fdatasync; fsync for a directory).
    virtual bool sync(int fd) = 0;
    virtual bool rename(const QString& from, const QString& to) = 0;
    virtual bool unlink(const QString& path) = 0;
    // One non-blocking OFD byte-range lock attempt; false and errno (EAGAIN/EACCES: busy).
    virtual bool tryLock(int fd, int64_t start, int64_t len, LockType t) = 0;
    virtual void unlock(int fd, int64_t start, int64_t len) = 0;
};

// The POSIX implementation.
FileSystem& posixFileSystem();
// The file system in use: the POSIX one unless another was installed.
FileSystem& fileSystem();
// Installs fs (nullptr: back to POSIX). The caller keeps fs alive while it is installed.
void setFileSystem(FileSystem* fs);

// Installs a file system for the lifetime of the object (tests).
class ScopedFileSystem {
  public:
    explicit ScopedFileSystem(FileSystem& fs);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

  private:
    FileSystem* previous_;
};

namespace io {

// tryLock repeated until timeoutMs has passed (5 ms growing to 50 ms between attempts); 0 = one
// attempt. False when busy past the timeout or on an error other than busy.
bool lock(int fd, int64_t start, int64_t len, LockType t, int timeoutMs);
QString errnoText(int err);

}  // namespace io

}  // namespace dbf
