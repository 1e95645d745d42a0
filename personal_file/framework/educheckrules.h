#pragma once
// The checks the professional and postgraduate education sections share word for word: the
// target training of place 1 and the Soviet-republic and foreign-document checks of places 2
// and 3. Each section splices them into its own table at its own position; only the ids of the
// target-training checks differ between the sections. Also the document's serial and number as
// every education section's checks read them.
#include <QDate>
#include <QString>
#include <vector>

#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "shell/frmrcodes.h"

namespace pf {

namespace educheck {

// Ctx has `row` (the typed row checked: for the shared checks an EduPlaceColumns), `VuzSuz` (the
// institution's name as the form shows it, typed for places 2 and 3) and `ctx` (an EduContext).
template <class Ctx>
QString seria(const Ctx& c) {
    return c.row.SeriaDok.trimmed();
}
template <class Ctx>
QString nomer(const Ctx& c) {
    return c.row.NomerDok.trimmed();
}
template <class Ctx>
bool targeted(const Ctx& c) {
    return c.row.cMestoObr == 1 && c.row.OkCelev;
}
template <class Ctx>
bool prizn1(const Ctx& c) {
    return c.row.cMestoObr == 3 && c.row.cPrizn == 1;
}
inline bool plainChars(const QString& s) {
    return TestRecvFrmr(s, QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"), QStringLiteral("LATIN"),
                        QString());
}

}  // namespace educheck

// The ids of the five target-training checks, in their order: region missing, region not the
// organisation's own (an advisory under the first), term missing, term under 36 months (under the
// third), reason of a cancelled contract missing.
struct TargetTrainingIds {
    const char* region;
    const char* otherRegion;
    const char* term;
    const char* shortTerm;
    const char* reason;
};

template <class Ctx>
void AppendTargetTrainingRules(std::vector<SectionRule<Ctx>>& rules, const TargetTrainingIds& id) {
    using R = core::Rule<Ctx>;
    using namespace educheck;
    rules.push_back(R{id.region, [](const Ctx& c) { return targeted(c) && c.row.cRegCelev == 0; },
                      "Не указан регион, где проводился целевой набор.", "OkCelev"});
    rules.push_back(
        {id.region,
         R{id.otherRegion, [](const Ctx& c) { return targeted(c) && c.row.cRegCelev != c.ctx.cRegionLpu; },
           core::RuleText<Ctx>([](const Ctx& c) {
               return QStringLiteral("Указано, что целевой набор проводился не в ") +
                      c.ctx.regionLpu.trimmed() + QStringLiteral(".");
           }),
           core::RuleKind::Advises}});
    rules.push_back(R{id.term, [](const Ctx& c) { return targeted(c) && c.row.MesCelev == 0; },
                      "Не указан срок исполнения обязательств (кнопка \"Целевое обучение\").", "OkCelev"});
    rules.push_back(
        {id.term,
         R{id.shortTerm, [](const Ctx& c) { return targeted(c) && c.row.MesCelev < 36; },
           "Минимальный срок исполнения обязательств 36 месяцев (кнопка \"Целевое обучение\").", "OkCelev"}});
    rules.push_back(R{id.reason,
                      [](const Ctx& c) { return targeted(c) && c.row.OkRastorg && c.row.cPrichRast == 0; },
                      "Не указана причина расторжения (кнопка \"Целевое обучение\").", "OkCelev"});
}

// 1.2a-1.3h (a Soviet republic, a foreign document and its recognition) and 2 (the typed
// institution of places 2 and 3).
template <class Ctx>
void AppendOtherPlaceRules(std::vector<SectionRule<Ctx>>& rules) {
    using R = core::Rule<Ctx>;
    using namespace educheck;
    const auto place = [](const Ctx& c) { return c.row.cMestoObr; };
    rules.push_back(R{"1.2a", [place](const Ctx& c) { return place(c) == 2 && c.row.cRespubObr == 0; },
                      "Не указана республика СССР.", "cRespubObr"});
    rules.push_back(R{"1.2b", [place](const Ctx& c) { return place(c) == 2 && AfterSoviet(c.row.DateDok); },
                      "На дату выдачи документа республик СССР не существовало.", "DateDok"});
    rules.push_back(
        R{"1.3a", [place](const Ctx& c) { return place(c) == 3 && c.row.cPrizn == 0; },
          "Не указан реквизит \"Наличие свидетельства о признании иностранного образования\" (кнопка "
          "\"Документ\")."});
    rules.push_back(R{"1.3b",
                      [](const Ctx& c) {
                          return prizn1(c) && !c.row.SeriaPrizn.trimmed().isEmpty() &&
                                 !plainChars(c.row.SeriaPrizn.trimmed());
                      },
                      "В серии бланка свидетельства (кнопка \"Документ\") указаны недопустимые символы."});
    rules.push_back(R{"1.3c", [](const Ctx& c) { return prizn1(c) && c.row.NomerPrizn.trimmed().isEmpty(); },
                      "Не указан номер бланка свидетельства (кнопка \"Документ\")."});
    rules.push_back(
        {"1.3c", R{"1.3d", [](const Ctx& c) { return prizn1(c) && !plainChars(c.row.NomerPrizn.trimmed()); },
                   "В номере бланка свидетельства (кнопка \"Документ\") указаны недопустимые символы."}});
    rules.push_back(R{"1.3e", [](const Ctx& c) { return prizn1(c) && !c.row.DatePrizn.isValid(); },
                      "Не указана дата выдачи свидетельства (кнопка \"Документ\")."});
    rules.push_back({"1.3e", R{"1.3f",
                               [](const Ctx& c) {
                                   return prizn1(c) && c.row.DateDok.isValid() &&
                                          c.row.DatePrizn < c.row.DateDok;
                               },
                               "Дата выдачи документа больше даты выдачи свидетельства о признании документа "
                               "(кнопка \"Документ\")."}});
    rules.push_back(
        {"1.3e", R{"1.3g", [](const Ctx& c) { return prizn1(c) && c.row.DatePrizn > c.ctx.today; },
                   "Дата выдачи свидетельства о признании документа (кнопка \"Документ\") больше "
                   "системной даты."}});
    rules.push_back(R{"1.3h", [place](const Ctx& c) { return place(c) == 3 && c.row.cStranaObr == 0; },
                      "Не указана страна."});
    rules.push_back(
        R{"2",
          [place](const Ctx& c) { return (place(c) == 2 || place(c) == 3) && c.VuzSuz.trimmed().isEmpty(); },
          "Не указано образовательное учреждение.", "VuzSuz"});
}

}  // namespace pf
