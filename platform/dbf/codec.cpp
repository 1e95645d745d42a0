/*
 * Translates between the raw bytes of a table record and typed values. RecordLayout::assign must
 * come first, since it computes the field offsets and the null and length bits that the other
 * methods index by field number. Reading goes from valueAt to the reader for the field's type, and
 * writing goes through encode, which checks the value before it touches the record. Memo fields
 * hold only a block number in the record: their content passes through memoText and memoData, and
 * the number through memoPointer and putMemoPointer.
 */
#include "platform/dbf/codec.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/core/pow10.h"
#include "platform/dbf/bytes.h"

namespace dbf {

using namespace bytes;

namespace {

// Unicode of every byte of a code page, built once from core::decode.
struct ByteMap {
    std::array<char16_t, 256> u{};
};
const ByteMap& byteMap(core::CodePage cp) {
    // Both tables are built on the first call, and initialising a local static is thread-safe.
    // Each byte must decode to at least one character, because at(0) is taken from the result. Any
    // code page other than Cp1251 gets the second table.
    static const ByteMap maps[2] = {
        [] {
            ByteMap m;
            for (int b = 0; b < 256; ++b) {
                char c = char(b);
                m.u[b] = core::decode(std::string_view(&c, 1), core::CodePage::Cp1251).at(0).unicode();
            }
            return m;
        }(),
        [] {
            ByteMap m;
            for (int b = 0; b < 256; ++b) {
                char c = char(b);
                m.u[b] = core::decode(std::string_view(&c, 1), core::CodePage::Cp866).at(0).unicode();
            }
            return m;
        }()};
    return maps[cp == core::CodePage::Cp1251 ? 0 : 1];
}

int trimmedLength(const char* p, int n) {
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
    return n;
}

// Parses an N/F field; false for anything that is not a plain number (or has too many digits).
inline bool parseNumber(const char* p, int n, int64_t& m, int& scale, int& digits) {
    int i = 0;
    while (i < n && p[i] == ' ') ++i;
    while (n > i && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
    m = 0;
    scale = 0;
    digits = 0;
    // A blank field counts as a valid zero with scale 0.
    if (i == n) return true;
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    int point = -1;
    for (; i < n; ++i) {
        unsigned c = static_cast<unsigned char>(p[i]) - '0';
        if (c <= 9) {
            // Eighteen digits always fit in int64_t, so the multiplication below cannot overflow.
            // Leading zeros count too. A longer number returns false, and numberAt then hands the
            // text to Decimal::parse.
            if (++digits > 18) return false;
            m = m * 10 + int64_t(c);
        } else if ((p[i] == '.' || p[i] == ',') && point < 0) {
            point = digits;
        } else {
            return false;
        }
    }
    // The scale is the number of digits after the point or comma. For "-12.50" there are 4 digits
    // and the point came after 2, so the scale is 2 and the mantissa -1250.
    if (point >= 0) scale = digits - point;
    if (scale > core::Decimal::kMaxScale) return false;
    if (neg) m = -m;
    return true;
}

// Julian day of a Gregorian date, 0 when the parts are no date.
inline int64_t julianDay(int y, int m, int d) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap)) return 0;
    // Years are counted from March so that the leap day comes last. For 2000-01-01, a = 1, yy =
    // 6799 and mm = 10, and the sum below gives 2451545.
    const int a = (14 - m) / 12;
    const int64_t yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

}  // namespace

bool isFamily30(unsigned char v) {
    return v == 0x30 || v == 0x31 || v == 0x32;
}

bool FieldInfo::isMemo() const {
    switch (type) {
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            return true;
        // Letter B covers two layouts: width 10 is a memo reference, while width 8 is handled
        // elsewhere as a binary double.
        case 'B':
            return width == 10;
        default:
            return false;
    }
}

void RecordLayout::fail(ErrorKind k, const QString& detail) const {
    throw Error(k, path, detail);
}

void RecordLayout::failNoField(int i) const {
    fail(ErrorKind::NoSuchField, QStringLiteral("Нет поля номер %1").arg(i));
}

