/*
 * Runs CheckNeIspol over a table of cases and compares the rule it reports and, where a text is
 * given, the message. Each case starts from the same valid period and changes just what its rule
 * needs, so the other rules stay quiet. Many cases come in pairs on both sides of a bound, such as
 * 1500 and 1501 days. Today is fixed, so the results do not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "personal_file/neispol/rules.h"
#include "tests/support/printers.h"

namespace {

using lichdelo::NeIspolRow;

// A child-care leave of a post record open since 2018, checked on 10.06.2026.
struct Period {
    // The end of the post record and the list of other periods are left as they start, which gives
    // an open record with nothing to overlap.
    neispol::Check c;
    Period() {
        // The values are given by position, so reordering the members of NeIspolRow would silently
        // change this period. It runs 51 days, well inside the length bounds.
        c.period = {7, 9, QDate(2024, 1, 10), QDate(2024, 3, 1), 2};
        // The record starts early enough to hold a period of 1500 days that still ends before
        // today.
        c.sDate = QDate(2018, 5, 1);
        c.today = QDate(2026, 6, 10);
    }
};

// `given` changes a fresh check; an empty `rule` means the period passes, and an empty `text`
// leaves the message uncompared.
struct Case {
    const char* what;
    std::function<void(neispol::Check&)> given;
    const char* rule;
    const char* text;
};

TEST(NeIspolRules, TheTable) {
    const std::vector<Case> cases = {
        {"the period as given", [](neispol::Check&) {}, "", ""},
        {"child care of 1500 days",
         [](neispol::Check& c) {
             // 1500 days from 01.06.2018 end on 10.07.2022, after the record's start and before
             // today, so that the length alone is tested here and in the next case.
             c.period.sDateNeis = QDate(2018, 6, 1);
             c.period.eDateNeis = c.period.sDateNeis.addDays(1500);
         },
         "", ""},
        {"child care of 1501 days",
         [](neispol::Check& c) {
             c.period.sDateNeis = QDate(2018, 6, 1);
             c.period.eDateNeis = c.period.sDateNeis.addDays(1501);
         },
         "4c", "Длительность временного неисполнения функциональных обязанностей слишком велика."},
        {"disability of 150 days",
         [](neispol::Check& c) {
             // Reason 5 has the shorter bound: 150 days from 10.01.2024 end on 08.06.2024 and
             // pass, and one day more is refused.
             c.period.cPrichNeis = 5;
             c.period.eDateNeis = c.period.sDateNeis.addDays(150);
         },
         "", ""},
        {"disability of 151 days",
         [](neispol::Check& c) {
             c.period.cPrichNeis = 5;
             c.period.eDateNeis = c.period.sDateNeis.addDays(151);
         },
         "4c", ""},
        {"reason 6 for 150 days",
         [](neispol::Check& c) {
             c.period.cPrichNeis = 6;
             c.period.eDateNeis = c.period.sDateNeis.addDays(150);
         },
         "", ""},
        {"reason 6 for 151 days: the last reason with the bound",
         [](neispol::Check& c) {
             c.period.cPrichNeis = 6;
             c.period.eDateNeis = c.period.sDateNeis.addDays(151);
         },
         "4c", ""},
        {"unpaid leave of 151 days",
         [](neispol::Check& c) {
             // Reason 3 falls under the 150-day bound as well, unlike the child-care leave with
             // its 1500 days.
             c.period.cPrichNeis = 3;
             c.period.eDateNeis = c.period.sDateNeis.addDays(151);
         },
         "4c", ""},
        {"an end on the record's end day", [](neispol::Check& c) { c.eDate = QDate(2024, 3, 1); }, "", ""},
        {"an end a day after the record's end", [](neispol::Check& c) { c.eDate = QDate(2024, 2, 29); }, "4b",
         "Дата конца временного неисполнения функциональных обязанностей больше даты окончания личного "
         "дела."},
        {"a shared day overlaps",
         [](neispol::Check& c) {
             // The first of the others ended in 2023 and must be passed over. The second begins on
             // the day this period ends and has no end itself; a shared day counts as an overlap,
             // and the missing date is printed as blanks between points.
             c.others = {{7, 9, QDate(2023, 1, 1), QDate(2023, 2, 1), 5},
                         {7, 9, QDate(2024, 3, 1), QDate(), 6}};
         },
         "1",
         "Запись временного неисполнения функциональных обязанностей (10.01.2024-01.03.2024) пересекается с "
         "записью (01.03.2024-  .  .    )."},
        {"the day after does not",
         [](neispol::Check& c) {
             // This period ends on 01.03.2024, so a neighbour starting on 02.03.2024 touches it
             // without sharing a day.
             c.others = {{7, 9, QDate(2024, 3, 2), QDate(2024, 4, 1), 5}};
         },
         "", ""},
        {"an open period on an open record", [](neispol::Check& c) { c.period.eDateNeis = QDate(); }, "", ""},
        {"an open period on a closed record",
         [](neispol::Check& c) {
             // A missing end is accepted while the record is open; it becomes an error once the
             // record has an end date.
             c.period.eDateNeis = QDate();
             c.eDate = QDate(2025, 1, 1);
         },
         "4",
         "Не указана дата окончания временного неисполнения функциональных обязанностей для закрытой "
         "должности."},
        {"reason and start both missing",
         [](neispol::Check& c) {
             // The missing start is reported ahead of the missing reason, although its rule has
             // the higher number.
             c.period.cPrichNeis = 0;
             c.period.sDateNeis = QDate();
         },
         "3", "Не указана дата начала временного неисполнения функциональных обязанностей."},
        {"reason missing", [](neispol::Check& c) { c.period.cPrichNeis = 0; }, "2",
         "Не указана причина временного неисполнения функциональных обязанностей."},
        {"a start before the record's", [](neispol::Check& c) { c.sDate = QDate(2024, 1, 11); }, "3a",
         "Дата начала временного неисполнения функциональных обязанностей меньше даты начала личного дела."},
        {"a start after today",
         [](neispol::Check& c) {
             // The end is cleared because the old one, 01.03.2024, would now lie before the start
             // and break another rule too.
             c.period.sDateNeis = QDate(2026, 6, 11);
             c.period.eDateNeis = QDate();
         },
         "3b", "Дата начала временного неисполнения функциональных обязанностей больше системной даты."},
        {"an end before the start", [](neispol::Check& c) { c.period.eDateNeis = QDate(2024, 1, 9); }, "4a",
         "Дата окончания временного неисполнения функциональных обязанностей меньше даты начала."},
        {"an end after today",
         [](neispol::Check& c) {
             // The period is 41 days long and starts before today, so its end, one day after
             // today, is the single fault.
             c.period.sDateNeis = QDate(2026, 5, 1);
             c.period.eDateNeis = QDate(2026, 6, 11);
         },
         "4d", "Дата окончания временного неисполнения функциональных обязанностей больше системной даты."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new Period for each case keeps one case's changes out of the next.
        Period p;
        k.given(p.c);
        const core::Verdict v = neispol::CheckNeIspol(p.c);
        // The reported message is printed on a mismatch, which shows which rule answered instead.
        EXPECT_EQ(v.errorRule, QString::fromUtf8(k.rule)) << v.error.toStdString();
        // Tests the first character, so an empty text skips the comparison of the message.
        if (*k.text) {
            EXPECT_EQ(v.error, QString::fromUtf8(k.text));
        }
    }
}

}  // namespace
