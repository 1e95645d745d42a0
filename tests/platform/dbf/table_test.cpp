// The engine in one process: types, writes, refused values, journal, pack, zap, repair.
#include <QDir>
#include <cstring>

#include "helpers.h"

using core::Decimal;
using core::Value;
using dbf::ErrorKind;
using dbf::Table;
using namespace dbftest;

namespace {

// Exercises dbf::Table against real files in a temporary directory, checking decoded values as
// well as the bytes on disk. The fixture's table has ten columns, one per type letter, and tests
// address them by position (0 the text, 1 the N5.2 number, 5 the memo, 6 the integer), so the
// order here is part of the tests. Writes go through one Table and are then checked through a
// reopened or second Table, or by reading the file itself. A shared Table blocks an exclusive
// open, so tests close it or leave its scope first.
std::vector<dbf::FieldSpec> allTypes() {
    return {{QStringLiteral("Fam"), 'C', 10, 0},   {QStringLiteral("Stav"), 'N', 5, 2},
            {QStringLiteral("Kol"), 'F', 6, 0},    {QStringLiteral("DateR"), 'D', 8, 0},
            {QStringLiteral("Ok"), 'L', 1, 0},     {QStringLiteral("Txt"), 'M', 4, 0},
            {QStringLiteral("cPrsnl"), 'I', 4, 0}, {QStringLiteral("Summa"), 'Y', 8, 0},
            {QStringLiteral("Vremya"), 'T', 8, 0}, {QStringLiteral("Koef"), 'B', 8, 3}};
}

// GoogleTest builds a new Fixture for each test, so a test starts with its own directory and an
// empty table. SetUp keeps no Table open; the test opens the file in the mode it needs.
struct Fixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Lorvek.dbf")); }
    void SetUp() override { Table::create(path(), allTypes()); }
};

TEST_F(Fixture, RoundTripsEveryType) {
    // The 250 ms part checks that a T column keeps fractions of a second.
    const QDateTime when(QDate(2026, 12, 26), QTime(10, 30, 15, 250));
    {
        auto t = Table::open(path());
        EXPECT_EQ(
            t->append({QString::fromUtf8("Ёжиков"), Decimal::fromMantissa(75, 2), 12, QDate(1980, 5, 17),
                       true, QString::fromUtf8("многострочное\rпримечание"), -123456,
                       Decimal::fromMantissa(123456789, 2), when, Decimal::fromMantissa(1500, 3)}),
            1u);
        t->close();
    }
    // A second Table is opened after the writer has closed, so the values compared come from the
    // file and not from the writer's buffers.
    auto t = Table::open(path());
    EXPECT_EQ(t->header().version, 0x30);
    // A 32-byte header, ten descriptors of 32 bytes, one terminator byte and a 263-byte area: 32 +
    // 320 + 1 + 263 = 616.
    EXPECT_EQ(t->header().headerLength, 32 + 32 * 10 + 1 + 263);
    EXPECT_EQ(t->header().tableFlags & 0x02, 0x02);
    ASSERT_TRUE(t->goTo(1));
    EXPECT_EQ(t->value(0), Value(QString::fromUtf8("Ёжиков")));
    EXPECT_EQ(t->raw(0), std::string_view("\xA8\xE6\xE8\xEA\xEE\xE2    ", 10));  // padded cp1251 bytes
    EXPECT_EQ(t->value(1), Value(Decimal::fromMantissa(75, 2)));
    // Numbers are stored as right-aligned text: 0.75 takes four characters, so a space fills the
    // five of N5.2.
    EXPECT_EQ(t->raw(1), std::string_view(" 0.75"));
    EXPECT_EQ(t->value(2), Value(12));
    EXPECT_EQ(t->date(3), QDate(1980, 5, 17));
    EXPECT_TRUE(t->logical(4));
    EXPECT_EQ(t->value(5), Value(QString::fromUtf8("многострочное\rпримечание")));
    EXPECT_EQ(t->value(6), Value(-123456));
    EXPECT_EQ(t->value(7), Value(Decimal::fromMantissa(123456789, 2)));
    EXPECT_EQ(t->value(8), Value(when));
    EXPECT_EQ(t->value(9), Value(Decimal::fromMantissa(1500, 3)));
    // Lookup by name ignores case and gives a zero-based position; field() below throws for an
    // unknown name.
    EXPECT_EQ(t->fieldIndex(QStringLiteral("cprsnl")), 6);
    EXPECT_EQ(errorKind([&] { t->field(QStringLiteral("NoSuch")); }), ErrorKind::NoSuchField);
    EXPECT_EQ(errorKind([&] { t->number(0); }), ErrorKind::TypeMismatch);
}

