// Names against the context, the function registry, what an expression refers to, the key fast
// paths, and the system's doctor test over a register with a related post dictionary.
#include <gtest/gtest.h>

#include "tests/platform/expr/fake_context.h"

using core::Value;
using exprtest::dec;
using exprtest::FakeContext;
using exprtest::row;

TEST(ExprNames, FieldThenVariableAndQualifiedForms) {
    FakeContext ctx;
    ctx.current = row({{"cDol", Value(4049)}, {"Fam", Value("Сидоров")}});
    ctx.variables = row({{"cDol", Value(1)}, {"DateOtch", Value(QDate(2026, 12, 1))}, {"_pageno", Value(3)}});
    ctx.aliases.insert("RDOL", row({{"Status", Value(2)}, {"Dol", Value("врач-терапевт")}}));

    auto eval = [&](const char* t) { return expr::compile(QString::fromUtf8(t)).evaluate(ctx); };
    EXPECT_EQ(eval("cDol"), Value(4049));  // the field comes before the variable
    EXPECT_EQ(eval("CDOL"), Value(4049));  // names are case-insensitive
    EXPECT_EQ(eval("m.cDol"), Value(1));
    EXPECT_EQ(eval("M->cDol"), Value(1));
    EXPECT_EQ(eval("DateOtch"), Value(QDate(2026, 12, 1)));  // no such field: the variable
    EXPECT_EQ(eval("_pageno + 1"), Value(4));
    EXPECT_EQ(eval("rDol.Status"), Value(2));
    EXPECT_EQ(eval("rdol->status"), Value(2));
    EXPECT_EQ(eval("rDol -> Dol"), Value("врач-терапевт"));
    EXPECT_EQ(eval("rDol.Status=2.and.cDol=4049"), Value(true));  // .and. after a qualified name
}

TEST(ExprNames, ArrayElements) {
    FakeContext ctx;
    ctx.current = row({{"cVidOkl", Value(3)}});
    ctx.arrays.insert("AVIDOKL", {Value("основной"), Value("внутреннее совместительство"),
                                  Value("внешнее совместительство"), Value("совмещение")});
    auto eval = [&](const char* t) { return expr::compile(QString::fromUtf8(t)).evaluate(ctx); };
    EXPECT_EQ(eval("aVidOkl[cVidOkl]"), Value("внешнее совместительство"));
    EXPECT_EQ(eval("aVidOkl(1)"), Value("основной"));
    EXPECT_EQ(eval("m.aVidOkl[4]"), Value("совмещение"));
    EXPECT_EQ(eval("'[' + aVidOkl[2] + ']'"), Value("[внутреннее совместительство]"));
    EXPECT_THROW(eval("aVidOkl[9]"), expr::Error);
    EXPECT_THROW(eval("aVidOkl[4294967297]"), expr::Error);  // not taken modulo 2^32
    EXPECT_THROW(eval("aVidOkl['1']"), expr::Error);
}

TEST(ExprNames, WhatAnExpressionReads) {
    auto e = expr::compile(
        "rDol.Status=2 .and. inlist(cUtochDol,0,1) .or. inlist(cDol,4049,4051) .or. cUtochDol=1 .and. m.x = "
        "1");
    EXPECT_EQ(e.bareNames(), QStringList({"cUtochDol", "cDol"}));
    ASSERT_EQ(e.names().size(), 5u);
    EXPECT_EQ(e.names()[0].alias, "rDol");
    EXPECT_EQ(e.names()[0].name, "Status");
    EXPECT_EQ(e.names()[0].position, 0);
    EXPECT_TRUE(e.names()[4].variableOnly);
    EXPECT_EQ(e.functionNames(), QStringList({"INLIST"}));

    auto key = expr::compile("trim(Fam) + \" \" + trim(Im) + \" \" + trim(Otch)");
    EXPECT_EQ(key.bareNames(), QStringList({"Fam", "Im", "Otch"}));
    EXPECT_EQ(key.functionNames(), QStringList({"TRIM"}));
    EXPECT_EQ(expr::compile("aVidOkl[cVidOkl]").bareNames(), QStringList({"cVidOkl"}));
}

