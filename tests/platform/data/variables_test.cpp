// The declared variables store: what a declaredOnly store refuses, what declarations give, what
// reset keeps, the typed handles, and how expressions meet undeclared names.
#include "platform/data/variables.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"

using core::Value;
using core::ValueType;

namespace {

// The handles below are made once for the whole program, while each test has its own store. They
// are given the function store() and not a store, so they follow this pointer, which must be set
// before a handle is read or written.
data::Variables* g_store = nullptr;
data::Variables& store() {
    return *g_store;
}

// A handle is a name, a type and a way to the store; the value itself lives in the store. That is
// why these can be const and still be assigned to in the tests.
const data::Var<QString> Lpu{"Lpu", &store};
const data::Var<QDate> DateOtch{"DateOtch", &store};
const data::Var<int> KolRec{"KolRec", &store};
const data::Var<double> kH{"kH", &store};
const data::Var<bool> Modify{"Modify", &store};
const data::Var<core::Decimal> rKoef{"rKoef", &store};

// Gives each test a fresh store with six declarations by two owners, shell and common, and then
// closes it to undeclared names.
class DeclaredVariables : public ::testing::Test {
  protected:
    void SetUp() override {
        g_store = &v;
        Lpu.declare(v, QStringLiteral("ЦРБ"), "shell");
        DateOtch.declare(v, QDate(), "shell");
        KolRec.declare(v, 0, "shell");
        kH.declare(v, 1, "common");
        Modify.declare(v, true, "shell");
        rKoef.declare(v, core::Decimal(), "shell");
        v.setDeclaredOnly(true);
    }
    // The store dies with the fixture object, so the shared pointer must not outlive the test.
    void TearDown() override { g_store = nullptr; }
    data::Variables v;
};

// The message of the core::Error that f throws, or "" when it throws none.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::Error& e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST_F(DeclaredVariables, RefusesUndeclaredNamesAndOtherTypes) {
    struct Case {
        const char* what;
        std::function<void()> op;
        QString message;  // "" when the operation is accepted
    };
    // The cases run in this order on one store, and the accepted ones leave their values behind
    // for the checks after the loop. set() refuses an unknown name while assign() creates it, but
    // neither may change the type of a declared variable. An empty value goes into any type that
    // is tried here without an error.
    const Case cases[] = {
        {"write of a misspelt name", [&] { v.set("Lpuu", Value("x")); }, "Переменная 'Lpuu' не объявлена"},
        {"read of a misspelt name", [&] { v.get("DateOtc"); }, "Переменная 'DateOtc' не объявлена"},
        {"typed read of a misspelt name", [&] { v.logical("Modfy"); }, "Переменная 'Modfy' не объявлена"},
        {"text into a number", [&] { v.set("KolRec", Value("3")); },
         "Переменной 'KolRec' типа N присваивается значение типа C"},
        {"number read as text", [&] { v.text("KolRec"); }, "Переменная 'KolRec' типа N читается как C"},
        {"date read as logical", [&] { v.logical("DateOtch"); },
         "Переменная 'DateOtch' типа D читается как L"},
        {"another case of a declared name", [&] { v.set("LPU", Value("Больница")); }, ""},
        {"an empty value into a date", [&] { v.set("DateOtch", Value()); }, ""},
        {"an assignment that makes a variable", [&] { v.assign("First", Value("Андреева")); }, ""},
        {"a declared variable written with another type by assign", [&] { v.assign("Modify", Value(1)); },
         "Переменной 'Modify' типа L присваивается значение типа N"},
    };
    for (const Case& c : cases) {
        const QString msg = errorOf(c.op);
        if (c.message.isEmpty())
            EXPECT_TRUE(msg.isEmpty()) << c.what << ": " << msg.toStdString();
        else
            EXPECT_TRUE(msg.startsWith(c.message)) << c.what << ": " << msg.toStdString();
    }
    // Nothing refused was written.
    EXPECT_FALSE(v.has("Lpuu"));
    // The refused text "3" was not converted to a number either.
    EXPECT_EQ(v.get("KolRec"), Value(0));
    // Written as LPU and read as lpu: both reach the variable declared as Lpu.
    EXPECT_EQ(v.text("lpu"), "Больница");
    EXPECT_EQ(v.text("First"), "Андреева");
    EXPECT_EQ(v.date("DateOtch"), QDate());
}

