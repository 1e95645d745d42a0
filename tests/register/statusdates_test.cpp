// Rows whose status control date has passed: which rows are listed, the limits of a new date and
// its write, which changes DateStatus alone.
#include "register/statusdates/statusdates.h"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/register/lorvekfolder.h"

using namespace statusdates;

namespace {

// The reporting month from which the limits and the fixture's row dates are counted; the renewal
// test uses its own.
const QDate kOtch(2026, 12, 1);

// The bytes of one record of a table file, and the place of a field in it.
struct RawRecord {
    QByteArray bytes;
    int fieldOffset = -1, fieldWidth = 0;
};
// Reads the table file itself instead of going through a cursor, so the test sees what was really
// written. Record numbers start at 1. A field name missing from the header leaves fieldOffset at
// -1, so the caller must check it before using the range.
RawRecord ReadRaw(const QString& path, uint32_t recno, const char* field) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // Numbers in the header are little-endian. The uchar cast keeps a byte above 127 from turning
    // negative; bytes 0x61 and 0x01 give 97 + 256 = 353.
    const auto u16 = [&](int at) { return int(uchar(all[at])) | int(uchar(all[at + 1])) << 8; };
    const int headerLength = u16(8), recordLength = u16(10);
    RawRecord r;
    r.bytes = all.mid(headerLength + qsizetype(recno - 1) * recordLength, recordLength);
    // Byte 0 of a dBASE record is its deletion mark, so the first field starts at 1 and a later
    // one starts after the widths of those before it.
    int offset = 1;
    // Field descriptors take 32 bytes each from byte 32 on and end at a 0x0D byte. Each holds a
    // zero-padded name in its first 11 bytes and the width at byte 16.
    for (int at = 32; at < headerLength && all[at] != '\x0d'; at += 32) {
        const QByteArray name = all.mid(at, 11).split('\0').first();
        const int width = uchar(all[at + 16]);
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            r.fieldOffset = offset;
            r.fieldWidth = width;
        }
        offset += width;
    }
    return r;
}