TEST_F(Fixture, DecodesStoredNumbersAndDatesLeniently) {
    auto t = Table::open(path());
    // One blank record is enough: the cases below borrow its layout and replace one field at a
    // time.
    t->append({});
    ASSERT_TRUE(t->goTo(1));
    const int stav = t->field(QStringLiteral("Stav")), dater = t->field(QStringLiteral("DateR"));
    const auto& fs = t->fields();
    // Decodes altered bytes without touching the file: it copies the current record, overwrites
    // one field and hands the copy to decode(). replace() inserts the whole C string, so bytes
    // must be exactly as long as the field is wide (5 for Stav, 8 for DateR), or the fields after
    // it would shift.
    auto with = [&](int f, const char* bytes) {
        std::string rec(t->rawRecord());
        rec.replace(size_t(fs[size_t(f)].offset), size_t(fs[size_t(f)].width), bytes);
        return t->decode(rec, f);
    };
    // A comma counts as the decimal point, so "  1,5" gives 1.50. Blanks, asterisks and digits
    // split by a space give 0 instead of an error. "1.234" keeps three decimals although the
    // column has two: reading does not round to the column's definition.
    const std::pair<const char*, Value> numbers[] = {
        {" 1.5 ", Decimal::fromMantissa(150, 2)}, {"  -.5", Decimal::fromMantissa(-50, 2)},
        {"  1,5", Decimal::fromMantissa(150, 2)}, {"   +3", Decimal::fromMantissa(300, 2)},
        {"     ", Decimal::fromMantissa(0, 2)},   {"*****", Decimal::fromMantissa(0, 2)},
        {"1 2  ", Decimal::fromMantissa(0, 2)},   {"1.234", Decimal::fromMantissa(1234, 3)},
    };
    for (const auto& [bytes, want] : numbers) {
        std::string b(bytes);
        b.resize(5, ' ');
        EXPECT_EQ(with(stav, b.c_str()), want) << bytes;
    }
    // Impossible dates decode to a null QDate and do not throw. 1900 is divisible by 100 but not
    // by 400, so it has no 29 February, while 2000 has one; 20241301 asks for month 13, and
    // 2024-1-1 has dashes where digits belong.
    const std::pair<const char*, QDate> dates[] = {
        {"20000229", QDate(2000, 2, 29)},
        {"19000229", QDate()},
        {"16000301", QDate(1600, 3, 1)},
        {"99991231", QDate(9999, 12, 31)},
        {"00010101", QDate(1, 1, 1)},
        {"00000000", QDate()},
        {"        ", QDate()},
        {"20241301", QDate()},
        {"2024-1-1", QDate()},
    };
    for (const auto& [bytes, want] : dates) EXPECT_EQ(with(dater, bytes), Value(want)) << bytes;
}

