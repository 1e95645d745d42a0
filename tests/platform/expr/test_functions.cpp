// The built-in functions: a table of cases per function.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "tests/platform/expr/case_table.h"
#include "tests/platform/expr/fake_context.h"

using core::Value;
using exprtest::dec;
using exprtest::FakeContext;

namespace {

using exprtest::Case;

// Every test gets a fresh fixture, so the record and context start the same each time. The clock
// is the exception: it is shared by the whole process, which is why it is set and put back around
// each test.
class ExprFunctions : public ::testing::Test {
  protected:
    void SetUp() override {
        // The frozen moment fixes the answers of DATE(), TIME(), DATETIME() and SECONDS(). For
        // SECONDS() that is 10 * 3600 + 41 * 60 + 48.250 = 38508.250.
        core::setClock(
            std::make_shared<core::FixedClock>(QDateTime(QDate(2026, 12, 26), QTime(10, 41, 48, 250))));
        // The row holds one field for each kind of value the functions must tell apart. DateUvol
        // is an empty date and Prim is .NULL., which are different things: YEAR(DateUvol) gives 0,
        // while UPPER(Prim) gives .NULL. again.
        ctx.current = exprtest::row({{"Fam", Value("Петров")},
                                     {"Im", Value("Ёж")},
                                     {"cDol", Value(4049)},
                                     {"Oklad", dec("12345.60")},
                                     {"DateR", Value(QDate(1980, 1, 31))},
                                     {"DateUvol", Value::emptyDate()},
                                     {"Prim", Value()}});
        // RECNO() without an argument must return this number.
        ctx.recnoValue = 17;
    }
    // Without this, tests that run later in the same process would still see the frozen time.
    void TearDown() override { core::setClock(std::make_shared<core::SystemClock>()); }

    // All rows of one table are evaluated against the same context.
    void run(const std::vector<Case>& cases) { exprtest::runCases(ctx, cases); }

    FakeContext ctx;
};

}  // namespace

