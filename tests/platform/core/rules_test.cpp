/*
 * Checks how a core::RuleSet turns one row into a core::Verdict. The failing blocking rules
 * compete for the single error, its rule id and the field to focus, while advisory messages
 * accumulate in rule order. The ids of failing rules are recorded whatever their kind. Optional
 * hooks receive advice, notices and warnings as the rules run, and one verdict can be passed
 * through several sets in turn.
 */
#include "platform/core/rules.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"

namespace {

// An aggregate whose cases are filled by position, so reordering these members would silently
// change the rows below.
struct Row {
    QString fam, im;
    int cDol = 0;
    int chislNas = 0;
    bool inEditor = true;
};

using R = const Row&;

// A small set in the shape the register's rules take: blocking rules with their fields, an
// advisory whose message carries a value, a notice and a warning.
const core::RuleSet<Row>& rules() {
    // Built once, on first use, and shared by the tests. Rules 43 and 44 overlap on purpose of the
    // ranges: 700 fails both, 1000 only the first, and 0 neither. Rule 39 needs that same 0
    // together with post 4001, so it cannot fire beside them.
    static const core::RuleSet<Row> set = {
        {"22", [](R r) { return r.fam.isEmpty(); }, "Фамилия работника не указана.", "Fam"},
        {"24", [](R r) { return r.im.isEmpty(); }, "Имя работника не указано.", "Im"},
        {"27", [](R r) { return r.cDol == 0; }, "Должность не указана.", "cDol"},
        {"39", [](R r) { return r.cDol == 4001 && r.chislNas == 0; }, "Уведомление.", core::RuleKind::Notice},
        {"43", [](R r) { return r.chislNas > 0 && r.chislNas < 1700; },
         [](R r) { return QStringLiteral("Численность (%1) мала.").arg(r.chislNas); },
         core::RuleKind::Advises, "ChislNas"},
        {"44", [](R r) { return r.chislNas > 0 && r.chislNas < 800; }, "Меньше 800.",
         core::RuleKind::Advises},
        {"46", [](R r) { return r.cDol == 4049; }, "Предупреждение.", core::RuleKind::Warning},
    };
    return set;
}

}  // namespace

// With both names empty and no post, rules 22, 24 and 27 all fail; the error, id and focus come
// from 27, the last, while the failed list keeps all three in order.
TEST(RuleSet, LastFailingBlockingRuleWinsAndAdviceKeepsItsOrder) {
    struct Case {
        const char* what;
        Row row;
        QString error, rule, focus;
        QStringList advice, failed;
    } cases[] = {
        {"passes", {"Иванов", "Иван", 4001, 1800}, "", "", "", {}, {}},
        {"one", {"", "Иван", 4001, 1800}, "Фамилия работника не указана.", "22", "Fam", {}, {"22"}},
        {"later wins", {"", "", 4001, 1800}, "Имя работника не указано.", "24", "Im", {}, {"22", "24"}},
        {"last of three", {"", "", 0, 0}, "Должность не указана.", "27", "cDol", {}, {"22", "24", "27"}},
        {"advice does not block",
         {"Иванов", "Иван", 4001, 700},
         "",
         "",
         "",
         {"Численность (700) мала.", "Меньше 800."},
         {"43", "44"}},
        {"advice beside an error",
         {"Иванов", "", 4001, 1000},
         "Имя работника не указано.",
         "24",
         "Im",
         {"Численность (1000) мала."},
         {"24", "43"}},
        {"notice and warning are not advice", {"Иванов", "Иван", 4049, 0}, "", "", "", {}, {"46"}},
    };
    for (const Case& c : cases) {
        const core::Verdict v = rules().run(c.row);
        EXPECT_EQ(v.error, c.error) << c.what;
        EXPECT_EQ(v.errorRule, c.rule) << c.what;
        EXPECT_EQ(v.focus, c.focus) << c.what;
        // Only a blocking failure blocks: the row with 700 has two pieces of advice and still
        // passes.
        EXPECT_EQ(v.blocked(), !c.rule.isEmpty()) << c.what;
        EXPECT_EQ(v.advice, c.advice) << c.what;
        // The advice texts are joined with no separator between them.
        EXPECT_EQ(v.adviceText(), c.advice.join(QString())) << c.what;
        // This list is where a warning shows up in the verdict: the row with post 4049 leaves the
        // error and the advice empty but still records 46.
        EXPECT_EQ(v.failed, c.failed) << c.what;
    }
}

