/*
 * Holds the section's logic that needs no window: the checks, the tidying of the subject, the
 * prefill from a post and the state of the institution button. The work is done on typed structs,
 * and the Record overloads only convert and forward. Dictionary access goes through function
 * objects in the lookup structs, so the checks and the prefill can run on substitutes. The two
 * factories at the end fill those structs with the functions that the form uses.
 */
#include "personal_file/dopprofobr/rules.h"

#include <QRegularExpression>

#include "personal_file/framework/dictentries.h"
#include "personal_file/framework/educheckrules.h"
#include "personal_file/framework/lookups.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "register/commonlorvek.h"
#include "shell/frmrcodes.h"
#include "shell/utils.h"

namespace pf {

namespace {

using Ctx = DopProfObrCheck;
using R = core::Rule<Ctx>;
using educheck::nomer;
using educheck::seria;

int hours(const Ctx& c) {
    return c.row.KolChasov;
}
// The subject rules judge the trimmed text, so a subject made only of blanks counts as missing.
QString tema(const Ctx& c) {
    return c.row.Tema.trimmed();
}
bool isDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}
// Past the end this gives a null character, which is neither letter, digit nor space. Rules 3d to
// 3f can therefore look at the second character of a one-letter subject.
QChar at(const QString& s, int i) {
    return i < s.size() ? s.at(i) : QChar();
}

const QString CR = QStringLiteral("\r");
const char* const kFirstWord = "В реквизите \"Тематика\" первое слово указано неверно.";

QString collapseBlanks(QString s) {
    static const QRegularExpression runs(QStringLiteral(" {2,}"));
    return s.replace(runs, QStringLiteral(" "));
}

}  // namespace

// Each mark first gets a space added on its proper side, then the space on its wrong side is
// removed, so spaced and unspaced input end up alike. "a,b" becomes "a, b"; "a , b" passes through
// "a ,  b" and "a,  b" to the same result. Hyphens lose the spaces on both sides: "a - b" gives
// "a-b".
QString NormTema(const QString& text) {
    QString s = collapseBlanks(text.trimmed());
    s.replace(QStringLiteral("- "), QStringLiteral("-")).replace(QStringLiteral(" -"), QStringLiteral("-"));
    s.replace(QStringLiteral(","), QStringLiteral(", ")).replace(QStringLiteral(" , "), QStringLiteral(", "));
    s.replace(QStringLiteral("."), QStringLiteral(". ")).replace(QStringLiteral(" . "), QStringLiteral(". "));
    s.replace(QStringLiteral("("), QStringLiteral(" (")).replace(QStringLiteral("( "), QStringLiteral("("));
    s.replace(QStringLiteral(")"), QStringLiteral(") ")).replace(QStringLiteral(" )"), QStringLiteral(")"));
    // The passes leave double spaces, as "a, b" turns into "a,  b", and a space after a closing
    // bracket at the end, so both are cleaned up last.
    return collapseBlanks(s).trimmed();
}

