#pragma once
// The memo files of a table: FPT (read and write; big-endian block header, block size from its
// header) and DBT (dBASE III and IV, read only). Internal to platform/dbf.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/dbf/table.h"

namespace dbf::memo {

constexpr int kFptHeader = 512;

struct File {
    int fd = -1;
    QString path;
    MemoKind kind = MemoKind::None;
    int blockSize = 0;
    // The first data block: the header takes the blocks before it.
    uint32_t firstBlock() const { return uint32_t((kFptHeader + blockSize - 1) / blockSize); }
};

// Kind and block size from the file's header; Corrupt for a short header or a bad block size.
void readHeader(File& m, unsigned char tableVersion);
// The bytes of the memo at block b (b != 0). Corrupt, naming the field and record, when the
// block or its length lies past the end of the file; Io when a read fails.
QByteArray read(const File& m, uint32_t b, const QString& field, uint32_t recno);
// Writes a memo at the end of an FPT and returns its block (0 for an empty value). Blocks are
// never overwritten in place, so a reader never sees a half-written memo; a memo pack reclaims
// the old ones. Order: data, then the FPT header; the record's pointer is the caller's, last.
// Under the lock of FPT byte 0 unless exclusive. Io on a failed write (the file's used part as
// it was: what was written lies past the header's next free block and is written over next time).
uint32_t write(const File& m, const QByteArray& data, int type, bool exclusive, int timeoutMs);
// A block of the memo file format: type, length, data, zero padding to whole blocks.
QByteArray composeBlock(uint32_t type, const QByteArray& data, int blockSize);
// A new FPT header: next free block and block size.
QByteArray composeHeader(uint32_t nextFree, int blockSize);

}  // namespace dbf::memo
