/*
 * Serves table records from eight in-memory pages, reading a whole page on a miss and reusing the
 * least recently used slot. Record numbers start at 1, and init must run first to set the page
 * geometry. Returned pointers lead into a page buffer and last only until that page is reloaded.
 */
#include "platform/dbf/cache.h"

#include <algorithm>
#include <cstring>

#include "platform/dbf/filesystem.h"

namespace dbf {

void BlockCache::init(int recordLength, int headerLength) {
    recLen_ = std::max(1, recordLength);
    hdrLen_ = headerLength;
    // With 100-byte records a page holds 163, so record 200 is in the page starting at 164, at
    // index 36. A record over 16384 bytes gets a page to itself.
    perPage_ = std::max<uint32_t>(1, uint32_t(16384 / recLen_));
    pages_.assign(8, Page{});
    last_ = -1;
}

const char* BlockCache::load(int fd, uint32_t n, uint32_t count) {
    readFailed_ = false;
    uint32_t first = (n - 1) / perPage_ * perPage_ + 1;
    int victim = 0;
    for (int i = 0; i < int(pages_.size()); ++i) {
        Page& p = pages_[size_t(i)];
        if (p.first == first && n - first < p.n) {
            p.used = ++stamp_;
            last_ = i;
            return p.buf.data() + size_t(n - first) * recLen_;
        }
        // Happens after the table grows: a page read when count was 170 holds records 164 to 170,
        // and asking for 171 rereads it in place instead of keeping two copies.
        if (p.first == first) {  // the page, but too short: reload into it
            victim = i;
            break;
        }
        if (p.used < pages_[size_t(victim)].used) victim = i;
    }
    Page& p = pages_[size_t(victim)];
    uint32_t want = count >= first ? std::min<uint32_t>(perPage_, count - first + 1) : 1;
    p.buf.resize(size_t(perPage_) * recLen_);
    int64_t got = fileSystem().readAt(fd, p.buf.data(), int64_t(want) * recLen_,
                                      hdrLen_ + int64_t(first - 1) * recLen_);
    p.first = 0;
    p.n = 0;
    last_ = -1;
    if (got < 0) {
        readFailed_ = true;
        return nullptr;
    }
    p.first = first;
    p.n = uint32_t(got / recLen_);
    p.used = ++stamp_;
    last_ = victim;
    if (n - first >= p.n) {
        p.first = 0;
        last_ = -1;
        return nullptr;  // the file is shorter than the count: truncated meanwhile
    }
    return p.buf.data() + size_t(n - first) * recLen_;
}

void BlockCache::drop(uint32_t n) {
    uint32_t first = (n - 1) / perPage_ * perPage_ + 1;
    for (Page& p : pages_)
        if (p.first == first) p.first = 0, p.n = 0;
    last_ = -1;
}

void BlockCache::dropAll() {
    for (Page& p : pages_) p.first = 0, p.n = 0;
    last_ = -1;
}

void BlockCache::store(uint32_t n, const char* rec) {
    uint32_t first = (n - 1) / perPage_ * perPage_ + 1;
    for (Page& p : pages_)
        if (p.first == first && n - first < p.n)
            std::memcpy(p.buf.data() + size_t(n - first) * recLen_, rec, size_t(recLen_));
}

}  // namespace dbf
