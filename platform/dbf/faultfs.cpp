/*
 * Forwards file calls to posixFileSystem() and makes a chosen one fail. failNth or failNthWriting
 * arms a fault; from then on the counted calls go through hit or hitWriting, which advance the
 * counters before the real call and tell whether to break it. A filled disk outlasts the chosen
 * call: full_ stays set until the next arming or clear(). close, identity and unlock are neither
 * counted nor broken.
 */
#include "platform/dbf/faultfs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace dbf {

void FaultyFileSystem::failNth(Op op, int n, Fault fault) {
    op_ = op;
    // at_ is an absolute count: after 5 writes, n = 3 breaks the write that brings the counter to
    // 8.
    at_ = calls_[size_t(op)] + n;
    fault_ = fault;
    fired_ = false;
    full_ = false;
}

void FaultyFileSystem::failNthWriting(int n, Fault fault) {
    // Count_ matches no real call, so hit() then only counts.
    op_ = Op::Count_;
    at_ = 0;
    writingAt_ = writing_ + n;
    fault_ = fault;
    fired_ = false;
    full_ = false;
}

// Leaves fired_ alone, so a test can still ask afterwards whether the fault struck.
void FaultyFileSystem::clear() {
    op_ = Op::Count_;
    at_ = 0;
    writingAt_ = 0;
    full_ = false;
}

void FaultyFileSystem::resetCounts() {
    calls_.fill(0);
    writing_ = 0;
    // The armed positions are absolute counts and would point at the wrong calls once the counters
    // restart.
    clear();
}

const char* FaultyFileSystem::opName(Op op) {
    // The order must follow Op, whose values index this table.
    static const char* names[] = {"open", "read",   "write",  "size", "truncate",
                                  "sync", "rename", "unlink", "lock"};
    return op < Op::Count_ ? names[size_t(op)] : "?";
}

bool FaultyFileSystem::hit(Op op) {
    int n = ++calls_[size_t(op)];
    // Equality makes the fault strike once; later calls count past at_.
    if (op != op_ || n != at_) return false;
    fired_ = true;
    if (fault_ == Fault::Kill) breakNow();
    return true;
}

bool FaultyFileSystem::hitWriting(Op op) {
    // Runs first so that the counter of op advances even when the joint count picks this call.
    const bool byKind = hit(op);
    if (++writing_ != writingAt_) return byKind;
    fired_ = true;
    if (fault_ == Fault::Kill) breakNow();
    return true;
}

// SIGKILL cannot be caught, so no destructor or exit handler gets to tidy the files.
void FaultyFileSystem::breakNow() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached
}

int FaultyFileSystem::open(const QString& path, int flags, int mode) {
    if (hit(Op::Open)) {
        errno = EIO;
        return -1;
    }
    return posixFileSystem().open(path, flags, mode);
}

void FaultyFileSystem::close(int fd) {
    posixFileSystem().close(fd);
}

int64_t FaultyFileSystem::readAt(int fd, void* buf, int64_t n, int64_t off) {
    if (hit(Op::Read)) {
        if (fault_ == Fault::Short) return posixFileSystem().readAt(fd, buf, n / 2, off);
        errno = EIO;
        return -1;
    }
    return posixFileSystem().readAt(fd, buf, n, off);
}

bool FaultyFileSystem::writeAt(int fd, const void* buf, int64_t n, int64_t off) {
    const bool chosen = hitWriting(Op::Write);
    if (chosen && fault_ == Fault::Error) {
        errno = EIO;
        return false;
    }
    if (chosen || full_) {
        // A full disk still takes bytes over ones the file has; nothing past its end. The write
        // chosen to fail stores at most half of its bytes.
        const int64_t size = posixFileSystem().size(fd);
        // With size 100, off 90 and n 40, inside is 10; a write starting past the end gives 0.
        const int64_t inside = std::clamp<int64_t>(size - off, 0, n);
        if (!chosen && inside == n) return posixFileSystem().writeAt(fd, buf, n, off);
        full_ = true;
        // For n 40 wholly inside the file, the chosen write stores 20 bytes; a later one succeeds
        // above.
        const int64_t part = chosen ? std::min(inside, n / 2) : inside;
        if (part > 0) posixFileSystem().writeAt(fd, buf, part, off);
        errno = ENOSPC;
        return false;
    }
    return posixFileSystem().writeAt(fd, buf, n, off);
}

int64_t FaultyFileSystem::size(int fd) {
    if (hit(Op::Size)) {
        errno = EIO;
        return -1;
    }
    return posixFileSystem().size(fd);
}

bool FaultyFileSystem::identity(int fd, FileId& id) {
    return posixFileSystem().identity(fd, id);
}

bool FaultyFileSystem::truncate(int fd, int64_t length) {
    // Asks the POSIX system directly, so the Size counter does not move. Shrinking still works on
    // a full disk.
    bool grows = length > posixFileSystem().size(fd);
    if (hitWriting(Op::Truncate) || (full_ && grows)) {
        errno = fault_ == Fault::DiskFull ? ENOSPC : EIO;
        return false;
    }
    return posixFileSystem().truncate(fd, length);
}

bool FaultyFileSystem::sync(int fd) {
    if (hit(Op::Sync)) {
        errno = EIO;
        return false;
    }
    return posixFileSystem().sync(fd);
}

bool FaultyFileSystem::rename(const QString& from, const QString& to) {
    if (hitWriting(Op::Rename)) {
        errno = EIO;
        return false;
    }
    return posixFileSystem().rename(from, to);
}

bool FaultyFileSystem::unlink(const QString& path) {
    if (hitWriting(Op::Unlink)) {
        errno = EIO;
        return false;
    }
    return posixFileSystem().unlink(path);
}

bool FaultyFileSystem::tryLock(int fd, int64_t start, int64_t len, LockType t) {
    if (hit(Op::Lock)) {
        // Reads as a lock held elsewhere, whichever fault was armed.
        errno = EAGAIN;
        return false;
    }
    return posixFileSystem().tryLock(fd, start, len, t);
}

void FaultyFileSystem::unlock(int fd, int64_t start, int64_t len) {
    posixFileSystem().unlock(fd, start, len);
}

}  // namespace dbf