void RecordLayout::assign(const std::vector<FieldInfo>& allIn) {
    const bool fam30 = isFamily30(version);
    std::vector<FieldInfo> all = allIn;
    // Offsets recomputed from the widths; descriptors' own offsets are not trusted.
    int off = 1;
    // Must run over all fields before any is filtered out, because hidden ones still take up space
    // in the record. Offsets start at 1, since byte 0 is the deletion mark: widths 10 and 5 give
    // offsets 1 and 11.
    for (FieldInfo& fi : all) fi.offset = off, off += fi.width;
    fields.clear();
    nullFlagsOffset = -1;
    nullFlagsWidth = 0;
    for (const FieldInfo& fi : all) {
        if (fam30 && fi.type == '0') {
            nullFlagsOffset = fi.offset;
            nullFlagsWidth = fi.width;
            continue;
        }
        if (fam30 && (fi.flags & 0x01)) continue;  // other system fields
        fields.push_back(fi);
    }
    nullBit.assign(fields.size(), -1);
    varBit.assign(fields.size(), -1);
    // Length bits and null bits share one sequence in field order, the length bit first. A
    // nullable V field followed by a nullable C field uses bit 0 for the V length, bit 1 for the V
    // null and bit 2 for the C null.
    int bit = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type == 'V' || fields[i].type == 'Q') varBit[i] = bit++;
        if (fields[i].nullable()) nullBit[i] = bit++;
    }
    // Without a flags field, or with one too narrow (9 bits needed but 1 byte present), no bit is
    // used at all. Null is then stored as the type's blank bytes and reads back as an ordinary
    // value.
    if (nullFlagsOffset < 0 || bit > nullFlagsWidth * 8) {
        std::fill(nullBit.begin(), nullBit.end(), -1);
        std::fill(varBit.begin(), varBit.end(), -1);
    }
}

std::vector<char> RecordLayout::blankRecord() const {
    std::vector<char> blank(size_t(recordLength), ' ');
    const bool fam30 = isFamily30(version);
    for (const FieldInfo& fi : fields) {
        // Binary fields must start as zero bytes, not spaces: four spaces read as an integer would
        // be 538976288, and in a T field they would pass for a valid day number.
        bool binary = fi.type == 'I' || fi.type == 'Y' || fi.type == 'T' ||
                      (fi.type == 'B' && fi.width == 8) || (fam30 && fi.isMemo() && fi.width == 4) ||
                      fi.type == 'Q' || fi.type == 'V';
        if (binary) std::memset(blank.data() + fi.offset, 0, size_t(fi.width));
    }
    if (nullFlagsOffset >= 0) std::memset(blank.data() + nullFlagsOffset, 0, size_t(nullFlagsWidth));
    return blank;
}

core::Decimal RecordLayout::numberAt(const char* rec, const FieldInfo& fi) const {
    const char* p = rec + fi.offset;
    switch (fi.type) {
        case 'N':
        case 'F': {
            int64_t m;
            int scale, digits;
            const int target = std::min(fi.decimals, core::Decimal::kMaxScale);
            if (parseNumber(p, fi.width, m, scale, digits)) {
                // Written with fewer decimals than the field has: the field's scale all the same.
                if (scale < target && digits + target - scale <= 18)
                    return core::Decimal::fromMantissa(m * core::kPow10[target - scale], target);
                return core::Decimal::fromMantissa(m, scale);
            }
            auto d = core::Decimal::parse(std::string_view(p, size_t(fi.width)));
            return d ? *d : core::Decimal::fromMantissa(0, target);  // "***" and garbage read as 0
        }
        case 'I':
            return core::Decimal(static_cast<int32_t>(getU32(p)));
        case 'Y': {
            int64_t v;
            std::memcpy(&v, p, 8);
            // The stored integer counts ten-thousandths, so 125000 reads as 12.5.
            return core::Decimal::fromMantissa(v, 4);
        }
        case 'B':
            if (fi.width == 8) {
                double v;
                std::memcpy(&v, p, 8);
                // A double that Decimal refuses reads as the default Decimal instead of failing
                // the whole record.
                try {
                    return core::Decimal::fromDouble(v, std::clamp(fi.decimals, 0, core::Decimal::kMaxScale));
                } catch (const core::Error&) {
                    return core::Decimal();
                }
            }
            break;
        default:
            break;
    }
    fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не числовое").arg(fi.name));
}

