#pragma once
// The read cache of one Table: a few pages of whole records, least recently used out first.
// Internal to platform/dbf.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dbf {

class BlockCache {
  public:
    // Pages of about 16 KiB of records of this length, headerLength bytes into the file.
    void init(int recordLength, int headerLength);

    // Record n's bytes, read from fd when its page is not held; nullptr when the file holds no
    // whole record n (it is shorter than count says). A failed read returns nullptr with
    // readFailed() true and errno set.
    const char* fetch(int fd, uint32_t n, uint32_t count) {
        uint32_t first = (n - 1) / perPage_ * perPage_ + 1;
        if (last_ >= 0) {
            Page& p = pages_[size_t(last_)];
            if (p.first == first && n - first < p.n) return p.buf.data() + size_t(n - first) * recLen_;
        }
        return load(fd, n, count);
    }
    bool readFailed() const { return readFailed_; }
    // Forgets the page of record n / every page.
    void drop(uint32_t n);
    void dropAll();
    // Puts a record image just written into its page, when the page is held.
    void store(uint32_t n, const char* rec);

  private:
    struct Page {
        uint32_t first = 0;  // recno of its first record, 0 = empty slot
        uint32_t n = 0;      // whole records held
        uint64_t used = 0;
        std::vector<char> buf;
    };
    const char* load(int fd, uint32_t n, uint32_t count);
    std::vector<Page> pages_;
    uint32_t perPage_ = 1;
    int recLen_ = 1;
    int64_t hdrLen_ = 0;
    uint64_t stamp_ = 0;
    int last_ = -1;
    bool readFailed_ = false;
};

}  // namespace dbf