TEST_F(Fixture, RefusesNumbersThatDoNotFitAndCutsLongText) {
    auto t = Table::open(path());
    t->append({QStringLiteral("A")});
    ASSERT_TRUE(t->goTo(1));
    struct Case {
        const char* field;
        Value v;
        bool fits;
    } cases[] = {
        {"Stav", Decimal::fromMantissa(9999, 2), true},    // 99.99 in N5.2
        {"Stav", Decimal::fromMantissa(10000, 2), false},  // 100.00
        {"Stav", Decimal::fromMantissa(-999, 2), true},    // -9.99
        {"Stav", Decimal::fromMantissa(-1000, 2), false},  // -10.00
        {"Stav", Decimal::fromMantissa(99994, 3), true},   // rounds to 99.99
        {"Stav", Decimal::fromMantissa(99995, 3), false},  // rounds to 100.00
        {"Kol", 999999, true},
        {"Kol", 1000000, false},
        {"cPrsnl", Value(2147483647LL), true},
        {"cPrsnl", Value(2147483648LL), false},
    };
    // The cases run in order on one record and accepted values stay in it, so the last accepted
    // value of a column is what the file checks at the end of the test expect.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.v.toDisplay().toStdString());
        // An owned copy with one character per byte. Comparing it after a refused setValue shows
        // that the whole record is unchanged, not just the target field.
        const QString before = QString::fromLatin1(t->rawRecord().data(), qsizetype(t->rawRecord().size()));
        if (c.fits) {
            t->setValue(QString::fromLatin1(c.field), c.v);
            // Rounding brings 99.994 to the stored 99.99; the integers pass through it unchanged.
            EXPECT_EQ(t->value(QString::fromLatin1(c.field)).num(), c.v.num().round(2));
        } else {
            EXPECT_EQ(errorKind([&] { t->setValue(QString::fromLatin1(c.field), c.v); }),
                      ErrorKind::ValueTooLarge);
            EXPECT_EQ(QString::fromLatin1(t->rawRecord().data(), qsizetype(t->rawRecord().size())), before);
        }
    }
    t->commit();
    // Text that is too long is cut and not refused: of nineteen letters the first ten stay in the
    // C10 column. A value of the wrong type is still an error, as the next checks show.
    t->setValue(QStringLiteral("Fam"), QString::fromUtf8("Константинопольский"));
    EXPECT_EQ(t->value(QStringLiteral("Fam")), Value(QString::fromUtf8("Константин")));
    EXPECT_EQ(errorKind([&] { t->setValue(QStringLiteral("DateR"), Value(QStringLiteral("01.01.2000"))); }),
              ErrorKind::TypeMismatch);
    EXPECT_EQ(errorKind([&] { t->setValue(QStringLiteral("Fam"), Value(5)); }), ErrorKind::TypeMismatch);
    t->commit();
    t->close();
    // Nothing of the refused values reached the file.
    auto r = Table::open(path());
    ASSERT_TRUE(r->goTo(1));
    // This is the 99.994 case after rounding; the 99.995 tried after it was refused and left no
    // trace.
    EXPECT_EQ(r->raw(1), std::string_view("99.99"));
    EXPECT_EQ(r->raw(2), std::string_view("999999"));
    EXPECT_EQ(r->value(6), Value(2147483647LL));
}

