/*
 * Checks the rules for a worker's category: what a new record is prefilled with, which rule
 * refuses a save and with what text, and which controls are enabled. The dictionaries are replaced
 * by the small lookups of this file, so no table is opened and the codes in the tests mean only
 * what lookups gives them. Prefilling goes from a local code to a federal one and then to its
 * name, while CheckKateg takes the federal codes already in the record. The dates are measured
 * against the fixed context, not against the clock.
 */
#include <gtest/gtest.h>

#include "personal_file/kateg/kategrules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

using pf::KategLookups;
using pf::KategPrefill;
using pf::KategSource;

const QString CR = QStringLiteral("\r");

// Two steps for each dictionary: local code to federal code, where 0 means no match, and federal
// code to its description, where nullopt means no such entry.
KategLookups lookups() {
    KategLookups l;
    // Local speciality 5 → federal 77 (current), 6 → 78 (withdrawn), 40100 → 90 (must not be used).
    l.specFrmr = [](long long cSpec) -> long long {
        if (cSpec == 5) return 77;
        if (cSpec == 6) return 78;
        // The match for 40100 leads to a complete and current entry, so when the prefill stays
        // empty the cause is the rule about this speciality and not a failed lookup.
        if (cSpec == 40100) return 90;
        return 0;
    };
    l.specDop = [](long long code) -> std::optional<pf::SpecDopInfo> {
        if (code == 77) return pf::SpecDopInfo{QStringLiteral("Терапия"), QStringLiteral("Врачи"), true};
        // The last field tells whether the entry is in force. 78 is the one withdrawn entry, used
        // for rule 4a and for the prefill that ignores the flag.
        if (code == 78) return pf::SpecDopInfo{QStringLiteral("Гигиена"), QStringLiteral("Врачи"), false};
        if (code == 90)
            return pf::SpecDopInfo{QStringLiteral("Лечебное дело"), QStringLiteral("Врачи"), true};
        return std::nullopt;
    };
    // Local post 30 → federal 135 (an economist), 31 → federal 20 (a nurse).
    l.dolFrmr = [](long long cDol) -> long long {
        if (cDol == 30) return 135;
        if (cDol == 31) return 20;
        return 0;
    };
    l.dol = [](long long code) -> std::optional<pf::DolFrmrInfo> {
        if (code == 135)
            return pf::DolFrmrInfo{QStringLiteral("Экономист"), QStringLiteral("Иные должности"), true};
        if (code == 20)
            return pf::DolFrmrInfo{QStringLiteral("Медицинская сестра"), QStringLiteral("Средний"), true};
        return std::nullopt;
    };
    return l;
}

// Date and category are the same for each source, so tests differ only in the local speciality and
// post.
KategSource source(long long cSpec, long long cDol) {
    KategSource s;
    s.DateKateg = QDate(2021, 11, 3);
    s.cKateg = 3;
    s.cSpec = cSpec;
    s.cDol = cDol;
    return s;
}

// Both codes of the source can be resolved, 5 to 77 and 30 to 135. The flag for non-medical
// education (second argument) decides which one survives, and the other side is zeroed, local code
// included.
TEST(KategPrefill, NonMedicalWorkerGetsThePostOnly) {
    const KategPrefill p = pf::PrefillKateg(source(5, 30), true, lookups());
    EXPECT_EQ(p.cSpec, 0);
    EXPECT_EQ(p.cSpecDop, 0);
    EXPECT_EQ(p.SpecDop, QString());
    EXPECT_EQ(p.cDol, 30);
    EXPECT_EQ(p.cDolFrmr, 135);
    // The shown text is the name followed by its group in brackets, both from the entry for 135.
    EXPECT_EQ(p.DolFrmr, QStringLiteral("Экономист (Иные должности)"));
    EXPECT_EQ(p.cKateg, 3);
    EXPECT_EQ(p.DateKateg, QDate(2021, 11, 3));
}

