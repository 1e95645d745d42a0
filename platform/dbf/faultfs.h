#pragma once
// A file system for tests that passes every call to the POSIX one except the one it was told to
// break: "the 3rd write fails", "the 1st read comes back short", "renames fail", "the disk is
// full from the 2nd write on". It counts the calls of each kind, so a test can first run an
// operation to learn how many calls it makes and then fail each of them in turn.
//
// The writing calls (writes, truncations, renames, unlinks) are also counted together, so that a
// walk over an action of many tables can break "the nth call that changes a file" whatever its
// kind, or end the process right before it (a workstation switched off in the middle).
#include <array>

#include "platform/dbf/filesystem.h"

namespace dbf {

class FaultyFileSystem final : public FileSystem {
  public:
    enum class Op { Open, Read, Write, Size, Truncate, Sync, Rename, Unlink, Lock, Count_ };
    enum class Fault {
        Error,     // the call fails with EIO (a lock: busy)
        DiskFull,  // the disk fills up: the write stores at most the first half of its bytes (none
                   // past the end of the file) and fails with ENOSPC; later writes and truncations
                   // fail the same way as far as they would grow the file
        Short,     // a read returns half of what was asked (as if the file ended there)
        Kill       // the process is killed (SIGKILL) before the call runs
    };

    // Breaks the nth call of op counted from now (1-based).
    void failNth(Op op, int n, Fault fault = Fault::Error);
    // Breaks the nth writing call counted from now (1-based), of whichever kind it is.
    void failNthWriting(int n, Fault fault = Fault::Error);
    // Writing calls since the last resetCounts().
    int writingCalls() const { return writing_; }
    // Stops breaking calls; the counters run on.
    void clear();
    // Calls of op since the last resetCounts().
    int calls(Op op) const { return calls_[size_t(op)]; }
    void resetCounts();
    // Whether the fault set by failNth has been applied.
    bool fired() const { return fired_; }

    static const char* opName(Op op);

    int open(const QString& path, int flags, int mode) override;
    void close(int fd) override;
    int64_t readAt(int fd, void* buf, int64_t n, int64_t off) override;
    bool writeAt(int fd, const void* buf, int64_t n, int64_t off) override;
    int64_t size(int fd) override;
    bool identity(int fd, FileId& id) override;
    bool truncate(int fd, int64_t length) override;
    bool sync(int fd) override;
    bool rename(const QString& from, const QString& to) override;
    bool unlink(const QString& path) override;
    bool tryLock(int fd, int64_t start, int64_t len, LockType t) override;
    void unlock(int fd, int64_t start, int64_t len) override;

  private:
    // Counts the call; true when it is the one to break.
    bool hit(Op op);
    // The same for a writing call: counts it under op and among the writing calls.
    bool hitWriting(Op op);
    void breakNow();  // the Kill fault
    std::array<int, size_t(Op::Count_)> calls_{};
    Op op_ = Op::Count_;
    int at_ = 0;  // break when calls_[op_] reaches this
    Fault fault_ = Fault::Error;
    bool fired_ = false;
    bool full_ = false;  // the disk filled up
    int writing_ = 0;
    int writingAt_ = 0;  // break the writing call that brings writing_ to this (0: none)
};

}  // namespace dbf