const SectionRules<DopProfObrCheck>& DopProfObrRules() {
    // Built on the first call. It uses CR, a file-level object, so it must not be called from a
    // static initialiser in another file, which could run before CR exists. An entry that opens
    // with a number in braces names the rule it belongs to: 2a to 2c go with 2. Zero hours also
    // meets the condition of 2a, but rule 2 has the fitting message.
    static const SectionRules<DopProfObrCheck> rules = {
        R{"1", [](const Ctx& c) { return c.row.cVidDopObr == 0; }, "Не указан Вид ДПО.", "cVidDopObr"},
        // 2. Hours.
        R{"2", [](const Ctx& c) { return hours(c) == 0; }, "Не указано количество часов.", "KolChasov"},
        {"2", R{"2a", [](const Ctx& c) { return hours(c) < 16; },
                "Количество часов должно быть не меньше 16.", "KolChasov"}},
        {"2", R{"2b", [](const Ctx& c) { return c.row.cVidDopObr == 3 && hours(c) < 250; },
                "Для данного вида ДПО количество часов должно быть не меньше 250.", "KolChasov"}},
        {"2", R{"2c", [](const Ctx& c) { return hours(c) > 4000; },
                "Количество часов должно быть не больше 4000.", "KolChasov"}},
        // 3. Subject.
        R{"3", [](const Ctx& c) { return tema(c).isEmpty(); }, "Не указана тематика.", "Tema"},
        {"3", R{"3a",
                [](const Ctx& c) {
                    return tema(c).contains(QLatin1Char('"')) || tema(c).contains(QLatin1Char('\''));
                },
                "Кавычек в реквизите \"Тематика\" быть не должно.", "Tema"}},
        // The message names a comma too; the comma itself is allowed.
        {"3", R{"3b",
                [](const Ctx& c) {
                    // NormTema only puts a space after a full stop and does not remove it, so
                    // "a.b" is still rejected here as "a. b".
                    for (QChar ch : tema(c))
                        if (QStringLiteral("/\\:;.*").contains(ch)) return true;
                    return false;
                },
                "Символов / \\: ; . , * в реквизите \"Тематика\" быть не должно.", "Tema"}},
        {"3", R{"3c", [](const Ctx& c) { return tema(c).contains(QStringLiteral("( ")); },
                "В реквизите \"Тематика\" пробела после открывающейся скобки быть не должно.", "Tema"}},
        {"3",
         R{"3d", [](const Ctx& c) { return at(tema(c), 1) == QLatin1Char(' ') && at(tema(c), 0).isLetter(); },
           kFirstWord, "Tema"}},
        {"3", R{"3e", [](const Ctx& c) { return isDigit(at(tema(c), 0)) && at(tema(c), 1).isLetter(); },
                kFirstWord, "Tema"}},
        {"3", R{"3f", [](const Ctx& c) { return isDigit(at(tema(c), 0)) && isDigit(at(tema(c), 1)); },
                kFirstWord, "Tema"}},
        {"3", R{"3g", [](const Ctx& c) { return !Skobki(tema(c)); },
                "В реквизите \"Тематика\" нарушен баланс открывающихся и закрывающихся скобок.", "Tema"}},
        // 4-5. Serial.
        R{"4", [](const Ctx& c) { return seria(c) == QLatin1String("-"); },
          "Серия документа не должна быть равна -.", "SeriaDok"},
        R{"5",
          [](const Ctx& c) {
              // A hyphen is among the extra characters allowed inside a series, which is why rule
              // 4 rejects a series that is nothing but a hyphen. No rule here demands that the
              // series be filled in.
              return !TestRecvFrmr(seria(c), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"),
                                   QStringLiteral("LATIN"), QStringLiteral("/-."));
          },
          "В серии документа указаны недопустимые символы.", "SeriaDok"},
        // 6. Number.
        R{"6", [](const Ctx& c) { return nomer(c).isEmpty(); }, "Не указан номер документа.", "NomerDok"},
        {"6", R{"6a", [](const Ctx& c) { return nomer(c) == QLatin1String("0"); },
                "Номер документа не должен быть нулевым.", "NomerDok"}},
        {"6", R{"6b",
                [](const Ctx& c) {
                    // The extra characters differ from those of the series: a full stop is not
                    // among them.
                    return !TestRecvFrmr(nomer(c), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"),
                                         QString(), QStringLiteral("/-"));
                },
                "В номере документа указаны недопустимые символы.", "NomerDok"}},
        {"6", R{"6c", [](const Ctx& c) { return KolDigit(nomer(c)) > 10; },
                "Номер документа указан некорректно, так как серия и номер указаны слитно.",
                core::RuleKind::Warning}},
        // 7. Date.
        R{"7", [](const Ctx& c) { return !c.row.DateDok.isValid(); }, "Не указана дата выдачи документа.",
          "DateDok"},
        {"7", R{"7a", [](const Ctx& c) { return AfterReportingMonth(c.row.DateDok, c.ctx.dateOtch); },
                "Дата выдачи документа слишком велика.", "DateDok"}},
        {"7", R{"7b", [](const Ctx& c) { return TooSoonAfterBirth(c.row.DateDok, c.ctx.bDate); },
                "Дата выдачи документа не стыкуется с датой рождения.", "DateDok"}},
        {"7", R{"7c", [](const Ctx& c) { return c.row.DateDok > c.ctx.today; },
                "Дата выдачи документа больше системной даты.", "DateDok"}},
        // 8. Institution.
        R{"8", [](const Ctx& c) { return c.row.cVuzSuz == 0; }, "Не указано образовательное учреждение.",
          "VuzSuz"},
        {"8",
         R{"8a",
           [](const Ctx& c) { return !(c.look.vuzValid && c.look.vuzValid(c.row.cVuzSuz, c.row.DateDok)); },
           core::RuleText<Ctx>(
               QStringLiteral("Образовательное учреждение не соответствует дате выдачи документа.") + CR +
               QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")),
           "VuzSuz"}},
        // 9. Speciality.
        R{"9", [](const Ctx& c) { return c.row.cSpecDop == 0; }, "Не указана специальность.", "SpecDop"},
        {"9",
         R{"9a", [](const Ctx& c) { return !(c.look.specValid && c.look.specValid(c.row.cSpecDop)); },
           core::RuleText<Ctx>(QStringLiteral("Указана недействующая специальность.") + CR +
                               QStringLiteral("Необходимо заново выбрать специальность из справочника.")),
           "SpecDop"}},
    };
    return rules;
}

core::Verdict CheckDopProfObr(const DopProfObrRow& row, const EduContext& ctx, const DopProfObrLookups& look,
                              const core::RuleHooks& hooks) {
    // The form and the Record overload both end up here, so a rule added to the table applies to
    // both.
    return RunShowing(DopProfObrRules(), DopProfObrCheck{row, ctx, look}, hooks);
}

core::Verdict CheckDopProfObr(const data::Record& row, const EduContext& ctx, const DopProfObrLookups& look,
                              const core::RuleHooks& hooks) {
    return CheckDopProfObr(DopProfObrColumns().fromRecord(row), ctx, look, hooks);
}

void PrefillDopProfObr(DopProfObrRow& r, DopProfObrTexts& texts, int mode, const QDate& dtPovKv,
                       long long cSpec, const PrefillLookups& look) {
    // With another mode the row and texts stay exactly as they came in.
    if (mode != 1 && mode != 2) return;
    // Set before the speciality is looked at, so the date is filled even when the post has no
    // usable speciality code.
    r.DateDok = dtPovKv;
    if (cSpec <= 0 || !look.specFrmr) return;
    const long long frmr = look.specFrmr(cSpec);
    // Stored even when the lookup finds nothing: a result of 0 leaves the code at 0, and rule 9
    // then asks for a speciality. The text is filled only for a positive code that specDop knows.
    r.cSpecDop = static_cast<int>(frmr);
    if (frmr <= 0 || !look.specDop) return;
    // Kept even when withdrawn: the save tells the user to choose again.
    if (const std::optional<SpecDopRow> s = look.specDop(frmr))
        texts.SpecDop = SpecDopDisplay(s->name, s->grup);
}

void PrefillDopProfObr(data::Record& r, int mode, const QDate& dtPovKv, long long cSpec,
                       const PrefillLookups& look) {
    DopProfObrCopy(r).update([&](DopProfObrRow& row, DopProfObrTexts& texts) {
        PrefillDopProfObr(row, texts, mode, dtPovKv, cSpec, look);
    });
}

DopProfObrEnabled DopProfObrEnabling(const DopProfObrRow& copy, const DopProfObrTexts& texts) {
    // An institution can be chosen only for a valid date. The tooltip takes the end of the name:
    // of 200 characters it shows the last 127, and a shorter name appears whole.
    return {copy.DateDok.isValid(), texts.VuzSuz.right(127)};
}

DopProfObrLookups DopProfObrTableLookups() {
    // Rules 8a and 9a treat an unset function as a failed test, so both have to be assigned or
    // every chosen code is refused.
    DopProfObrLookups l;
    l.vuzValid = VuzSuzValidUnfiltered;
    l.specValid = SpecDopCurrentUnfiltered;
    return l;
}

PrefillLookups PrefillTableLookups() {
    PrefillLookups l;
    l.specFrmr = SpecFrmrOf;
    // Returns the entry whether or not it is current and passes the state on inverted. An unknown
    // code gives nullopt, and the prefill then leaves the speciality text as it was.
    l.specDop = [](long long code) -> std::optional<SpecDopRow> {
        const std::optional<SpecDopInfo> e = SpecDopOf(code);
        if (!e) return std::nullopt;
        return SpecDopRow{e->name, e->grup, !e->current};
    };
    return l;
}

}  // namespace pf