// Positions and lengths count letters from 1, not bytes, and 0 means not found. In 'молоко' the
// letter о stands at 2, 4 and 6, so AT with occurrence 3 gives 6, and RAT with occurrence 2,
// counting from the right, gives 4. Asking past the end is no error: SUBSTR('Петров', 5, 10)
// returns the two letters that are left, and position 7 returns an empty text.
TEST_F(ExprFunctions, Texts) {
    // Some rows hide a rule. PADC('ab', 5) has three blanks to share and puts the odd one on the
    // right. PADR also cuts, so 'Петров' padded to 3 becomes 'Пет'. In CHRTRAN the full stop
    // becomes a blank, but the comma has no partner in the third text and is dropped. The last
    // arguments of STRTRAN are the first occurrence to replace, how many to replace, and a flag to
    // ignore letter case; a count of -1 sets no limit. An empty search text finds nothing and
    // changes nothing.
    run({
        {"ALLTRIM('  а б  ')", Value("а б")},
        {"LTRIM('  а ')", Value("а ")},
        {"RTRIM('  а  ')", Value("  а")},
        {"TRIM('а  ')", Value("а")},
        {"trim(Fam) + ' ' + trim(Im)", Value("Петров Ёж")},
        {"UPPER('ёжик Ivan')", Value("ЁЖИК IVAN")},
        {"LOWER('ЁЖИК Ivan')", Value("ёжик ivan")},
        {"PROPER('иванов иван ИВАНОВИЧ')", Value("Иванов Иван Иванович")},
        {"LEFT('Петров', 3)", Value("Пет")},
        {"LEFT('Петров', 0)", Value("")},
        {"LEFT('Пет', 10)", Value("Пет")},
        {"RIGHT('Петров', 2)", Value("ов")},
        {"SUBSTR('Петров', 2, 3)", Value("етр")},
        {"SUBSTR('Петров', 4)", Value("ров")},
        {"SUBSTR('Петров', 7)", Value("")},
        {"SUBSTR('Петров', 5, 10)", Value("ов")},
        {"AT('о', 'молоко')", Value(2)},
        {"AT('о', 'молоко', 3)", Value(6)},
        {"AT('я', 'молоко')", Value(0)},
        {"AT('', 'молоко')", Value(0)},
        {"ATC('МОЛ', 'молоко')", Value(1)},
        {"RAT('о', 'молоко')", Value(6)},
        {"RAT('о', 'молоко', 2)", Value(4)},
        {"LEN('Петров  ')", Value(8)},
        {"LEN('')", Value(0)},
        {"PADL('12', 5)", Value("   12")},
        {"PADL('12', 5, '0')", Value("00012")},
        {"PADR('12', 4, '.')", Value("12..")},
        {"PADC('ab', 6, '*')", Value("**ab**")},
        {"PADC('ab', 5)", Value(" ab  ")},
        {"PADR('Петров', 3)", Value("Пет")},
        {"PADL(cDol, 6)", Value("  4049")},
        {"PADL(DateR, 11)", Value(" 31.01.1980")},
        {"SPACE(3)", Value("   ")},
        {"SPACE(0)", Value("")},
        {"REPLICATE('-', 5)", Value("-----")},
        {"REPLICATE('ab', 0)", Value("")},
        {"STRTRAN('а-б-в', '-', '+')", Value("а+б+в")},
        {"STRTRAN('а-б-в', '-')", Value("абв")},
        {"STRTRAN('а-б-в-г', '-', '+', 2)", Value("а-б+в+г")},
        {"STRTRAN('а-б-в-г', '-', '+', 1, 1)", Value("а+б-в-г")},
        {"STRTRAN('Ааа', 'а', 'я', 1, -1, 1)", Value("яяя")},
        {"STRTRAN('abc', '', 'x')", Value("abc")},
        {"CHRTRAN('а.б,в', '.,', ' ')", Value("а бв")},
        {"STUFF('Петров', 2, 3, 'ЕТР')", Value("ПЕТРов")},
        {"STUFF('abc', 2, 0, 'XY')", Value("aXYbc")},
        {"OCCURS('о', 'молоко')", Value(3)},
        {"OCCURS('', 'молоко')", Value(0)},
        {"CHR(65) + CHR(192) + CHR(168)", Value("AАЁ")},  // cp1251 codes
        {"ASC('А')", Value(192)},
        {"ASC('ё')", Value(184)},
        {"ASC('')", Value(0)},
        {"ISDIGIT('1а')", Value(true)},
        {"ISDIGIT('а1')", Value(false)},
        {"ISALPHA('Ёж')", Value(true)},
        {"ISALPHA('1')", Value(false)},
        {"ISUPPER('Ёж')", Value(true)},
        {"ISLOWER('Ёж')", Value(false)},
    });
}