TEST(ExprKeys, SingleNameAndLinearForms) {
    EXPECT_EQ(expr::compile("Fam").singleName(), std::optional<QString>("Fam"));
    EXPECT_FALSE(expr::compile("m.Fam").singleName());
    EXPECT_FALSE(expr::compile("Fam + ''").singleName());

    auto l = expr::compile("100000*cDol+10*cOtd+cVidOtd").linear();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->terms.size(), 3u);
    EXPECT_EQ(l->terms[0].factor, core::Decimal(100000));
    EXPECT_EQ(l->terms[0].field, "cDol");
    EXPECT_EQ(l->terms[1].factor, core::Decimal(10));
    EXPECT_EQ(l->terms[1].field, "cOtd");
    EXPECT_EQ(l->terms[2].factor, core::Decimal(1));
    EXPECT_EQ(l->terms[2].field, "cVidOtd");
    EXPECT_TRUE(l->constant.isZero());

    auto m = expr::compile("(cDol * 2 - 5) - -cOtd").linear();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->terms.size(), 2u);
    EXPECT_EQ(m->terms[0].factor, core::Decimal(2));
    EXPECT_EQ(m->terms[1].factor, core::Decimal(1));
    EXPECT_EQ(m->constant, core::Decimal(-5));

    for (const char* t : {"cDol * cOtd", "trim(Fam)", "cDol / 2", "0.5 * cDol", "m.x + 1", "7"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(expr::compile(t).linear());
    }
}

TEST(ExprKeys, BoundExpressionReadsFieldsBySlot) {
    FakeContext ctx;
    ctx.current = row({{"cDol", Value(4049)}, {"cOtd", Value(12)}, {"cVidOtd", Value(1)}});
    ctx.variables = row({{"Shift", Value(7)}});
    auto key = expr::compile("100000*cDol+10*cOtd+cVidOtd + Shift");
    expr::Bound b = key.bind(ctx);
    EXPECT_EQ(b.evaluate(), Value(404900121 + 7));
    ctx.current["CDOL"] = Value(4051);  // the next row
    EXPECT_EQ(b.evaluate(), Value(405100121 + 7));
    EXPECT_EQ(ctx.slotCalls, 6);
    EXPECT_EQ(ctx.fieldCalls, 2);  // only Shift, which is no field, went through the name lookup
    EXPECT_EQ(key.evaluate(ctx), b.evaluate());
    EXPECT_THROW(expr::Bound().evaluate(), expr::Error);
}

TEST(ExprFunctionsRegistry, ApplicationFunctions) {
    expr::Functions reg;
    reg.add("FormatName", 3, 3, [](const std::vector<Value>& a, expr::Context&) {
        return Value(a[0].text().trimmed() + u' ' + a[1].text().left(1) + u'.' + a[2].text().left(1) + u'.');
    });
    reg.add("Failing", 0, 0, [](const std::vector<Value>&, expr::Context&) -> Value {
        throw core::Error(QStringLiteral("нет данных"));
    });
    FakeContext ctx;
    ctx.current = row({{"Fam", Value("Иванов")}, {"Im", Value("Пётр")}, {"Otch", Value("Ильич")}});
    EXPECT_EQ(expr::Expression::compile("formatname(Fam, Im, Otch)", &reg).evaluate(ctx),
              Value("Иванов П.И."));

    try {
        expr::Expression::compile("FormatName(Fam)", &reg).evaluate(ctx);
        FAIL();
    } catch (const expr::Error& e) {
        EXPECT_EQ(e.kind(), expr::ErrorKind::Argument);
        EXPECT_EQ(e.name(), "FORMATNAME");
    }
    try {
        expr::Expression::compile("1 + Failing()", &reg).evaluate(ctx);
        FAIL();
    } catch (const expr::Error& e) {
        EXPECT_EQ(e.kind(), expr::ErrorKind::Argument);
        EXPECT_EQ(e.position(), 4);
        EXPECT_TRUE(e.message().contains("нет данных"));
    }
    // Built-in names are not replaceable, not even by an abbreviation.
    EXPECT_THROW(reg.add("alltrim", 1, 1, [](const std::vector<Value>& a, expr::Context&) { return a[0]; }),
                 core::Error);
    EXPECT_THROW(reg.add("TRAN", 1, 1, [](const std::vector<Value>& a, expr::Context&) { return a[0]; }),
                 core::Error);
    EXPECT_TRUE(reg.remove("formatname"));
    EXPECT_FALSE(reg.contains("FormatName"));
}