TEST(RuleSet, HooksShowEachMessageWhenItsRuleFailsAndNothingWithoutThem) {
    QStringList shown;
    core::RuleHooks hooks;
    hooks.advise = [&](const QString& t) { shown << "advise:" + t; };
    hooks.notice = [&](const QString& t) { shown << "notice:" + t; };
    hooks.warning = [&](const QString& t) { shown << "warning:" + t; };
    // The empty surname fails rule 22 as well, yet only the notice is shown: blocking messages
    // have no hook and stay in the verdict.
    const Row row{"", "Иван", 4001, 0};
    core::Verdict v = rules().run(row, hooks);
    EXPECT_EQ(shown, QStringList{"notice:Уведомление."});
    shown.clear();
    // Here 500 is below both limits and 4049 triggers the warning, so three messages arrive in the
    // order of the rules.
    v = rules().run(Row{"", "Иван", 4049, 500}, hooks);
    EXPECT_EQ(shown, (QStringList{"advise:Численность (500) мала.", "advise:Меньше 800.",
                                  "warning:Предупреждение."}));
    EXPECT_EQ(v.error, "Фамилия работника не указана.");
    // A batch pass gives no hooks: the verdict is the same, nothing is shown.
    shown.clear();
    const core::Verdict quiet = rules().run(Row{"", "Иван", 4049, 500});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(quiet.error, v.error);
    EXPECT_EQ(quiet.advice, v.advice);
    EXPECT_EQ(quiet.failed, v.failed);
}

TEST(RuleSet, ALaterSetWinsOverAnEarlierOneInOneVerdict) {
    const core::RuleSet<Row> first = {
        {"Q2", [](R r) { return r.cDol == 4001; }, "Специальность интернатуры (ординатуры) не указана.",
         "cSpec"},
        {"Q9", [](R) { return true; }, "Совет.", core::RuleKind::Advises},
    };
    // The same verdict goes through each run below, which adds to it rather than starting afresh.
    core::Verdict v;
    first.run(Row{"Иванов", "Иван", 4001, 2000}, v);
    // The row passes this set, since 2000 is above both limits and is not 0, so the earlier error
    // must survive.
    rules().run(Row{"Иванов", "Иван", 4001, 2000}, v);
    EXPECT_EQ(v.errorRule, "Q2");  // no rule of the later set failed
    // The empty first name fails rule 24, which now replaces the error and the focus left by Q2.
    rules().run(Row{"Иванов", "", 4001, 2000}, v);
    EXPECT_EQ(v.errorRule, "24");
    EXPECT_EQ(v.focus, "Im");
    EXPECT_EQ(v.advice, QStringList{"Совет."});
    // An overridden error is still remembered as a failed rule.
    EXPECT_TRUE(v.failedRule("Q2"));
    EXPECT_FALSE(v.failedRule("22"));
}

TEST(RuleSet, RefusesARepeatedOrMissingId) {
    // Builds a two-rule set without running it on a row, so a refusal comes from the ids alone.
    auto make = [](const char* a, const char* b) {
        core::RuleSet<Row> s = {{a, [](R) { return true; }, "a"}, {b, [](R) { return true; }, "b"}};
        return s.rules().size();
    };
    EXPECT_EQ(make("1", "2"), 2u);
    EXPECT_THROW(make("1", "1"), core::Error);
    EXPECT_THROW(make("1", ""), core::Error);
}
