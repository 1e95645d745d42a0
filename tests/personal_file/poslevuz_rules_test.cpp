/*
 * Exercises the rules of the postgraduate education section as plain functions on a record, with
 * no window opened. base() gives a record that passes, small edits change it, and the
 * parameterized tests compare the outcome: the error text with the advisories, or the control
 * states with the changed fields. The rules answer through a verdict, hooks, a controls structure
 * and the record itself. Single tests after the tables cover the target region, the dictionary
 * filters, the state of kind 0 and the prefill. The current date is handed to the check through
 * context().
 */
#include <gtest/gtest.h>

#include <functional>

#include "personal_file/framework/codetables.h"
#include "personal_file/poslevuz/rules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

using pf::CheckPosleVuz;
using pf::EduContext;
using pf::PosleVuzControls;
using pf::PosleVuzLookups;

// Parts the two sentences of a long message. The texts are compared character by character, so a
// line feed in its place would fail the cases that use it.
const QString CR = QStringLiteral("\r");

// Fixes the dates that the cases are counted against. Courses still in progress run up to 2026:
// entry in 2017 gives 9 years, in 2019 gives 7 and in 2023 gives 3.
EduContext context() {
    EduContext c;
    c.bDate = QDate(1990, 8, 2);
    // A diploma of 17 June 2026, sixteen days after this date, is expected to be refused as too
    // late, although it still lies before today.
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 6, 20);
    // The target region is compared with this code, and the advisory for another region holds
    // regionLpu exactly as written on the next line, case ending included.
    c.cRegionLpu = 35;
    c.regionLpu = QStringLiteral("Вологодской области");
    return c;
}

// Answers the dictionary questions of the rules from fixed codes. A code not named here, such as
// institution 9 in vuzClosedOnDate, gets false.
PosleVuzLookups lookups() {
    PosleVuzLookups l;
    // Institution 7 opened in 1995 and is open; speciality 25 is current, 26 withdrawn.
    l.vuzValid = [](long long code, const QDate& d) { return code == 7 && d.isValid() && d.year() >= 1995; };
    // Institution 8 opened in 2022.
    l.vuzOpenForEntry = [](long long code, int year) {
        // Uses the real entry rule, with 1 September as the opening day and no end date. It goes
        // by the year, so institution 8 refuses an entry in 2021 and would take one in 2022.
        // Courses in progress depend on this lookup: their DateDok is empty, and for an empty date
        // vuzValid returns false.
        return (code == 7 && pf::VuzSuzOpenForEntry(QDate(1995, 9, 1), QDate(), year)) ||
               (code == 8 && pf::VuzSuzOpenForEntry(QDate(2022, 9, 1), QDate(), year));
    };
    // Code 0 gives false as well, yet noSpec expects the message about a missing speciality, not
    // the one about a withdrawn speciality.
    l.specValid = [](long long code) { return code == 25; };
    return l;
}

// An internship in Russia, finished, that passes every check.
data::Record base() {
    data::Record r;
    // Field names are plain ASCII literals, so fromLatin1 is enough for them; Cyrillic text occurs
    // in the values.
    auto s = [&r](const char* f, const core::Value& v) { r.set(QString::fromLatin1(f), v); };
    s("cPrsnl", 3);
    s("cVidPosle", 1);
    // With the diploma of 2016 this makes one year, just inside the limit for kind 1. It also lies
    // below 2017, the last entry year an internship may have.
    s("sGodPosle", 2015);
    s("OkUchNast", false);
    // A leading zero is accepted. The number is refused when it is nothing but "0", as nomerZero
    // shows.
    s("NomerDok", "012345");
    s("SeriaDok", "ИН");
    s("DateDok", QDate(2016, 7, 1));
    // For place 1 this code must be set. Place 3 goes by the name instead: foreignNoName keeps
    // code 7, empties VuzSuz and is refused.
    s("cVuzSuz", 7);
    s("VuzSuz", "Северогорский медицинский университет");
    s("cSpecDop", 25);
    s("OkCelev", false);
    s("cRegCelev", 0);
    s("cVidUchStp", 0);
    s("cNaukaOtr", 0);
    s("cNaukaSpc1", 0);
    s("cNaukaSpc2", 0);
    s("cMestoObr", 1);
    s("cStranaObr", 0);
    s("cRespubObr", 0);
    s("InostrVuz", "");
    s("cPrizn", 0);
    s("SeriaPrizn", "");
    s("NomerPrizn", "");
    s("DatePrizn", QDate());
    s("OkDubl", false);
    // Zero months pass because OkCelev is false. Once it is true, 35 months are refused and 36
    // accepted, see the target test below.
    s("MesCelev", 0);
    s("OkRastorg", false);
    s("cPrichRast", 0);
    return r;
}

