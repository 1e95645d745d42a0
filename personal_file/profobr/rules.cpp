/*
 * Decides whether a professional-education row passes its checks, which of its values have to go,
 * and which controls its form opens. For a check, the row, the institution's name, the context and
 * the lookups are bundled into one ProfObrCheck, and the rule table runs over that.
 * NormaliseProfObr and ProfObrEnabling both drop values that the place, level and target training
 * rule out, the first in the row it is given, the second in a copy it returns. The overloads
 * taking a record convert it to the typed structs and hand over to the typed ones.
 */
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
    return c.row.cMestoObr;
}
int level(const Ctx& c) {
    return c.row.cUrovenObr;
}
bool unfinishedLevel(int level) {
    return level == 5 || level == 6;
}
bool unfinished(const Ctx& c) {
    return unfinishedLevel(level(c));
}
// Compares with ASCII 0 to 9, so digits of other scripts are refused. An empty string passes,
// which is why the empty number has its own rule, 6a, ahead of 6c.
bool onlyDigits(const QString& s) {
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

const QString CR = QStringLiteral("\r");

}  // namespace

// Built once, on the first call. An entry that starts with another rule's name depends on that
// rule: 11c, for instance, calls specEnd without testing it and so relies on 11b having passed.
// Keep these names in step when a rule is renamed or moved.
const SectionRules<ProfObrCheck>& ProfObrRules() {
    static const SectionRules<ProfObrCheck> table = [] {
        std::vector<SectionRule<Ctx>> rules = {
            // 1. By place.
            R{"1", [](const Ctx& c) { return place(c) == 0; }, "Не указано место получения образования",
              "cMestoObr"},
            R{"1.1a", [](const Ctx& c) { return place(c) == 1 && c.row.cVuzSuz == 0; },
              "Не указано образовательное учреждение.", "VuzSuz"},
            {"1.1a",
             R{"1.1b",
               [](const Ctx& c) {
                   // A missing lookup counts as a failed one, so a Russian institution is never
                   // accepted unchecked. The date handed over is the document's date of issue, not
                   // today's.
                   return place(c) == 1 &&
                          !(c.look.vuzValid && c.look.vuzValid(c.row.cVuzSuz, c.row.DateDok));
               },
               core::RuleText<Ctx>(
                   QStringLiteral("Образовательное учреждение не соответствует дате выдачи документа.") + CR +
                   QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")),
               "VuzSuz"}},
        };
        // The target-training rules are shared with other code and take their names from this
        // list; they land between the rules for place 1 and those for the other places.
        AppendTargetTrainingRules(rules, {"1.1c", "1.1d", "1.1e", "1.1f", "1.1g"});
        AppendOtherPlaceRules(rules);
        rules.insert(
            rules.end(),
            {
                // 3-5. Series.
                R{"3",
                  [](const Ctx& c) {
                      // Refuses only a series that is exactly one of these signs. "0-1" gets past
                      // this rule, and so does an empty series.
                      return seria(c) == QLatin1String("-") || seria(c) == QLatin1String("0");
                  },
                  "Серия документа не должна быть равна 0 или -.", "SeriaDok"},
                R{"4",
                  [](const Ctx& c) {
                      return !TestRecvFrmr(seria(c), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"),
                                           QStringLiteral("LATIN"), QStringLiteral("/-."));
                  },
                  "В серии документа указаны недопустимые символы.", "SeriaDok"},
                R{"5", [](const Ctx& c) { return (place(c) == 1 || place(c) == 2) && seria(c).size() > 6; },
                  "Длина серии документа превышает длину в 6 символов.", "SeriaDok"},
                // 6. Number.
                R{"6a", [](const Ctx& c) { return nomer(c).isEmpty(); }, "Не указан номер документа.",
                  "NomerDok"},
                {"6a", R{"6b", [](const Ctx& c) { return nomer(c) == QLatin1String("0"); },
                         "Номер документа не должен быть равен 0.", "NomerDok"}},
                {"6b", R{"6c", [](const Ctx& c) { return !onlyDigits(nomer(c)); },
                         "В номере документа должны быть только цифры.", "NomerDok"}},
                {"6b",
                 R{"6d", [](const Ctx& c) { return (place(c) == 1 || place(c) == 2) && nomer(c).size() > 7; },
                   "Длина номера документа превышает длину в 7 символов.", "NomerDok"}},
                // 7. Year of entry.
                R{"7a", [](const Ctx& c) { return c.row.sGodObr == 0; }, "Не указан год поступления.",
                  "sGodObr"},
                {"7a", R{"7b",
                         [](const Ctx& c) {
                             // The year of entry must lie before the reporting year: with a
                             // reporting date in 2024, 2024 is refused and 2023 passes. Without a
                             // valid reporting date the rule does not apply.
                             return c.ctx.dateOtch.isValid() && c.row.sGodObr >= c.ctx.dateOtch.year();
                         },
                         "Год поступления слишком велик.", "sGodObr"}},
                {"7a",
                 R{"7c", [](const Ctx& c) { return EntryTooSoonAfterBirth(c.row.sGodObr, c.ctx.bDate); },
                   "Год поступления не стыкуется с датой рождения.", "sGodObr"}},
                // 8. Date of issue.
                R{"8a", [](const Ctx& c) { return !c.row.DateDok.isValid(); },
                  "Не указана дата выдачи документа.", "DateDok"},
                {"8a",
                 R{"8b", [](const Ctx& c) { return AfterReportingMonth(c.row.DateDok, c.ctx.dateOtch); },
                   "Дата выдачи документа слишком велика.", "DateDok"}},
                {"8a", R{"8c", [](const Ctx& c) { return TooSoonAfterBirth(c.row.DateDok, c.ctx.bDate); },
                         "Дата выдачи документа не стыкуется с датой рождения.", "DateDok"}},
                {"8a", R{"8d", [](const Ctx& c) { return c.row.DateDok.year() < c.row.sGodObr; },
                         "Год поступления больше даты выдачи документа.", "DateDok"}},
                {"8a", R{"8e", [](const Ctx& c) { return c.row.DateDok > c.ctx.today; },
                         "Дата выдачи документа больше системной даты.", "DateDok"}},
                // 9-12.
                R{"9", [](const Ctx& c) { return (place(c) == 2 || place(c) == 3) && unfinished(c); },
                  "Место получения образования не стыкуется с уровенем образования.", "cMestoObr"},
                R{"10", [](const Ctx& c) { return c.row.cKvalifObr == 0 && !unfinished(c); },
                  "Не указана квалификация.", "KvalifObr"},
                R{"11a", [](const Ctx& c) { return c.row.cSpecObr == 0; }, "Не указана специальность.",
                  "SpecObr"},
                {"11a",
                 R{"11b", [](const Ctx& c) { return !c.look.specEnd || !c.look.specEnd(c.row.cSpecObr); },
                   "Специальность не найдена в справочнике.", "SpecObr"}},
                {"11b", R{"11c",
                          [](const Ctx& c) {
                              // An empty end date means the speciality has no end, so the
                              // comparison needs a valid one. The last day still counts: with an
                              // end of 30.06.2020, a document issued that day passes and one of
                              // 01.07.2020 fails.
                              const QDate end = c.look.specEnd(c.row.cSpecObr).value_or(QDate());
                              return end.isValid() && c.row.DateDok.isValid() && end < c.row.DateDok;
                          },
                          "Указана недействующая специальность.", "SpecObr"}},
                R{"12", [](const Ctx& c) { return level(c) == 0; }, "Не указан уровень образования.",
                  "cUrovenObr"},
            });
        return SectionRules<Ctx>(std::move(rules));
    }();
    return table;
}

core::Verdict CheckProfObr(const ProfObrRow& row, const QString& vuzSuz, const EduContext& ctx,
                           const ProfObrLookups& look, const core::RuleHooks& hooks) {
    // ProfObrCheck holds references only. The temporary is good for this one run and must not be
    // kept, since the row and the name belong to the caller.
    return ProfObrRules().run(ProfObrCheck{row, vuzSuz, ctx, look}, hooks);
}

core::Verdict CheckProfObr(const data::Record& row, const EduContext& ctx, const ProfObrLookups& look,
                           const core::RuleHooks& hooks) {
    // The structs read from the record are temporaries that live until this full expression ends,
    // long enough for the references taken to them during the check.
    return CheckProfObr(ProfObrColumns().fromRecord(row), ProfObrTextColumns().fromRecord(row).VuzSuz, ctx,
                        look, hooks);
}

void NormaliseProfObr(ProfObrRow& r, ProfObrTexts* texts) {
    const int place = r.cMestoObr;
    // The flag is true for place 1 with a level other than 5 or 6, the same condition under which
    // ProfObrEnabling opens OkCelev. The call comes first because the lines below read OkCelev as
    // it leaves it.
    NormalisePlaceColumns(r, place == 1 && !unfinishedLevel(r.cUrovenObr));
    if (!texts) return;
    if (place != 3) texts->StranaObr.clear();
    if (!r.OkCelev) texts->RegCelev.clear();
    // The typed name moves into the row only here, trimmed, so the row has to be normalised before
    // its InostrVuz is relied on. A call without texts returns earlier and doesn't take it from
    // the form.
    if (place == 2 || place == 3) r.InostrVuz = texts->VuzSuz.trimmed();
}

void NormaliseProfObr(data::Record& r) {
    ProfObrRow row = ProfObrColumns().fromRecord(r);
    ProfObrTexts texts = ProfObrTextColumns().fromRecord(r);
    // Tested before anything is written. Without this test a record lacking the names would yield
    // empty texts, and for places 2 and 3 the empty VuzSuz would overwrite a stored InostrVuz.
    const bool shown = r.has(QStringLiteral("VuzSuz"));
    NormaliseProfObr(row, shown ? &texts : nullptr);
    ProfObrColumns().intoRecord(row, r);
    if (shown) ProfObrTextColumns().intoRecord(texts, r);
}

// The order of the rules matters, because later ones read what earlier ones left in e.row. Place 1
// with level 5, for example, clears OkCelev in rule 1, and rule 5 then closes the region and the
// target training because of it. Callers need to take over row and texts along with the flags, or
// the form would keep values whose inputs are closed.
ProfObrEnabled ProfObrEnabling(const ProfObrRow& copy, const ProfObrTexts& texts) {
    ProfObrEnabled e;
    e.row = copy;
    e.texts = texts;
    ProfObrRow& r = e.row;
    const int place = r.cMestoObr;
    const int level = r.cUrovenObr;
    const bool unfinished = unfinishedLevel(level);
    // 1. The institution: chosen for Russia, typed otherwise.
    if (place == 1) {
        e.VuzSuzReadOnly = true;
        // Keeps the end of a long name: of 200 characters the tooltip shows the last 127.
        e.VuzSuzToolTip = texts.VuzSuz.right(127);
        // The institution is checked against the date of issue in rule 1.1b, so choosing one waits
        // for a valid date.
        e.VibratVuzSuz = r.DateDok.isValid();
        if (unfinished) {
            r.OkCelev = false;
            e.OkCelev = false;
            e.VibratKvalifObr = false;
        } else {
            e.OkCelev = true;
        }
    } else {
        e.VuzSuzReadOnly = false;
        e.VuzSuzToolTip = QString();
        e.VibratVuzSuz = false;
        r.OkCelev = false;
        e.OkCelev = false;
    }
    // 2. The Soviet republic.
    if (place == 2) {
        e.cRespubObr = true;
    } else {
        r.cRespubObr = 0;
        e.cRespubObr = false;
    }
    // 3. The foreign country and its recognition certificate.
    if (place == 3) {
        r.OkCelev = false;
        e.OkCelev = false;
        e.VibratStrana = true;
        e.Dokument = true;
    } else {
        CloseForeignCountry(r, e.texts);
        e.VibratStrana = false;
        e.Dokument = false;
    }
    // 4. Speciality and qualification.
    if (level == 0) {
        e.VibratSpecObr = false;
        e.VibratKvalifObr = false;
    } else {
        e.VibratSpecObr = true;
        // Replaces what rule 1 set for this button. A qualification needs a speciality first:
        // level 3 with cSpecObr 0 leaves it closed, and levels 5 and 6 close it whatever the
        // speciality.
        e.VibratKvalifObr = !unfinished && r.cSpecObr != 0;
    }
    // 5. Target training.
    if (!r.OkCelev) CloseTargetTraining(r, e.texts);
    // Read from the row, not from e.OkCelev: the box may be open yet unticked, and then the region
    // and the details stay closed.
    e.VibratRegion = r.OkCelev;
    e.Celev = r.OkCelev;
    return e;
}

ProfObrLookups ProfObrTableLookups() {
    ProfObrLookups l;
    l.vuzValid = VuzSuzValidUnfiltered;
    // Captures nothing, so the lookups can outlive this call. Each use seeks the code again, and a
    // row found with an empty eDtSpcObr still gives a value, unlike a code that is absent.
    l.specEnd = [](long long code) {
        return SeekByCode<QDate>(
            QStringLiteral("FrmrSpecObr"), QStringLiteral("cSpecObr"), core::Value(code),
            [](const data::Cursor& c) { return c.date(c.field(QStringLiteral("eDtSpcObr"))); });
    };
    return l;
}

}  // namespace pf