// STR gives ten places and no decimals unless told otherwise, so 4049 gets six blanks in front.
// STR(123.456, 5, 2) would need six places for 123.46, so it rounds to one decimal and gives
// 123.5. Stars appear only when the whole part cannot fit, and a minus sign takes a place too,
// hence STR(-1234, 4). A value that rounds to zero loses its sign.
TEST_F(ExprFunctions, NumbersAndConversions) {
    // The rounding functions differ on negative numbers: INT cuts towards zero, so -7.9 gives -7,
    // while FLOOR goes down, so -7.1 gives -8. MOD takes the sign of the divisor: -5 lies 1 above
    // -6, so MOD(-5, 3) is 1. A negative place in ROUND counts to the left of the point, turning
    // 1250 at -2 into 1300. In TRANSFORM the picture sets the width, so 12.5 in '9999.9' fills six
    // places, and a number too big for its picture becomes stars.
    run({
        {"STR(4049)", Value("      4049")},
        {"STR(4049, 6)", Value("  4049")},
        {"STR(-12.5, 6, 1)", Value(" -12.5")},
        {"STR(12.345, 6, 2)", Value(" 12.35")},  // rounds half away from zero, exactly
        {"STR(-12.345, 7, 2)", Value(" -12.35")},
        {"STR(2.5)", Value("         3")},
        {"STR(-0.4)", Value("         0")},
        {"STR(123.456, 5, 2)", Value("123.5")},  // decimals give way first
        {"STR(123.456, 3, 2)", Value("123")},
        {"STR(0.5, 2, 1)", Value(".5")},     // then the leading zero
        {"STR(123456, 5)", Value("*****")},  // a whole part that does not fit
        {"STR(-1234, 4)", Value("****")},
        {"STR(Oklad, 10, 2)", Value("  12345.60")},
        {"STR(Oklad, 8, 2)", Value("12345.60")},
        {"STR(Oklad, 7, 2)", Value("12345.6")},
        {"VAL('  12.50')", dec("12.5")},
        {"VAL('-3,5')", Value(-3)},  // stops at the first character that is not part of a number
        {"VAL('12а')", Value(12)},
        {"VAL('абв')", Value(0)},
        {"VAL('')", Value(0)},
        {"VAL('+7')", Value(7)},
        {"ROUND(2.345, 2)", dec("2.35")},
        {"ROUND(-2.5, 0)", Value(-3)},
        {"ROUND(1250, -2)", Value(1300)},
        {"ROUND(123456.5, -40)", Value(0)},
        {"INT(7.9)", Value(7)},
        {"INT(-7.9)", Value(-7)},
        {"CEILING(7.1)", Value(8)},
        {"FLOOR(-7.1)", Value(-8)},
        {"ABS(-0.25)", dec("0.25")},
        {"MAX(3, 7, 5)", Value(7)},
        {"MIN(3, 7, -5)", Value(-5)},
        {"MAX('Петров', 'Иванов')", Value("Петров")},
        {"MIN({01.01.2020}, DateR)", Value(QDate(1980, 1, 31))},
        {"MOD(-5, 3)", Value(1)},
        {"MOD(5, -3)", Value(-1)},
        {"MOD(5.5, 2)", dec("1.5")},
        {"TRANSFORM(cDol)", Value("4049")},
        {"TRANSFORM(Oklad)", Value("12345.60")},
        {"TRANSFORM(Oklad, '999,999.99')", Value(" 12,345.60")},
        {"TRANSFORM(12.5, '9999.9')", Value("  12.5")},
        {"TRANSFORM(-12.5, '9999.9')", Value(" -12.5")},
        {"TRANSFORM(123456, '9999')", Value("****")},
        {"TRANSFORM(0.5, '.99')", Value(".50")},
        {"TRANSFORM(-0.5, '9.99')", Value("-.50")},
        {"TRANSFORM(0, '@Z 9999')", Value("    ")},
        {"TRANSFORM(5, '@L 9999')", Value("0005")},
        {"TRANSFORM(7, '@B 9999')", Value("7   ")},
        {"TRANSFORM(7, '@T 9999')", Value("7")},
        {"TRANSFORM('12345678901', '@R 999-999-999 99')", Value("123-456-789 01")},
        {"TRANSFORM('ab', '@!')", Value("AB")},
        {"TRANSFORM('петров', '!XXXXX')", Value("Петров")},
        {"TRANSFORM('ab  ', '@J')", Value("  ab")},
        {"TRANSFORM('ab  ', '@I')", Value(" ab ")},
        {"TRANSFORM(DateR)", Value("31.01.1980")},
        {"TRANSFORM(.T.)", Value(".T.")},
    });
}

