// Literals and operators: one table of cases, each an expression text and the value it must give.
#include <gtest/gtest.h>

#include "tests/platform/expr/case_table.h"
#include "tests/platform/expr/fake_context.h"

using core::Value;
using exprtest::dec;
using exprtest::FakeContext;

namespace {

using exprtest::Case;

// Each call builds its own context, so no table depends on another one or on the order of the
// tests.
void runTable(const std::vector<Case>& cases) {
    FakeContext ctx;
    // sDateLrv lies one day before a leap day, so adding 2 gives 01.03.2024, not 02.03.2024.
    // DateUvol is the empty date, not .NULL., and so can be compared with real dates.
    ctx.current = exprtest::row({{"Fam", Value("Иванов")},  // C fields come right-trimmed
                                 {"cDol", Value(4049)},
                                 {"Stavka", dec("0.25")},
                                 {"sDateLrv", Value(QDate(2024, 2, 28))},
                                 {"DateUvol", Value::emptyDate()}});
    exprtest::runCases(ctx, cases);
}

}  // namespace

// Quotes, double quotes and square brackets all delimit texts, and each may hold the other marks.
TEST(ExprOperators, Literals) {
    // A two-digit year of 30 is read as 1930, while 26 is read as 2026. The form with ^ puts the
    // year first. Empty braces and a blank date pattern both give the empty date, which is not the
    // same value as .NULL.
    runTable({
        {"123", Value(123)},
        {"1.50", dec("1.5")},
        {".5", dec("0.5")},
        {"'текст'", Value("текст")},
        {"\"в кавычках\"", Value("в кавычках")},
        {"[в скобках]", Value("в скобках")},
        {"'он сказал \"да\"'", Value("он сказал \"да\"")},
        {"{25.12.2026}", Value(QDate(2026, 12, 25))},
        {"{25.12.26}", Value(QDate(2026, 12, 25))},
        {"{01.01.30}", Value(QDate(1930, 1, 1))},
        {"{^2026-03-01}", Value(QDate(2026, 3, 1))},
        {"{^2026-03-01 14:05:09}", Value(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)))},
        {"{}", Value::emptyDate()},
        {"{  .  .    }", Value::emptyDate()},
        {".T.", Value(true)},
        {".f.", Value(false)},
        {".NULL.", Value()},
    });
}

// A remainder is what is left above the next lower multiple of the divisor: for -7 % 3 that
// multiple is -9, which leaves 2. For 7 % -3 the quotient goes down to -3, and 7 - 9 gives -2.
TEST(ExprOperators, Arithmetic) {
    // Division that does not come out even stops at nine decimals. A number added to a date means
    // days, but added to a date with time it means seconds: 90 moves 10:00:00 to 10:01:30, and the
    // difference of an hour is 3600. The empty date stays empty whatever is added, and .NULL.
    // makes the whole result .NULL.
    runTable({
        {"1 + 2 * 3", Value(7)},
        {"(1 + 2) * 3", Value(9)},
        {"0.1 + 0.2", dec("0.3")},  // exact, not binary floating point
        {"Stavka * 3", dec("0.75")},
        {"10 / 4", dec("2.5")},
        {"1 / 3", dec("0.333333333")},
        {"2 ** 10", Value(1024)},
        {"2 ^ -1", dec("0.5")},
        {"-2 ^ 2", Value(-4)},  // the power binds tighter than the sign
        {"7 % 3", Value(1)},
        {"-7 % 3", Value(2)},  // the remainder takes the divisor's sign
        {"7 % -3", Value(-2)},
        {"5.5 % 2", dec("1.5")},
        {"- -3", Value(3)},
        {"100000*cDol+10*3+1", Value(404900031)},
        {"'Иванов' + ' ' + 'И.'", Value("Иванов И.")},
        {"'ab  ' - 'cd'", Value("abcd  ")},          // trailing blanks move to the end
        {"sDateLrv + 2", Value(QDate(2024, 3, 1))},  // leap year
        {"2 + sDateLrv", Value(QDate(2024, 3, 1))},
        {"sDateLrv - 28", Value(QDate(2024, 1, 31))},
        {"{01.03.2024} - sDateLrv", Value(2)},
        {"sDateLrv - {01.03.2024}", Value(-2)},
        {"DateUvol + 1", Value::emptyDate()},
        {"{^2026-01-01 10:00:00} + 90", Value(QDateTime(QDate(2026, 1, 1), QTime(10, 1, 30)))},
        {"{^2026-01-01 10:00:00} - {^2026-01-01 09:00:00}", Value(3600)},
        {".NULL. + 1", Value()},
    });
}