TEST_F(Fixture, OtherTableOfTheFileSeesChangesThroughTheJournal) {
    auto a = Table::open(path());
    auto b = Table::open(path());
    a->append({QStringLiteral("one")});
    a->append({QStringLiteral("two")});
    // b was opened while the table was empty, yet it reaches the new record without polling first.
    ASSERT_TRUE(b->goTo(1));
    EXPECT_EQ(b->value(0), Value(QStringLiteral("one")));
    ASSERT_TRUE(a->goTo(1));
    a->setValue(0, QStringLiteral("uno"));
    a->commit();
    // Before the poll b may still show its cached copy; after it, the new bytes.
    dbf::ChangeSet cs = b->pollChanges();
    EXPECT_FALSE(cs.reset);
    // Two appends and one change by a come out as two numbers: record 1, written twice, is listed
    // once.
    EXPECT_EQ(cs.records, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(cs.recordCount, 2u);
    // There is no goTo() since the poll, so pollChanges() itself must refresh the record b stands
    // on.
    EXPECT_EQ(b->value(0), Value(QStringLiteral("uno")));
    // Its own writes are not reported back to it.
    EXPECT_TRUE(a->pollChanges().empty());
    ASSERT_TRUE(b->goTo(2));
    // No commit() follows: a deletion reaches the journal at once, and the next poll of a reports
    // it.
    b->deleteRecord();
    EXPECT_EQ(a->pollChanges().records, (std::vector<uint32_t>{2}));
    ASSERT_TRUE(a->goTo(2));
    EXPECT_TRUE(a->deleted());
    // An exclusive open is refused while the file is open here.
    dbf::OpenOptions ex;
    ex.mode = dbf::OpenMode::Exclusive;
    EXPECT_EQ(errorKind([&] { Table::open(path(), ex); }), ErrorKind::InUse);
}

TEST_F(Fixture, JournalStartedAnewIsReportedAsReset) {
    auto a = Table::open(path());
    a->append({QStringLiteral("one")});
    EXPECT_TRUE(a->pollChanges().empty());
    // A journal replaced behind our back (say, deleted and made again) carries another generation.
    QByteArray j = readAll(dir.filePath(QStringLiteral("Lorvek.chg")));
    ASSERT_GE(j.size(), 16);
    // XOR with a nonzero mask changes the byte whatever it held, so the generation is sure to
    // differ. Only the first 16 bytes are written back, which leaves a journal without entries.
    j[8] = char(j[8] ^ 0x5A);
    writeAll(dir.filePath(QStringLiteral("Lorvek.chg")), j.left(16));
    dbf::ChangeSet cs = a->pollChanges();
    EXPECT_TRUE(cs.reset);
    EXPECT_EQ(cs.recordCount, 1u);
    // The reset is reported once: that poll took up the new generation, so this one finds nothing.
    EXPECT_TRUE(a->pollChanges().empty());
}

TEST_F(Fixture, PackKeepsLiveRowsAndTheirMemosZapEmpties) {
    {
        auto t = Table::open(path());
        for (int i = 1; i <= 6; ++i)
            t->append({QStringLiteral("r%1").arg(i), Value(), Value(), Value(), Value(),
                       QStringLiteral("memo %1").arg(i)});
        for (uint32_t n : {2u, 3u, 5u}) {
            ASSERT_TRUE(t->goTo(n));
            t->deleteRecord();
        }
        EXPECT_EQ(errorKind([&] { t->pack(); }), ErrorKind::NeedExclusive);
    }
    // The shared Table above has gone out of scope; were it still open, this open would fail with
    // InUse.
    dbf::OpenOptions ex;
    ex.mode = dbf::OpenMode::Exclusive;
    auto t = Table::open(path(), ex);
    // Taken before the pack, because the memos of the three deleted rows must go too and make the
    // memo file smaller.
    const auto memoSize = QFileInfo(dir.filePath(QStringLiteral("Lorvek.fpt"))).size();
    t->pack();
    EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("Lorvek.fpt"))).size(), memoSize);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Lorvek.bak"))));
    ASSERT_EQ(t->recordCount(), 3u);
    // Deleting 2, 3 and 5 of six rows leaves 1, 4 and 6, renumbered 1 to 3 in their old order. The
    // memo is checked with the name because its reference must still lead to the row's own text
    // after the memo file is rebuilt.
    const char* want[] = {"1", "4", "6"};
    for (uint32_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(t->goTo(n));
        EXPECT_FALSE(t->deleted());
        EXPECT_EQ(t->value(0), Value(QStringLiteral("r") + QLatin1String(want[n - 1])));
        EXPECT_EQ(t->value(5), Value(QStringLiteral("memo ") + QLatin1String(want[n - 1])));
    }
    // The packed file is still held exclusively.
    EXPECT_EQ(errorKind([&] { Table::open(path()); }), ErrorKind::InUse);
    t->append({QStringLiteral("after")});
    EXPECT_EQ(t->recordCount(), 4u);
    t->zap();
    EXPECT_EQ(t->recordCount(), 0u);
    t->close();
    // The 616 header bytes and one more byte, 617 in all: zap leaves no record data behind.
    EXPECT_EQ(QFileInfo(path()).size(), 32 + 32 * 10 + 1 + 263 + 1);
    auto again = Table::open(path());
    EXPECT_EQ(again->recordCount(), 0u);
    EXPECT_FALSE(again->goTo(1));
}

