// The register list's condition: which terms the filter variables choose, its text, and the
// predicate over a small register, which reads the variables again at every row.
#include <gtest/gtest.h>

#include "register/list/browlorvek.h"
#include "register/list/filter.h"
#include "register/variables.h"
#include "shell/variables.h"
#include "tests/register/lorvekfolder.h"

using reglist::BuildLorvekCondition;
using reglist::FilterValues;
using reglist::Term;

namespace {

// The default ranges reach 15 days to either side of this date, from 16 November to 16 December.
const QDate kOtch(2026, 12, 1);

// One case of the builder: set alters a default-built FilterValues, and terms and text are what
// BuildLorvekCondition must then return, with the terms in order.
struct BuildCase {
    const char* name;
    std::function<void(FilterValues&)> set;
    std::vector<Term> terms;
    const char* text;
};

TEST(LorvekCondition, EachTermOnlyWhenChosenInItsOrder) {
    // Bounds and codes appear in the expected texts as m. names and not as values, so a text stays
    // valid when the variables change.
    const BuildCase cases[] = {
        {"none", [](FilterValues&) {}, {}, ""},
        {"inclusion dates",
         [](FilterValues& v) { v.VseStartDateLrv = false; },
         {Term::InclusionDates},
         "sDateLrv >= m.sDateLrvFilter1 .AND. sDateLrv <= m.sDateLrvFilter2"},
        {"exclusion dates",
         [](FilterValues& v) { v.VseEndDateLrv = false; },
         {Term::ExclusionDates},
         "eDateLrv >= m.eDateLrvFilter1 .AND. eDateLrv <= m.eDateLrvFilter2"},
        {"post", [](FilterValues& v) { v.cDolFilter = 4049; }, {Term::Post}, "cDol = m.cDolFilter"},
        {"department", [](FilterValues& v) { v.cOtdFilter = 12; }, {Term::Department}, "cOtd = m.cOtdFilter"},
        {"kind",
         [](FilterValues& v) { v.cVidOklFilter = 3; },
         {Term::KindOfHolding},
         "cVidOkl = m.cVidOklFilter"},
        {"speciality",
         [](FilterValues& v) { v.cSpecFilter = 40100; },
         {Term::Speciality},
         "cSpec = m.cSpecFilter"},
        {"status", [](FilterValues& v) { v.OkStatusFilter = true; }, {Term::Status}, "cStatusLrv > 0"},
        // Codes 0 (and a kind not above 0) and the ticked boxes choose nothing, whatever the dates.
        {"zero codes and ticked boxes",
         [](FilterValues& v) {
             // The dates are set while VseStartDateLrv and VseEndDateLrv stay true, and those
             // flags alone decide on a date term. The kind of -1 shows that a kind counts only
             // above 0, not merely when it differs from 0.
             v.sDateLrvFilter1 = kOtch;
             v.eDateLrvFilter2 = kOtch;
             v.cVidOklFilter = -1;
         },
         {},
         ""},
        {"all seven",
         [](FilterValues& v) {
             // Assigned in the reverse of the expected order, so the order of the terms has to
             // come from the builder.
             v.OkStatusFilter = true;
             v.cSpecFilter = 1;
             v.cVidOklFilter = 1;
             v.cOtdFilter = 1;
             v.cDolFilter = 1;
             v.VseEndDateLrv = false;
             v.VseStartDateLrv = false;
         },
         {Term::InclusionDates, Term::ExclusionDates, Term::Post, Term::Department, Term::KindOfHolding,
          Term::Speciality, Term::Status},
         "sDateLrv >= m.sDateLrvFilter1 .AND. sDateLrv <= m.sDateLrvFilter2 .AND. eDateLrv >= "
         "m.eDateLrvFilter1 .AND. eDateLrv <= m.eDateLrvFilter2 .AND. cDol = m.cDolFilter .AND. cOtd = "
         "m.cOtdFilter .AND. cVidOkl = m.cVidOklFilter .AND. cSpec = m.cSpecFilter .AND. cStatusLrv > 0"},
    };
    for (const BuildCase& c : cases) {
        // Made anew for each case, so that nothing chosen by one carries over into the next.
        FilterValues v;
        c.set(v);
        const auto cond = BuildLorvekCondition(v);
        EXPECT_EQ(cond.terms, c.terms) << c.name;
        EXPECT_EQ(cond.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(cond.empty(), c.terms.empty()) << c.name;
    }
}

TEST(LorvekCondition, TheMenuHandlersDefaultsChooseNothing) {
    // Goes through the variables instead of setting a FilterValues by hand, so the reset and
    // fromVariables() are checked together.
    reglist::ResetLorvekFilter(kOtch);
    const FilterValues v = FilterValues::fromVariables();
    EXPECT_TRUE(BuildLorvekCondition(v).empty());
    EXPECT_EQ(v.sDateLrvFilter1, QDate(2026, 11, 16));
    EXPECT_EQ(v.sDateLrvFilter2, QDate(2026, 12, 16));
    EXPECT_EQ(v.eDateLrvFilter1, QDate(2026, 11, 16));
    EXPECT_EQ(v.eDateLrvFilter2, QDate(2026, 12, 16));
    EXPECT_TRUE(v.VseStartDateLrv);
    EXPECT_TRUE(v.VseEndDateLrv);
    EXPECT_FALSE(v.OkStatusFilter);
}

// The text, evaluated by the expression engine over the same rows, agrees with the predicate.
class LorvekPredicate : public ::testing::Test {
  protected:
    // Places rows on the edges of the default ranges and one day outside them. Григорьев, with 17
    // December and 15 November, misses both ranges by a single day.
    void SetUp() override {
        // Fam, inclusion, exclusion, post, department, kind, speciality, status
        add("Андреев", QDate(2026, 11, 16), QDate(), 4049, 10, 1, 40100, 0);  // first inclusion day
        add("Борисов", QDate(2026, 11, 15), QDate(), 4049, 10, 1, 40100, 0);  // one day before
        add("Васильев", QDate(2026, 12, 16), QDate(2026, 12, 16), 4051, 11, 2, 40100, 1);  // last day
        add("Григорьев", QDate(2026, 12, 17), QDate(2026, 11, 15), 4049, 11, 3, 40201, 2);
        add("Дмитриев", QDate(2026, 12, 1), QDate(2026, 11, 16), 4051, 10, 4, 40201, 0);
        // The filter variables outlive a test and would keep what the previous one set, so each
        // test here starts from the defaults.
        reglist::ResetLorvekFilter(kOtch);
    }
    // The running number n serves as both keys. A valid exclusion date also marks the row as
    // excluded, which keeps the two columns in agreement.
    void add(const char* fam, QDate s, QDate e, int cDol, int cOtd, int kind, long long cSpec, int status) {
        LorvekRow r;
        r.cPrsnl = ++n;
        r.cShttLrv = n;
        r.Fam = QString::fromUtf8(fam);
        r.sDateLrv = s;
        r.eDateLrv = e;
        r.NoLorvek = e.isValid();
        r.cDol = cDol;
        r.cOtd = cOtd;
        r.cVidOkl = kind;
        r.cSpec = cSpec;
        r.cStatusLrv = status;
        f.lorvek().appendRecord(r.toRecord());
    }
    // Lists the surnames that pass the filter, by way of the predicate or of the text. The filter
    // stays on the cursor after the return, which the last test builds on.
    QStringList listed(bool byText = false) {
        data::Cursor& c = f.lorvek();
        // The terms are chosen once, here, from the flags and codes of this moment. A flag changed
        // later adds no term to a filter already set; what can still change is the value a term
        // compares with.
        const auto cond = BuildLorvekCondition(FilterValues::fromVariables());
        // The folder's own session evaluates the text with the run's values.
        for (const char* name : {"sDateLrvFilter1", "sDateLrvFilter2", "eDateLrvFilter1", "eDateLrvFilter2",
                                 "cDolFilter", "cOtdFilter", "cVidOklFilter", "cSpecFilter"})
            f.session.variables().set(QString::fromLatin1(name), shell::Var(QString::fromLatin1(name)));
        // With no term chosen the text is empty, so .T. takes its place and lets every row
        // through.
        if (byText)
            c.setFilter(cond.text.isEmpty() ? QStringLiteral(".T.") : cond.text);
        else
            c.setFilter(reglist::LorvekPredicate(cond.terms));
        QStringList out;
        for (c.goTop(); !c.eof(); c.skip()) out << c.value(QStringLiteral("Fam")).text();
        return out;
    }
    regtest::LorvekFolder f;
    int n = 0;
};

TEST_F(LorvekPredicate, EachTermOverRowsBoundsIncluded) {
    // set changes the variables after a reset, and expected holds the surnames in the order the
    // rows were added.
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"none", [] {}, {"Андреев", "Борисов", "Васильев", "Григорьев", "Дмитриев"}},
        {"inclusion", [] { regvar::VseStartDateLrv = false; }, {"Андреев", "Васильев", "Дмитриев"}},
        // Rows never excluded fall outside an exclusion range.
        {"exclusion", [] { regvar::VseEndDateLrv = false; }, {"Васильев", "Дмитриев"}},
        {"post", [] { regvar::cDolFilter = 4051; }, {"Васильев", "Дмитриев"}},
        {"department", [] { regvar::cOtdFilter = 11; }, {"Васильев", "Григорьев"}},
        {"kind", [] { shell::var::cVidOklFilter = 3; }, {"Григорьев"}},
        {"speciality", [] { regvar::cSpecFilter = core::Decimal(40201); }, {"Григорьев", "Дмитриев"}},
        {"status", [] { regvar::OkStatusFilter = true; }, {"Васильев", "Григорьев"}},
        {"two terms",
         [] {
             // The inclusion dates leave Андреев, Васильев and Дмитриев; department 10 leaves
             // Андреев, Борисов and Дмитриев. Joined by .AND., the terms leave the two they have
             // in common.
             regvar::VseStartDateLrv = false;
             regvar::cOtdFilter = 10;
         },
         {"Андреев", "Дмитриев"}},
    };
    for (const Case& c : cases) {
        // Without this reset the terms chosen by earlier cases would add up.
        reglist::ResetLorvekFilter(kOtch);
        c.set();
        EXPECT_EQ(listed(), c.expected) << c.name;
        EXPECT_EQ(listed(true), c.expected) << c.name << " (the text)";
    }
}

TEST_F(LorvekPredicate, ReadsTheVariablesWhileTheListIsOpen) {
    regvar::VseStartDateLrv = false;
    EXPECT_EQ(listed(), (QStringList{"Андреев", "Васильев", "Дмитриев"}));
    // The list stays filtered by the same predicate; the range is widened under it.
    regvar::sDateLrvFilter1 = QDate(2026, 11, 15);
    // The range grows by one day at each end, which lets in Борисов with 15 November and Григорьев
    // with 17 December.
    regvar::sDateLrvFilter2 = QDate(2026, 12, 17);
    QStringList out;
    data::Cursor& c = f.lorvek();
    // Walks the cursor directly, because listed() would set a new filter and hide whether the old
    // one reads the variables afresh.
    for (c.goTop(); !c.eof(); c.skip()) out << c.value(QStringLiteral("Fam")).text();
    EXPECT_EQ(out, (QStringList{"Андреев", "Борисов", "Васильев", "Григорьев", "Дмитриев"}));
}

}  // namespace
