#pragma once
// Lock offsets of the table files: all beyond any real data, so a byte-range lock never covers
// bytes another process reads, and compatible with other tools of the 0x30 family.
#include <cstdint>

namespace dbf::locks {

constexpr int64_t kOpenMode = 0x7FFFFFFF;   // read lock: open shared; write lock: open exclusive
constexpr int64_t kHeader = 0x7FFFFFFE;     // append / header rewrite
constexpr int64_t kFileStart = 0x77FFFFFF;  // whole-table lock [kFileStart, kFileStart + kFileLength)
constexpr int64_t kFileLength = 0x07FFFFFF;
// Record n (1-based) is locked at kHeader - n; so a table holds at most this many records.
inline int64_t record(uint32_t n) {
    return kHeader - static_cast<int64_t>(n);
}
constexpr uint32_t kMaxRecords = 0x07FFFFFE;
// Memo file and change journal: byte 0 of their own files, write lock while writing.
constexpr int64_t kMemo = 0;
constexpr int64_t kJournal = 0;

}  // namespace dbf::locks