// The empty date passes through without an error: it prints as blanks of the usual width, its year
// is 0, and GOMONTH leaves it empty. CTOD gives the empty date for an impossible day such as
// 31.02.2020, although the same day written as a literal is a syntax error.
TEST_F(ExprFunctions, Dates) {
    // GOMONTH keeps the day where it can and otherwise takes the last day of the target month:
    // 31.01.1980 plus one month is 29.02.1980, a leap year, and minus two months is 30.11.1979.
    // DOW counts from Sunday as 1, and a second argument of 2 makes Monday the first day.
    // DATETIME() drops the quarter second of the frozen clock, which SECONDS() keeps.
    run({
        {"DTOC(DateR)", Value("31.01.1980")},
        {"DTOC(DateUvol)", Value("  .  .    ")},
        {"DTOC(DateR, 1)", Value("19800131")},
        {"DTOS(DateR)", Value("19800131")},
        {"DTOS(DateUvol)", Value("        ")},
        {"CTOD('31.01.1980')", Value(QDate(1980, 1, 31))},
        {"CTOD('01.02.29')", Value(QDate(2029, 2, 1))},
        {"CTOD('31.02.2020')", Value::emptyDate()},
        {"CTOD('')", Value::emptyDate()},
        {"DATE()", Value(QDate(2026, 12, 26))},
        {"DATE(2024, 2, 29)", Value(QDate(2024, 2, 29))},
        {"YEAR(DateR)", Value(1980)},
        {"MONTH(DateR)", Value(1)},
        {"DAY(DateR)", Value(31)},
        {"YEAR(DateUvol)", Value(0)},
        {"GOMONTH(DateR, 1)", Value(QDate(1980, 2, 29))},  // the end of a shorter month
        {"GOMONTH(DateR, -2)", Value(QDate(1979, 11, 30))},
        {"GOMONTH(DateUvol, 1)", Value::emptyDate()},
        {"DOW({27.12.2026})", Value(1)},  // a Sunday
        {"DOW({26.12.2026})", Value(7)},
        {"DOW({28.12.2026}, 2)", Value(1)},
        {"CDOW({28.12.2026})", Value("Monday")},
        {"CMONTH(DateR)", Value("January")},
        {"TIME()", Value("10:41:48")},
        {"SECONDS()", dec("38508.250")},
        {"DATETIME()", Value(QDateTime(QDate(2026, 12, 26), QTime(10, 41, 48)))},
        {"TTOC({^2026-03-01 14:05:09})", Value("01.03.2026 14:05:09")},
        {"TTOC({^2026-03-01 14:05:09}, 1)", Value("20260301140509")},
        {"TTOC({^2026-03-01 14:05:09}, 2)", Value("14:05:09")},
        {"DTOT(DateR)", Value(QDateTime(QDate(1980, 1, 31), QTime(0, 0)))},
    });
}

// A .NULL. among the candidates of INLIST does not hide a later match, and texts match there as
// with the = operator, trailing blanks ignored.
TEST_F(ExprFunctions, LogicAndRecordState) {
    // BETWEEN includes its bounds, since 4049 lies within 4000 to 4049. VARTYPE does not pass
    // .NULL. through as UPPER does, but names it with the letter X. SetUp fixes just the record
    // number, so the expected EOF(), BOF() and DELETED() rest on the defaults of FakeContext.
    run({
        {"EMPTY(DateUvol)", Value(true)},
        {"EMPTY('   ')", Value(true)},
        {"EMPTY(0)", Value(true)},
        {"EMPTY(Fam)", Value(false)},
        {"EMPTY(.F.)", Value(true)},
        {"IIF(cDol = 4049, 'врач', 'нет')", Value("врач")},
        {"IIF(cDol = 1, 'врач', 'нет')", Value("нет")},
        {"INLIST(cDol, 4049, 4051)", Value(true)},
        {"INLIST(cDol, 1, 2)", Value(false)},
        {"INLIST(Fam, 'Иванов', 'Петров  ')", Value(true)},
        {"INLIST(cDol, .NULL., 4049)", Value(true)},
        {"BETWEEN(cDol, 4000, 4049)", Value(true)},
        {"BETWEEN(DateR, {01.01.1981}, {01.01.1990})", Value(false)},
        {"NVL(Prim, 'нет')", Value("нет")},
        {"NVL(Fam, 'нет')", Value("Петров")},
        {"ISNULL(Prim)", Value(true)},
        {"UPPER(Prim)", Value()},  // .NULL. goes through a function
        {"VARTYPE(Fam) + VARTYPE(cDol) + VARTYPE(DateR) + VARTYPE(.T.) + VARTYPE(Prim)", Value("CNDLX")},
        {"RECNO()", Value(17)},
        {"EOF()", Value(false)},
        {"BOF()", Value(false)},
        {"DELETED()", Value(false)},
    });
}

// Four letters are enough to pick a function, and letter case does not matter: subs finds SUBSTR
// and REPL finds REPLICATE. DTOC already has four letters and must still resolve to itself.
TEST_F(ExprFunctions, NamesMayBeShortenedToFourLetters) {
    run({
        {"ALLT('  а ')", Value("а")},
        {"subs('Петров', 2, 2)", Value("ет")},
        {"TRAN(cDol, '99999')", Value(" 4049")},
        {"REPL('=', 3)", Value("===")},
        {"DTOC(DateR)", Value("31.01.1980")},
    });
}