using Edit = std::function<void(data::Record&)>;
// Makes an edit that runs later. The value is copied into it, but the name is kept as a pointer,
// so pass a string literal or something else that outlives the edit.
Edit set(const char* f, const core::Value& v) {
    return [f, v](data::Record& r) { r.set(QString::fromLatin1(f), v); };
}
// Joins edits and runs them in the order given, so a later one overrides an earlier one on the
// same field. They are copied into a vector because the array behind an initializer list does not
// live until the edit is run.
Edit all(std::initializer_list<Edit> edits) {
    std::vector<Edit> e(edits);
    return [e](data::Record& r) {
        for (const Edit& x : e) x(r);
    };
}
// A course still running has no document yet, so series, number and date are emptied together with
// setting the flag.
Edit inProgress() {
    return all({set("OkUchNast", true), set("SeriaDok", ""), set("NomerDok", ""), set("DateDok", QDate())});
}
// Kinds 3 and 4 are described by branch, degree and degree speciality, so cSpecDop is emptied.
// Entry in 2016 and a diploma of 2019 make 3 years, inside the limit of 4. As DateDok is filled
// here, inProgress() has to stand after this edit in a list, as in phdInProgressNoDegree; the
// other way round the date would come back.
Edit postgraduate(int kind) {
    return all({set("cVidPosle", kind), set("cSpecDop", 0), set("cNaukaOtr", 2), set("cNaukaSpc1", 73),
                set("cVidUchStp", 2), set("sGodPosle", 2016), set("DateDok", QDate(2019, 6, 1))});
}

// One line of the table: an edit of base() and what the check must then report. An error and
// warnings can be expected together.
struct Case {
    // Becomes part of the test's name. A space or a dash in it, or the same name twice, makes
    // GoogleTest abort.
    const char* name;
    Edit edit;
    QString error;         // empty: saves
    QStringList warnings;  // the duration advisories, in order
};

