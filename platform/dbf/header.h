#pragma once
// The DBF header: parsing its fixed part and field list (from bytes, no file behind them),
// deciding what an open may repair in the record count, and composing the header bytes of a
// new table and of a count update. Internal to platform/dbf.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/dbf/codec.h"
#include "platform/dbf/table.h"

namespace dbf {

constexpr int kFixedHeader = 32;

bool knownVersion(unsigned char version);

// The fixed 32 bytes; got is how many of them the file had. Corrupt for a short header, an
// unknown version or lengths that cannot be.
HeaderInfo parseFixedHeader(const QString& path, const char* h, int64_t got, int64_t fileSize);
// The field list from the whole header (hdr.headerLength bytes) into layout; Corrupt when the
// descriptors are unreadable or their widths do not add up to the record length. What was read
// leniently goes to repairs.
void parseFieldList(const QString& path, const char* hb, const HeaderInfo& hdr, RecordLayout& layout,
                    QStringList& repairs);
// The code page header byte 29 names, or none.
std::optional<core::CodePage> codePageOfMark(unsigned char mark);

// What the record count of a table really is, given its header and its size.
struct CountCheck {
    uint32_t count = 0;     // the whole records the table holds
    bool changed = false;   // differs from the header's count
    bool tornTail = false;  // bytes of a partial record follow the last whole one
    int64_t wholeEnd = 0;   // end of the last whole record
    QString repair;         // what was changed, for repairs()
    QString corrupt;        // set: the count cannot be repaired safely
};
// A count behind the file is raised to it; a count ahead of the file is lowered only when the
// missing bytes are at most one record (a last record whose data never reached the disk);
// anything more is Corrupt. lastByte is the file's last byte (0x1A is the optional end mark).
CountCheck checkCount(uint32_t headerCount, int headerLength, int recordLength, int64_t size, char lastByte);

// Bytes 1-7 of the header: the date of today and the record count.
void composeDateAndCount(char out[7], unsigned char version, uint32_t count);
// The header of a new empty table with these fields (offsets assigned), followed by 0x1A.
std::vector<char> composeHeader(unsigned char version, core::CodePage codePage,
                                const std::vector<FieldInfo>& fields, bool hasMemo);

}  // namespace dbf
