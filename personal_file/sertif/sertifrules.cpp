/*
 * Turns register data into the fields of a new certificate and tests a working copy of one.
 * Dictionaries are reached only through the functions in SertifLookups, so both parts can run on
 * substitutes; SertifTableLookups supplies the ones over the tables. SertifRules holds the checks
 * in one static list, and CheckSertif bundles row, context and lookups into the SertifCheck that
 * its conditions read.
 */
#include "personal_file/sertif/sertifrules.h"

#include "personal_file/framework/lookups.h"
#include "register/commonlorvek.h"
#include "shell/frmrcodes.h"
#include "shell/utils.h"

namespace pf {

namespace {

using Ctx = SertifCheck;
using R = core::Rule<Ctx>;

// Accepts 0 to 9 only, where QChar::isDigit would also take digits of other scripts. An empty
// string passes; rule 2 covers that case.
bool onlyDigits(const QString& s) {
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}
bool specCurrent(const Ctx& c, long long code) {
    // With no lookup, or a code the dictionary does not hold, the speciality counts as not current
    // and rule 6a fires.
    if (!c.look.specDop) return false;
    const std::optional<SpecDopInfo> s = c.look.specDop(code);
    return s && s->current;
}

const QString CR = QStringLiteral("\r");

}  // namespace

QString RemoveBlankRuns(const QString& text) {
    QString s = text;
    // Longest first, so that a run goes as a whole: 3 blanks vanish at n = 3, while starting from
    // 2 would leave one behind. A run of 13 loses 12 and keeps one.
    for (int n = 12; n >= 2; --n) s.replace(QString(n, QLatin1Char(' ')), QString());
    return s.trimmed();
}

SertifPrefill PrefillSertif(const SertifSource& src, const SertifLookups& look) {
    SertifPrefill p;
    p.DateExamen = src.DtVidProdl;

    const QString seria = src.SeriaSert.trimmed();
    QString s = RemoveBlankRuns(seria);
    s.remove(QLatin1Char('-'));
    // The series keeps its beginning. "77-АБ  12" loses the two blanks and the dash and becomes
    // "77АБ12". The message below goes by the length of the trimmed source, here 9.
    p.SeriaDok = s.trimmed().left(6);
    if (seria.size() > 6) p.messages << QStringLiteral("Серия сертификата приведена к 6 знакам.");

    const QString nomer = src.NomerSert.trimmed();
    QString n = nomer;
    n.remove(QLatin1Char('-'));
    // The number keeps its end, unlike the series: "0142-2400012345678" has 17 digits without the
    // dash, and the last 13 are "2400012345678".
    p.NomerDok = n.trimmed().right(13);
    if (nomer.size() > 13) p.messages << QStringLiteral("Номер сертификата приведен к 13 знакам.");

    // The local code is first turned into a federal one, then looked up for its name. A code that
    // is missing from the dictionary is reset to 0 just as a withdrawn one is, so no positive code
    // is left without its text.
    if (src.cSpec > 0 && look.specFrmr) {
        p.cSpecDop = look.specFrmr(src.cSpec);
        if (p.cSpecDop > 0) {
            const std::optional<SpecDopInfo> info = look.specDop ? look.specDop(p.cSpecDop) : std::nullopt;
            if (info && info->current)
                p.SpecDop = SpecDopDisplay(info->name, info->grup);
            else
                p.cSpecDop = 0;  // a withdrawn speciality is not offered
        }
    }
    return p;
}

// A condition returns true when the row breaks the rule, and the text beside it is the message.
// Entries written as {"2", R{"2a", ...}} carry the number of the rule they belong to. Rule 2c is
// the only one of kind Advises; it is reported through hooks.advise.
const SectionRules<SertifCheck>& SertifRules() {
    static const SectionRules<SertifCheck> rules = {
        R{"1",
          [](const Ctx& c) {
              return !TestRecvFrmr(c.row.SeriaDok.trimmed(), QStringLiteral("DIGIT"),
                                   QStringLiteral("CYRLIC"), QStringLiteral("LATIN"), QString());
          },
          "В серии сертификата указаны недопустимые символы.", "SeriaDok"},
        R{"2", [](const Ctx& c) { return c.row.NomerDok.trimmed().isEmpty(); },
          "Не указан номер сертификата.", "NomerDok"},
        {"2", R{"2a", [](const Ctx& c) { return c.row.NomerDok.trimmed() == QLatin1String("0"); },
                "Номер сертификата не должен быть нулевым.", "NomerDok"}},
        {"2", R{"2b", [](const Ctx& c) { return !onlyDigits(c.row.NomerDok.trimmed()); },
                "В номере сертификата должны быть только цифры.", "NomerDok"}},
        {"2", R{"2c", [](const Ctx& c) { return KolDigit(c.row.NomerDok.trimmed()) > 10; },
                "Номер сертификата указан некорректно, так как серия и номер указаны слитно.",
                core::RuleKind::Advises}},
        R{"3", [](const Ctx& c) { return !c.row.DateExamen.isValid(); },
          "Не указана дата сдачи сертификационного экзамена.", "DateExamen"},
        {"3", R{"3a", [](const Ctx& c) { return AfterReportingMonth(c.row.DateExamen, c.ctx.dateOtch); },
                "Дата сдачи сертификационного экзамена слишком велика.", "DateExamen"}},
        {"3", R{"3b", [](const Ctx& c) { return TooSoonAfterBirth(c.row.DateExamen, c.ctx.bDate); },
                "Дата сдачи сертификационного экзамена не стыкуется с датой рождения.", "DateExamen"}},
        {"3", R{"3c", [](const Ctx& c) { return c.row.DateExamen > c.ctx.today; },
                "Дата сдачи сертификационного экзамена больше системной даты", "DateExamen"}},
        R{"4", [](const Ctx& c) { return !c.row.DateVidach.isValid(); },
          "Дата выдачи сертификата не указана.", "DateVidach"},
        {"4",
         R{"4a",
           [](const Ctx& c) { return c.row.DateExamen.isValid() && c.row.DateVidach < c.row.DateExamen; },
           "Дата выдачи сертификата меньше даты сдачи сертификационного экзамена.", "DateVidach"}},
        {"4",
         R{"4b",
           [](const Ctx& c) {
               // Counts whole days from examination to issue: 360 days pass, 361 do not. An issue
               // before the examination gives a negative count and is left to rule 4a.
               return c.row.DateExamen.isValid() && c.row.DateExamen.daysTo(c.row.DateVidach) > 360;
           },
           "Дата выдачи сертификата значительно выше даты сдачи сертификационного экзамена.", "DateVidach"}},
        {"4", R{"4c", [](const Ctx& c) { return c.row.DateVidach > c.ctx.today; },
                "Дата выдачи сертификата больше системной даты", "DateVidach"}},
        R{"5", [](const Ctx& c) { return c.row.cVuzSuz == 0; }, "Не указано образовательное учреждение.",
          "VuzSuz"},
        {"5",
         R{"5a",
           [](const Ctx& c) {
               // A missing lookup counts as an invalid institution, so the row does not pass
               // unchecked.
               return !(c.look.vuzValid && c.look.vuzValid(c.row.cVuzSuz, c.row.DateExamen));
           },
           core::RuleText<Ctx>(
               QStringLiteral(
                   "Образовательное учреждение не соответствует дате сдачи сертификационного экзамена.") +
               CR + QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")),
           "VuzSuz"}},
        R{"6", [](const Ctx& c) { return c.row.cSpecDop == 0; }, "Не указана специальность.", "SpecDop"},
        {"6",
         R{"6a", [](const Ctx& c) { return !specCurrent(c, c.row.cSpecDop); },
           core::RuleText<Ctx>(QStringLiteral("Указана недействующая специальность.") + CR +
                               QStringLiteral("Необходимо заново выбрать специальность из справочника.")),
           "SpecDop"}},
        {"6", R{"6b", [](const Ctx& c) { return c.row.cSpecDop == 1; },
                "По данной специальности сертификат не предполагается.", "SpecDop"}},
    };
    return rules;
}

core::Verdict CheckSertif(const SertifRow& row, const EduContext& ctx, const SertifLookups& look,
                          const core::RuleHooks& hooks) {
    // Holds references to the arguments, which is enough because the run ends before this function
    // returns.
    const SertifCheck c{row, ctx, look};
    return SertifRules().run(c, hooks);
}

core::Verdict CheckSertif(const data::Record& row, const EduContext& ctx, const SertifLookups& look,
                          const core::RuleHooks& hooks) {
    // The typed row is a temporary that lives through the call; the record itself is not changed.
    return CheckSertif(SertifColumns().fromRecord(row), ctx, look, hooks);
}

SertifEnabled SertifEnabling(const SertifRow& copy, const SertifTexts& texts) {
    SertifEnabled e;
    e.VibratVuzSuz = copy.DateExamen.isValid();
    e.VuzSuzTip = texts.VuzSuz.right(127);
    return e;
}

SertifLookups SertifTableLookups() {
    SertifLookups l;
    l.specFrmr = SpecFrmrOf;
    l.specDop = SpecDopOf;
    l.vuzValid = VuzSuzValidUnfiltered;
    return l;
}

}  // namespace pf
