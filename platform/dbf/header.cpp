/*
 * Turns header bytes into a checked description of a table and builds such bytes for new or
 * updated ones, without touching a file itself. The parsing steps depend on their order:
 * parseFixedHeader establishes the lengths by which parseFieldList walks the descriptors and
 * checkCount divides the file. Parsing throws Corrupt when the record layout is uncertain, while
 * checkCount throws nothing and hands its verdict back for the caller to act on. On the writing
 * side composeHeader fills in its date and zero count through composeDateAndCount, which pack and
 * zap also use on existing headers.
 */
#include "platform/dbf/header.h"

#include <QDate>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/dbf/bytes.h"

namespace dbf {

using namespace bytes;

bool knownVersion(unsigned char v) {
    switch (v) {
        case 0x02:
        case 0x03:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x43:
        case 0x63:
        case 0x83:
        case 0x8B:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

HeaderInfo parseFixedHeader(const QString& path, const char* h, int64_t got, int64_t fileSize) {
    auto corrupt = [&](const QString& why) { throw Error(ErrorKind::Corrupt, path, why); };
    // Both sizes are checked before any byte of h is used, since the fixed offsets below reach up
    // to byte 29.
    if (got < kFixedHeader || fileSize < kFixedHeader) corrupt(QStringLiteral("Заголовок таблицы усечён"));
    HeaderInfo hdr;
    hdr.version = static_cast<unsigned char>(h[0]);
    if (!knownVersion(hdr.version))
        corrupt(
            QStringLiteral("Неизвестный формат таблицы (0x%1)").arg(hdr.version, 2, 16, QLatin1Char('0')));
    int yy = static_cast<unsigned char>(h[1]);
    int year = 1900 + yy;
    // Accepts both ways of storing the year, as an offset from 1900 or as two digits: 124 gives
    // 2024 directly, 24 gives 1924 and then 2024, and 80 stays 1980. An impossible month or day
    // only yields an invalid QDate; the table is not refused for it.
    if (year < 1980) year += 100;
    hdr.lastUpdate = QDate(year, static_cast<unsigned char>(h[2]), static_cast<unsigned char>(h[3]));
    hdr.headerRecordCount = getU32(h + 4);
    hdr.headerLength = getU16(h + 8);
    hdr.recordLength = getU16(h + 10);
    hdr.tableFlags = static_cast<unsigned char>(h[28]);
    hdr.codePageMark = static_cast<unsigned char>(h[29]);
    // The smallest header is the 32 fixed bytes plus the one-byte list terminator.
    if (hdr.headerLength < 33) corrupt(QStringLiteral("Неверная длина заголовка таблицы"));
    if (hdr.headerLength > fileSize) corrupt(QStringLiteral("Длина заголовка таблицы больше длины файла"));
    // One byte for the deletion mark and at least one of data. This also keeps the division in
    // checkCount from meeting a zero.
    if (hdr.recordLength < 2) corrupt(QStringLiteral("Неверная длина записи таблицы"));
    return hdr;
}

void parseFieldList(const QString& path, const char* hb, const HeaderInfo& hdr, RecordLayout& layout,
                    QStringList& repairs) {
    auto corrupt = [&](const QString& why) { throw Error(ErrorKind::Corrupt, path, why); };
    const bool fam30 = isFamily30(hdr.version);
    std::vector<FieldInfo> all;
    bool terminated = false;
    for (int pos = 32; pos < hdr.headerLength; pos += 32) {
        if (hb[pos] == 0x0D) {
            terminated = true;
            break;
        }
        if (pos + 32 > hdr.headerLength) break;
        const char* d = hb + pos;
        int nameLen = 0;
        while (nameLen < 11 && d[nameLen] != 0) ++nameLen;
        bool nameOk = nameLen > 0;
        for (int i = 0; i < nameLen; ++i) {
            auto c = static_cast<unsigned char>(d[i]);
            if (c < 0x21 || c > 0x7E) nameOk = false;
        }
        auto type = static_cast<unsigned char>(d[11]);
        int width = static_cast<unsigned char>(d[16]);
        // Stops quietly instead of throwing, because the width check below can still prove that
        // the fields read so far are complete. The lower bound on type also keeps a zero byte away
        // from strchr, which would match the string's own end.
        if (!nameOk || type < 0x30 || type > 0x7A || width == 0) break;  // not a descriptor: no terminator
        // A type this engine does not know would be read as text and written back as garbage.
        if (!std::strchr("CNFDLMIYTBGWQVP0", char(type)))
            corrupt(QStringLiteral("Неизвестный тип поля %1: %2")
                        .arg(QString::fromLatin1(d, nameLen), QString(QChar(char16_t(type)))));
        const int fixedWidth = type == 'D' ? 8 : type == 'I' ? 4 : (type == 'Y' || type == 'T') ? 8 : 0;
        if (fixedWidth && width != fixedWidth)
            corrupt(QStringLiteral("Неверная ширина поля %1").arg(QString::fromLatin1(d, nameLen)));
        FieldInfo fi;
        fi.name = QString::fromLatin1(d, nameLen);
        fi.type = char(type);
        fi.width = width;
        fi.decimals = static_cast<unsigned char>(d[17]);
        fi.flags = fam30 ? static_cast<unsigned char>(d[18]) : 0;
        all.push_back(std::move(fi));
        if (all.size() > 255) break;
    }
    if (all.empty()) corrupt(QStringLiteral("В таблице нет описаний полей"));
    int sum = 0, sumWide = 0;
    for (const FieldInfo& fi : all) {
        sum += fi.width;
        sumWide += fi.type == 'C' ? fi.width + 256 * fi.decimals : fi.width;
    }
    // Tried only when the plain widths fail and the wide ones fit exactly. A single C field with
    // width byte 44 and decimals byte 1 in a record of 301 bytes gives 44 + 1 = 45, no match, but
    // 44 + 256 + 1 = 301, so its width becomes 300. The extra 1 is the deletion mark that starts
    // the record.
    if (sum + 1 != hdr.recordLength && sumWide + 1 == hdr.recordLength) {
        // Some writers keep the high byte of a long C field's width in the decimals byte.
        for (FieldInfo& fi : all)
            if (fi.type == 'C') fi.width += 256 * fi.decimals, fi.decimals = 0;
        sum = sumWide;
    }
    // A record length the fields do not fill would make every record boundary a guess (and a
    // size-derived count wrong): refused, whatever else the header says.
    if (sum + 1 != hdr.recordLength) {
        if (!terminated) corrupt(QStringLiteral("Нет признака конца списка полей"));
        corrupt(sum + 1 > hdr.recordLength ? QStringLiteral("Длина записи меньше суммы ширин полей")
                                           : QStringLiteral("Длина записи больше суммы ширин полей"));
    }
    if (!terminated)
        repairs << QStringLiteral("нет признака конца списка полей: поля прочитаны по длине записи");
    layout.path = path;
    layout.version = hdr.version;
    layout.recordLength = hdr.recordLength;
    layout.assign(all);
}

std::optional<core::CodePage> codePageOfMark(unsigned char mark) {
    switch (mark) {
        case 0xC9:
            return core::CodePage::Cp1251;
        case 0x65:
        case 0x26:
            return core::CodePage::Cp866;
        default:
            return std::nullopt;
    }
}

// Works from the file size and uses the header's count only for comparison. With headerLength 97,
// recordLength 10 and size 125 the body is 28 bytes: two whole records, wholeEnd 117 and a torn
// tail of 8. A header count of 1 is then raised to 2; a count of 3 lacks 127 - 125 = 2 bytes and
// is lowered to 2; a count of 4 lacks 12, more than one record, and is corrupt.
CountCheck checkCount(uint32_t headerCount, int headerLength, int recordLength, int64_t size, char lastByte) {
    CountCheck c;
    const int64_t body = std::max<int64_t>(0, size - headerLength);
    const int64_t whole = body / recordLength;
    const int64_t rest = body % recordLength;
    c.tornTail = rest > 1 || (rest == 1 && lastByte != 0x1A);
    c.wholeEnd = headerLength + whole * recordLength;
    c.count = uint32_t(std::min<int64_t>(whole, 0xFFFFFFFFLL));
    // Matching counts still leave tornTail set when stray bytes follow the last record.
    if (int64_t(headerCount) == whole) return c;
    c.changed = true;
    if (int64_t(headerCount) < whole) {
        c.repair =
            QStringLiteral("число записей в заголовке (%1) увеличено до %2").arg(headerCount).arg(c.count);
        return c;
    }
    // The header promises more than the file holds: at most the last record may be missing.
    const int64_t missing = headerLength + int64_t(headerCount) * recordLength - size;
    if (missing > recordLength) {
        // changed is already true on this path, so a caller has to look at corrupt before applying
        // count.
        c.corrupt = QStringLiteral("В заголовке %1 записей, в файле %2: файл поврежден")
                        .arg(headerCount)
                        .arg(c.count);
        return c;
    }
    c.repair = QStringLiteral("число записей в заголовке (%1) уменьшено до %2").arg(headerCount).arg(c.count);
    return c;
}

// out starts at header byte 1, so the count lands at header byte 4. The year 2024 is stored as 24
// for family 30 and as 124 otherwise; parseFixedHeader reads either back as 2024.
void composeDateAndCount(char out[7], unsigned char version, uint32_t count) {
    QDate d = core::today();
    int yy = isFamily30(version) ? d.year() % 100 : d.year() - 1900;
    out[0] = char(yy);
    out[1] = char(d.month());
    out[2] = char(d.day());
    putU32(out + 3, count);
}

// Relies on the caller for the limits: names of at most 10 characters, widths that fit a byte and
// a record length that fits 16 bits, as Table::create checks beforehand.
std::vector<char> composeHeader(unsigned char ver, core::CodePage codePage, const std::vector<FieldInfo>& fs,
                                bool hasMemo) {
    const bool fam30 = isFamily30(ver);
    int recLen = 1;
    for (const FieldInfo& fi : fs) recLen += fi.width;
    // Three fields give 32 + 96 + 1 = 129 bytes, or 392 for family 30. The buffer is one byte
    // longer for the end mark, which is not part of the header length.
    const int hdrLen = 32 + 32 * int(fs.size()) + 1 + (fam30 ? 263 : 0);
    std::vector<char> h(size_t(hdrLen) + 1, 0);
    h[0] = char(hasMemo && ver == 0x03 ? 0xF5 : ver);
    composeDateAndCount(h.data() + 1, ver, 0);
    putU16(h.data() + 8, uint16_t(hdrLen));
    putU16(h.data() + 10, uint16_t(recLen));
    h[28] = char(fam30 && hasMemo ? 0x02 : 0);
    h[29] = char(codePage == core::CodePage::Cp1251 ? 0xC9 : 0x65);
    for (size_t i = 0; i < fs.size(); ++i) {
        char* d = h.data() + 32 + 32 * i;
        QByteArray n = fs[i].name.toUpper().toLatin1();
        // Copies no terminator: the zero-filled buffer supplies it after a name of up to 10 bytes.
        std::memcpy(d, n.constData(), size_t(n.size()));
        d[11] = fs[i].type;
        if (fam30) putU32(d + 12, uint32_t(fs[i].offset));
        d[16] = char(fs[i].width);
        d[17] = char(fs[i].decimals);
    }
    h[size_t(32 + 32 * fs.size())] = 0x0D;
    h[size_t(hdrLen)] = 0x1A;
    return h;
}

}  // namespace dbf