// The = operator ignores trailing blanks on either side, while == compares every character.
TEST(ExprOperators, Comparison) {
    // Text order cannot be taken from Unicode: there ё comes after а, but its cp1251 code 184 is
    // below that of а, so 'ё' < 'а' must hold. A date compared with a date and time counts as
    // midnight of its day. An empty text is not contained in any other by $, matching AT, which
    // returns 0 for it.
    runTable({
        {"'Иванов' = 'Иванов   '", Value(true)},  // trailing blanks ignored
        {"'Иванов   ' = 'Иванов'", Value(true)},
        {"'Иван' = 'Иванов'", Value(false)},  // whole texts, not a prefix
        {"'Иванов' = 'Иван'", Value(false)},
        {"'' = 'а'", Value(false)},
        {"'   ' = ''", Value(true)},
        {"'Иванов' == 'Иванов'", Value(true)},
        {"'Иванов' == 'Иванов '", Value(false)},  // exact
        {"Fam = 'Иванов'", Value(true)},
        {"Fam == 'Иванов'", Value(true)},
        {"'иванов' = 'Иванов'", Value(false)},  // letter case counts
        {"'а' < 'б'", Value(true)},
        {"'Я' < 'а'", Value(true)},  // cp1251 order: upper case before lower
        {"'Z' < 'А'", Value(true)},  // Latin before Cyrillic
        {"'Ё' < 'А'", Value(true)},  // Ё (0xA8) before А (0xC0) in cp1251
        {"'ё' < 'а'", Value(true)},
        {"'ab' < 'abc'", Value(true)},
        {"'abc' >= 'abc  '", Value(true)},
        {"1 <> 2", Value(true)},
        {"1 # 1", Value(false)},
        {"1 != 2", Value(true)},
        {"2 <= 2.00", Value(true)},
        {"3 > 2", Value(true)},
        {"0.1 + 0.2 = 0.3", Value(true)},
        {"sDateLrv < {01.03.2024}", Value(true)},
        {"DateUvol < sDateLrv", Value(true)},  // the empty date comes first
        {"DateUvol = {}", Value(true)},
        {"sDateLrv = {^2024-02-28 00:00:00}", Value(true)},
        {".F. < .T.", Value(true)},
        {".T. = .T.", Value(true)},
        {"'ван' $ 'Иванов'", Value(true)},
        {"'ВАН' $ 'Иванов'", Value(false)},
        {"'' $ 'Иванов'", Value(false)},
        {"'Иванов' $ 'Иван'", Value(false)},
        {"1 = .NULL.", Value()},
    });
}

// .NULL. means unknown, so the result is unknown only when the other side does not settle it: .F.
// .AND. .NULL. is false, but .T. .AND. .NULL. is .NULL.
TEST(ExprOperators, Logical) {
    // In "1=1.and.2=2" the point after the digit belongs to the operator and must not be read as
    // part of the number. In "!1 = 2" the comparison comes first; negating the number 1 on its own
    // would be a type error.
    runTable({
        {".T. .AND. .F.", Value(false)},
        {".T. .and. .T.", Value(true)},
        {".F. .OR. .T.", Value(true)},
        {".F. .or. .F.", Value(false)},
        {".NOT. .T.", Value(false)},
        {"!.T.", Value(false)},
        {"NOT .F.", Value(true)},
        {".T. AND .F. OR .T.", Value(true)},
        {".T. .OR. .F. .AND. .F.", Value(true)},  // .AND. binds tighter than .OR.
        {"!1 = 2", Value(true)},                  // .NOT. applies to the comparison
        {"1=1.and.2=2", Value(true)},
        {"cDol=4049.or.cDol=4051", Value(true)},
        {".F. .AND. .NULL.", Value(false)},
        {".T. .AND. .NULL.", Value()},
        {".T. .OR. .NULL.", Value(true)},
        {".F. .OR. .NULL.", Value()},
        {".NOT. .NULL.", Value()},
    });
}

// Names are looked up during evaluation, not by compile, so these texts compile although
// NoSuchName is unknown. If the skipped side were evaluated, an unknown name error would be
// thrown.
TEST(ExprOperators, ShortCircuitSkipsWhatIsNotNeeded) {
    FakeContext ctx;
    // The right side names nothing that exists: it must not be evaluated.
    EXPECT_FALSE(expr::compile(".F. .AND. NoSuchName = 1").test(ctx));
    EXPECT_TRUE(expr::compile(".T. .OR. NoSuchName = 1").test(ctx));
    EXPECT_EQ(expr::compile("IIF(.T., 1, NoSuchName)").evaluate(ctx), Value(1));
    // An unknown condition takes the third argument, as a false one would, and the second is left
    // unevaluated.
    EXPECT_EQ(expr::compile("IIF(.NULL., NoSuchName, 2)").evaluate(ctx), Value(2));
}
