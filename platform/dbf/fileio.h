#pragma once
// Thin POSIX helpers of the table engine: whole reads and writes at an offset, and OFD
// byte-range locks retried with back-off. Internal to platform/dbf.
#include <QString>
#include <cstdint>
#include <string>

namespace dbf::io {

// Opens with O_CLOEXEC; -1 and errno on failure.
int openFile(const QString& path, int flags, int mode = 0666);  // mode before the umask
void closeFile(int fd);
// Reads up to n bytes at off (fewer only at the end of the file); -1 on error.
int64_t readAt(int fd, void* buf, int64_t n, int64_t off);
// Writes all n bytes at off; false (errno set) on error.
bool writeAt(int fd, const void* buf, int64_t n, int64_t off);
int64_t fileSize(int fd);  // -1 on error

enum class LockType { Read, Write };
// One non-blocking attempt.
bool tryLock(int fd, int64_t start, int64_t len, LockType t);
// Attempts until timeoutMs has passed (5 ms growing to 50 ms between attempts); 0 = one attempt.
bool lock(int fd, int64_t start, int64_t len, LockType t, int timeoutMs);
void unlock(int fd, int64_t start, int64_t len);

QString errnoText(int err);

}  // namespace dbf::io
