#pragma once
// The process-wide registry of open table files. OFD locks conflict between two descriptors of
// one file even inside one process, so every Table of a file shares one SharedFile: one
// descriptor each for the table, its memo and its change journal, and the record and file locks
// this process holds, counted by holder. Internal to platform/dbf.
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/dbf/filesystem.h"

namespace dbf {

struct SharedFile {
    QString path;
    FileId key{};
    int fd = -1;
    int memoFd = -1;
    int chgFd = -1;  // -1 until the journal exists (it is made by the first write)
    bool writable = false;
    bool exclusive = false;
    std::map<uint32_t, int> recLocks;  // record -> holders in this process
    int fileLocks = 0;
    ~SharedFile();  // closes the descriptors, which drops every OFD lock of this process on them
};

// The open file with this identity, or nullptr.
std::shared_ptr<SharedFile> findShared(const FileId& key);
void registerShared(const std::shared_ptr<SharedFile>& f);
// After a pack: the file is known under its new identity.
void rekeyShared(const std::shared_ptr<SharedFile>& f, const FileId& newKey);

// A writer tag for the change journal: entries a Table wrote itself are skipped when it polls.
uint32_t newWriterTag();

}  // namespace dbf
