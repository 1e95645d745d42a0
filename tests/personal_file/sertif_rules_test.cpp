/*
 * Checks the certificate rules as plain functions, with no tables or forms: lookups() stands in
 * for the reference tables, context() fixes the worker's dates and today, and base() is a
 * certificate that passes. A test changes one or two fields of that row and looks at the verdict.
 * The verdict's errorRule and error give the last rule that failed, while its failures list holds
 * the earlier ones too, so a test of an earlier rule searches the list. The prefill, the clean-up
 * of the serial box and the enabling of the institution button are tested in the same way.
 */
#include <gtest/gtest.h>

#include "personal_file/sertif/sertifrules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

using pf::CheckSertif;
using pf::PrefillSertif;
using pf::SertifLookups;
using pf::SertifPrefill;
using pf::SertifSource;

const QString CR = QStringLiteral("\r");
const QString kSerial6 = QStringLiteral("Серия сертификата приведена к 6 знакам.");
const QString kNumber13 = QStringLiteral("Номер сертификата приведен к 13 знакам.");

// The codes are picked so that each outcome has one: a current speciality, a withdrawn one, one
// with no federal twin, an institution still open and one closed.
SertifLookups lookups() {
    SertifLookups l;
    // Local speciality 5 is federal 77 (current), 6 is federal 78 (withdrawn), 7 has no federal twin.
    l.specFrmr = [](long long cSpec) -> long long {
        if (cSpec == 5) return 77;
        if (cSpec == 6) return 78;
        // 0 means that no federal speciality matches, and the prefill then leaves the code at 0.
        return 0;
    };
    l.specDop = [](long long code) -> std::optional<pf::SpecDopInfo> {
        // The blanks after the name and before the group are deliberate: the text built from them
        // is expected trimmed, as "Терапия (Врачи)".
        if (code == 77) return pf::SpecDopInfo{QStringLiteral("Терапия "), QStringLiteral(" Врачи"), true};
        if (code == 78) return pf::SpecDopInfo{QStringLiteral("Гигиена"), QStringLiteral("Врачи"), false};
        // Speciality 1 is marked current, so that the rule against withdrawn ones (6a) stays quiet
        // and 6b alone refuses it.
        if (code == 1) return pf::SpecDopInfo{QStringLiteral("Специальности"), QStringLiteral(""), true};
        return std::nullopt;
    };
    // Institution 1 is valid from 01.09.1960 on, 2 closed on 31.12.2010.
    l.vuzValid = [](long long code, const QDate& d) {
        // A null QDate compares as earlier than every valid date, so institution 1 is not valid
        // when the examination date is missing.
        if (code == 1) return d >= QDate(1960, 9, 1);
        if (code == 2) return d <= QDate(2010, 12, 31);
        return false;
    };
    return l;
}

// One register serial and number, what the form should receive, and which of the two shortening
// messages should appear.
struct PrefillCase {
    const char* seria;
    const char* nomer;
    const char* wantSeria;
    const char* wantNomer;
    bool serialMessage;
    bool numberMessage;
};

TEST(SertifPrefill, GoldenTable) {
    const PrefillCase cases[] = {
        // inner double blanks and hyphens go, the rest is cut to 6
        {"АБ  12-3", "12-34-56", "АБ123", "123456", true, false},
        {"  МЮ  -  77-88  ", "000123", "МЮ7788", "000123", true, false},
        // a run of 13 blanks leaves one
        {"А             Б", "1", "А Б", "1", true, false},
        // a single blank stays and counts
        {"12-34 56", "7", "1234 5", "7", true, false},
        // exactly six: no message
        {"АБ1234", "1234567890123", "АБ1234", "1234567890123", false, false},
        {" -- ", "", "", "", false, false},
        // a 15-digit number keeps its last 13 digits
        {"МЮ", "123456789012345", "МЮ", "3456789012345", false, true},
        // the message follows the register's number, not what is left without the hyphens
        {"МЮ", "123456-7890123", "МЮ", "1234567890123", false, true},
        // both messages, the serial's first
        {"АБВГДЕЖ", "9876543210987654", "АБВГДЕ", "6543210987654", true, true},
    };
    for (const PrefillCase& c : cases) {
        SertifSource src;
        src.DtVidProdl = QDate(2019, 4, 2);
        // The literals hold Cyrillic letters of two bytes each in UTF-8; decoding them first makes
        // the limits of 6 and 13 count characters.
        src.SeriaSert = QString::fromUtf8(c.seria);
        src.NomerSert = QString::fromUtf8(c.nomer);
        const SertifPrefill p = PrefillSertif(src, lookups());
        SCOPED_TRACE(c.seria);
        EXPECT_EQ(p.SeriaDok, QString::fromUtf8(c.wantSeria));
        EXPECT_EQ(p.NomerDok, QString::fromUtf8(c.wantNomer));
        QStringList want;
        // The serial's message depends on the register's text, not on the result: "АБ  12-3" has 8
        // characters and is reported, though only 5 are left. "АБ1234" has exactly 6 and is not.
        if (c.serialMessage) want << kSerial6;
        if (c.numberMessage) want << kNumber13;
        EXPECT_EQ(p.messages, want);
        // The examination date comes from DtVidProdl unchanged, whatever happens to the serial and
        // number.
        EXPECT_EQ(p.DateExamen, QDate(2019, 4, 2));
    }
}

