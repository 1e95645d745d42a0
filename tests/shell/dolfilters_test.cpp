// The post-code filters over every post code, against their lists in full; and the doctor test:
// one definition, the same answer from a working copy, a register row, an expression over the
// row's columns and the public text over the variables, the post's group always that of the
// worker's own post whatever the dictionary stands on.
#include "shell/dolfilters.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "shell/globals.h"
#include "shell/utils.h"
#include "shell/variables.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

struct DoctorCase {
    const char* what;
    int cDol;
    int cUtochDol;
    int status;  // the post's group in the delivered dictionary (0: a post it does not hold)
    bool doctor;
};

// Posts of the delivered dictionary: 4001 and 4015 doctors (group 2), 4049 head doctor and 4051
// his deputy (1), 4052 head nurse (1), 4101 nurse (3), 4201 pharmacist (4), 4281 accountant (6).
const DoctorCase kCases[] = {
    {"doctor's post, no refinement", 4001, 0, 2, true},   {"doctor's post, refinement 1", 4015, 1, 2, true},
    {"doctor's post, refinement 2", 4001, 2, 2, false},   {"doctor's post, refinement 3", 4001, 3, 2, false},
    {"head doctor whatever the group", 4049, 2, 1, true}, {"deputy head doctor", 4051, 0, 1, true},
    {"other administration post", 4052, 0, 1, false},     {"nurse", 4101, 0, 3, false},
    {"nurse with refinement 1", 4101, 1, 3, true},        {"pharmacist", 4201, 0, 4, false},
    {"accountant with refinement 1", 4281, 1, 6, true},   {"accountant", 4281, 2, 6, false},
    {"post not in the dictionary", 9999, 0, 0, false},
};

}  // namespace

TEST(DolFilters, EveryPostCodeAgainstTheListsInFull) {
    const std::set<int> outsideFederal = {4279, 4285, 4302, 4248, 4295, 4325, 4326, 4327, 4330};
    const std::set<int> outsideChecks = {4284, 4293, 4350, 4286, 4287, 4324, 4328,
                                         4346, 4299, 4281, 4283, 4322, 4323};
    const std::set<int> outsideFileReports = {4274, 4301};
    for (int cDol = 0; cDol <= 9999; ++cDol) {
        const bool first = outsideFederal.count(cDol) > 0;
        const bool proverki = !first && outsideChecks.count(cDol) == 0;
        ASSERT_EQ(DolProch(cDol), first) << cDol;
        ASSERT_EQ(DolProverki(cDol), proverki) << cDol;
        ASSERT_EQ(DolFrmr(cDol), cDol != 4323 && !first) << cDol;
        ASSERT_EQ(DolProverkiFrmr(cDol), proverki && outsideFileReports.count(cDol) == 0) << cDol;
    }
}

TEST(StrVrach, OverTheValuesOfAWorkerAndHisPostsGroup) {
    for (const DoctorCase& c : kCases)
        EXPECT_EQ(shell::StrVrach(c.cDol, c.cUtochDol, c.status), c.doctor) << c.what;
    // The group matters only with refinement 0 or 1; 4049 and 4051 are doctors in any group.
    EXPECT_TRUE(shell::StrVrach(4049, 5, 6));
    EXPECT_TRUE(shell::StrVrach(4051, 2, 0));
    EXPECT_FALSE(shell::StrVrach(4050, 0, 1));
    EXPECT_FALSE(shell::StrVrach(4001, 0, 3));
    EXPECT_TRUE(shell::StrVrach(4101, 0, 2));
}

class StrVrachInTheShell : public shelltest::StartedShell {};

TEST_F(StrVrachInTheShell, EveryWayOfAskingAgreesAndTheDictionaryIsLeftAlone) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    data::Session& s = shell::Sess();
    data::Cursor& rdol = s.cursor("rDol");
    // The dictionary as a picker left it: its own order, a filter that hides the doctors' posts,
    // and its current row on a nurse's post.
    rdol.setOrder("");
    rdol.setFilter("Status=3");
    rdol.goTop();
    ASSERT_EQ(rdol.value("Status").toInt(), 3);
    const uint32_t standing = rdol.recno();
    // A temporary register holding one row per case, to test the expression over columns.
    data::TableDef def;
    def.name = "VrachTmp";
    def.fields = {{"cDol", 'N', 4, 0}, {"cUtochDol", 'N', 2, 0}};
    data::Cursor& rows = s.useTemp(def);
    for (const DoctorCase& c : kCases) {
        data::Record r;
        r.set("cDol", c.cDol);
        r.set("cUtochDol", c.cUtochDol);
        rows.appendRecord(r);
    }
    const expr::Expression overColumns = expr::compile("StrVrach(cDol, cUtochDol)");
    int i = 0;
    for (rows.goTop(); !rows.eof(); rows.skip(1), ++i) {
        const DoctorCase& c = kCases[i];
        EXPECT_EQ(shell::StatusRDol(c.cDol), c.status) << c.what;
        data::Record working;  // an editor's working copy
        working.set("cDol", c.cDol);
        working.set("cUtochDol", c.cUtochDol);
        working.set("Fam", QStringLiteral("Иванов"));
        EXPECT_EQ(shell::StrVrach(working), c.doctor) << c.what;
        EXPECT_EQ(shell::StrVrach(rows), c.doctor) << c.what;
        s.select(rows.alias());
        EXPECT_EQ(s.eval(overColumns.text()).logical(), c.doctor) << c.what;
        // The public text reads the working copy's variables (the register's editors declare
        // and fill them; here the test stands in for an editor).
        shell::Vars().declare("cDol", core::ValueType::Number, core::Value(0), "register");
        shell::Vars().declare("cUtochDol", core::ValueType::Number, core::Value(0), "register");
        shell::SetVar("cDol", core::Value(c.cDol));
        shell::SetVar("cUtochDol", core::Value(c.cUtochDol));
        EXPECT_EQ(s.eval(shell::var::StrVrach.get()).logical(), c.doctor) << c.what;
        EXPECT_EQ(rdol.recno(), standing) << c.what;
    }
    EXPECT_EQ(i, static_cast<int>(std::size(kCases)));
    EXPECT_EQ(rdol.order(), QString());
    EXPECT_EQ(rdol.filterText(), "Status=3");
    EXPECT_EQ(rdol.recno(), standing);
    // A working copy without the post's columns is an error, not a silent "no".
    data::Record incomplete;
    incomplete.set("cDol", 4001);
    EXPECT_THROW(shell::StrVrach(incomplete), core::Error);
    s.close(rows.area());
}

TEST(StrVrach, WithoutTheDictionaryOnlyThePostsAndTheRefinementCount) {
    shell::ResetSession();
    expr::Functions functions;
    RegisterShellFunctions(functions);
    ASSERT_TRUE(functions.contains("StrVrach"));
    EXPECT_EQ(shell::StatusRDol(4001), 0);
    data::Record r;
    r.set("cDol", 4001);
    r.set("cUtochDol", 0);
    EXPECT_FALSE(shell::StrVrach(r));
    r.set("cDol", 4049);
    EXPECT_TRUE(shell::StrVrach(r));
}
