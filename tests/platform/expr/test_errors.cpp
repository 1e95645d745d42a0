// Faults are typed errors that name what is wrong and where it stands in the text.
#include <gtest/gtest.h>

#include "tests/platform/expr/fake_context.h"

using core::Value;
using exprtest::FakeContext;

namespace {

// Positions are zero-based character indexes into the decoded text. For "1 +" the fault is at 3,
// one past the last character, because the missing operand would begin there; for "'a' + 1" it is
// 4, the operator itself.
struct ErrorCase {
    const char* text;
    expr::ErrorKind kind;
    int position;
    const char* name;  // nullptr: not checked
};

// Compiles and evaluates; returns the error thrown, failing when there is none.
std::optional<expr::Error> failure(const QString& text, expr::Context& ctx) {
    try {
        // Both steps sit in one try, so a syntax fault from compile and a fault met only during
        // evaluation come back the same way. An exception of another type is not caught here and
        // fails the calling test.
        expr::compile(text).evaluate(ctx);
    } catch (const expr::Error& e) {
        // The error is returned by value, since the caught object ends with its handler.
        return e;
    }
    return std::nullopt;
}

}  // namespace

// Each row fixes the kind of fault and the spot it is blamed on. Operators are blamed at the
// operator sign, a bad argument at that argument, and a wrong number of arguments at the function
// name: "STR(1, 0)" gives 7, the second argument, while "LEFT('abc')" gives 0.
TEST(ExprErrors, TableOfFaults) {
    using K = expr::ErrorKind;
    const std::vector<ErrorCase> cases = {
        // syntax
        {"", K::Syntax, 0, nullptr},
        {"1 +", K::Syntax, 3, nullptr},
        {"(1 + 2", K::Syntax, 6, nullptr},
        {"'не закрыта", K::Syntax, 0, nullptr},
        {"1 2", K::Syntax, 2, nullptr},
        {"cDol = = 1", K::Syntax, 7, nullptr},
        {"{31.02.2020}", K::Syntax, 0, nullptr},
        {"a ; b", K::Syntax, 2, nullptr},
        {"12abc", K::Syntax, 2, nullptr},
        {"rDol.", K::Syntax, 5, nullptr},
        // types
        {"'a' + 1", K::Type, 4, nullptr},
        {"1 = 'a'", K::Type, 2, nullptr},
        {"{01.01.2020} * 2", K::Type, 13, nullptr},
        {"'a' * 'b'", K::Type, 4, nullptr},
        {"-'a'", K::Type, 0, nullptr},
        {"1 .AND. .T.", K::Type, 2, nullptr},
        {".NOT. 'a'", K::Type, 0, nullptr},
        {"1 $ 'a'", K::Type, 2, nullptr},
        {"IIF(1, 2, 3)", K::Type, 4, nullptr},
        {"SUBSTR(1, 2)", K::Type, 7, "SUBSTR"},
        {"LEFT('abc', 'x')", K::Type, 12, "LEFT"},
        {"INLIST(1, 2, 'a')", K::Type, 13, nullptr},
        {"YEAR('2020')", K::Type, 5, "YEAR"},
        // names and functions
        {"NoSuch + 1", K::UnknownName, 0, "NoSuch"},
        {"1 + rDol.NoField", K::UnknownName, 4, "rDol.NoField"},
        {"NoAlias->Status", K::UnknownName, 0, "NoAlias.Status"},
        {"m.cDol", K::UnknownName, 0, "m.cDol"},  // a field is not a variable
        {"NoSuchFunc(1)", K::UnknownFunction, 0, "NoSuchFunc"},
        {"aVidOkl[1]", K::UnknownName, 0, "aVidOkl"},
        // arguments and arithmetic
        {"LEFT('abc')", K::Argument, 0, "LEFT"},
        {"IIF(.T., 1)", K::Argument, 0, "IIF"},
        {"ALLTRIM('a', 'b')", K::Argument, 0, "ALLTRIM"},
        {"STR(1, 0)", K::Argument, 7, "STR"},
        {"CHR(256)", K::Argument, 4, "CHR"},
        {"DATE(2020, 2, 30)", K::Argument, 5, "DATE"},
        {"RECNO('NoAlias')", K::Argument, 6, "RECNO"},
        {"SPACE(100000000)", K::Argument, 6, nullptr},
        {"REPLICATE('ab', 10000000)", K::Argument, 16, nullptr},
        {"1 / 0", K::Arithmetic, 2, nullptr},
        {"MOD(1, 0)", K::Arithmetic, 7, nullptr},
        {"5 % 0", K::Arithmetic, 2, nullptr},
        {"9000000000 * 9000000000", K::Arithmetic, 11, nullptr},
    };
    FakeContext ctx;
    // cDol exists as a field here, so "m.cDol" can fail only because the prefix asks for a
    // variable.
    ctx.current = exprtest::row({{"cDol", Value(4049)}});
    // The alias is known but has just the field Status, so "rDol.NoField" fails on the field. The
    // expected name keeps the spelling of the expression, not the upper case used here.
    ctx.aliases.insert("RDOL", exprtest::row({{"Status", Value(2)}}));
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto e = failure(QString::fromUtf8(c.text), ctx);
        // Leaves the test before an empty optional is dereferenced; the remaining rows are then
        // not tried.
        ASSERT_TRUE(e.has_value());
        // Compared as ints so that a mismatch prints plain numbers.
        EXPECT_EQ(static_cast<int>(e->kind()), static_cast<int>(c.kind)) << e->message().toStdString();
        EXPECT_EQ(e->position(), c.position) << e->message().toStdString();
        EXPECT_FALSE(e->message().isEmpty());
        // A null name makes no claim about e->name(), even if the error carries one.
        if (c.name) {
            EXPECT_EQ(e->name(), QString::fromUtf8(c.name));
            EXPECT_TRUE(e->message().contains(QString::fromUtf8(c.name))) << e->message().toStdString();
        }
    }
}

