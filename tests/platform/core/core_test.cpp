/*
 * Pins down the exact results of the core helpers: decimal arithmetic, date text, typed values,
 * code pages, the clock, drive paths and the version text. The cases are mostly independent tables
 * of inputs and expected results. The clock and drive cases differ in that they change
 * process-wide state, the installed clock and the LORVEK_DRIVE_* variables, and put it back at
 * their end so that later cases start from the defaults.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/decimal.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/core/value.h"
#include "platform/core/version.h"

using core::Decimal;

namespace {
Decimal D(const char* s) {
    // The text must be one that parse accepts, because the optional is dereferenced without a
    // check; refused texts go to parse directly in ParseTable.
    return *Decimal::parse(std::string_view(s));
}
}  // namespace

TEST(Decimal, SumsOfRatesAndMoneyAreExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    Decimal sum;
    // A thousand additions of 0.01 would drift in binary floating point; here the sum has to be
    // exactly 10.
    for (int i = 0; i < 1000; ++i) sum += D("0.01");
    EXPECT_EQ(sum, D("10.00"));
    EXPECT_EQ(sum.toString(2), "10.00");
    // The result keeps the operands' two places, so a whole 1 prints as 1.00 when no number of
    // places is asked for.
    EXPECT_EQ((D("0.25") + D("0.75")).toString(), "1.00");
}

// Blank text counts as zero rather than a refusal, a comma works as the decimal point, and a space
// may follow the sign.
TEST(Decimal, ParseTable) {
    struct Case {
        const char* in;
        const char* out;  // nullptr = refused
    } cases[] = {{"  12.50", "12.50"}, {"-0.5", "-0.5"}, {"", "0"},        {"   ", "0"},  {"***", nullptr},
                 {"12a", nullptr},     {"- 3", "-3"},    {"1,25", "1.25"}, {".5", "0.5"}, {"+7", "7"}};
    for (const auto& c : cases) {
        auto d = Decimal::parse(std::string_view(c.in));
        if (!c.out) {
            EXPECT_FALSE(d.has_value()) << c.in;
        } else {
            // The assertion ends the test here, so the next line never dereferences an empty
            // optional.
            ASSERT_TRUE(d.has_value()) << c.in;
            EXPECT_EQ(d->toStdString(), c.out) << c.in;
        }
    }
}

// Quotients carry nine places, with the last one rounded: 2/3 ends in 7. Halves move away from
// zero on both sides, so 2.5 gives 3 and -2.5 gives -3.
TEST(Decimal, DivisionAndRoundingHalfAwayFromZero) {
    EXPECT_EQ((D("1") / D("3")).toString(), "0.333333333");
    EXPECT_EQ((D("2") / D("3")).toString(), "0.666666667");
    EXPECT_EQ((D("-2") / D("3")).toString(), "-0.666666667");
    EXPECT_EQ(D("2.5").round(0).toString(), "3");
    EXPECT_EQ(D("-2.5").round(0).toString(), "-3");
    EXPECT_EQ(D("1.245").round(2).toString(), "1.25");
    // Negative places round left of the point: 1250 is 12.5 hundreds, which becomes 13 hundreds.
    EXPECT_EQ(D("1250").round(-2).toString(), "1300");
    // A rounding unit of 10^60 is far beyond 64 bits, yet the call must still return zero.
    EXPECT_TRUE(D("1250").round(-60).isZero());
    // Truncation goes towards zero; a floor would give -8.
    EXPECT_EQ(D("-7.9").trunc().toString(), "-7");
    EXPECT_THROW(D("1") / D("0"), core::Error);
    // The operands have different scales, so comparing the bare digits 9 and 1 would order them
    // wrongly.
    EXPECT_LT(D("0.09"), D("0.1"));
    EXPECT_EQ(Decimal::fromDouble(0.1, 2), D("0.10"));
}

TEST(Decimal, OverflowThrows) {
    // With the largest 64-bit mantissa, adding one or doubling must throw instead of wrapping
    // round to a negative amount.
    Decimal big = Decimal::fromMantissa(INT64_MAX, 0);
    EXPECT_THROW(big + Decimal(1), core::Error);
    EXPECT_THROW(big * Decimal(2), core::Error);
}

// Two-digit years split between 29 and 30: 29 reads as 2029, 30 as 1930. A day that does not exist
// gives an invalid date and is not carried into March.
TEST(Dates, TwoDigitYearsAndText) {
    EXPECT_EQ(core::ctod("01.02.29"), QDate(2029, 2, 1));
    EXPECT_EQ(core::ctod("01.02.30"), QDate(1930, 2, 1));
    EXPECT_EQ(core::ctod("31.12.2026"), QDate(2026, 12, 31));
    EXPECT_FALSE(core::ctod("31.02.2026").isValid());
    EXPECT_FALSE(core::ctod("  .  .    ").isValid());
    EXPECT_EQ(core::dtoc(QDate(2026, 3, 5)), "05.03.2026");
    EXPECT_EQ(core::dtoc(QDate()), "  .  .    ");
    // The year counts only once the birthday is reached: 28 February is still 25.
    EXPECT_EQ(core::ageYears(QDate(2000, 3, 1), QDate(2026, 2, 28)), 25);
    EXPECT_EQ(core::ageYears(QDate(2000, 3, 1), QDate(2026, 3, 2)), 26);
}

TEST(Value, TypesAndEmptiness) {
    EXPECT_TRUE(core::Value().isEmpty());
    EXPECT_TRUE(core::Value(QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(core::Value::emptyDate().isEmpty());
    EXPECT_FALSE(core::Value(true).isEmpty());
    // Asking a number for its text throws; there is no silent conversion.
    EXPECT_THROW(core::Value(5).text(), core::Error);
    EXPECT_EQ(core::Value(QDate(2026, 1, 2)).toDisplay(), "02.01.2026");
}

TEST(CodePage, RoundTripAndUnmappable) {
    QString s = QStringLiteral("Ёлкин Иван ёж");
    for (auto cp : {core::CodePage::Cp1251, core::CodePage::Cp866}) {
        QByteArray b = core::encode(s, cp);
        EXPECT_EQ(core::decode(b, cp), s);
    }
    // Ё and ё lie outside the main alphabet runs of these pages, so their bytes are checked
    // separately.
    EXPECT_EQ(static_cast<unsigned char>(core::encode(QStringLiteral("Ё"), core::CodePage::Cp1251)[0]), 0xA8);
    EXPECT_EQ(static_cast<unsigned char>(core::encode(QStringLiteral("ё"), core::CodePage::Cp866)[0]), 0xF1);
    int bad = 0;
    // The euro sign and the tick have no Cp866 byte: each becomes a question mark and adds one to
    // the counter.
    QByteArray b = core::encode(QStringLiteral("a€b✓"), core::CodePage::Cp866, &bad);
    EXPECT_EQ(b, QByteArray("a?b?"));
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(core::upperByte(0xB8, core::CodePage::Cp1251), 0xA8);  // ё -> Ё
    EXPECT_EQ(core::upperByte(0xE0, core::CodePage::Cp1251), 0xC0);  // а -> А
    // In Cp1251 the byte 0xF1 is a different letter, so upper-casing depends on the page passed
    // in.
    EXPECT_EQ(core::upperByte(0xF1, core::CodePage::Cp866), 0xF0);   // ё -> Ё
    EXPECT_EQ(core::upperByte('z', core::CodePage::Cp866), 'Z');
}

TEST(Clock, InjectedClockIsTheOnlyTime) {
    auto fixed = std::make_shared<core::FixedClock>(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    core::setClock(fixed);
    EXPECT_EQ(core::today(), QDate(2026, 5, 4));
    fixed->advanceSecs(86400);
    EXPECT_EQ(core::today(), QDate(2026, 5, 5));
    // Drops the fixed clock, which would otherwise keep giving its date to later tests.
    core::setClock(nullptr);
}

TEST(Drive, WindowsPathsMapCaseInsensitively) {
    QTemporaryDir tmp;
    qputenv("LORVEK_DRIVE_C", tmp.path().toUtf8());
    QDir(tmp.path()).mkpath("MyTemp");
    QFile f(tmp.path() + "/MyTemp/LORVEK.DBF");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(core::mapPath("C:\\MyTemp\\Lorvek.dbf"), tmp.path() + "/MyTemp/LORVEK.DBF");
    // For a file that does not exist, the folder still takes its spelling from the disk and the
    // new name stays as given.
    EXPECT_EQ(core::mapPath("c:\\mytemp\\New.txt"), tmp.path() + "/MyTemp/New.txt");
    EXPECT_EQ(core::mapPath("C:\\OutForm.Txt"), tmp.path() + "/OutForm.Txt");
    EXPECT_TRUE(core::fileExists("C:\\MYTEMP\\lorvek.dbf"));
    EXPECT_FALSE(core::fileExists("C:\\MyTemp\\none.dbf"));
    qunsetenv("LORVEK_DRIVE_C");
}

TEST(Drive, MessagesShowTheRealPathOfWindowsPaths) {
    QTemporaryDir c, d;
    qputenv("LORVEK_DRIVE_C", c.path().toUtf8());
    qputenv("LORVEK_DRIVE_D", d.path().toUtf8());
    QDir(c.path()).mkpath("MyTemp");
    QFile f(c.path() + "/MyTemp/Отчет.RTF");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The CopyLrv folder is never created, so a path is translated even when nothing on the disk
    // matches it.
    const struct {
        QString given, shown;
    } cases[] = {
        {"C:\\MyTemp\\", c.path() + "/MyTemp/"},                    // a folder keeps its closing separator
        {"C:\\OutForm.Txt", c.path() + "/OutForm.Txt"},             // a file not written yet
        {"c:\\mytemp\\отчет.rtf", c.path() + "/MyTemp/Отчет.RTF"},  // the spelling on the disk
        {"D:\\CopyLrv\\r260615.zip", d.path() + "/CopyLrv/r260615.zip"},
        {"/srv/lorvek/Lorvek.dbf", "/srv/lorvek/Lorvek.dbf"},  // native paths as given
        {"Отчет.rtf", "Отчет.rtf"},
    };
    for (const auto& k : cases) EXPECT_EQ(core::shownPath(k.given), k.shown) << k.given.toStdString();
    qunsetenv("LORVEK_DRIVE_C");
    qunsetenv("LORVEK_DRIVE_D");
}

TEST(Version, TextHasTheFixedShape) {
    QString v = core::versionText();
    EXPECT_TRUE(v.startsWith(QStringLiteral("Версия ")));
    EXPECT_EQ(core::versionTail().size(), 12);
    EXPECT_TRUE(core::buildDate().isValid());
}