TEST(ExprFunctionsRegistry, GlobalRegistryIsReadAtEvaluation) {
    FakeContext ctx;
    auto e = expr::compile("MesRus(2)");  // compiled before the function exists
    EXPECT_THROW(e.evaluate(ctx), expr::Error);
    expr::Functions::global().add("MesRus", 1, 1, [](const std::vector<Value>& a, expr::Context&) {
        static const char* const names[] = {"января", "февраля"};
        return Value(QString::fromUtf8(names[a[0].toInt() - 1]));
    });
    EXPECT_EQ(e.evaluate(ctx), Value("февраля"));
    expr::Functions::global().remove("MesRus");
}

// The register with the post dictionary related on cDol, as the reports select doctors.
TEST(ExprDoctorTest, FilterOverRegisterWithRelatedDictionary) {
    const QString strVrach =
        "rDol.Status=2 .and. inlist(cUtochDol,0,1) .or. inlist(cDol,4049,4051) .or. cUtochDol=1";
    const QHash<int, int> statusOfPost = {{100, 2}, {200, 3}, {300, 2}, {4049, 5}};
    struct Worker {
        int cDol, cUtochDol;
        bool doctor;
    };
    const std::vector<Worker> rows = {
        {100, 0, true},                    // post group 2, refinement 0
        {100, 2, false},                   // post group 2 but refinement 2
        {200, 0, false},                   // nursing post
        {4049, 2, true},                   // a post named by code
        {4051, 0, true},                   // named by code, missing from the dictionary
        {200, 1, true},                    // refinement 1 alone
        {300, 1, true},  {999, 0, false},  // missing from the dictionary: blank related row
    };
    auto filter = expr::compile(strVrach);
    FakeContext ctx;
    for (const Worker& w : rows) {
        SCOPED_TRACE(w.cDol * 10 + w.cUtochDol);
        ctx.current = row({{"cDol", Value(w.cDol)}, {"cUtochDol", Value(w.cUtochDol)}});
        // The relation positions rDol on the worker's post; with no match it stands on a blank row.
        ctx.aliases["RDOL"] = row({{"cDol", Value(statusOfPost.contains(w.cDol) ? w.cDol : 0)},
                                   {"Status", Value(statusOfPost.value(w.cDol, 0))}});
        EXPECT_EQ(filter.test(ctx), w.doctor);
    }

    // The editors test the same text over their variables, with no cursor field of those names.
    FakeContext editor;
    editor.variables = row({{"cDol", Value(100)}, {"cUtochDol", Value(1)}});
    editor.aliases["RDOL"] = row({{"Status", Value(3)}});
    EXPECT_TRUE(filter.test(editor));
    editor.variables["CUTOCHDOL"] = Value(2);
    EXPECT_FALSE(filter.test(editor));

    // Without the dictionary open the test is an error that names the missing field.
    FakeContext bare;
    bare.current = row({{"cDol", Value(100)}, {"cUtochDol", Value(0)}});
    try {
        filter.test(bare);
        FAIL();
    } catch (const expr::Error& e) {
        EXPECT_EQ(e.kind(), expr::ErrorKind::UnknownName);
        EXPECT_EQ(e.name(), "rDol.Status");
    }
}