QDate RecordLayout::dateAt(const char* rec, const FieldInfo& fi) const {
    const char* p = rec + fi.offset;
    if (fi.type == 'D') {
        int v[8];
        for (int i = 0; i < 8; ++i) {
            // The subtraction is unsigned, so a space or any other character below '0' wraps to a
            // huge value and one comparison rejects everything that is not a digit.
            unsigned d = static_cast<unsigned char>(p[i]) - '0';
            if (d > 9) return QDate();  // blank or garbage: the empty date
            v[i] = int(d);
        }
        int64_t jd =
            julianDay(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
        // Eight digits that form no calendar date, such as 20230229, give day 0 and so the empty
        // date.
        return jd ? QDate::fromJulianDay(jd) : QDate();
    }
    if (fi.type == 'T') {
        int32_t jd = static_cast<int32_t>(getU32(p));
        return jd > 0 ? QDate::fromJulianDay(jd) : QDate();
    }
    fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не дата").arg(fi.name));
}

void RecordLayout::textAt(const char* rec, int i, QString& out) const {
    const FieldInfo& fi = fields[size_t(i)];
    const char* p = rec + fi.offset;
    int n = fi.width;
    // A set length bit means the value is shorter than the field and its last byte holds the
    // length. In a V field of width 10 holding "abc", that byte is 3. The minimum keeps a damaged
    // length byte inside the field. With the bit clear, the whole width is read and trailing
    // blanks and zero bytes are trimmed.
    if ((fi.type == 'V' || fi.type == 'Q') && varBit[size_t(i)] >= 0 && nullFlagsOffset >= 0 &&
        ((static_cast<unsigned char>(rec[nullFlagsOffset + varBit[size_t(i)] / 8]) >>
          (varBit[size_t(i)] % 8)) &
         1))
        n = std::min<int>(static_cast<unsigned char>(p[fi.width - 1]), fi.width - 1);
    else
        n = trimmedLength(p, n);
    if (out.capacity() < n)
        out = QString(qsizetype(n), Qt::Uninitialized);  // one exact allocation, no growth reserve
    else
        out.resize(n);
    QChar* d = out.data();
    // Binary content is mapped byte for byte to the first 256 Unicode characters, with no code
    // page, so toLatin1 in encode can restore the same bytes.
    if (fi.binary() || fi.type == 'Q') {
        for (int k = 0; k < n; ++k) d[k] = QChar(static_cast<unsigned char>(p[k]));
        return;
    }
    const auto& u = byteMap(codePage).u;
    for (int k = 0; k < n; ++k) d[k] = QChar(u[static_cast<unsigned char>(p[k])]);
}

uint32_t RecordLayout::memoPointer(const char* rec, const FieldInfo& fi) const {
    const char* p = rec + fi.offset;
    // A 4-byte reference is a binary number, and other widths hold decimal text. Blank text gives
    // 0, which is also what putMemoPointer writes as blanks.
    if (fi.width == 4) return getU32(p);
    uint64_t v = 0;
    bool any = false;
    for (int k = 0; k < fi.width; ++k) {
        char c = p[k];
        if (c == ' ' || c == '\0') continue;
        if (c < '0' || c > '9')
            fail(ErrorKind::Corrupt, QStringLiteral("Неверная ссылка на примечание в поле %1").arg(fi.name));
        v = v * 10 + uint64_t(c - '0');
        any = true;
        // Tested after every digit, so v stays far below the 64-bit limit however wide the field
        // is.
        if (v > 0xFFFFFFFFu)
            fail(ErrorKind::Corrupt, QStringLiteral("Неверная ссылка на примечание в поле %1").arg(fi.name));
    }
    return any ? uint32_t(v) : 0;
}

QString RecordLayout::memoText(const FieldInfo& fi, const QByteArray& m) const {
    // Only a non-binary M memo is text in the table's code page. Other memos carry raw bytes, one
    // per character, and memoData makes the same distinction on writing.
    if (fi.type == 'M' && !fi.binary()) return core::decode(m, codePage);
    return QString::fromLatin1(m);
}

core::Value RecordLayout::valueAt(const char* rec, int i, MemoSource* memo) const {
    const FieldInfo& fi = fieldAt(i);
    // The null bit is tested before the bytes are looked at, because a null field still holds
    // blank or zero bytes that would read as an ordinary empty value.
    if (nullBit[size_t(i)] >= 0 && nullAt(rec, i)) return core::Value();
    switch (fi.type) {
        case 'C':
        case 'V':
        case 'Q': {
            QString s;
            textAt(rec, i, s);
            return core::Value(s);
        }
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
            return core::Value(numberAt(rec, fi));
        case 'D':
            return core::Value(dateAt(rec, fi));
        case 'L':
            return core::Value(logicalAt(rec, fi));
        case 'T': {
            const char* p = rec + fi.offset;
            int32_t jd = static_cast<int32_t>(getU32(p));
            int32_t ms = static_cast<int32_t>(getU32(p + 4));
            // A day number of zero or less, as in a blank record, means no date; the time part is
            // then ignored.
            if (jd <= 0) return core::Value(QDateTime());
            return core::Value(QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms)));
        }
        case 'B':
            // Width 8 is a number. Any other width falls through, where width 10 is read as a memo
            // and the rest as raw bytes.
            if (fi.width == 8) return core::Value(numberAt(rec, fi));
            [[fallthrough]];
        default:
            if (fi.isMemo()) {
                if (!memo) fail(ErrorKind::TypeMismatch, QStringLiteral("Поле примечания %1").arg(fi.name));
                return core::Value(memoText(fi, memo->memoBytes(rec, fi)));
            }
            return core::Value(QString::fromLatin1(rec + fi.offset, fi.width));
    }
}