TEST(SertifPrefill, SpecialityOnlyWhileCurrent) {
    SertifSource src;
    src.cSpec = 5;
    // Local code 5 becomes federal 77, whose entry is current, so both the code and its text are
    // filled.
    SertifPrefill p = PrefillSertif(src, lookups());
    EXPECT_EQ(p.cSpecDop, 77);
    EXPECT_EQ(p.SpecDop, QStringLiteral("Терапия (Врачи)"));
    src.cSpec = 6;  // withdrawn
    p = PrefillSertif(src, lookups());
    // Code 78 exists but is withdrawn: code and text stay empty together, so the form never shows
    // a name without its code.
    EXPECT_EQ(p.cSpecDop, 0);
    EXPECT_EQ(p.SpecDop, QString());
    src.cSpec = 7;  // no federal twin
    EXPECT_EQ(PrefillSertif(src, lookups()).cSpecDop, 0);
    src.cSpec = 0;
    EXPECT_EQ(PrefillSertif(src, lookups()).cSpecDop, 0);
}

TEST(SertifPrefill, LeavingTheSerialBox) {
    // The ends are trimmed and the run of three blanks vanishes, while the single one between 12
    // and 3 stays.
    EXPECT_EQ(pf::RemoveBlankRuns(QStringLiteral(" АБ   12 3  ")), QStringLiteral("АБ12 3"));
    // A run of 13 leaves one blank, though a run of three leaves none: removal is neither a
    // collapse to one blank nor a removal in pairs. The prefill's table expects the same.
    EXPECT_EQ(pf::RemoveBlankRuns(QStringLiteral("А") + QString(13, QLatin1Char(' ')) + QStringLiteral("Б")),
              QStringLiteral("А Б"));
    // hyphens stay: only the prefill removes them
    EXPECT_EQ(pf::RemoveBlankRuns(QStringLiteral("А-Б")), QStringLiteral("А-Б"));
}

// A fixed today keeps the date rules independent of the clock. The reporting month starts on
// 01.06.2026, nine days before it.
pf::EduContext context() {
    pf::EduContext c;
    c.bDate = QDate(1980, 3, 1);
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 6, 10);
    return c;
}

// Passes every rule with context() and lookups(): the issue follows the examination by ten days,
// institution 1 is valid on that day and speciality 77 is current. The failing cases rely on this,
// since any other fault could hide the one they test.
data::Record base() {
    data::Record r;
    r.set(QStringLiteral("cPrsnl"), 5);
    r.set(QStringLiteral("DateExamen"), QDate(2020, 3, 10));
    r.set(QStringLiteral("NomerDok"), QStringLiteral("1234567"));
    r.set(QStringLiteral("SeriaDok"), QStringLiteral("АБ"));
    r.set(QStringLiteral("DateVidach"), QDate(2020, 3, 20));
    r.set(QStringLiteral("cVuzSuz"), 1);
    r.set(QStringLiteral("cSpecDop"), 77);
    return r;
}

// A change to the base row and the rule and message expected to be reported for it.
struct RuleCase {
    const char* name;
    std::function<void(data::Record&)> change;
    const char* rule;  // "" : passes
    QString message;
};