TEST_F(Fixture, InterruptedPackBackupIsPutBack) {
    {
        auto t = Table::open(path());
        t->append({QStringLiteral("kept"), Value(), Value(), Value(), Value(), QStringLiteral("memo")});
    }
    // A pack that died between its renames: only the backups are left.
    ASSERT_TRUE(QFile::rename(path(), dir.filePath(QStringLiteral("Lorvek.bak"))));
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("Lorvek.fpt")),
                              dir.filePath(QStringLiteral("Lorvek.tbk"))));
    // Opening by the usual name must put both files back before anything is read; the memo check
    // below shows that the .tbk was restored along with the .bak.
    auto t = Table::open(path());
    ASSERT_TRUE(t->goTo(1));
    EXPECT_EQ(t->value(0), Value(QStringLiteral("kept")));
    EXPECT_EQ(t->value(5), Value(QStringLiteral("memo")));
}

TEST_F(Fixture, HeaderCountBehindOrAheadOfTheFileIsRepairedAtOpen) {
    {
        auto t = Table::open(path());
        for (int i = 0; i < 3; ++i) t->append({QStringLiteral("x%1").arg(i)});
    }
    // Behind (a writer died between its record and the header) or one record ahead (the last
    // record never reached the disk): a shared open shows the file's count and writes nothing;
    // an exclusive open, or the first write of a shared one, puts the count in the header.
    struct Case {
        const char* name;
        uint32_t stored;
        bool cutLast;  // the file lost its last record
        uint32_t expect;
    };
    const Case cases[] = {
        {"behind by one", 2, false, 3}, {"behind by three", 0, false, 3}, {"ahead by one", 3, true, 2}};
    const QByteArray whole = readAll(path());
    // The record length is little-endian at bytes 10 and 11. The uint8_t casts keep a byte of 0x80
    // or more from turning negative. Here it is the deletion flag plus 62 bytes of fields, 63.
    const int recLen = uint8_t(whole[10]) | (uint8_t(whole[11]) << 8);
    for (const Case& c : cases) {
        for (const char* how : {"exclusive open", "first write"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + how);
            // Each run starts from a newly damaged copy, since the run before it has put the count
            // right in the file.
            QByteArray bytes = whole;
            bytes.replace(4, 4, le32(c.stored));
            // Dropping one record's length leaves two whole records while the header still counts
            // 3.
            if (c.cutLast) bytes.chop(recLen);
            writeAll(path(), bytes);
            {
                auto t = Table::open(path());
                EXPECT_EQ(t->recordCount(), c.expect);
                EXPECT_FALSE(t->repairs().isEmpty());
                if (std::string(how) == "first write") {
                    ASSERT_TRUE(t->goTo(1));
                    t->setValue(0, Value(QStringLiteral("changed")));
                    t->commit();
                    EXPECT_EQ(readAll(path()).mid(4, 4), le32(c.expect));
                    // This run has changed the file, so the byte-for-byte comparison below no
                    // longer applies.
                    continue;
                }
            }
            EXPECT_EQ(readAll(path()), bytes) << "a shared open writes nothing";
            dbf::OpenOptions ex;
            ex.mode = dbf::OpenMode::Exclusive;
            auto t = Table::open(path(), ex);
            EXPECT_EQ(t->recordCount(), c.expect);
            t->close();
            EXPECT_EQ(readAll(path()).mid(4, 4), le32(c.expect));
        }
    }
    writeAll(path(), whole);
    // A count that falls behind while the table is open: the append goes after the last record
    // in the file, never over it.
    auto t = Table::open(path());
    // The header now counts 1 while the file holds three records. An append that went by the
    // header would overwrite record 2; the expected number 4 shows that the file's real length
    // decides.
    patch(path(), 4, le32(1));
    EXPECT_EQ(t->append({QStringLiteral("new")}), 4u);
    EXPECT_EQ(readAll(path()).mid(4, 4), le32(4));
    auto r = Table::open(path());
    for (uint32_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(r->goTo(n));
        EXPECT_EQ(r->value(0), Value(n == 4 ? QStringLiteral("new") : QStringLiteral("x%1").arg(n - 1)));
    }
}

