#include "personal_file/profobr/rules.h"

#include <vector>

#include "personal_file/framework/educheckrules.h"
#include "personal_file/framework/lookups.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "shell/frmrcodes.h"
#include "shell/globals.h"

namespace pf {

namespace {

using R = core::Rule<ProfObrCheck>;
using Ctx = ProfObrCheck;
using namespace educheck;

int place(const Ctx& c) {
    return n(c, "cMestoObr");
}
int level(const Ctx& c) {
    return n(c, "cUrovenObr");
}
bool unfinished(const Ctx& c) {
    return level(c) == 5 || level(c) == 6;
}
bool onlyDigits(const QString& s) {
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

const QString CR = QStringLiteral("\r");

}  // namespace

const SectionRules<ProfObrCheck>& ProfObrRules() {
    static const SectionRules<ProfObrCheck> table = [] {
        std::vector<SectionRule<Ctx>> rules = {
            // 1. By place.
            R{"1", [](const Ctx& c) { return place(c) == 0; }, "Не указано место получения образования",
              "cMestoObr"},
            R{"1.1a", [](const Ctx& c) { return place(c) == 1 && nl(c, "cVuzSuz") == 0; },
              "Не указано образовательное учреждение.", "VuzSuz"},
            {"1.1a",
             R{"1.1b",
               [](const Ctx& c) {
                   return place(c) == 1 &&
                          !(c.look.vuzValid && c.look.vuzValid(nl(c, "cVuzSuz"), d(c, "DateDok")));
               },
               core::RuleText<Ctx>(
                   QStringLiteral("Образовательное учреждение не соответствует дате выдачи документа.") + CR +
                   QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")),
               "VuzSuz"}},
        };
        AppendTargetTrainingRules(rules, {"1.1c", "1.1d", "1.1e", "1.1f", "1.1g"});
        AppendOtherPlaceRules(rules);
        rules.insert(
            rules.end(),
            {
                // 3-5. Series.
                R{"3",
                  [](const Ctx& c) {
                      return t(c, "SeriaDok") == QLatin1String("-") || t(c, "SeriaDok") == QLatin1String("0");
                  },
                  "Серия документа не должна быть равна 0 или -.", "SeriaDok"},
                R{"4",
                  [](const Ctx& c) {
                      return !TestRecvFrmr(t(c, "SeriaDok"), QStringLiteral("DIGIT"),
                                           QStringLiteral("CYRLIC"), QStringLiteral("LATIN"),
                                           QStringLiteral("/-."));
                  },
                  "В серии документа указаны недопустимые символы.", "SeriaDok"},
                R{"5",
                  [](const Ctx& c) {
                      return (place(c) == 1 || place(c) == 2) && t(c, "SeriaDok").size() > 6;
                  },
                  "Длина серии документа превышает длину в 6 символов.", "SeriaDok"},
                // 6. Number.
                R{"6a", [](const Ctx& c) { return t(c, "NomerDok").isEmpty(); }, "Не указан номер документа.",
                  "NomerDok"},
                {"6a", R{"6b", [](const Ctx& c) { return t(c, "NomerDok") == QLatin1String("0"); },
                         "Номер документа не должен быть равен 0.", "NomerDok"}},
                {"6b", R{"6c", [](const Ctx& c) { return !onlyDigits(t(c, "NomerDok")); },
                         "В номере документа должны быть только цифры.", "NomerDok"}},
                {"6b", R{"6d",
                         [](const Ctx& c) {
                             return (place(c) == 1 || place(c) == 2) && t(c, "NomerDok").size() > 7;
                         },
                         "Длина номера документа превышает длину в 7 символов.", "NomerDok"}},
                // 7. Year of entry.
                R{"7a", [](const Ctx& c) { return n(c, "sGodObr") == 0; }, "Не указан год поступления.",
                  "sGodObr"},
                {"7a", R{"7b",
                         [](const Ctx& c) {
                             return c.ctx.dateOtch.isValid() && n(c, "sGodObr") >= c.ctx.dateOtch.year();
                         },
                         "Год поступления слишком велик.", "sGodObr"}},
                {"7a",
                 R{"7c", [](const Ctx& c) { return EntryTooSoonAfterBirth(n(c, "sGodObr"), c.ctx.bDate); },
                   "Год поступления не стыкуется с датой рождения.", "sGodObr"}},
                // 8. Date of issue.
                R{"8a", [](const Ctx& c) { return !d(c, "DateDok").isValid(); },
                  "Не указана дата выдачи документа.", "DateDok"},
                {"8a",
                 R{"8b", [](const Ctx& c) { return AfterReportingMonth(d(c, "DateDok"), c.ctx.dateOtch); },
                   "Дата выдачи документа слишком велика.", "DateDok"}},
                {"8a", R{"8c", [](const Ctx& c) { return TooSoonAfterBirth(d(c, "DateDok"), c.ctx.bDate); },
                         "Дата выдачи документа не стыкуется с датой рождения.", "DateDok"}},
                {"8a", R{"8d", [](const Ctx& c) { return d(c, "DateDok").year() < n(c, "sGodObr"); },
                         "Год поступления больше даты выдачи документа.", "DateDok"}},
                {"8a", R{"8e", [](const Ctx& c) { return d(c, "DateDok") > c.ctx.today; },
                         "Дата выдачи документа больше системной даты.", "DateDok"}},
                // 9-12.
                R{"9", [](const Ctx& c) { return (place(c) == 2 || place(c) == 3) && unfinished(c); },
                  "Место получения образования не стыкуется с уровенем образования.", "cMestoObr"},
                R{"10", [](const Ctx& c) { return nl(c, "cKvalifObr") == 0 && !unfinished(c); },
                  "Не указана квалификация.", "KvalifObr"},
                R{"11a", [](const Ctx& c) { return nl(c, "cSpecObr") == 0; }, "Не указана специальность.",
                  "SpecObr"},
                {"11a",
                 R{"11b", [](const Ctx& c) { return !c.look.specEnd || !c.look.specEnd(nl(c, "cSpecObr")); },
                   "Специальность не найдена в справочнике.", "SpecObr"}},
                {"11b", R{"11c",
                          [](const Ctx& c) {
                              const QDate end = c.look.specEnd(nl(c, "cSpecObr")).value_or(QDate());
                              return end.isValid() && d(c, "DateDok").isValid() && end < d(c, "DateDok");
                          },
                          "Указана недействующая специальность.", "SpecObr"}},
                R{"12", [](const Ctx& c) { return level(c) == 0; }, "Не указан уровень образования.",
                  "cUrovenObr"},
            });
        return SectionRules<Ctx>(std::move(rules));
    }();
    return table;
}

core::Verdict CheckProfObr(const data::Record& row, const EduContext& ctx, const ProfObrLookups& look,
                           const core::RuleHooks& hooks) {
    return ProfObrRules().run(ProfObrCheck{row, ctx, look}, hooks);
}

void NormaliseProfObr(data::Record& r) {
    auto num = [&r](const char* f) { return r.get(QString::fromLatin1(f)).toInt(); };
    auto set = [&r](const char* f, const core::Value& v) { r.set(QString::fromLatin1(f), v); };
    const int place = num("cMestoObr");
    const int level = num("cUrovenObr");
    if (place != 2) set("cRespubObr", 0);
    if (place != 3) {
        set("cStranaObr", 0);
        set("cPrizn", 0);
        if (r.has(QStringLiteral("StranaObr"))) set("StranaObr", QString());
    }
    if (place != 1 || level == 5 || level == 6) set("OkCelev", false);
    if (!r.get(QStringLiteral("OkCelev")).logical()) {
        set("cRegCelev", 0);
        set("MesCelev", 0);
        set("OkRastorg", false);
        if (r.has(QStringLiteral("RegCelev"))) set("RegCelev", QString());
    }
    if (!r.get(QStringLiteral("OkRastorg")).logical()) set("cPrichRast", 0);
    if (num("cPrizn") != 1) {
        set("SeriaPrizn", QString());
        set("NomerPrizn", QString());
        set("DatePrizn", QDate());
    }
    if ((place == 2 || place == 3) && r.has(QStringLiteral("VuzSuz")))
        set("InostrVuz", r.get(QStringLiteral("VuzSuz")).text().trimmed());
}

ProfObrLookups ProfObrTableLookups() {
    ProfObrLookups l;
    l.vuzValid = VuzSuzValidUnfiltered;
    l.specEnd = [](long long code) {
        return SeekByCode<QDate>(QStringLiteral("FrmrSpecObr"), QStringLiteral("cSpecObr"), core::Value(code),
                                 [](const data::Cursor& c) { return c.date(c.field(QStringLiteral("eDtSpcObr"))); });
    };
    return l;
}

}  // namespace pf