TEST(SertifRules, Table) {
    auto set = [](const char* f, core::Value v) {
        // Field and value are captured by copy, because the returned function runs later, in the
        // loop, when set()'s parameters are gone.
        return [f, v](data::Record& r) { r.set(QString::fromLatin1(f), v); };
    };
    // Has to equal the DateExamen of base(), as the issue dates below are counted from it: 360
    // days give 05.03.2021, which passes, and 361 give 06.03.2021, which fails.
    const QDate exam(2020, 3, 10);
    const std::vector<RuleCase> cases = {
        {"base", [](data::Record&) {}, "", {}},
        {"empty serial", set("SeriaDok", ""), "", {}},
        {"Latin serial", set("SeriaDok", "AB12"), "", {}},
        {"serial with a single inner blank", set("SeriaDok", "АБ 12"), "1",
         QStringLiteral("В серии сертификата указаны недопустимые символы.")},
        {"serial with a hyphen", set("SeriaDok", "АБ-12"), "1",
         QStringLiteral("В серии сертификата указаны недопустимые символы.")},
        {"no number", set("NomerDok", "  "), "2", QStringLiteral("Не указан номер сертификата.")},
        {"number 0", set("NomerDok", "0"), "2a", QStringLiteral("Номер сертификата не должен быть нулевым.")},
        {"number with a letter", set("NomerDok", "12А4"), "2b",
         QStringLiteral("В номере сертификата должны быть только цифры.")},
        // without an examination date the institution cannot be valid on it either (5a follows)
        {"no examination date, no institution",
         [](data::Record& r) {
             // Institution 0 is not valid on any date in lookups() either, yet rule 5 is the one
             // reported: 5a does not fail on top of a missing institution.
             r.set(QStringLiteral("DateExamen"), QDate());
             r.set(QStringLiteral("cVuzSuz"), 0);
         },
         "5", QStringLiteral("Не указано образовательное учреждение.")},
        {"examination too soon after birth",
         [](data::Record& r) {
             // That is 13 years and 11 months after the birth date of 01.03.1980. The issue date
             // moves along with it, or the gap of many years would raise 4b, which comes later and
             // would be reported instead.
             r.set(QStringLiteral("DateExamen"), QDate(1994, 2, 1));
             r.set(QStringLiteral("DateVidach"), QDate(1994, 2, 10));
         },
         "3b", QStringLiteral("Дата сдачи сертификационного экзамена не стыкуется с датой рождения.")},
        {"examination after today",
         [](data::Record& r) {
             // Both dates are one day after today. 3c fails for the examination as well, but 4c
             // for the issue comes later and is reported; issue on the examination day itself does
             // not break 4a.
             r.set(QStringLiteral("DateExamen"), QDate(2026, 6, 11));
             r.set(QStringLiteral("DateVidach"), QDate(2026, 6, 11));
         },
         "4c", QStringLiteral("Дата выдачи сертификата больше системной даты")},
        {"examination after today, issue today",
         [](data::Record& r) {
             // Both dates are past today and break their own rules, but the missing institution is
             // checked after them, so rule 5 is what the user sees.
             r.set(QStringLiteral("DateExamen"), QDate(2026, 6, 11));
             r.set(QStringLiteral("DateVidach"), QDate(2026, 6, 12));
             r.set(QStringLiteral("cVuzSuz"), 0);
             r.set(QStringLiteral("cSpecDop"), 77);
         },
         "5", QStringLiteral("Не указано образовательное учреждение.")},
        {"no issue date", set("DateVidach", QDate()), "4",
         QStringLiteral("Дата выдачи сертификата не указана.")},
        {"issue before the examination", set("DateVidach", exam.addDays(-1)), "4a",
         QStringLiteral("Дата выдачи сертификата меньше даты сдачи сертификационного экзамена.")},
        {"issue 360 days after", set("DateVidach", exam.addDays(360)), "", {}},
        {"issue 361 days after", set("DateVidach", exam.addDays(361)), "4b",
         QStringLiteral("Дата выдачи сертификата значительно выше даты сдачи сертификационного экзамена.")},
        {"no institution", set("cVuzSuz", 0), "5", QStringLiteral("Не указано образовательное учреждение.")},
        {"institution closed before the examination", set("cVuzSuz", 2), "5a",
         QStringLiteral(
             "Образовательное учреждение не соответствует дате сдачи сертификационного экзамена.") +
             CR + QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")},
        {"no speciality", set("cSpecDop", 0), "6", QStringLiteral("Не указана специальность.")},
        {"withdrawn speciality", set("cSpecDop", 78), "6a",
         QStringLiteral("Указана недействующая специальность.") + CR +
             QStringLiteral("Необходимо заново выбрать специальность из справочника.")},
        {"speciality 1, current", set("cSpecDop", 1), "6b",
         QStringLiteral("По данной специальности сертификат не предполагается.")},
        // the last failing check is the one reported
        {"no number and no speciality",
         [](data::Record& r) {
             // The missing number fails rule 2 without ending the check; the speciality's rule 6
             // fails after it and replaces it in the verdict.
             r.set(QStringLiteral("NomerDok"), QString());
             r.set(QStringLiteral("cSpecDop"), 0);
         },
         "6", QStringLiteral("Не указана специальность.")},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row for each case, so that no change carries over into the next one.
        data::Record r = base();
        c.change(r);
        const core::Verdict v = CheckSertif(r, context(), lookups());
        EXPECT_EQ(v.errorRule, QString::fromLatin1(c.rule));
        EXPECT_EQ(v.error, c.message);
    }
}

TEST(SertifRules, NoExaminationDateStopsItsChecks) {
    data::Record r = base();
    r.set(QStringLiteral("DateExamen"), QDate());
    const core::Verdict v = CheckSertif(r, context(), lookups());
    // Looks among all failures, because the reported one is a later rule: institution 1 is not
    // valid on a null date, which raises 5a.
    EXPECT_TRUE(v.failedRule(QStringLiteral("3")));
    // These rules compare the examination date with another one, so they have no meaning without
    // it and must stay silent.
    for (const char* id : {"3a", "3b", "3c", "4a", "4b"})
        EXPECT_FALSE(v.failedRule(QString::fromLatin1(id))) << id;
    for (const core::RuleFailure& f : v.failures) {
        if (f.id == QLatin1String("3")) {
            EXPECT_EQ(f.text, QStringLiteral("Не указана дата сдачи сертификационного экзамена."));
        }
    }
}

TEST(SertifRules, ExaminationAfterTodayHasNoFinalPoint) {
    data::Record r = base();
    r.set(QStringLiteral("DateExamen"), QDate(2026, 6, 11));
    r.set(QStringLiteral("DateVidach"),
          QDate(2026, 6, 10));  // before it: 4a follows, so look at the failures
    const core::Verdict v = CheckSertif(r, context(), lookups());
    // Has to stop the test when it fails: the loop below checks the text only if it finds 3c, and
    // would otherwise pass without comparing anything.
    ASSERT_TRUE(v.failedRule(QStringLiteral("3c")));
    // 11.06.2026 is past today but still within 15 days of the reporting month's start, so only
    // the comparison with today fails.
    EXPECT_FALSE(v.failedRule(QStringLiteral("3a")));
    for (const core::RuleFailure& f : v.failures) {
        if (f.id == QLatin1String("3c")) {
            EXPECT_EQ(f.text, QStringLiteral("Дата сдачи сертификационного экзамена больше системной даты"));
        }
    }
}

TEST(SertifRules, LongNumberIsAdvisedNotRefused) {
    data::Record r = base();
    r.set(QStringLiteral("NomerDok"), QStringLiteral("12345678901"));
    QStringList shown;
    core::RuleHooks hooks;
    // Advice goes out through this hook and not into the failures that block, so the test collects
    // it separately from the verdict.
    hooks.advise = [&shown](const QString& t) { shown << t; };
    const core::Verdict v = CheckSertif(r, context(), lookups(), hooks);
    EXPECT_FALSE(v.blocked());
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "Номер сертификата указан некорректно, так как серия и номер указаны слитно.")});
    // Ten digits are the longest number without advice, eleven the shortest with it. The list is
    // cleared first, or the earlier advice would still be there.
    r.set(QStringLiteral("NomerDok"), QStringLiteral("1234567890"));
    shown.clear();
    CheckSertif(r, context(), lookups(), hooks);
    EXPECT_TRUE(shown.isEmpty());
}

