/*
 * Judges and shapes one postgraduate education row. PosleVuzRules holds the numbered checks that
 * CheckPosleVuz runs, NormalisePosleVuz forces the columns to fit the place, kind and progress,
 * PosleVuzEnabling works out the edit form's controls, and PrefillPosleVuz starts a new row. The
 * logic sits in functions over typed structs; the overloads taking a record convert, call them
 * and, where values change, write back. Values are cleared in both NormalisePosleVuz and
 * PosleVuzEnabling, so a change to one usually concerns the other. Dictionary answers come in
 * through the callbacks that PosleVuzTableLookups fills.
 */
#include "personal_file/poslevuz/rules.h"

#include <algorithm>
#include <vector>

#include "personal_file/framework/educheckrules.h"
#include "personal_file/framework/lookups.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "shell/frmrcodes.h"
#include "shell/globals.h"

namespace pf {

namespace {

using Ctx = PosleVuzCheck;
using R = core::Rule<Ctx>;
using namespace educheck;

int place(const Ctx& c) {
    return c.row.cMestoObr;
}
int kind(const Ctx& c) {
    return c.row.cVidPosle;
}
bool degreeKind(const Ctx& c) {
    return kind(c) == 3 || kind(c) == 4;
}
bool inProgress(const Ctx& c) {
    return c.row.OkUchNast;
}
int year(const Ctx& c) {
    return c.row.sGodPosle;
}
// Without a date its year counts as 0, so no duration test fires.
int dateYear(const Ctx& c) {
    return c.row.DateDok.isValid() ? c.row.DateDok.year() : 0;
}
// Without a reporting date this is 0, and 0 minus an entry year such as 2015 is negative, so rules
// 5a to 5d stay silent.
int otchYear(const Ctx& c) {
    return c.ctx.dateOtch.isValid() ? c.ctx.dateOtch.year() : 0;
}
bool finished(const Ctx& c) {
    return !inProgress(c);
}
bool internshipOrResidency(int kind) {
    return kind == 1 || kind == 2;
}
bool doctoralStudies(int kind) {
    return kind == 3 || kind == 4;
}
// The three advisories on a course longer than its kind allows, measured to `to`.
bool longerThan(const Ctx& c, int to, int k, int years) {
    // k == 0 stands for every kind except 1 and 2, a kind not yet chosen (0) included. The
    // comparison is strict and in whole calendar years: kind 2 with entry 2015 and limit 2 passes
    // for 2017 (2 > 2 is false) and fires for 2018.
    const bool kindMatches = k == 0 ? (kind(c) != 1 && kind(c) != 2) : kind(c) == k;
    return kindMatches && to - year(c) > years;
}

const QString CR = QStringLiteral("\r");
const QString kChooseVuzAgain =
    QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.");

}  // namespace

// In an entry written as a pair the leading id names the rule it hangs on, so its condition can
// leave out what that rule already covers: 1.1b does not test for a zero institution code because
// 1.1a does. The table is built once, on first use, and shared.
const SectionRules<PosleVuzCheck>& PosleVuzRules() {
    using K = core::RuleKind;
    static const SectionRules<PosleVuzCheck> table = [] {
        std::vector<SectionRule<Ctx>> rules = {
            // 1. By place.
            R{"1", [](const Ctx& c) { return place(c) == 0; }, "Не указано место получения образования",
              "cMestoObr"},
            R{"1.1a", [](const Ctx& c) { return place(c) == 1 && c.row.cVuzSuz == 0; },
              "Не указано образовательное учреждение.", "VuzSuz"},
            {"1.1a", R{"1.1b",
                       [](const Ctx& c) {
                           // A course in progress has no diploma date, so the institution is
                           // tested against the year of entry. A lookup that is not set counts as
                           // a failed one and the rule fires.
                           return place(c) == 1 && inProgress(c) &&
                                  !(c.look.vuzOpenForEntry && c.look.vuzOpenForEntry(c.row.cVuzSuz, year(c)));
                       },
                       core::RuleText<Ctx>(
                           QStringLiteral("Образовательное учреждение не соответствует году поступления.") +
                           CR + kChooseVuzAgain),
                       "VuzSuz"}},
            {"1.1a",
             R{"1.1c",
               [](const Ctx& c) {
                   return place(c) == 1 && finished(c) &&
                          !(c.look.vuzValid && c.look.vuzValid(c.row.cVuzSuz, c.row.DateDok));
               },
               core::RuleText<Ctx>(
                   QStringLiteral("Образовательное учреждение не соответствует дате выдачи диплома.") + CR +
                   kChooseVuzAgain),
               "VuzSuz"}},
        };
        AppendTargetTrainingRules(rules, {"1.1d", "1.1e", "1.1f", "1.1g", "1.1h"});
        AppendOtherPlaceRules(rules);
        // Rules 3.2 to 3.4 name no control, since the degree is entered through a separate dialog
        // that their texts point to. Rules 4d to 4f hang on 4c, so a span over six years is not
        // reported again as over one, two or four. Entry 2010 with a diploma of 2017 gives 7 > 6
        // and meets 4c; entry 2012 with 2015 and kind 2 gives 3 > 2 and meets the advisory 4e.
        rules.insert(
            rules.end(),
            {
                // 3. Kind, speciality, degree.
                R{"3", [](const Ctx& c) { return kind(c) == 0; }, "Не указан тип образования.", "cVidPosle"},
                R{"3.1", [](const Ctx& c) { return (kind(c) == 1 || kind(c) == 2) && c.row.cSpecDop == 0; },
                  "Не указана специальность.", "SpecDop"},
                {"3.1", R{"3.1a",
                          [](const Ctx& c) {
                              // The kind is tested again because rule 3.1 is also silent for kinds
                              // 3 and 4, which have no speciality code to look up.
                              return (kind(c) == 1 || kind(c) == 2) &&
                                     !(c.look.specValid && c.look.specValid(c.row.cSpecDop));
                          },
                          core::RuleText<Ctx>(
                              QStringLiteral("Указана недействующая специальность.") + CR +
                              QStringLiteral("Необходимо заново выбрать специальность из справочника.")),
                          "SpecDop"}},
                R{"3.2", [](const Ctx& c) { return degreeKind(c) && c.row.cNaukaSpc1 == 0; },
                  "Не указана специальность (1) (кнопка \"Указать ученую степень\")."},
                R{"3.3", [](const Ctx& c) { return degreeKind(c) && c.row.cNaukaOtr == 0; },
                  "Не указана отрасль науки (кнопка \"Указать ученую степень\")."},
                R{"3.4", [](const Ctx& c) { return degreeKind(c) && finished(c) && c.row.cVidUchStp == 0; },
                  "Не указана ученая степень (кнопка \"Указать ученую степень\")."},
                // 4. Year of entry.
                R{"4", [](const Ctx& c) { return year(c) == 0; }, "Не указан год поступления.", "sGodPosle"},
                {"4", R{"4a", [](const Ctx& c) { return c.ctx.dateOtch.isValid() && year(c) >= otchYear(c); },
                        "Год поступления слишком велик.", "sGodPosle"}},
                {"4", R{"4b", [](const Ctx& c) { return EntryTooSoonAfterBirth(year(c), c.ctx.bDate); },
                        "Год поступления не стыкуется с датой рождения.", "sGodPosle"}},
                {"4", R{"4c", [](const Ctx& c) { return dateYear(c) - year(c) > 6; },
                        "Время обучения более 6 лет.", "sGodPosle"}},
                {"4c", R{"4d", [](const Ctx& c) { return longerThan(c, dateYear(c), 1, 1); },
                         "Время обучения более года.", K::Warning}},
                {"4c", R{"4e", [](const Ctx& c) { return longerThan(c, dateYear(c), 2, 2); },
                         "Время обучения более 2 лет.", K::Warning}},
                {"4c", R{"4f", [](const Ctx& c) { return longerThan(c, dateYear(c), 0, 4); },
                         "Время обучения более 4 лет.", K::Warning}},
                {"4", R{"4g", [](const Ctx& c) { return kind(c) == 1 && year(c) > 2017; },
                        "Год поступления в интернатуру не может превышать 2017.", "sGodPosle"}},
                // 5. A course still in progress, measured to the reporting month.
                R{"5a",
                  [](const Ctx& c) { return inProgress(c) && year(c) > 0 && otchYear(c) - year(c) > 6; },
                  "Время обучения более 6 лет.", "sGodPosle"},
                R{"5b",
                  [](const Ctx& c) {
                      // The rules of section 5 do not hang on rule 4, hence their own test for
                      // year > 0: an entry year of 0 against a reporting year of 2020 would
                      // otherwise count as a course of 2020 years.
                      return inProgress(c) && year(c) > 0 && longerThan(c, otchYear(c), 1, 1);
                  },
                  "Время обучения более года.", K::Warning},
                R{"5c",
                  [](const Ctx& c) {
                      return inProgress(c) && year(c) > 0 && longerThan(c, otchYear(c), 2, 2);
                  },
                  "Время обучения более 2 лет.", K::Warning},
                R{"5d",
                  [](const Ctx& c) {
                      return inProgress(c) && year(c) > 0 && longerThan(c, otchYear(c), 0, 4);
                  },
                  "Время обучения более 4 лет.", K::Warning},
                // 6. The diploma of a finished course.
                R{"6a",
                  [](const Ctx& c) {
                      return finished(c) &&
                             (seria(c) == QLatin1String("-") || seria(c) == QLatin1String("0"));
                  },
                  "Серия диплома не должна быть равна 0 или -.", "SeriaDok"},
                R{"6b",
                  [](const Ctx& c) {
                      return finished(c) &&
                             !TestRecvFrmr(seria(c), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"),
                                           QStringLiteral("LATIN"), QStringLiteral("/-."));
                  },
                  "В серии диплома указаны недопустимые символы.", "SeriaDok"},
                R{"6c", [](const Ctx& c) { return finished(c) && nomer(c).isEmpty(); },
                  "Не указан номер диплома.", "NomerDok"},
                {"6c", R{"6d", [](const Ctx& c) { return finished(c) && nomer(c) == QLatin1String("0"); },
                         "Номер диплома не должен быть равен 0.", "NomerDok"}},
                {"6c", R{"6e",
                         [](const Ctx& c) {
                             return finished(c) &&
                                    !TestRecvFrmr(nomer(c), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"),
                                                  QString(), QStringLiteral("/-"));
                         },
                         "В номере диплома указаны недопустимые символы.", "NomerDok"}},
                R{"6f", [](const Ctx& c) { return finished(c) && !c.row.DateDok.isValid(); },
                  "Не указана дата выдачи диплома.", "DateDok"},
                {"6f", R{"6g",
                         [](const Ctx& c) {
                             // Rules 6g to 6j hang on 6f, which reports a missing date. An invalid
                             // QDate has year 0, so in 6i it would lie before an entry year such
                             // as 2015 and add a second, misleading message.
                             return finished(c) && AfterReportingMonth(c.row.DateDok, c.ctx.dateOtch);
                         },
                         "Дата выдачи диплома слишком велика.", "DateDok"}},
                {"6f",
                 R{"6h",
                   [](const Ctx& c) { return finished(c) && TooSoonAfterBirth(c.row.DateDok, c.ctx.bDate); },
                   "Дата выдачи диплома не стыкуется с датой рождения.", "DateDok"}},
                {"6f", R{"6i", [](const Ctx& c) { return finished(c) && c.row.DateDok.year() < year(c); },
                         "Год поступления больше даты выдачи диплома.", "DateDok"}},
                {"6f", R{"6j", [](const Ctx& c) { return finished(c) && c.row.DateDok > c.ctx.today; },
                         "Дата выдачи диплома больше системной даты.", "DateDok"}},
            });
        return SectionRules<Ctx>(std::move(rules));
    }();
    return table;
}

core::Verdict CheckPosleVuz(const PosleVuzRow& row, const QString& vuzSuz, const EduContext& ctx,
                            const PosleVuzLookups& look, const core::RuleHooks& hooks) {
    return RunShowing(PosleVuzRules(), PosleVuzCheck{row, vuzSuz, ctx, look}, hooks);
}

core::Verdict CheckPosleVuz(const data::Record& row, const EduContext& ctx, const PosleVuzLookups& look,
                            const core::RuleHooks& hooks) {
    // PosleVuzCheck holds references, and the row and texts converted here are temporaries. They
    // live until the end of this statement, which is long enough because the rules run to
    // completion inside it.
    return CheckPosleVuz(PosleVuzColumns().fromRecord(row), PosleVuzTextColumns().fromRecord(row).VuzSuz, ctx,
                         look, hooks);
}

void NormalisePosleVuz(PosleVuzRow& r, const QString* vuzSuz) {
    const int place = r.cMestoObr;
    const int kind = r.cVidPosle;
    if (internshipOrResidency(kind)) {
        // A kind outside 1 to 4 takes neither branch, so both speciality and degree stay as they
        // are.
        r.cVidUchStp = r.cNaukaOtr = r.cNaukaSpc1 = r.cNaukaSpc2 = 0;
    } else if (doctoralStudies(kind)) {
        r.cSpecDop = 0;
    }
    // Has to come before the progress test below: a row of place 2 marked as in progress loses the
    // mark first and so keeps its diploma series, number and date.
    if (place == 2) r.OkUchNast = false;
    if (r.OkUchNast) {
        r.SeriaDok.clear();
        r.NomerDok.clear();
        r.DateDok = QDate();
        r.cVidUchStp = 0;
    }
    NormalisePlaceColumns(r, place == 1 && internshipOrResidency(kind));
    // Runs after the shared step, so the typed name is what InostrVuz ends up with. A null pointer
    // leaves both the code and InostrVuz as that step left them.
    if ((place == 2 || place == 3) && vuzSuz) {
        r.cVuzSuz = 0;
        r.InostrVuz = vuzSuz->trimmed();
    }
}

void NormalisePosleVuz(data::Record& r) {
    PosleVuzRow row = PosleVuzColumns().fromRecord(r);
    const QString vuzSuz = PosleVuzTextColumns().fromRecord(r).VuzSuz;
    // A record without VuzSuz is told apart from one where it is empty: the first passes nullptr,
    // the second an empty name, which for places 2 and 3 empties InostrVuz.
    NormalisePosleVuz(row, r.has(QStringLiteral("VuzSuz")) ? &vuzSuz : nullptr);
    PosleVuzColumns().intoRecord(row, r);
}

// Works on copies and returns them, so the caller's row is untouched until it stores the result.
// The steps build on each other: 3 drops the progress mark that 6 reads, 5 sets the degree button
// that 6 may shut, and 7 drops the target-training mark that 8 reads. A false gate turns Zapisat
// off, but a true one does not turn it on; it stays as in `before`.
PosleVuzEnabled PosleVuzEnabling(const PosleVuzRow& copy, const PosleVuzTexts& texts, bool gate,
                                 const PosleVuzControls& before) {
    PosleVuzEnabled e{before, copy, texts};
    PosleVuzControls& c = e.controls;
    PosleVuzRow& r = e.row;
    PosleVuzTexts& t = e.texts;
    const int place = r.cMestoObr;
    const int kind = r.cVidPosle;
    // 1. The gate.
    if (!gate) c.Zapisat = false;
    // 2. The institution: chosen for Russia, typed otherwise.
    if (place == 1) {
        c.VuzSuzReadOnly = true;
        c.VuzSuzToolTip = t.VuzSuz.right(127);
        // Choosing needs something to judge the institution by: the diploma date or, for a course
        // in progress, the year of entry, as in rules 1.1c and 1.1b.
        c.VibratVuzSuz = r.DateDok.isValid() || r.OkUchNast;
    } else {
        c.VuzSuzReadOnly = false;
        c.VuzSuzToolTip = QString();
        c.VibratVuzSuz = false;
    }
    // 3. The Soviet republic; a course there is never still in progress.
    if (place == 2) {
        c.cRespubObr = true;
        r.OkUchNast = false;
        c.OkUchNast = false;
    } else {
        r.cRespubObr = 0;
        c.cRespubObr = false;
        c.OkUchNast = true;
    }
    // 4. The foreign country and its recognition certificate.
    if (place == 3) {
        c.VibratStrana = true;
        c.Dokument = true;
    } else {
        CloseForeignCountry(r, t);
        c.VibratStrana = false;
        c.Dokument = false;
    }
    // 5. Speciality or academic degree.
    if (internshipOrResidency(kind)) {
        c.VibratSpecDop = true;
        r.cVidUchStp = r.cNaukaOtr = r.cNaukaSpc1 = r.cNaukaSpc2 = 0;
        t.NaukaOtr = t.NaukaSpc1 = t.NaukaSpc2 = QString();
        c.UchStep = false;
    } else if (doctoralStudies(kind)) {
        r.cSpecDop = 0;
        t.SpecDop = QString();
        c.VibratSpecDop = false;
        c.UchStep = true;
    }
    // 6. A course still in progress has no diploma and no degree yet.
    if (r.OkUchNast) {
        // The branch and specialities stay, because rules 3.2 and 3.3 ask for them in progress as
        // well; 3.4 asks for the degree once the course is finished.
        r.cVidUchStp = 0;
        r.SeriaDok = QString();
        r.NomerDok = QString();
        r.DateDok = QDate();
        c.SeriaDok = c.NomerDok = c.DateDok = false;
        c.UchStep = false;
    } else {
        c.SeriaDok = c.NomerDok = c.DateDok = true;
        if (doctoralStudies(kind)) c.UchStep = true;
    }
    // 7. Target training exists for an internship or residency in Russia only.
    if (place == 1 && internshipOrResidency(kind)) {
        c.OkCelev = true;
    } else {
        r.OkCelev = false;
        c.OkCelev = false;
    }
    // 8. Its region and obligations.
    if (r.OkCelev) {
        c.VibratRegion = true;
        c.Celev = true;
    } else {
        CloseTargetTraining(r, t);
        c.VibratRegion = false;
        c.Celev = false;
    }
    return e;
}

PosleVuzControls EnablePosleVuz(data::Record& r, bool gate, const PosleVuzControls& before) {
    const TypedCopy<PosleVuzRow, PosleVuzTexts> copy = PosleVuzCopy(r);
    const PosleVuzEnabled e = PosleVuzEnabling(copy.row(), copy.texts(), gate, before);
    copy.put(e.row, e.texts);
    return e.controls;
}

bool VuzSuzOpenForEntry(const QDate& sDateVzSz, const QDate& eDateVzSz, int sGodPosle) {
    // Whole years are compared: an institution opened in September 2010 counts as open for entry
    // in 2010. The end date is tested for presence alone, so a closing date in the future shuts
    // the row out too.
    const int opened = sDateVzSz.isValid() ? sDateVzSz.year() : 0;
    return opened <= sGodPosle && !eDateVzSz.isValid();
}

// Sets values without emptying the rest, so it expects a blank row and blank texts. Modes other
// than 1 and 2 get place and kind and nothing more.
void PrefillPosleVuz(PosleVuzRow& r, PosleVuzTexts& t, int mode, const QDate& dateDopObr,
                     long long cSpcDopObr, const PrefillLookups& look) {
    r.cMestoObr = 1;
    r.cVidPosle = 1;
    if (mode != 1 && mode != 2) return;
    r.DateDok = dateDopObr;
    if (cSpcDopObr <= 0 || !look.specFrmr) return;
    const long long frmr = look.specFrmr(cSpcDopObr);
    // Stored ahead of the check; the else branch below sets it back to 0 when the code is not
    // positive, not found or withdrawn.
    r.cSpecDop = static_cast<int>(frmr);
    std::optional<SpecDopRow> s;
    if (frmr > 0 && look.specDop) s = look.specDop(frmr);
    // Only a speciality still in force is taken over.
    if (s && !s->withdrawn) {
        t.SpecDop = SpecDopDisplay(s->name, s->grup);
    } else {
        r.cSpecDop = 0;
        t.SpecDop = QString();
    }
}

void PrefillPosleVuz(data::Record& r, int mode, const QDate& dateDopObr, long long cSpcDopObr,
                     const PrefillLookups& look) {
    PosleVuzCopy(r).update([&](PosleVuzRow& row, PosleVuzTexts& texts) {
        PrefillPosleVuz(row, texts, mode, dateDopObr, cSpcDopObr, look);
    });
}

PosleVuzLookups PosleVuzTableLookups() {
    const DopProfObrLookups base = DopProfObrTableLookups();
    PosleVuzLookups l;
    l.vuzValid = base.vuzValid;
    l.specValid = base.specValid;
    l.vuzOpenForEntry = [](long long code, int year) {
        bool found = false;
        detail::WithUnfiltered(QStringLiteral("FrmrVuzSuz"), [&](data::Cursor& dict) {
            const int fCode = dict.field(QStringLiteral("cVuzSuz"));
            const int fStart = dict.field(QStringLiteral("sDateVzSz"));
            const int fEnd = dict.field(QStringLiteral("eDateVzSz"));
            const core::Decimal want(code);
            // The scan does not stop at the first row with the code: it goes on until one is open
            // for the year as well, so several rows of one code are handled.
            for (dict.goTop(); !dict.eof() && !found; dict.skip())
                found = dict.number(fCode) == want &&
                        VuzSuzOpenForEntry(dict.date(fStart), dict.date(fEnd), year);
        });
        return found;
    };
    return l;
}

}  // namespace pf
