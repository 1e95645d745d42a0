// The field codec on record images alone: variable-length and nullable fields of the 0x30
// family, which no table this program creates holds, and encoding that touches nothing else.
#include "platform/dbf/codec.h"

#include "helpers.h"

using core::Decimal;
using core::Value;
using dbf::ErrorKind;
using namespace dbftest;

namespace {

// Leaves the offset unset; the tests read it from the layout's fields after assign.
dbf::FieldInfo field(const char* name, char type, int width, int decimals = 0, unsigned char flags = 0) {
    dbf::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.flags = flags;
    return f;
}

// TXT V(8) nullable, BIN Q(6), QTY N(6,2) nullable, then _NullFlags: bits TXT length 0,
// TXT null 1, BIN length 2, QTY null 3.
dbf::RecordLayout varLayout() {
    // With the delete flag at 0, TXT starts at 1, BIN at 9, QTY at 15 and _NullFlags at 21, which
    // makes 22 bytes.
    dbf::RecordLayout l;
    l.version = 0x30;
    l.codePage = core::CodePage::Cp1251;
    // Flag 0x02 makes a column nullable. A variable-length column takes a length bit and, if
    // nullable, a null bit after it; QTY has a fixed width and takes a null bit only.
    std::vector<dbf::FieldInfo> all = {field("TXT", 'V', 8, 0, 0x02), field("BIN", 'Q', 6),
                                       field("QTY", 'N', 6, 2, 0x02), field("_NullFlags", '0', 1, 0, 0x05)};
    l.recordLength = 1 + 8 + 6 + 6 + 1;
    l.assign(all);
    return l;
}

TEST(DbfCodec, VariableLengthAndNullableFieldsRoundTrip) {
    const dbf::RecordLayout l = varLayout();
    // Four columns go in and three come out: _NullFlags is not offered as a field, only its offset
    // is kept.
    ASSERT_EQ(l.fields.size(), 3u);
    ASSERT_EQ(l.nullFlagsOffset, 21);
    struct Case {
        const char* name;
        int field;
        Value value;
        QByteArray bytes;  // the field as stored
        int flags;         // the _NullFlags byte after it
    };
    // A set length bit means the last byte of the field holds the length: two characters in V(8)
    // end in 0x02 and set bit 0. Eight characters need that last byte themselves, so the bit stays
    // clear. Null text sets bits 0 and 1, giving 0x03; short binary sets bit 2, 0x04; a null
    // number sets bit 3, 0x08.
    const Case cases[] = {
        {"short text: length in the last byte", 0, Value(QString::fromUtf8("Ёж")),
         QByteArray("\xA8\xE6\0\0\0\0\0\x02", 8), 0x01},
        {"text of the full width", 0, Value(QStringLiteral("abcdefgh")), QByteArray("abcdefgh"), 0x00},
        {"text with trailing blanks kept", 0, Value(QStringLiteral("ab  ")), QByteArray("ab  \0\0\0\x04", 8),
         0x01},
        {"null text", 0, Value(), QByteArray(8, '\0'), 0x03},
        {"short binary", 1, Value(QStringLiteral("\x01\x02")), QByteArray("\x01\x02\0\0\0\x02", 6), 0x04},
        {"binary ending in a zero byte", 1, Value(QString::fromLatin1("\x07\0", 2)),
         QByteArray("\x07\0\0\0\0\x02", 6), 0x04},
        {"null number", 2, Value(), QByteArray("      "), 0x08},
        {"number", 2, Value(Decimal::fromMantissa(-150, 2)), QByteArray(" -1.50"), 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from its own blank record, so no flag bit is carried over from the one
        // before.
        std::vector<char> rec = l.blankRecord();
        const std::vector<char> blank = rec;
        l.encode(rec.data(), c.field, c.value);
        const dbf::FieldInfo& fi = l.fields[size_t(c.field)];
        EXPECT_EQ(QByteArray(rec.data() + fi.offset, fi.width), c.bytes);
        // The whole byte is compared, so setting the bit of a neighbouring column by mistake fails
        // here.
        EXPECT_EQ(uint8_t(rec[size_t(l.nullFlagsOffset)]), c.flags);
        // Decoding has to go by the stored length: trailing blanks and a final zero byte belong to
        // the value and must not be trimmed as padding.
        EXPECT_EQ(l.valueAt(rec.data(), c.field), c.value);
        // Nothing but the field and its flag bits changed.
        for (int k = 0; k < l.recordLength; ++k) {
            // The flags byte is skipped because it may change and was checked in full above.
            if (k < fi.offset || (k >= fi.offset + fi.width && k != l.nullFlagsOffset)) {
                EXPECT_EQ(rec[size_t(k)], blank[size_t(k)]) << k;
            }
        }
    }
}

// Encoding has to judge the value before it writes the first byte, so that a refused one leaves no
// half-changed record.
TEST(DbfCodec, RefusedValuesLeaveTheRecordUntouched) {
    const dbf::RecordLayout l = varLayout();
    std::vector<char> rec = l.blankRecord();
    // Starting from null makes the test sharper: clearing the null bit before finding that the
    // value does not fit would show up in the final comparison.
    l.encode(rec.data(), 2, Value());  // null: its bit set
    const std::vector<char> before = rec;
    // With two decimals this is 1000.00, seven characters for a width of six.
    EXPECT_EQ(errorKind([&] { l.encode(rec.data(), 2, Value(Decimal(1000))); }), ErrorKind::ValueTooLarge);
    EXPECT_EQ(errorKind([&] { l.encode(rec.data(), 2, Value(QStringLiteral("x"))); }),
              ErrorKind::TypeMismatch);
    EXPECT_EQ(errorKind([&] { l.encode(rec.data(), 0, Value(5)); }), ErrorKind::TypeMismatch);
    EXPECT_EQ(rec, before);
}

TEST(DbfCodec, TenDigitMemoPointers) {
    dbf::RecordLayout l;
    // In this layout the memo pointer is ten characters of decimal text, where the 0x30 tables use
    // four binary bytes. The record is 1 + 10 = 11 bytes.
    l.version = 0x83;
    l.recordLength = 11;
    l.assign({field("NOTE", 'M', 10)});
    const dbf::FieldInfo& fi = l.fields[0];
    std::vector<char> rec = l.blankRecord();
    // A blank pointer reads as 0, which means no memo.
    EXPECT_EQ(l.memoPointer(rec.data(), fi), 0u);
    // Shorter numbers test the padding; 4294967295 is the largest 32-bit value and fills all ten
    // places.
    for (uint32_t b : {1u, 4096u, 4294967295u}) {
        l.putMemoPointer(rec.data(), fi, b);
        EXPECT_EQ(l.memoPointer(rec.data(), fi), b);
    }
    // The last turn of the loop left this value in the record.
    EXPECT_EQ(QByteArray(rec.data() + 1, 10), QByteArray("4294967295"));
    // A stray letter makes the pointer corrupt; reading it as 12 would fetch some other row's
    // memo.
    std::memcpy(rec.data() + 1, "  12x     ", 10);
    EXPECT_EQ(errorKind([&] { l.memoPointer(rec.data(), fi); }), ErrorKind::Corrupt);
}

}  // namespace