// Counted in calendar years, 2017 to 2019 is 2, over the one year of kind 1, so kYear is expected;
// 2015 to 2016 is 1 and stays silent. Kind 2 is warned at 3 years and not at 2, kind 3 at 5 and
// not at 3. Above 6 years the record is refused: sixYears has 2010 to 2017, which is 7, and
// expects the error without an advisory, unlike the courses in progress, which expect both.
std::vector<Case> cases() {
    // Cases with a late entry year, such as dateAfterMonth and yearTooBig, switch to kind 2,
    // because kind 1 entered after 2017 breaks a rule of its own. In the document number Cyrillic
    // letters and a dash inside pass, as in "ОР-1234", while Latin letters or a dash at the end do
    // not. A degree may be missing while the course is in progress, but not afterwards.
    const QString kYear = QStringLiteral("Время обучения более года.");
    return {
        {"passes", [](data::Record&) {}, {}, {}},
        {"internship2018",
         all({set("sGodPosle", 2018), set("DateDok", QDate(2019, 6, 1))}),
         "Год поступления в интернатуру не может превышать 2017.",
         {}},
        {"internship2017to2019",
         all({set("sGodPosle", 2017), set("DateDok", QDate(2019, 6, 1))}),
         {},
         {kYear}},
        {"sixYears",
         all({set("sGodPosle", 2010), set("DateDok", QDate(2017, 6, 1))}),
         "Время обучения более 6 лет.",
         {}},
        {"residencyThreeYears",
         all({set("cVidPosle", 2), set("sGodPosle", 2016), set("DateDok", QDate(2019, 6, 1))}),
         {},
         {QStringLiteral("Время обучения более 2 лет.")}},
        {"phdFiveYears",
         all({postgraduate(3), set("sGodPosle", 2014)}),
         {},
         {QStringLiteral("Время обучения более 4 лет.")}},
        {"inProgressNoYear", all({inProgress(), set("sGodPosle", 0)}), "Не указан год поступления.", {}},
        // Whatever the six-year test gives, the advisory of the kind is shown too.
        {"inProgressInternshipNineYears",
         all({inProgress(), set("sGodPosle", 2017)}),
         "Время обучения более 6 лет.",
         {kYear}},
        {"inProgressResidencyThreeYears",
         all({inProgress(), set("cVidPosle", 2), set("sGodPosle", 2023)}),
         {},
         {QStringLiteral("Время обучения более 2 лет.")}},
        {"inProgressSevenYears",
         all({inProgress(), set("cVidPosle", 4), set("cSpecDop", 0), set("cNaukaOtr", 2),
              set("cNaukaSpc1", 73), set("sGodPosle", 2019)}),
         "Время обучения более 6 лет.",
         {QStringLiteral("Время обучения более 4 лет.")}},
        {"inProgressVuzOpenedLater",
         all({inProgress(), set("cVidPosle", 2), set("cVuzSuz", 8), set("sGodPosle", 2021)}),
         QStringLiteral("Образовательное учреждение не соответствует году поступления.") + CR +
             QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника."),
         {QStringLiteral("Время обучения более 2 лет.")}},
        {"vuzNotOnDate",
         set("DateDok", QDate(1994, 6, 1)),
         "Год поступления больше даты выдачи диплома.",
         {}},
        {"noPlace", set("cMestoObr", 0), "Не указано место получения образования", {}},
        {"noVuz", set("cVuzSuz", 0), "Не указано образовательное учреждение.", {}},
        {"foreignNoName",
         all({set("cMestoObr", 3), set("cPrizn", 3), set("cStranaObr", 40), set("VuzSuz", "")}),
         "Не указано образовательное учреждение.",
         {}},
        {"noKind", set("cVidPosle", 0), "Не указан тип образования.", {}},
        {"noSpec", set("cSpecDop", 0), "Не указана специальность.", {}},
        {"withdrawnSpec",
         set("cSpecDop", 26),
         QStringLiteral("Указана недействующая специальность.") + CR +
             QStringLiteral("Необходимо заново выбрать специальность из справочника."),
         {}},
        {"phdPasses", postgraduate(3), {}, {}},
        {"phdNoSpec1",
         all({postgraduate(3), set("cNaukaSpc1", 0)}),
         "Не указана специальность (1) (кнопка \"Указать ученую степень\").",
         {}},
        {"phdNoBranch",
         all({postgraduate(4), set("cNaukaOtr", 0)}),
         "Не указана отрасль науки (кнопка \"Указать ученую степень\").",
         {}},
        {"phdNoDegree",
         all({postgraduate(3), set("cVidUchStp", 0)}),
         "Не указана ученая степень (кнопка \"Указать ученую степень\").",
         {}},
        {"phdInProgressNoDegree",
         all({postgraduate(3), inProgress(), set("cVidUchStp", 0), set("sGodPosle", 2024)}),
         {},
         {}},
        {"seriaZero", set("SeriaDok", "0"), "Серия диплома не должна быть равна 0 или -.", {}},
        {"seriaDash", set("SeriaDok", "-"), "В серии диплома указаны недопустимые символы.", {}},
        {"nomerEmpty", set("NomerDok", ""), "Не указан номер диплома.", {}},
        {"nomerZero", set("NomerDok", "0"), "Номер диплома не должен быть равен 0.", {}},
        {"nomerLatin", set("NomerDok", "AB1234"), "В номере диплома указаны недопустимые символы.", {}},
        {"nomerCyrillicInnerDash", set("NomerDok", "ОР-1234"), {}, {}},
        {"nomerTrailingDash", set("NomerDok", "1234-"), "В номере диплома указаны недопустимые символы.", {}},
        {"vuzClosedOnDate",
         all({set("cVuzSuz", 9)}),
         QStringLiteral("Образовательное учреждение не соответствует дате выдачи диплома.") + CR +
             QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника."),
         {}},
        {"noDate", set("DateDok", QDate()), "Не указана дата выдачи диплома.", {}},
        {"noDateNoVuz",
         all({set("DateDok", QDate()), set("cVuzSuz", 0), set("cMestoObr", 2), set("cRespubObr", 3),
              set("VuzSuz", "Рижский медицинский институт")}),
         "Не указана дата выдачи диплома.",
         {}},
        {"date15DaysAfter", all({set("sGodPosle", 2015), set("DateDok", QDate(2016, 6, 16))}), {}, {}},
        {"dateAfterMonth",
         all({set("sGodPosle", 2024), set("cVidPosle", 2), set("DateDok", QDate(2026, 6, 17))}),
         "Дата выдачи диплома слишком велика.",
         {}},
        {"yearTooBig",
         all({set("cVidPosle", 2), set("sGodPosle", 2026), set("DateDok", QDate(2026, 6, 10))}),
         "Год поступления слишком велик.",
         {}},
        {"yearTooSoonAfterBirth",
         all({set("sGodPosle", 2004), set("DateDok", QDate(2005, 6, 1))}),
         "Дата выдачи диплома не стыкуется с датой рождения.",
         {}},
    };
}

