/*
 * Maps each open file's identity to its SharedFile through weak pointers, so the registry itself
 * keeps no file open and the last owner's destructor takes the entry out.
 */
#include "platform/dbf/registry.h"

#include <unistd.h>

#include <chrono>

namespace dbf {

namespace {

std::map<FileId, std::weak_ptr<SharedFile>>& registry() {
    // Never destroyed: tables held by other statics may close after this file's statics are gone.
    static auto* r = new std::map<FileId, std::weak_ptr<SharedFile>>;
    return *r;
}

}  // namespace

SharedFile::~SharedFile() {
    auto it = registry().find(key);
    // By now the key may belong to a newer SharedFile; a live entry has to stay, so only an
    // expired one is erased.
    if (it != registry().end() && it->second.expired()) registry().erase(it);
    FileSystem& fs = fileSystem();
    if (chgFd >= 0) fs.close(chgFd);
    if (memoFd >= 0) fs.close(memoFd);
    if (fd >= 0) fs.close(fd);
}

std::shared_ptr<SharedFile> findShared(const FileId& key) {
    auto& reg = registry();
    auto it = reg.find(key);
    return it != reg.end() ? it->second.lock() : nullptr;
}

void registerShared(const std::shared_ptr<SharedFile>& f) {
    registry()[f->key] = f;
}

void rekeyShared(const std::shared_ptr<SharedFile>& f, const FileId& newKey) {
    auto& reg = registry();
    reg.erase(f->key);
    f->key = newKey;
    reg[newKey] = f;
}

uint32_t newWriterTag() {
    static uint32_t counter = 0;
    // The counter makes the input change between two calls in the same clock tick.
    uint64_t x = (uint64_t(::getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15ULL) ^
                 uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    uint32_t t = uint32_t(x);
    // Zero is replaced by 1, so callers get a nonzero tag.
    return t ? t : 1;
}

}  // namespace dbf