void RecordLayout::encode(char* rec, int i, const core::Value& v) const {
    const FieldInfo& fi = fieldAt(i);
    char* p = rec + fi.offset;
    const int w = fi.width;
    auto mismatch = [&]() {
        fail(ErrorKind::TypeMismatch,
             QStringLiteral("Несоответствие типа значения полю %1 (%2)")
                 .arg(fi.name, QString::fromLatin1(core::Value::typeName(v.type()))));
    };
    auto tooLarge = [&]() {
        fail(ErrorKind::ValueTooLarge, QStringLiteral("Число %1 не помещается в поле %2 (%3,%4)")
                                           .arg(v.isNumber() ? v.num().toString() : QString(), fi.name)
                                           .arg(fi.width)
                                           .arg(fi.decimals));
    };
    // Each case checks and converts the value before its first write, so a refused value leaves
    // the record as it was. The null bit is written in both directions, since storing a value must
    // clear a null left by the previous one.
    const bool isNull = v.isNull();
    switch (fi.type) {
        case 'C': {
            if (!isNull && !v.isText()) mismatch();
            QByteArray b = isNull ? QByteArray()
                                  : (fi.binary() ? v.text().toLatin1() : core::encode(v.text(), codePage));
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            int n = std::min<int>(int(b.size()), w);  // longer text is cut to the field
            std::memcpy(p, b.constData(), size_t(n));
            std::memset(p + n, ' ', size_t(w - n));
            return;
        }
        case 'V':
        case 'Q': {
            if (!isNull && !v.isText()) mismatch();
            QByteArray b = isNull ? QByteArray()
                                  : (fi.type == 'Q' || fi.binary() ? v.text().toLatin1()
                                                                   : core::encode(v.text(), codePage));
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            int vb = varBit[size_t(i)];
            int n = std::min<int>(int(b.size()), w);
            std::memset(p, 0, size_t(w));
            std::memcpy(p, b.constData(), size_t(n));
            if (vb >= 0) {
                // A value that fills the field has no room for a length byte, so it is stored
                // whole with the bit clear. With width 10, a 10-byte value clears the bit, while a
                // 4-byte one puts 4 in the last byte and sets it.
                bool shortVal = n < w;
                if (shortVal) {
                    n = std::min(n, w - 1);
                    p[w - 1] = char(n);
                }
                setBit(rec, vb, shortVal);
            }
            return;
        }
        case 'N':
        case 'F': {
            std::string s;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                try {
                    int dec = std::min(fi.decimals, core::Decimal::kMaxScale);
                    s = v.num().toStdString(dec);
                    // A field may declare more decimals than Decimal supports; zeros make up the
                    // difference so that the text has the field's full number of decimals.
                    if (fi.decimals > dec) s.append(size_t(fi.decimals - dec), '0');
                } catch (const core::Error&) {
                    tooLarge();
                }
                // Text that is too long is cut, but a number is refused, because dropping digits
                // would store a different value.
                if (int(s.size()) > w) tooLarge();
            }
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            // Numbers are right-aligned: "12.50" in a field of width 8 goes to p + 3, behind three
            // blanks. A null leaves s empty and the field all blanks.
            std::memset(p, ' ', size_t(w - int(s.size())));
            std::memcpy(p + (w - int(s.size())), s.data(), s.size());
            return;
        }
        case 'I': {
            int64_t n = 0;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                core::Decimal r = v.num().round(0);
                // The range is compared on the rounded Decimal, before the conversion, so the
                // narrowing cast to 32 bits below cannot change the value.
                if (r < core::Decimal(INT32_MIN) || r > core::Decimal(INT32_MAX)) tooLarge();
                n = r.toInt64();
            }
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            putU32(p, static_cast<uint32_t>(static_cast<int32_t>(n)));
            return;
        }
        case 'Y': {
            int64_t m = 0;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                try {
                    m = v.num().withScale(4).mantissa();
                } catch (const core::Error&) {
                    tooLarge();
                }
            }
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            std::memcpy(p, &m, 8);
            return;
        }
        case 'B': {
            // For other widths control leaves the switch: width 10 is then refused as a memo, and
            // the rest are stored as raw bytes.
            if (w != 8) break;
            double d = 0;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                d = v.num().toDouble();
            }
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            std::memcpy(p, &d, 8);
            return;
        }
        case 'D': {
            if (!isNull && !v.isDate() && !v.isDateTime()) mismatch();
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            QDate d = isNull ? QDate() : v.date();
            // Only years 1 to 9999 print as exactly the eight digits the field holds. Anything
            // else is stored as blanks, which dateAt reads as the empty date.
            if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
                std::memset(p, ' ', 8);
                return;
            }
            char buf[9];
            std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year(), d.month(), d.day());
            std::memcpy(p, buf, 8);
            return;
        }
        case 'L':
            if (!isNull && !v.isLogical()) mismatch();
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            *p = isNull ? ' ' : (v.logical() ? 'T' : 'F');
            return;
        case 'T': {
            if (!isNull && !v.isDate() && !v.isDateTime()) mismatch();
            if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
            QDateTime t = isNull ? QDateTime() : v.dateTime();
            uint32_t jd = 0, ms = 0;
            // A null or invalid moment leaves both parts zero, and valueAt reads day 0 back as the
            // empty date and time.
            if (t.isValid()) {
                jd = uint32_t(t.date().toJulianDay());
                ms = uint32_t(t.time().msecsSinceStartOfDay());
            }
            putU32(p, jd);
            putU32(p + 4, ms);
            return;
        }
        default:
            break;
    }
    // Memo content is not written here. It is prepared by memoData, and the block where it was
    // stored is then recorded with putMemoPointer.
    if (fi.isMemo()) fail(ErrorKind::TypeMismatch, QStringLiteral("Поле примечания %1").arg(fi.name));
    // Types kept binary: raw bytes, cut or zero-padded.
    if (!isNull && !v.isText()) mismatch();
    if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
    QByteArray b = isNull ? QByteArray() : v.text().toLatin1();
    int n = std::min<int>(int(b.size()), w);
    std::memset(p, 0, size_t(w));
    std::memcpy(p, b.constData(), size_t(n));
}

