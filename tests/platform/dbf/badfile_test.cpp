// Damaged files: each gives a typed error or a documented repair, never a crash.
#include <QDir>
#include <QFileInfo>
#include <functional>

#include "helpers.h"

using core::Decimal;
using core::Value;
using dbf::ErrorKind;
using dbf::Table;
using namespace dbftest;

namespace {

// NAME C10, QTY N8.2, DT D, NOTE M in a 0x30 table: header 424 bytes, records of 31 bytes.
constexpr int kHdr = 32 + 32 * 4 + 1 + 263;
// One byte for the delete flag, then the four widths: 1 + 10 + 8 + 8 + 4 = 31.
constexpr int kRec = 31;
// Offsets inside a record, counted from its delete flag: QTY at 1 + 10 = 11, DT at 11 + 8 = 19,
// NOTE at 19 + 8 = 27. NAME starts at 1.
constexpr int kQty = 11, kDt = 19, kNote = 27;

// One way to damage a good table. A case either sets openError or gives a check: the loop calls
// check without testing it, so a case that opens must have one.
struct Case {
    const char* name;
    // Edits the images of both files in memory. Setting the FPT image to the word "delete" asks
    // for the file itself to be removed.
    std::function<void(QByteArray& dbf, QByteArray& fpt)> damage;
    std::optional<ErrorKind> openError;           // set: open must fail with it
    // Runs once for each mode the table is opened in, and the files are compared byte for byte
    // afterwards, so it must only read.
    std::function<void(Table&)> check = nullptr;  // else: what the opened table shows
    // Set: an open for writing (shared, exclusive) fails with it, and check runs read-only.
    std::optional<ErrorKind> writeError = std::nullopt;
};

// The count and record 1 as they were written; 1050 with two decimals is 10.50. A failed ASSERT
// here leaves this function only, and the caller goes on to close the table and compare the files.
void expectIntact(Table& t) {
    ASSERT_EQ(t.recordCount(), 2u);
    ASSERT_TRUE(t.goTo(1));
    EXPECT_EQ(t.value(0), Value(QString::fromUtf8("Первая")));
    EXPECT_EQ(t.value(1), Value(Decimal::fromMantissa(1050, 2)));
    EXPECT_EQ(t.value(3), Value(QString::fromUtf8("примечание 1")));
}

// Each case builds a table of two rows, damages the bytes on disk and opens it in the modes that
// matter. The cases share no files, so their order is free.
TEST(DbfBadFiles, TypedErrorOrDocumentedRepair) {
    // The damages address the DBF header by byte, low byte first: 4 to 7 hold the record count, 8
    // and 9 the header length, 10 and 11 the record length. The 32-byte field descriptors start at
    // 32, each with its type at offset 11, and the terminator follows the fourth at 32 + 32 * 4.
    // So d[10] = 0, d[11] = 0x10 claims records of 4096 bytes.
    const Case cases[] = {
        {"empty file", [](QByteArray& d, QByteArray&) { d.clear(); }, ErrorKind::Corrupt},
        {"truncated header", [](QByteArray& d, QByteArray&) { d.truncate(20); }, ErrorKind::Corrupt},
        {"truncated inside the field list", [](QByteArray& d, QByteArray&) { d.truncate(100); },
         ErrorKind::Corrupt},
        {"header length past the end",
         [](QByteArray& d, QByteArray&) { d[8] = char(0xFF), d[9] = char(0xFF); }, ErrorKind::Corrupt},
        {"header length too small", [](QByteArray& d, QByteArray&) { d[8] = 10, d[9] = 0; },
         ErrorKind::Corrupt},
        {"unknown version byte", [](QByteArray& d, QByteArray&) { d[0] = 0x04; }, ErrorKind::Corrupt},
        {"no field descriptors", [](QByteArray& d, QByteArray&) { d[32] = 0x0D; }, ErrorKind::Corrupt},
        {"record length shorter than the fields", [](QByteArray& d, QByteArray&) { d[10] = 5, d[11] = 0; },
         ErrorKind::Corrupt},
        {"terminator missing, widths match the record length: read by the record length",
         [](QByteArray& d, QByteArray&) { d[32 + 32 * 4] = 0; }, std::nullopt,
         [](Table& t) {
             // The four widths and the delete flag add up to the stored 31, which confirms the
             // field list without its terminator. The table has to report that it relied on this.
             EXPECT_FALSE(t.repairs().isEmpty());
             expectIntact(t);
         }},
        {"terminator missing and the record length wrong",
         [](QByteArray& d, QByteArray&) { d[32 + 32 * 4] = 0, d[10] = 40; }, ErrorKind::Corrupt},
        {"record length longer than the fields", [](QByteArray& d, QByteArray&) { d[10] = 40, d[11] = 0; },
         ErrorKind::Corrupt},
        {"record length far longer than the fields: no record would seem whole",
         [](QByteArray& d, QByteArray&) { d[10] = 0, d[11] = 0x10; }, ErrorKind::Corrupt},
        {"record count far larger than the file",
         [](QByteArray& d, QByteArray&) { d.replace(4, 4, le32(1000)); }, ErrorKind::Corrupt},
        {"record count two records ahead of the file",
         [](QByteArray& d, QByteArray&) { d.replace(4, 4, le32(4)); }, ErrorKind::Corrupt},
        {"more than one record missing under a right count",
         [](QByteArray& d, QByteArray&) { d.truncate(kHdr + 10); }, ErrorKind::Corrupt},
        {"record count one ahead: the last record never reached the disk",
         [](QByteArray& d, QByteArray&) { d.replace(4, 4, le32(3)); }, std::nullopt,
         [](Table& t) {
             // The header says 3 and the file holds 2. A lead of one is repaired, while the case
             // above with a count of 4 is refused.
             EXPECT_FALSE(t.repairs().isEmpty());
             expectIntact(t);
             // Going past the repaired count returns false; it does not throw.
             EXPECT_FALSE(t.goTo(3));
         }},
        {"last record torn under its count: the records before it",
         [](QByteArray& d, QByteArray&) { d.truncate(kHdr + kRec + 10); }, std::nullopt,
         [](Table& t) {
             // The cut leaves 424 + 31 + 10 = 465 bytes: record 1 whole and 10 of the 31 bytes of
             // record 2.
             EXPECT_FALSE(t.repairs().isEmpty());
             EXPECT_EQ(t.recordCount(), 1u);
             ASSERT_TRUE(t.goTo(1));
             // The FPT was not touched, so the memo of the surviving row must still be found.
             EXPECT_EQ(t.value(3), Value(QString::fromUtf8("примечание 1")));
             EXPECT_FALSE(t.goTo(2));
         }},
        {"record count behind the file: the file's count",
         [](QByteArray& d, QByteArray&) { d.replace(4, 4, le32(0)); }, std::nullopt,
         [](Table& t) {
             // The header says 0, but (486 - 424) / 31 gives two whole records, and these win over
             // the header.
             EXPECT_FALSE(t.repairs().isEmpty());
             expectIntact(t);
         }},
        {"torn record at the end: ignored", [](QByteArray& d, QByteArray&) { d.append("  12"); },
         std::nullopt, expectIntact},
        {"garbage in N and D fields: 0 and the empty date",
         [](QByteArray& d, QByteArray&) {
             // Each replacement is exactly as wide as its field; a longer or shorter one would
             // shift all bytes after it and damage more than the case means to.
             d.replace(kHdr + kQty, 8, "12a.x   ");
             d.replace(kHdr + kDt, 8, "2024ab31");
             // Asterisks are what programs of the dBASE family store for a number too wide for its
             // field.
             d.replace(kHdr + kRec + kQty, 8, "********");
             // Eight digits, but there is no 30 February: checking for digits alone would let this
             // through.
             d.replace(kHdr + kRec + kDt, 8, "20230230");
         },
         std::nullopt,
         [](Table& t) {
             // The two records carry different garbage, so both have to be visited.
             for (uint32_t n : {1u, 2u}) {
                 ASSERT_TRUE(t.goTo(n));
                 EXPECT_TRUE(t.number(1).isZero());
                 // The generic and the typed accessor must agree on the empty date.
                 EXPECT_EQ(t.value(2), Value(QDate()));
                 EXPECT_EQ(t.date(2), QDate());
             }
         }},
        {"memo pointer past the end of the FPT: that field is Corrupt, writing refused",
         [](QByteArray& d, QByteArray&) { d.replace(kHdr + kNote, 4, le32(99999)); }, std::nullopt,
         [](Table& t) {
             ASSERT_TRUE(t.goTo(1));
             // Moving to the record works; the error comes only when the memo field is read, so
             // the other fields of the row stay readable.
             EXPECT_EQ(errorKind([&] { t.value(3); }), ErrorKind::Corrupt);
             EXPECT_EQ(t.value(0), Value(QString::fromUtf8("Первая")));
             // A bad pointer in one row must not spoil the memo of another.
             ASSERT_TRUE(t.goTo(2));
             EXPECT_EQ(t.value(3), Value(QString::fromUtf8("примечание 2")));
         },
         ErrorKind::Corrupt},
        {"memo pointer of a deleted row past the end of the FPT: writing refused",
         [](QByteArray& d, QByteArray&) {
             // The first byte of a record is its delete flag. A deleted row still counts as a
             // record, so expectIntact finds a count of 2, and it reads record 1 only.
             d[kHdr + kRec] = '*';
             d.replace(kHdr + kRec + kNote, 4, le32(99999));
         },
         std::nullopt, expectIntact, ErrorKind::Corrupt},
        {"FPT next free block past its end: writing refused (a memo would grow the file to it)",
         [](QByteArray&, QByteArray& m) { m.replace(0, 4, QByteArray("\x10\x00\x00\x00", 4)); }, std::nullopt,
         expectIntact, ErrorKind::Corrupt},
        {"FPT cut short under its rows: writing refused",
         [](QByteArray&, QByteArray& m) { m.truncate(512 + 8); }, std::nullopt,
         [](Table& t) {
             // What is left is the 512-byte FPT header and 8 bytes of the first memo block, so the
             // memo of record 2 lies wholly past the end.
             ASSERT_TRUE(t.goTo(2));
             EXPECT_EQ(errorKind([&] { t.value(3); }), ErrorKind::Corrupt);
         },
         ErrorKind::Corrupt},
        {"unknown field type", [](QByteArray& d, QByteArray&) { d[32 + 32 * 1 + 11] = 'X'; },
         ErrorKind::Corrupt},
        {"unknown field type in a lower-case letter", [](QByteArray& d, QByteArray&) { d[32 + 11] = 'c'; },
         ErrorKind::Corrupt},
        {"memo pointer into the FPT header",
         [](QByteArray& d, QByteArray&) { d.replace(kHdr + kNote, 4, le32(1)); }, std::nullopt,
         [](Table& t) {
             // This pointer lies within the file, so a test against the file's end alone would
             // accept it. The case sets no writeError: a shared open works and only the field
             // fails.
             ASSERT_TRUE(t.goTo(1));
             EXPECT_EQ(errorKind([&] { t.value(3); }), ErrorKind::Corrupt);
         }},
        {"memo length past the end of the FPT",
         [](QByteArray&, QByteArray& m) { m.replace(512 + 4, 4, QByteArray("\x7F\xFF\xFF\xFF", 4)); },
         std::nullopt,
         [](Table& t) {
             // The four bytes are the length of the first memo, high byte first: 0x7FFFFFFF, or
             // 2147483647 bytes. The table opens, and reading the field gives the error.
             ASSERT_TRUE(t.goTo(1));
             EXPECT_EQ(errorKind([&] { t.value(3); }), ErrorKind::Corrupt);
         }},
        {"FPT block size zero", [](QByteArray&, QByteArray& m) { m[6] = 0, m[7] = 0; }, ErrorKind::Corrupt},
        {"FPT missing", [](QByteArray&, QByteArray& m) { m = QByteArray("delete"); }, ErrorKind::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so no journal or memo file of an earlier one is found.
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("bad.dbf"));
        const QString fp = dir.filePath(QStringLiteral("bad.fpt"));
        Table::create(p, {{QStringLiteral("NAME"), 'C', 10, 0},
                          {QStringLiteral("QTY"), 'N', 8, 2},
                          {QStringLiteral("DT"), 'D', 8, 0},
                          {QStringLiteral("NOTE"), 'M', 4, 0}});
        {
            // The inner block closes the table before its files are read as plain bytes.
            auto t = Table::open(p);
            t->append({QString::fromUtf8("Первая"), Decimal::fromMantissa(1050, 2), QDate(2024, 1, 31),
                       QString::fromUtf8("примечание 1")});
            t->append({QString::fromUtf8("Вторая"), 3, QDate(2025, 6, 1), QString::fromUtf8("примечание 2")});
        }
        QByteArray d = readAll(p), m = readAll(fp);
        // 424 + 2 * 31 = 486. If the writer's layout ever changes, this stops the test before the
        // damages hit bytes other than the ones they name.
        ASSERT_EQ(d.size(), kHdr + 2 * kRec);  // shared appends write no 0x1A
        // From here on d and m are both the damaged files and the expected content after every
        // open.
        c.damage(d, m);
        writeAll(p, d);
        if (m == "delete")
            QFile::remove(fp);
        else
            writeAll(fp, m);
        // Whatever the damage, opening it changes no byte and makes no file: a refused file is
        // left for someone to look at, a repair lives in memory until the table is written.
        const QString chg = dir.filePath(QStringLiteral("bad.chg"));
        // Removed now, so that finding it later proves that an open made it.
        QFile::remove(chg);
        auto unchanged = [&](const char* how) {
            SCOPED_TRACE(how);
            EXPECT_EQ(readAll(p), d);
            // With the marker word, m is no image of a file and there is nothing to compare.
            if (m != "delete") {
                EXPECT_EQ(readAll(fp), m);
            }
            EXPECT_FALSE(QFileInfo::exists(chg));
        };
        dbf::OpenOptions ro, ex;
        ro.readOnly = true;
        ex.mode = dbf::OpenMode::Exclusive;
        // A file that cannot be opened must give the same error kind in all three modes, and each
        // attempt is followed by its own comparison.
        if (c.openError) {
            EXPECT_EQ(errorKind([&] { Table::open(p); }), *c.openError);
            unchanged("shared");
            EXPECT_EQ(errorKind([&] { Table::open(p, ro); }), *c.openError);
            unchanged("read-only");
            EXPECT_EQ(errorKind([&] { Table::open(p, ex); }), *c.openError);
            unchanged("exclusive");
            continue;
        }
        // Only the modes that can write are refused; the read-only open below must still work.
        if (c.writeError) {
            EXPECT_EQ(errorKind([&] { Table::open(p); }), *c.writeError);
            unchanged("shared, refused");
            EXPECT_EQ(errorKind([&] { Table::open(p, ex); }), *c.writeError);
            unchanged("exclusive, refused");
        }
        // Exclusive is left out because such an open may write its repair to disk, as the next
        // test shows, and the files would then differ. A case with a writeError is left with
        // read-only alone.
        for (const auto& [how, options] : c.writeError ? std::vector{std::pair{"read-only", ro}}
                                                       : std::vector{std::pair{"shared", dbf::OpenOptions{}},
                                                                     std::pair{"read-only", ro}}) {
            SCOPED_TRACE(how);
            // Declared outside the try so that an unexpected error from open is recorded as a
            // failure and the remaining modes and cases still run.
            std::unique_ptr<Table> t;
            try {
                t = Table::open(p, options);
            } catch (const dbf::Error& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            c.check(*t);
            // Closed before the comparison, so that anything written on closing is noticed too.
            t->close();
            unchanged(how);
        }
    }
}

// The counterpart of the cases above: an exclusive open may repair the file itself, and the next
// append must land right after the last whole record.
TEST(DbfBadFiles, ExclusiveOpenCutsATornLastRecord) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("t.dbf"));
    // Records of 1 + 10 = 11 bytes.
    Table::create(p, {{QStringLiteral("A"), 'C', 10, 0}});
    {
        auto t = Table::open(p);
        t->append({QStringLiteral("one")});
    }
    QByteArray d = readAll(p);
    const qsizetype whole = d.size();
    // Four bytes of the eleven a record needs, with the header count still at 1.
    d.append("half");
    writeAll(p, d);
    dbf::OpenOptions ex;
    ex.mode = dbf::OpenMode::Exclusive;
    auto t = Table::open(p, ex);
    EXPECT_EQ(t->recordCount(), 1u);
    EXPECT_FALSE(t->repairs().isEmpty());
    t->append({QStringLiteral("two")});
    t->close();
    // One record of 11 bytes and the end mark of 1 byte. Had the torn bytes stayed in front of the
    // new record, the file would be 4 bytes longer.
    EXPECT_EQ(QFileInfo(p).size(), whole + 11 + 1);
    // A new open reads the row from disk, not from what the writing object remembers.
    auto r = Table::open(p);
    ASSERT_TRUE(r->goTo(2));
    EXPECT_EQ(r->value(0), Value(QStringLiteral("two")));
}

}  // namespace