// Statuses 1 to 3 get a new date when theirs is empty or earlier than the month; a date equal to
// the month is kept. Statuses 0 and 4 keep what they have, even a past or empty date.
TEST(StatusDates, ALeaveStatusBeforeTheMonthIsRenewedBy180Days) {
    const QDate otch(2026, 3, 1);
    // 1 March plus 180 days is 28 August 2026.
    const QDate renewed = otch.addDays(180);
    const struct {
        int status;
        QDate date;
        QDate expected;
    } cases[] = {
        {1, QDate(2026, 2, 28), renewed},          {2, QDate(), renewed},
        {3, QDate(2020, 1, 1), renewed},           {1, otch, otch},
        {2, QDate(2026, 9, 1), QDate(2026, 9, 1)}, {0, QDate(2026, 2, 1), QDate(2026, 2, 1)},
        {4, QDate(2026, 2, 1), QDate(2026, 2, 1)}, {0, QDate(), QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NovDateStatus(c.status, c.date, otch), c.expected)
            << c.status << " " << c.date.toString().toStdString();
}

// The lower limit is the month itself and the upper one depends on the status: 180 days for 1 to
// 3, 60 for 4. Each limit is tried on the last allowed day and one day beyond it.
TEST(StatusDates, TheLimitsAreInclusiveAndOneDayMoreIsRefused) {
    struct Case {
        int status;
        QDate date;
        const char* error;
    };
    const QString early = QStringLiteral("Контрольная дата неактуальна.");
    const QString late = QStringLiteral("Контрольная дата слишком велика.");
    const Case cases[] = {
        {1, kOtch, ""},
        {1, kOtch.addDays(-1), "Контрольная дата неактуальна."},
        {1, QDate(), "Контрольная дата неактуальна."},
        {1, kOtch.addDays(180), ""},
        {1, kOtch.addDays(181), "Контрольная дата слишком велика."},
        {2, kOtch.addDays(180), ""},
        {2, kOtch.addDays(181), "Контрольная дата слишком велика."},
        {3, kOtch.addDays(180), ""},
        {3, kOtch.addDays(181), "Контрольная дата слишком велика."},
        {4, kOtch.addDays(60), ""},
        {4, kOtch.addDays(61), "Контрольная дата слишком велика."},
        {4, kOtch, ""},
        {4, kOtch.addDays(-1), "Контрольная дата неактуальна."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDataStatus(c.date, c.status, kOtch), QString::fromUtf8(c.error))
            << c.status << " " << c.date.toString(Qt::ISODate).toStdString();
    // Written as calendar dates so that the day count is not checked only against addDays: 1
    // December plus 180 days is 30 May, plus 60 days is 30 January.
    EXPECT_EQ(StatusDateLimit(1, kOtch), QDate(2027, 5, 30));
    EXPECT_EQ(StatusDateLimit(3, kOtch), QDate(2027, 5, 30));
    EXPECT_EQ(StatusDateLimit(4, kOtch), QDate(2027, 1, 30));
    EXPECT_EQ(text::Hint(2), QStringLiteral("(не более 180 дней от даты отчетного месяца)"));
    EXPECT_EQ(text::Hint(4), QStringLiteral("(не более 60 дней от даты отчетного месяца)"));
}

// Five rows around the limits, added in alphabetical order of surname, so record order and name
// order give the same expected lists.
class StatusRows : public ::testing::Test {
  protected:
    void SetUp() override {
        add("Андреева", 1, kOtch.addDays(-1), false);   // one day before the month: listed
        add("Борисова", 2, kOtch, false);               // on the month: not listed
        add("Васильева", 3, QDate(), false);            // no date: listed
        add("Григорьева", 4, QDate(2026, 1, 1), true);  // excluded, still listed
        add("Дмитриева", 0, QDate(2026, 1, 1), false);  // no status
        // The predicate gets a function, not a date: it reads the otch member when called, so a
        // test changes the month by assigning otch, without setting the filter again.
        f.lorvek().setFilter(NeAktStatusPredicate([this] { return otch; }));
    }
    void add(const char* fam, int status, QDate date, bool excluded) {
        LorvekRow r;
        r.cPrsnl = ++n;
        r.cShttLrv = n;
        r.Fam = QString::fromUtf8(fam);
        r.Im = QStringLiteral("Анна");
        r.Stav = core::Decimal(1);
        r.cStatusLrv = status;
        r.DateStatus = date;
        r.NoLorvek = excluded;
        f.lorvek().appendRecord(r.toRecord());
    }
    // Walks the cursor under the filter, so the result holds just the rows the predicate lets
    // through.
    QStringList listed() {
        QStringList out;
        data::Cursor& c = f.lorvek();
        for (c.goTop(); !c.eof(); c.skip()) out << c.value(QStringLiteral("Fam")).text();
        return out;
    }
    regtest::LorvekFolder f;
    QDate otch = kOtch;
    int n = 0;
};

TEST_F(StatusRows, ExcludedRowsAndEmptyDatesAreListedAndTheMonthIsReadAtEveryRow) {
    EXPECT_EQ(listed(), (QStringList{"Андреева", "Васильева", "Григорьева"}));
    // The reporting month moves on while the list is open.
    otch = kOtch.addMonths(1);
    // With the month at 1 January 2027, Борисова's date of 1 December has passed too. Дмитриева
    // stays out because status 0 has no control date to watch.
    EXPECT_EQ(listed(), (QStringList{"Андреева", "Борисова", "Васильева", "Григорьева"}));
    // Moving back to 1 January 2026 makes Григорьева's date equal to the month, hence no longer
    // past, and leaves only the row with no date.
    otch = QDate(2026, 1, 1);
    EXPECT_EQ(listed(), (QStringList{"Васильева"}));
}

TEST_F(StatusRows, AWriteChangesTheDateAloneAndTheRowLeavesTheList) {
    data::Cursor& c = f.lorvek();
    c.goTop();
    // The first listed row is Андреева. Its number is kept because the write takes the row out of
    // the filter, after which goTop would land on another one.
    const uint32_t recno = c.recno();
    const data::Record before = c.scatter();
    const QString path = c.path();
    const RawRecord rawBefore = ReadRaw(path, recno, "DateStatus");
    const QDate newDate = kOtch.addDays(180);
    EXPECT_EQ(WriteDataStatus(c, recno, newDate), WriteOutcome::Written);
    const RawRecord rawAfter = ReadRaw(path, recno, "DateStatus");
    // A field that was not found would give -1 here, and the comparison below would then have no
    // date range to leave out.
    ASSERT_GT(rawBefore.fieldOffset, 0);
    ASSERT_EQ(rawAfter.bytes.size(), rawBefore.bytes.size());
    // Compares every byte outside the date, the deletion mark at byte 0 included.
    for (int i = 0; i < rawAfter.bytes.size(); ++i)
        if (i < rawBefore.fieldOffset || i >= rawBefore.fieldOffset + rawBefore.fieldWidth) {
            EXPECT_EQ(rawAfter.bytes[i], rawBefore.bytes[i]) << "byte " << i;
        }
    // A dBASE date is stored as eight digits, year first, so 30 May 2027 reads 20270530.
    EXPECT_EQ(rawAfter.bytes.mid(rawAfter.fieldOffset, rawAfter.fieldWidth), QByteArray("20270530"));
    EXPECT_EQ(listed(), (QStringList{"Васильева", "Григорьева"}));
    // Another workstation reads the row: every other column byte-equal.
    data::Session other;
    f.open(other);
    data::Cursor& theirs = other.cursor(QStringLiteral("Lorvek"));
    theirs.goTo(recno);
    const data::Record after = theirs.scatter();
    // The loop pairs the columns by position, which holds only if both records have the same
    // number of them.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        if (after.nameAt(i).compare(QStringLiteral("DateStatus"), Qt::CaseInsensitive) == 0)
            EXPECT_EQ(after.valueAt(i), core::Value(newDate));
        else
            EXPECT_EQ(after.valueAt(i), before.valueAt(i)) << after.nameAt(i).toStdString();
    }
}

// The first cursor stands on the row while a second session deletes it and commits. The write must
// notice the deletion in the table instead of relying on what the cursor read earlier.
TEST_F(StatusRows, ARowDeletedMeanwhileIsNotWritten) {
    data::Cursor& c = f.lorvek();
    c.goTop();
    const uint32_t recno = c.recno();
    data::Session other;
    f.open(other);
    data::Cursor& theirs = other.cursor(QStringLiteral("Lorvek"));
    theirs.goTo(recno);
    theirs.deleteRecord();
    theirs.commit();
    EXPECT_EQ(WriteDataStatus(c, recno, kOtch), WriteOutcome::Deleted);
    // A deleted row can still be reached by its number; its date is still 30 November, which
    // proves that nothing was written before the refusal.
    theirs.goTo(recno);
    EXPECT_EQ(theirs.date(theirs.field(QStringLiteral("DateStatus"))), kOtch.addDays(-1));
    EXPECT_EQ(text::Deleted(), QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны."));
}

// The first cursor reached the row when Stav was 1, then the other session made it 0.50. Writing
// back a whole row from the earlier reading would restore the 1; the test demands that both the
// 0.50 and the new date survive.
TEST_F(StatusRows, AWriteOverAnotherWorkstationsChangeKeepsIt) {
    data::Cursor& c = f.lorvek();
    c.goTop();
    const uint32_t recno = c.recno();
    data::Session other;
    f.open(other);
    data::Cursor& theirs = other.cursor(QStringLiteral("Lorvek"));
    theirs.goTo(recno);
    theirs.setValue(QStringLiteral("Stav"), core::Value(core::Decimal::fromMantissa(50, 2)));
    theirs.commit();
    EXPECT_EQ(WriteDataStatus(c, recno, kOtch), WriteOutcome::Written);
    theirs.refresh();
    theirs.goTo(recno);
    EXPECT_EQ(theirs.value(QStringLiteral("Stav")).num(), core::Decimal::fromMantissa(50, 2));
    EXPECT_EQ(theirs.value(QStringLiteral("DateStatus")).date(), kOtch);
}

}  // namespace