TEST(ExprErrors, CatchableAsCoreError) {
    FakeContext ctx;
    try {
        expr::compile("Fam + 1").evaluate(ctx);
        // Reached only when nothing was thrown, so a missing error cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.message().contains("Fam"));
    }
}

TEST(ExprErrors, ConditionMustBeLogical) {
    FakeContext ctx;
    // Compiling succeeds, because the expression is well formed. It is test() that refuses the
    // number 2 as a condition, whereas .NULL. is accepted and counts as false.
    auto e = expr::compile("1 + 1");
    EXPECT_THROW(e.test(ctx), expr::Error);
    EXPECT_FALSE(expr::compile(".NULL.").test(ctx));
    // A default-constructed expression holds nothing to evaluate, and using it must throw.
    expr::Expression none;
    EXPECT_FALSE(none.isValid());
    EXPECT_THROW(none.evaluate(ctx), expr::Error);
}

TEST(ExprErrors, NestingTooDeepIsASyntaxErrorNotACrash) {
    FakeContext ctx;
    // Five ways to grow depth: brackets, signs, negations, a flat chain of additions and nested
    // calls. The chain has no brackets, yet its 5000 additions must be refused as well.
    const QStringList texts = {QString(5000, u'(') + "1" + QString(5000, u')'), QString(5000, u'-') + "1",
                               QString(5000, u'!') + ".T.", "1" + QString("+1").repeated(5000),
                               QString("LEFT(").repeated(5000) + "'a'" + QString(", 1)").repeated(5000)};
    for (const QString& t : texts) {
        auto e = failure(t, ctx);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind(), expr::ErrorKind::Syntax);
    }
    // Nesting of an ordinary size is fine.
    EXPECT_EQ(expr::compile(QString(50, u'(') + "1" + QString(50, u')')).evaluate(ctx), Value(1));
    // One plus 500 further ones makes 501, so a chain of 500 additions must still be accepted.
    EXPECT_EQ(expr::compile("1" + QString("+1").repeated(500)).evaluate(ctx), Value(501));
}