TEST(SertifRules, ReportingMonthPlus15) {
    pf::EduContext ctx = context();
    // Moved past both dates used here; with the usual 10.06.2026 the rules against future dates
    // would fail and hide the limit under test.
    ctx.today = QDate(2026, 7, 1);
    data::Record r = base();
    // 01.06.2026 plus 15 days is 16.06.2026, the last day allowed; the 17th breaks 3a.
    r.set(QStringLiteral("DateExamen"), QDate(2026, 6, 16));
    r.set(QStringLiteral("DateVidach"), QDate(2026, 6, 20));
    EXPECT_FALSE(CheckSertif(r, ctx, lookups()).blocked());
    r.set(QStringLiteral("DateExamen"), QDate(2026, 6, 17));
    EXPECT_EQ(CheckSertif(r, ctx, lookups()).errorRule, QStringLiteral("3a"));
}

// The institution is chosen for an examination date, so its button waits for one; the hint shows
// the end of a long name.
TEST(SertifEnabling, InstitutionAfterTheExaminationDate) {
    pf::SertifRow r = pf::SertifColumns().fromRecord(base());
    // 147 characters, of which the hint keeps the last 127. The two letters show which end was
    // cut: a single x in the hint would mean the wrong one.
    const QString longName = QString(20, QLatin1Char('x')) + QString(127, QLatin1Char('y'));
    pf::SertifEnabled e = pf::SertifEnabling(r, pf::SertifTexts{longName, QStringLiteral("Терапия (Врачи)")});
    EXPECT_TRUE(e.VibratVuzSuz);
    EXPECT_EQ(e.VuzSuzTip, QString(127, QLatin1Char('y')));
    r.DateExamen = QDate();
    // The date alone decides about the button, even with an institution's name present, and a name
    // this short is shown whole.
    e = pf::SertifEnabling(r, pf::SertifTexts{QStringLiteral("Училище"), {}});
    EXPECT_FALSE(e.VibratVuzSuz);
    EXPECT_EQ(e.VuzSuzTip, QStringLiteral("Училище"));
}

}  // namespace