TEST_F(DeclaredVariables, AnOpenStoreTakesAnyNameAndReadsAMissingOneAsAnError) {
    // A store of its own, apart from the fixture's, which has had no setDeclaredOnly() call. A
    // missing name makes the typed read throw, while find() answers with a null pointer and suits
    // a caller that only wants to ask.
    data::Variables open;
    open.set("Anything", Value(5));
    EXPECT_EQ(open.integer("anything"), 5);
    EXPECT_EQ(errorOf([&] { open.text("Nothing"); }), "Переменная 'Nothing' не найдена");
    EXPECT_EQ(open.find("Nothing"), nullptr);
}

TEST_F(DeclaredVariables, DeclarationsHoldTypeInitialValueAndOwner) {
    EXPECT_EQ(Lpu.get(), "ЦРБ");
    EXPECT_TRUE(Modify.get());
    // The lookup ignores case, but the declaration keeps the spelling it was made with.
    const data::VarDecl* d = v.declaration("kh");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "kH");
    EXPECT_EQ(d->type, ValueType::Number);
    EXPECT_EQ(d->module, "common");
    // declarations() keeps the order in which the names were declared, not an alphabetical one.
    QStringList order;
    for (const data::VarDecl& x : v.declarations()) order << x.name;
    EXPECT_EQ(order, QStringList({"Lpu", "DateOtch", "KolRec", "kH", "Modify", "rKoef"}));

    // The same declaration again (a fixture declaring at every set-up) changes nothing; another
    // owner or another type is refused, naming both owners.
    Lpu = QStringLiteral("Больница");
    EXPECT_TRUE(errorOf([&] { Lpu.declare(v, QStringLiteral("ЦРБ"), "shell"); }).isEmpty());
    // Declaring again does not put the initial value back: the text assigned before it is still
    // there.
    EXPECT_EQ(Lpu.get(), "Больница");
    EXPECT_EQ(errorOf([&] { v.declare("lpu", ValueType::Text, Value(), "register"); }),
              "Переменная 'lpu' модуля 'register' уже объявлена модулем 'shell'");
    EXPECT_FALSE(errorOf([&] { v.declare("Lpu", ValueType::Number, Value(), "shell"); }).isEmpty());
    // The initial value has to fit the declared type. A number for a date is refused as a whole,
    // so no half-made X remains.
    EXPECT_FALSE(errorOf([&] { v.declare("X", ValueType::Date, Value(1), "shell"); }).isEmpty());
    EXPECT_FALSE(v.isDeclared("X"));
}

// Each column type gets a blank of its own type, not one common empty value: zero for N, an empty
// date for D, false for L, empty text for C and M, an empty date-time for T. The type is thus
// fixed from the start, and text is refused by a numeric column that has never been written.
// Declaring still works here although the store is already closed to undeclared names.
TEST_F(DeclaredVariables, ColumnsAreDeclaredWithTheirFieldsTypesAndStartBlank) {
    v.declareColumns({{"PathDbf", 'C', 150, 0},
                      {"cRegionLpu", 'N', 2, 0},
                      {"DtSinhFrmr", 'D', 8, 0},
                      {"SetParol", 'L', 1, 0},
                      {"Memo", 'M', 4, 0},
                      {"Stamp", 'T', 8, 0}},
                     "shell");
    const std::pair<const char*, Value> expected[] = {
        {"PathDbf", Value(QString())}, {"cRegionLpu", Value(0)},   {"DtSinhFrmr", Value::emptyDate()},
        {"SetParol", Value(false)},    {"Memo", Value(QString())}, {"Stamp", Value(QDateTime())},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(v.get(name), value) << name;
        EXPECT_EQ(v.declaration(name)->type, value.type()) << name;
    }
    EXPECT_FALSE(errorOf([&] { v.set("cRegionLpu", Value("77")); }).isEmpty());
}