class PosleVuzRules : public ::testing::TestWithParam<Case> {};

// When several checks fail, the last one gives the error. In vuzNotOnDate the diploma of 1994 is
// too early for institution 7 and also lies before the entry of 2015, and the message about the
// year is the one expected. So a new case should change as few fields as it can, or a later check
// may hide the one it is meant for.
TEST_P(PosleVuzRules, ReportsTheLastFailingCheckAndWarnsOnTheWay) {
    data::Record r = base();
    GetParam().edit(r);
    const EduContext ctx = context();
    const PosleVuzLookups look = lookups();
    QStringList warned;
    core::RuleHooks hooks;
    // Warnings arrive through the hook while the check is running. They are gathered in order,
    // because the lists are compared position by position.
    hooks.warning = [&](const QString& t) { warned << t; };
    const core::Verdict v = CheckPosleVuz(r, ctx, look, hooks);
    // An empty error stands for a record that may be saved.
    EXPECT_EQ(v.error, GetParam().error);
    EXPECT_EQ(warned, GetParam().warnings);
}

// ValuesIn copies the table, so the vector that cases() returns may be a temporary.
INSTANTIATE_TEST_SUITE_P(Cases, PosleVuzRules, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Target region 77 differs from region 35 of context(). That is worth an advisory but does not
// block saving, and it comes through hooks.advise, not through the hook of the duration warnings.
TEST(PosleVuzRulesTarget, OtherRegionAdvisesAndSaves) {
    data::Record r = base();
    r.set(QStringLiteral("OkCelev"), true);
    r.set(QStringLiteral("cRegCelev"), 77);
    r.set(QStringLiteral("MesCelev"), 36);
    QStringList advised;
    core::RuleHooks hooks;
    hooks.advise = [&](const QString& t) { advised << t; };
    const EduContext ctx = context();
    const PosleVuzLookups look = lookups();
    EXPECT_FALSE(CheckPosleVuz(r, ctx, look, hooks).blocked());
    EXPECT_EQ(
        advised,
        QStringList({QStringLiteral("Указано, что целевой набор проводился не в Вологодской области.")}));
    // One month below the limit. The region still differs and this call passes no hooks, so the
    // check also has to work when nobody listens to its advisories.
    r.set(QStringLiteral("MesCelev"), 35);
    EXPECT_EQ(
        CheckPosleVuz(r, ctx, look).error,
        QStringLiteral("Минимальный срок исполнения обязательств 36 месяцев (кнопка \"Целевое обучение\")."));
}

// An institution is offered if its opening year is not later than the entry year and it has no end
// date. An opening on 1 September 2010 admits entry in 2010 but not in 2009. An end date refuses
// even when it lies after the entry, as 2030 does for 2015. A missing opening date admits, and
// entry year 0 refuses.
TEST(PosleVuzInProgressFilter, OpenedNoLaterThanTheEntryAndStillOpen) {
    struct F {
        QDate s, e;
        int year;
        bool offered;
    } table[] = {
        {QDate(2010, 9, 1), QDate(), 2010, true},
        {QDate(2010, 9, 1), QDate(), 2009, false},
        {QDate(2010, 9, 1), QDate(2030, 1, 1), 2015, false},
        {QDate(), QDate(), 2015, true},
        {QDate(2010, 9, 1), QDate(), 0, false},
    };
    for (const F& f : table)
        EXPECT_EQ(pf::VuzSuzOpenForEntry(f.s, f.e, f.year), f.offered)
            << f.s.toString().toStdString() << " " << f.year;
}

// Branch 17 picks single codes, not whole groups: it offers 443 and 445 but not 401, though all
// three have the parent 400. Branch 10 offers all three.
TEST(PosleVuzBranchFilter, Branch17OffersExactlySixAndTheOthersTheirGroups) {
    // A dictionary of degree specialities: (code, parent).
    std::vector<std::pair<int, int>> dict = {{73, 72},   {88, 87},   {345, 344}, {401, 400}, {433, 432},
                                             {440, 439}, {452, 451}, {443, 400}, {445, 400}, {453, 451},
                                             {454, 451}, {44, 43},   {63, 62},   {500, 499}, {501, 499}};
    // Keeps the order of the dictionary, so the expected lists have to follow it too; that is why
    // 452 stands before 443.
    auto offered = [&](int branch) {
        QList<int> out;
        for (auto [code, parent] : dict)
            if (pf::NaukaSpecOffered(branch, code, parent)) out << code;
        return out;
    };
    EXPECT_EQ(offered(17), QList<int>({73, 452, 443, 445, 453, 454}));
    EXPECT_EQ(offered(17).size(), 6);
    EXPECT_EQ(offered(10), QList<int>({401, 433, 440, 443, 445}));
    // Eleven of the fifteen entries. Left out are 44 and 63, which branch 21 offers, and 500 and
    // 501.
    EXPECT_EQ(offered(2), QList<int>({73, 88, 345, 401, 433, 440, 452, 443, 445, 453, 454}));
    EXPECT_EQ(offered(21), QList<int>({44, 63}));
    // Branches 0 and 5 put no limit on the list, so even 500 and 501 appear, which none of the
    // branches above offers.
    EXPECT_EQ(offered(0).size(), int(dict.size()));
    EXPECT_EQ(offered(5).size(), int(dict.size()));
}

// --- Enabling rules ---------------------------------------------------------------------------

data::Record formRow() {
    // Fills the name fields that base() does not set. Clearing a field shows up as a change only
    // if it held something before, so the "x" makes a clearing visible.
    data::Record r = base();
    for (const char* f : {"StranaObr", "SpecDop", "RegCelev", "NaukaOtr", "NaukaSpc1", "NaukaSpc2"})
        r.set(QString::fromLatin1(f), QStringLiteral("x"));
    r.set(QStringLiteral("SpecDop"), QStringLiteral("Терапия (Лечебное дело)"));
    return r;
}

// One line of the enabling table. The expected controls are written as a difference from
// internship(), so a case names just what its state moves.
struct EnableCase {
    const char* name;
    // Second argument of EnablePosleVuz. When false it takes away Zapisat and nothing else:
    // gateOff expects the same cleared fields as the internship.
    bool gate;
    Edit state;
    std::function<void(PosleVuzControls&)> expect;  // from the controls of a finished internship
    QStringList cleared;                            // fields the rules changed
};

// Controls not set here keep the defaults of PosleVuzControls. The test passes the same defaults
// to the rules, so a control that the rules leave alone agrees on both sides.
PosleVuzControls internship() {
    PosleVuzControls c;
    // The same text as VuzSuz in base(): at place 1 the tooltip repeats the institution's name.
    c.VuzSuzToolTip = QStringLiteral("Северогорский медицинский университет");
    c.cRespubObr = false;
    c.VibratStrana = false;
    c.Dokument = false;
    c.UchStep = false;
    c.VibratRegion = false;
    c.Celev = false;
    return c;
}

// The cleared lists name the fields whose value really changes. For an internship the degree
// names, the country and the target region go; their codes are 0 in base() already and so are not
// listed. DateDok is absent in placeRussiaInProgress because the state has emptied it, but listed
// in kindPhdInProgress, where it was filled. Without a date the institution cannot be picked for a
// finished course, while for one in progress it can.
std::vector<EnableCase> enableCases() {
    return {
        {"internship",
         true,
         [](data::Record&) {},
         [](PosleVuzControls&) {},
         {"NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr", "RegCelev"}},
        {"gateOff",
         false,
         [](data::Record&) {},
         [](PosleVuzControls& c) { c.Zapisat = false; },
         {"NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr", "RegCelev"}},
        {"placeRussiaNoDate",
         true,
         set("DateDok", QDate()),
         [](PosleVuzControls& c) { c.VibratVuzSuz = false; },
         {"NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr", "RegCelev"}},
        {"placeRussiaInProgress",
         true,
         all({set("DateDok", QDate()), set("OkUchNast", true)}),
         [](PosleVuzControls& c) { c.SeriaDok = c.NomerDok = c.DateDok = false; },
         {"NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr", "RegCelev", "SeriaDok", "NomerDok"}},
        {"placeSoviet",
         true,
         all({set("cMestoObr", 2), set("OkUchNast", true), set("cRespubObr", 4)}),
         [](PosleVuzControls& c) {
             // At place 2 the name is typed by hand: the field opens for writing, and the button
             // that picks from the dictionary is off.
             c.VuzSuzReadOnly = false;
             c.VuzSuzToolTip.clear();
             c.VibratVuzSuz = false;
             c.cRespubObr = true;
             // The state sets OkUchNast and the rules drop it at this place. Series, number and
             // date therefore stay as for a finished course and are not among the cleared fields.
             c.OkUchNast = false;
             c.OkCelev = false;
         },
         {"OkUchNast", "NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr", "RegCelev"}},
        {"placeForeign",
         true,
         all({set("cMestoObr", 3), set("cRespubObr", 4), set("cStranaObr", 40), set("cPrizn", 1),
              set("SeriaPrizn", "АА"), set("OkCelev", true), set("cRegCelev", 35)}),
         [](PosleVuzControls& c) {
             c.VuzSuzReadOnly = false;
             c.VuzSuzToolTip.clear();
             c.VibratVuzSuz = false;
             // Country and recognition document belong to place 3. cStranaObr, cPrizn and
             // SeriaPrizn are not in the cleared list, so their values must survive, while
             // republic code 4 goes.
             c.VibratStrana = c.Dokument = true;
             // The state had the target switched on with region 35; the flag and the region are
             // cleared along with disabling the box.
             c.OkCelev = false;
         },
         {"cRespubObr", "NaukaOtr", "NaukaSpc1", "NaukaSpc2", "OkCelev", "cRegCelev", "RegCelev"}},
        {"kindPhd",
         true,
         all({set("cVidPosle", 3), set("cVidUchStp", 1)}),
         [](PosleVuzControls& c) {
             // Kind 3 takes its speciality from the degree, so cSpecDop 25 goes, and the degree
             // code 1 set by the state stays.
             c.VibratSpecDop = false;
             c.UchStep = true;
             c.OkCelev = false;
         },
         {"cSpecDop", "SpecDop", "StranaObr", "RegCelev"}},
        {"kindPhdInProgress",
         true,
         all({set("cVidPosle", 4), set("cVidUchStp", 1), set("OkUchNast", true), set("cNaukaOtr", 2)}),
         [](PosleVuzControls& c) {
             c.VibratSpecDop = false;
             // There is no degree while the course is running, so cVidUchStp is cleared, but
             // branch code 2 is kept.
             c.UchStep = false;
             c.OkCelev = false;
             c.SeriaDok = c.NomerDok = c.DateDok = false;
         },
         {"cSpecDop", "SpecDop", "StranaObr", "RegCelev", "cVidUchStp", "SeriaDok", "NomerDok", "DateDok"}},
        {"targetOn",
         true,
         all({set("OkCelev", true), set("cRegCelev", 35), set("MesCelev", 36)}),
         [](PosleVuzControls& c) { c.VibratRegion = c.Celev = true; },
         {"NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr"}},
        {"targetOff",
         true,
         all({set("OkCelev", false), set("MesCelev", 36), set("OkRastorg", true), set("cPrichRast", 2)}),
         [](PosleVuzControls&) {},
         {"NaukaOtr", "NaukaSpc1", "NaukaSpc2", "StranaObr", "RegCelev", "MesCelev", "OkRastorg",
          "cPrichRast"}},
    };
}

class PosleVuzEnable : public ::testing::TestWithParam<EnableCase> {};

// The rules answer in two ways, by the returned controls and by changes made directly in the
// record, and both are compared.
TEST_P(PosleVuzEnable, StateInControlsAndClearedFieldsOut) {
    data::Record r = formRow();
    GetParam().state(r);
    // Copied after the case has set its state, so that the case's own edits do not count as
    // changes made by the rules.
    const data::Record before = r;
    PosleVuzControls expected = internship();
    GetParam().expect(expected);
    const PosleVuzControls got = pf::EnablePosleVuz(r, GetParam().gate, PosleVuzControls{});
    EXPECT_EQ(got.Zapisat, expected.Zapisat);
    EXPECT_EQ(got.VuzSuzReadOnly, expected.VuzSuzReadOnly);
    EXPECT_EQ(got.VuzSuzToolTip, expected.VuzSuzToolTip);
    EXPECT_EQ(got.VibratVuzSuz, expected.VibratVuzSuz);
    EXPECT_EQ(got.cRespubObr, expected.cRespubObr);
    EXPECT_EQ(got.OkUchNast, expected.OkUchNast);
    EXPECT_EQ(got.VibratStrana, expected.VibratStrana);
    EXPECT_EQ(got.Dokument, expected.Dokument);
    EXPECT_EQ(got.VibratSpecDop, expected.VibratSpecDop);
    EXPECT_EQ(got.UchStep, expected.UchStep);
    EXPECT_EQ(got.SeriaDok, expected.SeriaDok);
    EXPECT_EQ(got.NomerDok, expected.NomerDok);
    EXPECT_EQ(got.DateDok, expected.DateDok);
    EXPECT_EQ(got.OkCelev, expected.OkCelev);
    EXPECT_EQ(got.VibratRegion, expected.VibratRegion);
    EXPECT_EQ(got.Celev, expected.Celev);
    // Gathered by field name and sorted before comparing, since the order of fields in the record
    // is no part of the rules.
    QStringList changed;
    for (int i = 0; i < r.size(); ++i)
        if (!(r.valueAt(i) == before.get(r.nameAt(i)))) changed << r.nameAt(i);
    QStringList want = GetParam().cleared;
    want.sort();
    changed.sort();
    EXPECT_EQ(changed, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, PosleVuzEnable, ::testing::ValuesIn(enableCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The two buttons start as a finished course of kind 3 would leave them, which differs from an
// internship. The result then shows that kind 0 keeps the old state and does not fall back to
// another kind. The speciality code 25 is kept as well.
TEST(PosleVuzEnableKind0, LeavesTheSpecialityAndDegreeButtonsAsTheyWere) {
    data::Record r = formRow();
    r.set(QStringLiteral("cVidPosle"), 0);
    PosleVuzControls before;
    before.VibratSpecDop = false;
    before.UchStep = true;
    const PosleVuzControls got = pf::EnablePosleVuz(r, true, before);
    EXPECT_FALSE(got.VibratSpecDop);
    EXPECT_TRUE(got.UchStep);
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 25);
}

// --- Prefill ----------------------------------------------------------------------------------

TEST(PosleVuzPrefill, KeepsAValidFederalSpecialityAndDropsAWithdrawnOne) {
    // Two lookups follow one another: the first turns the given speciality into a federal code, 11
    // into 25 and 12 into 26, and the second gives that code's row.
    pf::PrefillLookups look;
    look.specFrmr = [](long long cSpec) -> long long { return cSpec == 11 ? 25 : cSpec == 12 ? 26 : 0; };
    // The last member of the row marks a withdrawn speciality, here 26. An unknown code gives no
    // row at all.
    look.specDop = [](long long code) -> std::optional<pf::SpecDopRow> {
        if (code == 25)
            return pf::SpecDopRow{QStringLiteral("Кардиология"), QStringLiteral("Лечебное дело"), false};
        if (code == 26)
            return pf::SpecDopRow{QStringLiteral("Фтизиатрия"), QStringLiteral("Лечебное дело"), true};
        return std::nullopt;
    };
    // Each run starts from a new blank record, so a value left by the run before cannot satisfy
    // the checks.
    auto blank = [] {
        data::Record r;
        for (const char* f : {"cMestoObr", "cVidPosle", "cSpecDop"}) r.set(QString::fromLatin1(f), 0);
        r.set(QStringLiteral("DateDok"), QDate());
        r.set(QStringLiteral("SpecDop"), QString());
        return r;
    };
    const QDate d(2017, 8, 31);
    data::Record r = blank();
    pf::PrefillPosleVuz(r, 1, d, 11, look);
    EXPECT_EQ(r.get(QStringLiteral("DateDok")).date(), d);
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 25);
    // The text is put together from both names of the row, the second one in brackets.
    EXPECT_EQ(r.get(QStringLiteral("SpecDop")).text(), QStringLiteral("Кардиология (Лечебное дело)"));
    r = blank();
    // Speciality 12 leads to the withdrawn 26: code and name stay empty, but the date is still
    // taken.
    pf::PrefillPosleVuz(r, 2, d, 12, look);
    EXPECT_EQ(r.get(QStringLiteral("DateDok")).date(), d);
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 0);
    EXPECT_EQ(r.get(QStringLiteral("SpecDop")).text(), QString());
    r = blank();
    pf::PrefillPosleVuz(r, 3, d, 11, look);
    // With 3 as the second argument the date and the speciality are not taken, although both were
    // offered; place and kind are set to 1 all the same.
    EXPECT_EQ(r.get(QStringLiteral("cMestoObr")).toInt(), 1);
    EXPECT_EQ(r.get(QStringLiteral("cVidPosle")).toInt(), 1);
    EXPECT_FALSE(r.get(QStringLiteral("DateDok")).date().isValid());
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 0);
}

}  // namespace
