/*
 * Holds the checks of a general-education row as one static table of rules and runs them over the
 * row and the worker's dates. The record version of CheckObshObraz turns the record into a typed
 * row through ObshObrazColumns and hands it to the typed version, which pairs row and dates in an
 * ObshObrazCheck and runs the table. Each rule has a number, a condition that is true when the row
 * is wrong, a message and a field name.
 */
#include "personal_file/obshobraz/obshobrazrules.h"

#include "personal_file/framework/educheckrules.h"
#include "shell/frmrcodes.h"

namespace pf {

namespace {

using Ctx = ObshObrazCheck;
using R = core::Rule<Ctx>;
using educheck::nomer;
using educheck::seria;

// Trimmed, so a name made only of spaces counts as empty in rule 1.
QString uch(const Ctx& c) {
    return c.row.ObrazovUch.trimmed();
}
QDate kurs(const Ctx& c) {
    return c.row.DtProfKurs;
}

}  // namespace

const SectionRules<ObshObrazCheck>& ObshObrazRules() {
    static const SectionRules<ObshObrazCheck> rules = {
        R{"1", [](const Ctx& c) { return uch(c).isEmpty(); }, "Не указано образовательное учреждение.",
          "ObrazovUch"},
        {"1", R{"1a", [](const Ctx& c) { return uch(c).count(QLatin1Char('"')) % 2 != 0; },
                "В образовательном учреждении указано нечетное количество кавычек.", "ObrazovUch"}},
        R{"2", [](const Ctx& c) { return !c.row.DateDok.isValid(); }, "Не указана дата выдачи аттестата.",
          "DateDok"},
        {"2", R{"2a", [](const Ctx& c) { return AfterReportingMonth(c.row.DateDok, c.ctx.dateOtch); },
                "Дата выдачи аттестата слишком велика.", "DateDok"}},
        {"2", R{"2b", [](const Ctx& c) { return TooSoonAfterBirth(c.row.DateDok, c.ctx.bDate); },
                "Дата выдачи аттестата не стыкуется с датой рождения.", "DateDok"}},
        {"2", R{"2c", [](const Ctx& c) { return c.row.DateDok > c.ctx.today; },
                "Дата выдачи аттестата больше системной даты.", "DateDok"}},
        R{"3",
          [](const Ctx& c) {
              // Fires when exactly one of the two is given. Profession 3 without a date gives true
              // != false and is refused; profession 0 without a date gives false != false and
              // passes, since the courses are optional.
              const bool profession = c.row.cProfKurs != 0;
              return profession != kurs(c).isValid();
          },
          "При указании курсов должна быть указана дата выдачи документа о прохождении курсов и профессия.",
          "cProfKurs"},
        R{"4",
          [](const Ctx& c) {
              // Applies to codes 5 and 6 only. The comparison is strict: 01.01.1999 itself passes
              // and 02.01.1999 is refused. An empty date is left to rule 3.
              const int p = c.row.cProfKurs;
              return (p == 5 || p == 6) && kurs(c).isValid() && kurs(c) > QDate(1999, 1, 1);
          },
          "Данная профессия может быть получена до 01.01.1999.", "DtProfKurs"},
        R{"5", [](const Ctx& c) { return AfterReportingMonth(kurs(c), c.ctx.dateOtch); },
          "Дата выдачи документа о прохождении курсов слишком велика.", "DtProfKurs"},
        R{"6", [](const Ctx& c) { return TooSoonAfterBirth(kurs(c), c.ctx.bDate); },
          "Дата выдачи документа о прохождении курсов не стыкуется с датой рождения.", "DtProfKurs"},
        R{"7", [](const Ctx& c) { return kurs(c).isValid() && kurs(c) > c.ctx.today; },
          "Дата выдачи документа о прохождении курсов больше системной даты.", "DtProfKurs"},
        R{"8", [](const Ctx& c) { return seria(c) == QLatin1String("0"); },
          "Серия аттестата не должна быть равна 0.", "SeriaDok"},
        R{"9",
          [](const Ctx& c) {
              // The condition is negated because TestRecvFrmr answers whether the text is
              // acceptable, while a rule must be true on an error.
              return !TestRecvFrmr(seria(c), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"), QString(),
                                   QString());
          },
          "В серии аттестата указаны недопустимые символы.", "SeriaDok"},
        R{"10", [](const Ctx& c) { return nomer(c).isEmpty(); }, "Не указан номер аттестата.", "NomerDok"},
        {"10", R{"10a", [](const Ctx& c) { return nomer(c) == QLatin1String("0"); },
                 "Номер аттестата не должен быть равен 0.", "NomerDok"}},
    };
    return rules;
}

core::Verdict CheckObshObraz(const ObshObrazRow& row, const EduContext& ctx, const core::RuleHooks& hooks) {
    return ObshObrazRules().run(ObshObrazCheck{row, ctx}, hooks);
}

core::Verdict CheckObshObraz(const data::Record& row, const EduContext& ctx, const core::RuleHooks& hooks) {
    // The converted row is a temporary and ObshObrazCheck keeps only a reference to it. It lives
    // until the end of this return statement, which covers the whole run.
    return CheckObshObraz(ObshObrazColumns().fromRecord(row), ctx, hooks);
}

}  // namespace pf