TEST_F(DeclaredVariables, ResetBringsBackTheInitialValuesAndKeepsTheDeclarations) {
    Lpu = QStringLiteral("Больница");
    KolRec = 23;
    kH = 1.25;
    Modify = false;
    // Neither this variable nor the array below is declared, so reset() has no initial value for
    // them and drops them.
    v.assign("First", Value("Андреева"));
    v.setArray("aVidOtd", {Value("Стационар")});
    v.reset();
    EXPECT_EQ(Lpu.get(), "ЦРБ");
    EXPECT_EQ(KolRec.get(), 0);
    EXPECT_DOUBLE_EQ(kH.get(), 1.0);
    EXPECT_TRUE(Modify.get());
    EXPECT_FALSE(v.has("First"));
    EXPECT_FALSE(v.hasArray("aVidOtd"));
    // The six names from SetUp and the ban on undeclared ones both survive a reset, so the store
    // can be used again without declaring anything.
    EXPECT_EQ(v.declarations().size(), 6u);
    EXPECT_TRUE(v.declaredOnly());

    KolRec = 5;
    v.remove("KolRec");  // a declared variable is never removed, only set back
    EXPECT_EQ(KolRec.get(), 0);

    // Unlike reset(), this also lifts the ban on undeclared names, so the store is open
    // afterwards.
    v.clear();  // forgets the declarations too
    EXPECT_FALSE(v.isDeclared("Lpu"));
    EXPECT_FALSE(v.declaredOnly());
}

TEST_F(DeclaredVariables, HandlesReadAndWriteTheirType) {
    // 1.4375 is 23/16 and has an exact binary form, so the stored number and its double can be
    // compared without rounding getting in the way.
    kH = 1.4375;
    EXPECT_DOUBLE_EQ(kH * 2, 2.875);
    EXPECT_EQ(v.get("kH"), Value::number(1.4375));
    KolRec.set(7);
    EXPECT_EQ(KolRec + 1, 8);
    // 1.15 has no exact double, so the decimal is made with two places to hold exactly 1.15.
    rKoef = core::Decimal::fromDouble(1.15, 2);
    EXPECT_EQ(rKoef.get().toString(2), "1.15");
    // A date read takes the date of a date-time value (a query's own variable holding one);
    // a declared date variable takes no date-time.
    v.assign("Stamp", Value(QDateTime(QDate(2024, 3, 1), QTime(10, 0))));
    EXPECT_EQ(v.date("Stamp"), QDate(2024, 3, 1));
    EXPECT_FALSE(errorOf([&] { v.set("DateOtch", v.get("Stamp")); }).isEmpty());
    DateOtch = QDate(2024, 3, 1);
    EXPECT_EQ(v.get("DateOtch"), Value(QDate(2024, 3, 1)));
}

// An expression over a declared store: a declared name reads its value, a misspelt one is an
// error (not an empty value that lets a condition pass).
TEST_F(DeclaredVariables, ExpressionsReportAnUndeclaredName) {
    // The session has a store of its own, so the names are declared there; those of the fixture
    // play no part in the expressions.
    data::Session s;
    data::Variables& sv = s.variables();
    sv.declare("cUtochDol", ValueType::Number, Value(1), "register");
    sv.declare("StrZapr", ValueType::Text, Value(), "shell");
    sv.setDeclaredOnly(true);
    EXPECT_EQ(s.eval("m.cUtochDol = 1"), Value(true));
    EXPECT_EQ(s.eval("EMPTY(m.StrZapr)"), Value(true));
    // The misspelt name is tried with the m. prefix, without it, and inside EMPTY(), where an
    // unknown name taken as empty would make the condition true.
    for (const char* text : {"m.cUtochDoll = 1", "cUtochDoll = 1", "EMPTY(m.StrZap)"}) {
        try {
            s.eval(QString::fromLatin1(text));
            ADD_FAILURE() << text << " evaluated";
        } catch (const expr::Error& e) {
            EXPECT_EQ(e.kind(), expr::ErrorKind::UnknownName) << text;
        }
    }
}
