#pragma once
// The change journal NAME.chg next to a table: how writers tell the other processes which
// records they changed or appended, so that readers re-read only those.
//
// Format: a 16-byte header, the magic "LRVKCHG1", a u32 generation and a u32 zero, then 8-byte
// entries, each a u32 record number and the u32 tag of the writer (little-endian). A torn last
// entry is never read. A writer appends under the write lock of byte 0; a reader reads under
// its read lock. A new generation (an exclusive open or a pack started the journal anew) tells
// readers to treat every record as changed. The journal is made by a table's first write, never
// by an open. Internal to platform/dbf.
#include <QString>
#include <cstdint>
#include <vector>

namespace dbf::journal {

constexpr char kMagic[8] = {'L', 'R', 'V', 'K', 'C', 'H', 'G', '1'};
constexpr int64_t kHeaderSize = 16;
constexpr int64_t kEntrySize = 8;

void composeHeader(char out[kHeaderSize], uint32_t generation);
// False when the bytes are no journal header (too short, another magic).
bool parseHeader(const char* h, int64_t got, uint32_t& generation);
void composeEntry(char out[kEntrySize], uint32_t record, uint32_t writerTag);
// The end of the last whole entry of a journal of this size.
inline int64_t entriesEnd(int64_t size) {
    return size < kHeaderSize ? kHeaderSize : kHeaderSize + (size - kHeaderSize) / kEntrySize * kEntrySize;
}
// Appends the records of entries (whole ones, of writers other than ownTag) to out.
void decodeEntries(const char* p, int64_t n, uint32_t ownTag, std::vector<uint32_t>& out);

// The existing journal of a table, opened read-write when writable (else read-only); -1 when
// there is none or it cannot be opened (a reader then sees counts only).
int openExisting(const QString& path, bool writable);
// Opens the journal, making it (with a header) when it does not exist or holds no header yet.
// -1 when the folder does not allow it (no permission, read-only file system): the table is then
// written without a journal. Io on any other failure, with nothing of the table written.
int create(const QString& path, int timeoutMs);
// One entry at the end; Io on a failed write or size.
void append(int fd, const QString& path, uint32_t record, uint32_t writerTag, int timeoutMs);
// Starts the journal anew under a new generation, which it returns. Io (the journal as it was,
// or started anew with its old entries still behind the new header) when a call fails.
uint32_t reset(int fd, const QString& path, int timeoutMs);

// A reader's position in the journal.
struct Cursor {
    bool known = false;  // a header has been seen
    uint32_t generation = 0;
    int64_t offset = kHeaderSize;
};
// Where a reader that opens the table now starts: after every entry there is.
Cursor currentCursor(int fd);
// Reads what was added since the cursor. True when the journal was started anew since (treat
// every record as changed); else the records of other writers are appended to out. A journal
// that is unreadable at the moment changes nothing.
bool poll(int fd, Cursor& cursor, uint32_t ownTag, int timeoutMs, std::vector<uint32_t>& out);

}  // namespace dbf::journal