TEST(KategPrefill, MedicalWorkerGetsTheSpecialityOnly) {
    KategPrefill p = pf::PrefillKateg(source(5, 30), false, lookups());
    EXPECT_EQ(p.cSpec, 5);
    EXPECT_EQ(p.cSpecDop, 77);
    EXPECT_EQ(p.SpecDop, QStringLiteral("Терапия (Врачи)"));
    EXPECT_EQ(p.cDol, 0);
    EXPECT_EQ(p.cDolFrmr, 0);
    EXPECT_EQ(p.DolFrmr, QString());
    // a withdrawn speciality is offered all the same: the save refuses it
    p = pf::PrefillKateg(source(6, 0), false, lookups());
    EXPECT_EQ(p.cSpecDop, 78);
    EXPECT_EQ(p.SpecDop, QStringLiteral("Гигиена (Врачи)"));
}

TEST(KategPrefill, LechebnoeDeloVrachiPrefillsNoSpeciality) {
    const KategPrefill p = pf::PrefillKateg(source(40100, 31), false, lookups());
    EXPECT_EQ(p.cSpecDop, 0);
    EXPECT_EQ(p.SpecDop, QString());
}

// Zero codes and a null date pass through as they are and no text is looked up for them.
TEST(KategPrefill, BlankSourceGivesNothing) {
    const KategPrefill p = pf::PrefillKateg(KategSource{}, false, lookups());
    EXPECT_EQ(p.cKateg, 0);
    EXPECT_FALSE(p.DateKateg.isValid());
    EXPECT_EQ(p.cSpecDop, 0);
    EXPECT_EQ(p.cDolFrmr, 0);
}

// Fixed reference dates: birth on 20.01.1975, reporting month June 2026, today 10.06.2026. The
// dates in the cases are chosen against these, so changing one of them moves the boundaries.
pf::EduContext context() {
    pf::EduContext c;
    c.bDate = QDate(1975, 1, 20);
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 6, 10);
    return c;
}

// A record that passes the category and date rules, so the two codes given decide the outcome.
// Cases that need another fault overwrite one field.
data::Record row(long long cSpecDop, long long cDolFrmr) {
    data::Record r;
    r.set(QStringLiteral("cPrsnl"), 7);
    r.set(QStringLiteral("cKateg"), 1);
    r.set(QStringLiteral("DateKateg"), QDate(2022, 4, 5));
    r.set(QStringLiteral("cSpecDop"), cSpecDop);
    r.set(QStringLiteral("cDolFrmr"), cDolFrmr);
    return r;
}