QByteArray RecordLayout::memoData(const FieldInfo& fi, const core::Value& v) const {
    if (v.isNull()) return QByteArray();
    if (!v.isText())
        fail(ErrorKind::TypeMismatch,
             QStringLiteral("Несоответствие типа значения полю %1 (%2)")
                 .arg(fi.name, QString::fromLatin1(core::Value::typeName(v.type()))));
    if (fi.type == 'M' && !fi.binary()) return core::encode(v.text(), codePage);
    return v.text().toLatin1();
}

void RecordLayout::putMemoPointer(char* rec, const FieldInfo& fi, uint32_t block) const {
    char* p = rec + fi.offset;
    if (fi.width == 4) {
        putU32(p, block);
        return;
    }
    // Block 0 means there is no memo.
    if (block == 0) {
        std::memset(p, ' ', size_t(fi.width));
        return;
    }
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%u", block);
    // Checked before the field is touched. Blocks have at most 10 digits, so a field of width 10
    // takes any of them, while a narrower one can fail here.
    if (n > fi.width)
        fail(ErrorKind::ValueTooLarge,
             QStringLiteral("Ссылка на примечание не помещается в поле %1").arg(fi.name));
    std::memset(p, ' ', size_t(fi.width));
    std::memcpy(p + fi.width - n, buf, size_t(n));
}

}  // namespace dbf
