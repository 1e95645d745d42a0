/*
 * Checks what the staff register module hands to the shell: a function that declares its
 * variables, and the start hooks that set them up. The first test declares the shell's variables
 * and then the module's into one local set and compares names and initial values. The second
 * spoils the program's own variables, runs the hooks in their listed order and looks at what they
 * left. It ends with ItogLorvekVar, which resets less than the hooks do.
 */
#include "register/module.h"

#include <gtest/gtest.h>

#include "platform/expr/expr.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace {

struct Initial {
    const char* name;
    core::Value value;
};

}  // namespace

TEST(RegisterModule, DeclaresItsVariablesWithTheirInitialValues) {
    data::Variables v;
    v.setDeclaredOnly(true);
    // The shell's variables go in first, because DniIntegrFrmr in the table below is declared
    // there and not by the module.
    shell::DeclareShellVariables(v);
    const shell::Module m = StaffRegisterModule();
    ASSERT_NE(m.declareVariables, nullptr);
    m.declareVariables(v);  // beside the shell's own: no name twice
    const Initial cases[] = {
        {"VseStartDateLrv", core::Value(true)},
        {"sDateLrvFilter1", core::Value(QDate())},
        {"sDateLrvFilter2", core::Value(QDate())},
        {"VseEndDateLrv", core::Value(true)},
        {"eDateLrvFilter1", core::Value(QDate())},
        {"eDateLrvFilter2", core::Value(QDate())},
        {"cDolFilter", core::Value(0)},
        {"DolFilter", core::Value(QString())},
        {"cOtdFilter", core::Value(0)},
        {"OtdFilter", core::Value(QString())},
        {"cVidOklFilter", core::Value(0)},
        {"cSpecFilter", core::Value(0)},
        {"SpecFilter", core::Value(QString())},
        {"OkStatusFilter", core::Value(false)},
        {"StrFilter", core::Value(QString())},
        {"StrPoisk", core::Value(QString())},
        {"Filter", core::Value(false)},
        {"UchRegim", core::Value(false)},
        {"ModiKarta", core::Value(false)},
        {"TipKnopki", core::Value(QString())},
        {"cDol", core::Value(0)},
        {"cUtochDol", core::Value(0)},
        {"PensNTmp", core::Value(QString())},
        {"FamTmp", core::Value(QString())},
        {"ImTmp", core::Value(QString())},
        {"OtchTmp", core::Value(QString())},
        {"InnTmp", core::Value(QString())},
        {"bDateTmp", core::Value(QDate())},
        {"StrError", core::Value(QString())},
        {"StrDopError", core::Value(QString())},
        {"OkTestPensInn", core::Value(true)},
        {"FioPred", core::Value(QString())},
        {"bDatePred", core::Value(QDate())},
        {"OsnVneshFlag", core::Value(false)},
        {"StatusPred", core::Value(0)},
        {"OkErrorUchebPred", core::Value(false)},
        {"ProsrochUchebPred", core::Value(false)},
        {"KolErrorUcheb", core::Value(0)},
        {"KolProsrochUcheb", core::Value(0)},
        {"KolError", core::Value(0)},
        {"ErrorVigruz", core::Value(false)},
        {"DniIntegrFrmr", core::Value(0)},  // the shell's; 365 from the start hook on
    };
    for (const Initial& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Fatal, so an undeclared name is reported as such and its value is never asked for.
        ASSERT_TRUE(v.isDeclared(name)) << c.name;
        EXPECT_EQ(v.get(name), c.value) << c.name;
    }
    const char* counters[] = {"ItogoChislNas", "KolDol",      "KolAdmDol",   "KolVrachDol", "KolSredDol",
                              "KolProvDol",    "KolFarmDol",  "KolPrchDol",  "KolChel",     "KolAdmChel",
                              "KolVrachChel",  "KolSredChel", "KolProvChel", "KolFarmChel", "KolPrchChel"};
    // The loop below indexes both arrays with one counter, so their lengths must agree first.
    ASSERT_EQ(std::size(regvar::kCounters), std::size(counters));
    for (size_t i = 0; i < std::size(counters); ++i) {
        // Position counts as well as name: moving a counter inside kCounters fails here even if
        // the set of names is unchanged.
        EXPECT_EQ(regvar::kCounters[i]->name(), QString::fromLatin1(counters[i]));
        EXPECT_EQ(v.get(QString::fromLatin1(counters[i])), core::Value(0)) << counters[i];
    }
    // Declaring again (another set-up of the same run) changes nothing.
    EXPECT_NO_THROW(m.declareVariables(v));
}

TEST(RegisterModule, StartHooksSetTheSwitchTheCountersAndTheDaysOfTheFullLoad) {
    const shell::Module m = StaffRegisterModule();
    // Fatal because the next checks index the hooks 0 to 2. The list order is checked too, since
    // the hooks are run in that order.
    ASSERT_EQ(m.startHooks.size(), 3u);
    EXPECT_EQ(m.startHooks[0].name, QStringLiteral("PublicItogLorvekVar"));
    EXPECT_EQ(m.startHooks[1].name, QStringLiteral("PublicDniIntegrFrmr"));
    EXPECT_EQ(m.startHooks[2].name, QStringLiteral("RegisterCommonLorvekFunctions"));

    // The flag, the counters and the number of days get values the hooks must change (false to
    // true, 7 to 0, 0 to 365), so the checks cannot pass on what an earlier test left behind.
    regvar::OkTestPensInn.set(false);
    for (const auto* c : regvar::kCounters) c->set(7);
    shell::var::DniIntegrFrmr.set(0);
    for (const auto& h : m.startHooks) h.run();
    EXPECT_TRUE(regvar::OkTestPensInn.get());
    for (const auto* c : regvar::kCounters) EXPECT_EQ(c->get(), 0) << c->name().toStdString();
    EXPECT_EQ(shell::var::DniIntegrFrmr.get(), 365);
    // The register's labels are expression functions for grids and layouts from then on.
    EXPECT_TRUE(expr::Functions::global().contains(QStringLiteral("VidOklBrow")));

    // Before a pass only the counters go back.
    for (const auto* c : regvar::kCounters) c->set(3);
    // Set to false so that the last check can tell the two resets apart: the start hooks turn this
    // flag back to true, while ItogLorvekVar must clear the counters and leave it alone.
    regvar::OkTestPensInn.set(false);
    ItogLorvekVar();
    for (const auto* c : regvar::kCounters) EXPECT_EQ(c->get(), 0);
    EXPECT_FALSE(regvar::OkTestPensInn.get());
}
