/*
 * Holds the checks of one period as a table of conditions, messages and fields to focus. Since the
 * last failing rule is reported, the order of the table is a priority: a clash found by rule 1 is
 * shown only if no later rule fails. The conditions read nothing but the Check passed in, so the
 * caller has to fill in the other periods and the dates first.
 */
#include "personal_file/neispol/rules.h"

#include "platform/core/dates.h"

namespace neispol {

namespace {

using lichdelo::NeIspolRow;

// Goes through all the periods without stopping at the first match, so the result is the last one
// in the order of `others`, or null when none overlaps. The pointer leads into the caller's Check
// and is valid only as long as that is.
const NeIspolRow* lastOverlapping(const Check& c) {
    const NeIspolRow* last = nullptr;
    for (const NeIspolRow& o : c.others)
        if (lichdelo::Overlap(c.period.sDateNeis, c.period.eDateNeis, o.sDateNeis, o.eDateNeis)) last = &o;
    return last;
}

QString span(const QDate& s, const QDate& e) {
    return core::dtoc(s) + QLatin1Char('-') + core::dtoc(e);
}

// An empty QDate compares as earlier than a set one. Without this test rule 3a would fail for a
// missing start and, standing later, hide the message of rule 3.
bool hasStart(const Check& c) {
    return c.period.sDateNeis.isValid();
}
// An empty end means a period still running, which rule 4 refuses only when the post record has an
// end. Without this test rule 4a would refuse it for every post.
bool hasEnd(const Check& c) {
    return c.period.eDateNeis.isValid();
}

// The longest a period of the reason may last, in days; 0: no bound.
int longest(int reason) {
    // Has to stand before the range test, as 2 also lies between 1 and 6 and would get 150.
    if (reason == 2) return 1500;
    if (reason >= 1 && reason <= 6) return 150;
    return 0;
}

}  // namespace

const core::RuleSet<Check>& NeIspolRules() {
    static const core::RuleSet<Check> k = {
        {"1", [](const Check& c) { return lastOverlapping(c) != nullptr; },
         [](const Check& c) {
             // Not null here: the text is needed only when the condition above has found an
             // overlap, and the same search over the same data finds it again.
             const NeIspolRow* o = lastOverlapping(c);
             return QStringLiteral("Запись временного неисполнения функциональных обязанностей (") +
                    span(c.period.sDateNeis, c.period.eDateNeis) +
                    QStringLiteral(") пересекается с записью (") + span(o->sDateNeis, o->eDateNeis) +
                    QStringLiteral(").");
         },
         core::RuleKind::Blocks, "sDateNeis"},
        {"2", [](const Check& c) { return c.period.cPrichNeis == 0; },
         "Не указана причина временного неисполнения функциональных обязанностей.", "cPrichNeis"},
        {"3", [](const Check& c) { return !hasStart(c); },
         "Не указана дата начала временного неисполнения функциональных обязанностей.", "sDateNeis"},
        {"3a",
         [](const Check& c) { return hasStart(c) && c.sDate.isValid() && c.period.sDateNeis < c.sDate; },
         "Дата начала временного неисполнения функциональных обязанностей меньше даты начала личного дела.",
         "sDateNeis"},
        {"3b", [](const Check& c) { return hasStart(c) && c.period.sDateNeis > c.today; },
         "Дата начала временного неисполнения функциональных обязанностей больше системной даты.",
         "sDateNeis"},
        {"4", [](const Check& c) { return !hasEnd(c) && c.eDate.isValid(); },
         "Не указана дата окончания временного неисполнения функциональных обязанностей для закрытой "
         "должности.",
         "eDateNeis"},
        {"4a",
         [](const Check& c) { return hasEnd(c) && hasStart(c) && c.period.eDateNeis < c.period.sDateNeis; },
         "Дата окончания временного неисполнения функциональных обязанностей меньше даты начала.",
         "eDateNeis"},
        {"4b", [](const Check& c) { return hasEnd(c) && c.eDate.isValid() && c.eDate < c.period.eDateNeis; },
         "Дата конца временного неисполнения функциональных обязанностей больше даты окончания личного дела.",
         "eDateNeis"},
        {"4c",
         [](const Check& c) {
             // Without a start there is no length: the start's own message stands.
             const int most = longest(c.period.cPrichNeis);
             // The start day is not counted and the bound itself passes: for reason 1 from
             // 2024-01-01, an end on 2024-05-30 gives 150 and is accepted, 2024-05-31 gives 151
             // and fails.
             return hasEnd(c) && hasStart(c) && most > 0 &&
                    c.period.sDateNeis.daysTo(c.period.eDateNeis) > most;
         },
         "Длительность временного неисполнения функциональных обязанностей слишком велика.", "eDateNeis"},
        {"4d", [](const Check& c) { return hasEnd(c) && c.period.eDateNeis > c.today; },
         "Дата окончания временного неисполнения функциональных обязанностей больше системной даты.",
         "eDateNeis"},
    };
    return k;
}

}  // namespace neispol