TEST_F(Fixture, ReadOnlyOpenRefusesWrites) {
    {
        auto t = Table::open(path());
        t->append({QStringLiteral("x")});
    }
    dbf::OpenOptions ro;
    ro.readOnly = true;
    auto t = Table::open(path(), ro);
    EXPECT_TRUE(t->readOnly());
    // Standing on an existing record makes sure the refusals below come from the read-only mode
    // and not from the lack of a current record.
    ASSERT_TRUE(t->goTo(1));
    EXPECT_EQ(errorKind([&] { t->setValue(0, QStringLiteral("y")); }), ErrorKind::ReadOnly);
    EXPECT_EQ(errorKind([&] { t->append({}); }), ErrorKind::ReadOnly);
    EXPECT_EQ(errorKind([&] { t->deleteRecord(); }), ErrorKind::ReadOnly);
}

TEST(DbfCreate, RefusesBadDefinitionsAndExistingFiles) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("t.dbf"));
    // Among these, N5.4 fails because four decimals and the point fill all five positions and
    // leave none for a digit before the point. "A" and "a" clash because names are compared
    // without regard to case.
    const std::vector<std::vector<dbf::FieldSpec>> bad = {
        {},
        {{QStringLiteral("TooLongName"), 'C', 10, 0}},
        {{QStringLiteral("1abc"), 'C', 10, 0}},
        {{QStringLiteral("A"), 'C', 0, 0}},
        {{QStringLiteral("A"), 'C', 255, 0}},
        {{QStringLiteral("A"), 'N', 21, 0}},
        {{QStringLiteral("A"), 'N', 5, 4}},
        {{QStringLiteral("A"), 'X', 5, 0}},
        {{QStringLiteral("A"), 'C', 5, 0}, {QStringLiteral("a"), 'N', 5, 0}},
        {{QString::fromUtf8("Поле"), 'C', 5, 0}},
    };
    for (const auto& fs : bad) EXPECT_EQ(errorKind([&] { Table::create(p, fs); }), ErrorKind::BadDefinition);
    // The definition is checked before a file is made, so ten refusals leave nothing on disk.
    EXPECT_FALSE(QFileInfo::exists(p));
    Table::create(p, {{QStringLiteral("A"), 'C', 5, 0}});
    // An existing file is refused without the overwrite option. With it, the create is still
    // refused while t holds the file, and succeeds once t is closed.
    EXPECT_EQ(errorKind([&] { Table::create(p, {{QStringLiteral("A"), 'C', 5, 0}}); }), ErrorKind::Io);
    auto t = Table::open(p);
    dbf::CreateOptions over;
    over.overwrite = true;
    EXPECT_EQ(errorKind([&] {
                  Table::create(p, {{QStringLiteral("B"), 'C', 5, 0}}, over);
              }),
              ErrorKind::InUse);
    t->close();
    Table::create(p, {{QStringLiteral("B"), 'N', 5, 0}}, over);
    auto b = Table::open(p);
    EXPECT_EQ(b->fields().at(0).name, QStringLiteral("B"));
    b->close();
    // The object outlives close(), and later calls on it throw Closed.
    EXPECT_EQ(errorKind([&] { b->goTo(1); }), ErrorKind::Closed);
    EXPECT_EQ(errorKind([&] { b->append({}); }), ErrorKind::Closed);
    EXPECT_EQ(errorKind([&] { Table::open(dir.filePath(QStringLiteral("none.dbf"))); }), ErrorKind::NotFound);
}

}  // namespace

