/*
 * Carries out the table engine's file calls with POSIX system calls and decides which FileSystem
 * object serves them. gInstalled holds the replacement, null meaning the POSIX one, and
 * fileSystem() looks at it on each call, so an install takes effect at the next lookup. Failures
 * travel as a return value plus errno; io::lock depends on this, since it reads errno after
 * tryLock to tell a busy range from a real error.
 */
#include "platform/dbf/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace dbf {

namespace {

class PosixFileSystem final : public FileSystem {
  public:
    int open(const QString& path, int flags, int mode) override {
        QByteArray p = path.toLocal8Bit();
        int fd;
        do {
            fd = ::open(p.constData(), flags | O_CLOEXEC, mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    void close(int fd) override {
        if (fd >= 0) ::close(fd);
    }

    int64_t readAt(int fd, void* buf, int64_t n, int64_t off) override {
        int64_t done = 0;
        auto* p = static_cast<char*>(buf);
        while (done < n) {
            ssize_t r = ::pread(fd, p + done, static_cast<size_t>(n - done), off + done);
            if (r < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            // End of the file: the bytes read so far are returned, so a caller must compare the
            // result with n to notice a short read.
            if (r == 0) break;
            done += r;
        }
        return done;
    }

    bool writeAt(int fd, const void* buf, int64_t n, int64_t off) override {
        int64_t done = 0;
        auto* p = static_cast<const char*>(buf);
        while (done < n) {
            ssize_t r = ::pwrite(fd, p + done, static_cast<size_t>(n - done), off + done);
            if (r < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            // A zero return makes no progress and sets no errno; it is turned into a failure with
            // a code, or the loop would spin.
            if (r == 0) {
                errno = ENOSPC;
                return false;
            }
            done += r;
        }
        return true;
    }

    int64_t size(int fd) override {
        struct stat st;
        if (::fstat(fd, &st) != 0) return -1;
        return st.st_size;
    }

    bool identity(int fd, FileId& id) override {
        struct stat st;
        if (::fstat(fd, &st) != 0) return false;
        id = FileId{uint64_t(st.st_dev), uint64_t(st.st_ino)};
        return true;
    }

    bool truncate(int fd, int64_t length) override {
        for (;;) {
            if (::ftruncate(fd, length) == 0) return true;
            if (errno != EINTR) return false;
        }
    }

    bool sync(int fd) override {
        struct stat st;
        // Should fstat fail, control falls through to fdatasync, whose own result is then
        // returned.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return ::fsync(fd) == 0;
        return ::fdatasync(fd) == 0;
    }

    bool rename(const QString& from, const QString& to) override {
        return ::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) == 0;
    }

    bool unlink(const QString& path) override { return ::unlink(path.toLocal8Bit().constData()) == 0; }

    bool tryLock(int fd, int64_t start, int64_t len, LockType t) override {
        struct flock fl;
        // The OFD commands require l_pid to be 0, which the memset ensures. Such a lock belongs to
        // the open file description: two opens of one file conflict even within a process, and
        // closing an unrelated descriptor of the file does not drop it.
        std::memset(&fl, 0, sizeof fl);
        fl.l_type = t == LockType::Read ? F_RDLCK : F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = len;
        for (;;) {
            if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
            if (errno != EINTR) return false;
        }
    }

    void unlock(int fd, int64_t start, int64_t len) override {
        struct flock fl;
        std::memset(&fl, 0, sizeof fl);
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = len;
        while (::fcntl(fd, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
        }
    }
};

FileSystem* gInstalled = nullptr;

}  // namespace

FileSystem& posixFileSystem() {
    static PosixFileSystem fs;
    return fs;
}

FileSystem& fileSystem() {
    return gInstalled ? *gInstalled : posixFileSystem();
}

void setFileSystem(FileSystem* fs) {
    gInstalled = fs;
}

// previous_ is taken before the body overwrites gInstalled. Nested objects must be destroyed in
// reverse order of creation, or an outer file system is put back too early.
ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(gInstalled) {
    gInstalled = &fs;
}

ScopedFileSystem::~ScopedFileSystem() {
    gInstalled = previous_;
}

namespace io {

bool lock(int fd, int64_t start, int64_t len, LockType t, int timeoutMs) {
    using clock = std::chrono::steady_clock;
    FileSystem& fs = fileSystem();
    const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    int pause = 5;
    for (;;) {
        if (fs.tryLock(fd, start, len, t)) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
        auto now = clock::now();
        // With timeoutMs 0 the deadline has already been reached here after the first attempt, so
        // there is no sleep.
        if (now >= deadline) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // The cast drops fractions of a millisecond, so left may be 0; the added 1 keeps the
        // thread from spinning. Pauses run 5, 10, 20, 40, 50, 50; with a 12 ms timeout the second
        // is cut to about 7, and one more attempt follows before giving up.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(pause, left + 1)));
        pause = std::min(pause * 2, 50);
    }
}

QString errnoText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

}  // namespace io

}  // namespace dbf