// Each case breaks one thing in a passing record and names the rule expected to answer. An empty
// rule with an empty message means the record is accepted.
TEST(KategRules, Table) {
    const QString needPost = QStringLiteral(
        "Так как в разделе \"Профессиональное образование\" указано немедицинское образование, то необходимо "
        "указать немедицинскую должность.");
    const QString needSpec = QStringLiteral(
        "Так как в разделе \"Профессиональное образование\" указано медицинское образование, то необходимо "
        "указать специальность.");
    struct Case {
        const char* name;
        data::Record r;
        bool neMed;
        const char* rule;
        QString message;
    };
    data::Record noKateg = row(77, 0);
    noKateg.set(QStringLiteral("cKateg"), 0);
    data::Record noDate = row(77, 0);
    noDate.set(QStringLiteral("DateKateg"), QDate());
    data::Record late = row(77, 0);
    // One day after the context's today of 10.06.2026, the smallest step that breaks rule 2c.
    late.set(QStringLiteral("DateKateg"), QDate(2026, 6, 11));
    data::Record young = row(77, 0);
    // The worker was born on 20.01.1975 and would be 14 on this date.
    young.set(QStringLiteral("DateKateg"), QDate(1989, 12, 1));
    // The posts test a closed range from both sides: 132 and 142 are accepted for non-medical
    // education, 131 and 143 are refused, and so is the nurse's post 20. Post 135 lies inside the
    // range but does not help a worker whose flag is false, who needs a speciality instead.
    const std::vector<Case> cases = {
        {"speciality", row(77, 0), false, "", {}},
        {"post 132", row(0, 132), true, "", {}},
        {"post 142", row(0, 142), true, "", {}},
        {"no category", noKateg, false, "1", QStringLiteral("Не указана категория.")},
        {"no date", noDate, false, "2", QStringLiteral("Не указана дата присвоения.")},
        {"after today", late, false, "2c", QStringLiteral("Дата присвоения больше системной даты.")},
        {"too soon after birth", young, false, "2b",
         QStringLiteral("Дата присвоения не стыкуется с датой рождения.")},
        {"non-medical, no post", row(0, 0), true, "3", QStringLiteral("Не указана должность.")},
        {"non-medical, post 131", row(0, 131), true, "3a", needPost},
        {"non-medical, post 143", row(0, 143), true, "3a", needPost},
        {"non-medical, a nurse's post", row(0, 20), true, "3a", needPost},
        // a worker admitted only through general education (course 5 or 6) is not non-medical
        {"general education only, no speciality", row(0, 135), false, "4", needSpec},
        {"withdrawn speciality", row(78, 0), false, "4a",
         QStringLiteral("Указана недействующая специальность.") + CR +
             QStringLiteral("Необходимо заново выбрать специальность из справочника.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is compared as well as the text, because needPost stands for several cases and
        // the text alone would not tell which check answered.
        const core::Verdict v = pf::CheckKateg(c.r, context(), c.neMed, lookups());
        EXPECT_EQ(v.errorRule, QString::fromLatin1(c.rule));
        EXPECT_EQ(v.error, c.message);
    }
}

// The limit is the first day of the reporting month plus 15 days: 01.06.2026 gives 16.06.2026,
// which is accepted, while the 17th is refused.
TEST(KategRules, ReportingMonthPlus15) {
    pf::EduContext ctx = context();
    // Moved to August so that both dates lie in the past; with the usual 10 June the check against
    // today would concern them too.
    ctx.today = QDate(2026, 8, 1);
    data::Record r = row(77, 0);
    r.set(QStringLiteral("DateKateg"), QDate(2026, 6, 16));
    EXPECT_FALSE(pf::CheckKateg(r, ctx, false, lookups()).blocked());
    r.set(QStringLiteral("DateKateg"), QDate(2026, 6, 17));
    EXPECT_EQ(pf::CheckKateg(r, ctx, false, lookups()).error,
              QStringLiteral("Дата присвоения слишком велика."));
}

// One open gate is enough, and with none open the section may not be changed.
TEST(KategRules, AnyOfTheThreeGates) {
    EXPECT_FALSE(pf::KategAllowed(false, false, false));
    EXPECT_TRUE(pf::KategAllowed(true, false, false));
    EXPECT_TRUE(pf::KategAllowed(false, true, false));
    EXPECT_TRUE(pf::KategAllowed(false, false, true));
}

// The editor offers the post to a worker with non-medical education and the speciality to any
// other, whether or not the section may be changed; only "Записать" follows the gates.
TEST(KategEnabling, PostOrSpecialityAndTheSave) {
    struct Case {
        bool neMed, allowed;
        bool spec, dol, save;
    };
    // All four combinations of the two inputs: the picker buttons depend on neMed alone and the
    // save button on allowed alone.
    const Case cases[] = {
        {true, true, false, true, true},
        {false, true, true, false, true},
        {true, false, false, true, false},
        {false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "neMed " << c.neMed << ", allowed " << c.allowed);
        const pf::KategEnabled e = pf::KategEnabling(c.neMed, c.allowed);
        EXPECT_EQ(e.VibratSpecDop, c.spec);
        EXPECT_EQ(e.VibratDol, c.dol);
        EXPECT_EQ(e.Zapisat, c.save);
    }
}

}  // namespace