namespace {

// A dBASE IV table with a DBT memo, built byte by byte: NAME C10, NOTE M10 (a block number in
// ten digits); the DBT keeps its block size at bytes 20-21 and starts each memo with FF FF 08 00
// and a length that counts those eight bytes.
TEST(DbfDbase4, ReadsDbtMemosWithTheirLengthHeader) {
    QTemporaryDir dir;
    QByteArray h(32, 0);
    h[0] = char(0x8B);
    h[1] = 124, h[2] = 1, h[3] = 2;
    h.replace(4, 4, le32(2));
    // 32 + 64 + 1 = 97 and 1 + 10 + 10 = 21. Both fit in one byte, so the high bytes at 9 and 11
    // are zero.
    const int hdrLen = 32 + 2 * 32 + 1, recLen = 1 + 10 + 10;
    h[8] = char(hdrLen & 0xFF), h[9] = char(hdrLen >> 8);
    h[10] = char(recLen), h[11] = 0;
    h[29] = 0x65;
    // A descriptor is 32 zero bytes with the name at 0, the type letter at 11 and the width at 16;
    // the zeros left after the name end it.
    auto field = [](const char* name, char type, int width) {
        QByteArray d(32, 0);
        d.replace(0, int(std::strlen(name)), name);
        d[11] = type;
        d[16] = char(width);
        return d;
    };
    QByteArray file = h + field("NAME", 'C', 10) + field("NOTE", 'M', 10) + QByteArray(1, 0x0D);
    file += QByteArray(" ") +
            core::encode(QString::fromUtf8("Щукин"), core::CodePage::Cp866).leftJustified(10, ' ') +
            QByteArray("         1");
    // The second record has ten blanks for a block number, which must read as an empty memo and
    // not as block 0.
    file += QByteArray(" ") + QByteArray("none").leftJustified(10, ' ') + QByteArray(10, ' ');
    file += QByteArray(1, 0x1A);
    writeAll(dir.filePath(QStringLiteral("d4.dbf")), file);
    QByteArray memoText = core::encode(QString::fromUtf8("Записка"), core::CodePage::Cp866);
    // Block 0 is the memo file's own header, so the memo appended after these 512 bytes is block
    // 1, the number stored in the first record.
    QByteArray dbt(512, 0);
    dbt.replace(0, 4, le32(2));
    dbt[20] = 0x00, dbt[21] = 0x02;  // 512
    // The text is seven bytes in Cp866, so the stored length is 15. A reader that did not take off
    // the eight would run on into the zero padding.
    QByteArray block = QByteArray("\xFF\xFF\x08\x00", 4) + le32(uint32_t(memoText.size() + 8)) + memoText;
    dbt += block.leftJustified(512, '\0');
    writeAll(dir.filePath(QStringLiteral("d4.dbt")), dbt);

    auto t = Table::open(dir.filePath(QStringLiteral("d4.dbf")));
    EXPECT_EQ(t->header().memo, dbf::MemoKind::Dbt4);
    EXPECT_EQ(t->header().memoBlockSize, 512);
    EXPECT_EQ(t->codePage(), core::CodePage::Cp866);
    ASSERT_TRUE(t->goTo(1));
    EXPECT_EQ(t->value(0), Value(QString::fromUtf8("Щукин")));
    EXPECT_EQ(t->value(1), Value(QString::fromUtf8("Записка")));
    ASSERT_TRUE(t->goTo(2));
    EXPECT_EQ(t->value(1), Value(QString()));
}

}  // namespace
