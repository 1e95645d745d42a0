/*
 * Exercises the checks made before a worker's post record is saved, the staff-schedule comparison
 * and the enabling of the editor's inputs, with in-memory lists in place of tables. A scenario
 * starts from a record that breaks no rule; a case changes a few fields or rows, runs the check
 * and compares the reported rule and, where given, its message. Since one rule is reported even
 * when several fail, the cases adjust neighbouring data so that the rule under test is the one
 * that shows. The schedule tests extend the same scenario with a second worker on the same
 * position, and the exemption tests drive one list of data sets through both the bare lookup and
 * the full check.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <set>

#include "personal_file/lichdelo/enabling.h"
#include "personal_file/lichdelo/rules.h"
#include "tests/support/printers.h"

namespace {

using lichdelo::Check;
using lichdelo::LichDeloRow;
using lichdelo::Mode;
using lichdelo::NeIspolRow;
using lichdelo::WorkerEducation;

// Dereferences the parse result without a check, so the argument must be a literal that parses as
// a decimal.
core::Decimal dec(const char* s) {
    return *core::Decimal::parse(s);
}

// Separates the two sentences of the staff-schedule messages. It must stay above kOver, which is
// built from it: namespace-scope objects of one source file are initialised in the order of their
// definition.
const QString kCR = QStringLiteral("\r");

// One position of the staff schedule, identified by otd, sub and dol together. The fake trims the
// stored otd and sub before comparing, so a row may carry trailing blanks.
struct ShttRow {
    QString otd, sub;
    int dol;
    core::Decimal rate;
};

// The tables as plain lists.
class FakeLookups : public lichdelo::Lookups {
  public:
    std::vector<LichDeloRow> records;  // every worker's, in storing order
    std::vector<NeIspolRow> neispol;
    QMap<int, WorkerEducation> edu;
    QMap<int, QString> groups;
    std::vector<ShttRow> shtt;

    // Returns one worker's records in order of start date, whatever order the test stored them in.
    // The overlap case that expects the last record to be named depends on this.
    std::vector<LichDeloRow> workerRecords(int cPrsnl) const override {
        std::vector<LichDeloRow> out;
        for (const auto& r : records)
            if (r.cPrsnl == cPrsnl) out.push_back(r);
        // A stable sort keeps records with equal start dates in storing order, so the outcome of a
        // test does not vary between libraries.
        std::stable_sort(out.begin(), out.end(),
                         [](const LichDeloRow& a, const LichDeloRow& b) { return a.sDate < b.sDate; });
        return out;
    }
    // Matches on cLichDelo alone; the worker's number in the row plays no part.
    std::vector<NeIspolRow> periods(long long n) const override {
        std::vector<NeIspolRow> out;
        for (const auto& p : neispol)
            if (p.cLichDelo == n) out.push_back(p);
        return out;
    }
    // A period is open when its end date is invalid. One open row is enough, however many closed
    // ones the record has.
    bool hasOpenPeriod(long long n) const override {
        for (const auto& p : neispol)
            if (p.cLichDelo == n && !p.eDateNeis.isValid()) return true;
        return false;
    }
    // QMap::value gives a default-constructed value for an absent key, so a worker without an
    // entry has empty education lists, and in postGroup an unlisted post has an empty group.
    WorkerEducation education(int cPrsnl) const override { return edu.value(cPrsnl); }
    QString postGroup(int dol) const override { return groups.value(dol); }
    // Lets the check tell an empty schedule, which raises nothing, from a schedule that lacks the
    // position, which is an error.
    bool shttHasRows() const override { return !shtt.empty(); }
    // The first matching row wins. No match gives nullopt rather than zero, so a missing position
    // stays distinct from one with a zero rate. The stored text is trimmed but the arguments are
    // compared as passed.
    std::optional<core::Decimal> shttRate(const QString& otd, const QString& sub, int dol) const override {
        for (const auto& s : shtt)
            if (s.otd.trimmed() == otd && s.sub.trimmed() == sub && s.dol == dol) return s.rate;
        return std::nullopt;
    }
    // Returns the records of every worker on the position, closed ones and the one being edited
    // included. Leaving those out of the sum is therefore up to the code under test, and that is
    // what the staff-schedule tests check.
    std::vector<LichDeloRow> recordsOnPosition(const QString& otd, const QString& sub,
                                               int dol) const override {
        std::vector<LichDeloRow> out;
        for (const auto& r : records)
            if (r.OtdOid.trimmed() == otd && r.SubOtdOid.trimmed() == sub && r.cDolFrmr == dol)
                out.push_back(r);
        return out;
    }
};

// The records built by record() and the education entries share this number. A test that needs
// somebody else's record overwrites cPrsnl with 8.
const int kWorker = 7;

// Builds a record of kWorker. In these tests kind 1 is the main post, 2 internal part-time, 3
// external part-time and 4 a combined post, whose rate must be zero. cLichDelo and recno keep
// their defaults, so a test that relies on them sets them itself.
LichDeloRow record(int kind, const char* rate, QDate s, QDate e = QDate(), int dol = 109) {
    LichDeloRow r;
    r.cPrsnl = kWorker;
    r.OtdOid = QStringLiteral("1.2.643.5.1.13.1");
    r.cDolFrmr = dol;
    r.cVidOkl = kind;
    r.Stavka = dec(rate);
    r.sDate = s;
    r.eDate = e;
    // A closed record needs a basis. Basis 1 is used because basis 2, dismissal, would also call
    // for a reason.
    if (e.isValid()) r.cOsnovUvol = 1;
    return r;
}

// A doctor with a specialist's diploma in a medical speciality and a recent certificate: every
// rule passes for a main post of 1.0 begun in 2024.
struct Scenario {
    // The schedule list stays empty here, which keeps the staff-schedule rule out of the ordinary
    // cases.
    FakeLookups look;
    Check in;
    Scenario() {
        look.groups[109] = QStringLiteral("Врачи");
        look.groups[150] = QStringLiteral("Средний медицинский персонал");
        look.groups[132] = QStringLiteral("Немедицинский персонал  ");
        // The values are the date, qualification 10, level 4 (the specialist's diploma) and group
        // 2. Cases below alter one of them at a time through cKvalifObr, cUrovenObr and Parent.
        look.edu[kWorker].profObr = {{QDate(2005, 6, 30), 10, 4, 2}};
        // Ten months old at the start of 01.03.2024, so well within the five years for which a
        // certificate counts.
        look.edu[kWorker].sertif = {{QDate(2023, 5, 1)}};
        in.rec = record(1, "1.0", QDate(2024, 3, 1));
        // The start date is limited to 15 days past this date, that is 16.06.2026, and separately
        // to today. The two limits lie close together so that the cases can step over one of them
        // at a time.
        in.DateOtch = QDate(2026, 6, 1);
        in.today = QDate(2026, 6, 10);
        in.bDate = QDate(1980, 2, 2);
    }
    // Turns the scenario into an edit of an existing record. Call it before changing in.rec: the
    // stored copy is taken at this moment, so later changes count as the user's edits, while
    // anything set earlier also becomes part of the stored state.
    void edit(long long cLichDelo, uint32_t recno = 0) {
        in.mode = Mode::Edit;
        in.rec.cLichDelo = cLichDelo;
        in.rec.recno = recno;
        in.stored = in.rec;
        // The stored record is left open, so a case that then sets in.rec.eDate represents closing
        // the record, not changing one that was already closed.
        in.stored->eDate = QDate();
    }
    core::Verdict run() const { return lichdelo::CheckLichDelo(in, look); }
};

// The baseline for the other cases. If it fails, a changed field is no longer the sole cause of a
// reported rule, so look here first; the message prints the rule that got in the way.
TEST(LichDeloRules, TheScenarioPasses) {
    Scenario s;
    const core::Verdict v = s.run();
    EXPECT_FALSE(v.blocked()) << v.errorRule.toStdString() << " " << v.error.toStdString();
}

struct RuleCase {
    const char* what;
    std::function<void(Scenario&)> given;
    const char* rule;  // the reported rule, "" when the record passes
    const char* text;  // its message when the case names it
};

// Gives each case a fresh Scenario, so the cases do not affect one another and may be reordered.
// The expectations are non-fatal: a failing case is reported under its name and the rest still
// run.
void runCases(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        c.given(s);
        const core::Verdict v = s.run();
        // A null and an empty QString compare equal, so "" matches a verdict that names no rule,
        // in whichever form the empty value comes.
        EXPECT_EQ(v.errorRule, QString::fromUtf8(c.rule)) << v.error.toStdString();
        // An empty text means that the case checks the rule alone, not that the message must be
        // empty.
        if (*c.text) {
            EXPECT_EQ(v.error, QString::fromUtf8(c.text));
        }
    }
}

TEST(LichDeloRules, OverlapsOfTheKindsOfHolding) {
    runCases({
        {"two main records sharing one day",
         [](Scenario& s) {
             // Both ends of a record are inclusive: this one ends on 01.03.2024, the day the new
             // one starts, and that one shared day is an overlap. The next case ends on 29.02.2024
             // and passes.
             s.look.records = {record(1, "1.0", QDate(2020, 1, 1), QDate(2024, 3, 1))};
             s.look.records[0].cLichDelo = 3;
         },
         "1.1",
         "Запись с основным видом оклада (01.03.2024-  .  .    ) пересекается с записью "
         "(01.01.2020-01.03.2024) с "
         "основным или внешним видом оклада."},
        {"a main record ending the day before",
         [](Scenario& s) { s.look.records = {record(1, "1.0", QDate(2020, 1, 1), QDate(2024, 2, 29))}; }, "",
         ""},
        {"the last overlapping one is named",
         [](Scenario& s) {
             // Stored with the later record first. After sorting by start the order is 2021, 2023,
             // and the message names the 2023 one. That record is of kind 3, so it also shows that
             // an external post blocks a main one.
             s.look.records = {record(3, "0.5", QDate(2023, 1, 1)), record(1, "1.0", QDate(2021, 1, 1))};
         },
         "1.1",
         "Запись с основным видом оклада (01.03.2024-  .  .    ) пересекается с записью (01.01.2023-  .  .   "
         " ) с "
         "основным или внешним видом оклада."},
        {"two external records may overlap",
         [](Scenario& s) {
             s.in.rec.cVidOkl = 3;
             s.look.records = {record(3, "0.5", QDate(2022, 1, 1))};
         },
         "", ""},
        {"an external record over a main one",
         [](Scenario& s) {
             s.in.rec.cVidOkl = 3;
             s.look.records = {record(1, "1.0", QDate(2022, 1, 1))};
         },
         "1.3",
         "Запись с внешним видом оклада (01.03.2024-  .  .    ) пересекается с записью (01.01.2022-  .  .    "
         ") с "
         "основным видом оклада, внутренним совместительством или совмещением."},
        {"an external record over a combined one",
         [](Scenario& s) {
             s.in.rec.cVidOkl = 3;
             s.look.records = {record(4, "0", QDate(2022, 1, 1))};
         },
         "1.3",
         "Запись с внешним видом оклада (01.03.2024-  .  .    ) пересекается с записью (01.01.2022-  .  .    "
         ") с "
         "основным видом оклада, внутренним совместительством или совмещением."},
        {"an internal part-time record within an open main one",
         [](Scenario& s) {
             s.in.rec = record(2, "0.5", QDate(2024, 3, 1));
             s.look.records = {record(1, "1.0", QDate(2015, 1, 1))};
         },
         "", ""},
        {"an internal part-time record ending after every main record",
         [](Scenario& s) {
             // Edit mode is needed because the record has an end date, which is refused on an add.
             s.edit(9);
             s.in.rec.cVidOkl = 2;
             s.in.rec.Stavka = dec("0.5");
             s.in.rec.eDate = QDate(2025, 6, 1);
             s.in.rec.cOsnovUvol = 1;
             // The newer main record ends on 31.05.2025, one day before the part-time one, and the
             // older ended in 2014. Neither reaches 01.06.2025, so the part-time post is left
             // without a main one.
             s.look.records = {record(1, "1.0", QDate(2015, 1, 1), QDate(2025, 5, 31)),
                               record(1, "1.0", QDate(2010, 1, 1), QDate(2014, 12, 31))};
         },
         "2", "Внутреннее совместительство невозможно без основного вида оклада."},
        {"an open internal part-time record while every main one is closed",
         [](Scenario& s) {
             s.in.rec = record(2, "0.5", QDate(2024, 3, 1));
             // The main record covers the start of 01.03.2024 but ends on 31.12.2024, while the
             // part-time one has no end. Covering the start is not enough.
             s.look.records = {record(1, "1.0", QDate(2015, 1, 1), QDate(2024, 12, 31))};
         },
         "2", "Внутреннее совместительство невозможно без основного вида оклада."},
        {"a combined post without a main record",
         [](Scenario& s) { s.in.rec = record(4, "0", QDate(2024, 3, 1)); }, "3",
         "Совмещение невозможно без основного вида оклада."},
        {"no kind", [](Scenario& s) { s.in.rec.cVidOkl = 0; }, "4", "Не указан тип занятия должности."},
    });
}

// The helper prepares other records to suit the kind, so that a rate rule is not hidden by an
// overlap rule or by the lack of a main post.
TEST(LichDeloRules, Rates) {
    auto rate = [](int kind, const char* r, bool free) {
        // Captures by value because the returned closure is stored in the case table and runs
        // after this call has ended.
        return [=](Scenario& s) {
            s.in.rec.cVidOkl = kind;
            s.in.rec.Stavka = dec(r);
            s.in.freeRate = free;
            // An open main record from 2010, which kinds 2 and 4 cannot do without.
            s.look.records = {record(1, "1.0", QDate(2010, 1, 1))};
            if (kind == 1) s.look.records[0].cVidOkl = 2;  // no main record to overlap
            // An external post may not overlap a main one, so for kind 3 the list has to be empty.
            if (kind == 3) s.look.records.clear();
        };
    };
    const char* four = "Ставка должна принимать следующие значения: 0.25, 0.5, 0.75, 1.0.";
    // Without freeRate just the four listed rates pass. With it the range is 0.1 to 1, and kind 1
    // has its own floor of 0.25: 0.2 passes for kinds 2 and 3 but gives 8b for kind 1, where 0.3
    // passes. Kind 4 stands apart and accepts zero alone.
    runCases({
        {"0.2 for an ordinary organisation, kind 1", rate(1, "0.2", false), "8c", four},
        {"0.2 for an ordinary organisation, kind 2", rate(2, "0.2", false), "8c", four},
        {"0.2 free-list, kind 2", rate(2, "0.2", true), "", ""},
        {"0.2 free-list, kind 3", rate(3, "0.2", true), "", ""},
        {"0.2 free-list, kind 1", rate(1, "0.2", true), "8b",
         "Для основного вида оклада минимальная ставка 0.25."},
        {"0.3 free-list, kind 1", rate(1, "0.3", true), "", ""},
        {"1.2 free-list", rate(2, "1.2", true), "8a", "Ставка не попадает в диапазон от 0.1 до 1."},
        {"0.75 ordinary", rate(2, "0.75", false), "", ""},
        {"0 refused, kind 1", rate(1, "0", false), "8c", four},
        {"0 refused, kind 2", rate(2, "0", false), "8c", four},
        {"0 refused, kind 3", rate(3, "0", false), "8c", four},
        {"0 refused free-list, kind 3", rate(3, "0", true), "8a", ""},
        {"0 required for kind 4", rate(4, "0", false), "", ""},
        {"0.25 for kind 4", rate(4, "0.25", false), "8",
         "Для совмещения на ФРМР ставка должна быть равна нулю."},
    });
}

TEST(LichDeloRules, DatesOfTheRecord) {
    runCases({
        {"no start",
         [](Scenario& s) {
             s.in.rec.sDate = QDate();
             // A null QDate orders before every valid one, so a diploma dated 2005 would come
             // after the empty start and stop counting. An undated diploma keeps the education
             // rules from being reported in place of rule 5.
             s.look.edu[kWorker].profObr[0].DateDok = QDate();  // still dated
         },
         "5", "Не указана дата начала."},
        {"start 15 days after the month", [](Scenario& s) { s.in.rec.sDate = QDate(2026, 6, 16); }, "5c", ""},
        {"start 16 days after the month",
         [](Scenario& s) {
             s.in.rec.sDate = QDate(2026, 6, 17);
             // Today moves past the start, otherwise 17.06.2026 would also break 5c. The case
             // above keeps today at 10.06.2026 and gets 5c, which shows that 16.06.2026 is still
             // within the 15 days.
             s.in.today = QDate(2026, 6, 30);
         },
         "5a", "Дата начала слишком велика."},
        {"start before the 15th birthday", [](Scenario& s) { s.in.bDate = QDate(2009, 3, 2); }, "5b",
         "Дата начала не стыкуется с датой рождения."},
        {"start after today", [](Scenario& s) { s.in.rec.sDate = QDate(2026, 6, 11); }, "5c",
         "Дата начала больше системной даты."},
        {"a period starting before the start",
         [](Scenario& s) {
             s.edit(9);
             // The period is tied to the record by the 9 given to edit(). It starts on 01.02.2024,
             // a month before the record does.
             s.look.neispol = {{kWorker, 9, QDate(2024, 2, 1), QDate(2024, 3, 1), 5}};
         },
         "5d",
         "В разделе \"Временное неисполнение функциональных обязанностей\" начальная дата меньше начальной "
         "даты "
         "личного дела."},
        {"an add with an end, every other rule passing",
         [](Scenario& s) {
             s.in.rec.eDate = QDate(2025, 1, 1);
             // The basis is filled in so that the end date on an add is the one thing wrong.
             s.in.rec.cOsnovUvol = 1;
         },
         "6f",
         "Нельзя создать должность с заполненной датой окончания.\rСначала создайте должность с пустой датой "
         "окончания, а потом укажите дату окончания и запишите."},
        {"the same as an edit passes",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2025, 1, 1);
             s.in.rec.cOsnovUvol = 1;
         },
         "", ""},
        {"end before start",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2024, 2, 1);
             s.in.rec.cOsnovUvol = 1;
         },
         "6a", "Дата окончания меньше даты начала."},
        {"end after today",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2026, 6, 11);
             s.in.rec.cOsnovUvol = 1;
         },
         "6c", "Дата окончания больше системной даты."},
        {"end without a basis",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2025, 1, 1);
         },
         "6d", "Не указано основание окончания."},
        {"dismissal without a reason",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2025, 1, 1);
             // Basis 2 is dismissal, the basis that calls for a reason; cPrichUvol is left unset.
             s.in.rec.cOsnovUvol = 2;
         },
         "6e", "Не указана причина увольнения."},
        {"a period ending after the end",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2025, 1, 1);
             s.in.rec.cOsnovUvol = 1;
             // Ends on 02.01.2025, one day after the record. A period may end on the record's last
             // day at the latest.
             s.look.neispol = {{kWorker, 9, QDate(2024, 6, 1), QDate(2025, 1, 2), 5}};
         },
         "6g",
         "В разделе \"Временное неисполнение функциональных обязанностей\" конечная дата больше конечной "
         "даты "
         "личного дела."},
        {"an open period on closing",
         [](Scenario& s) {
             s.edit(9);
             s.in.rec.eDate = QDate(2025, 1, 1);
             s.in.rec.cOsnovUvol = 1;
             // The second row belongs to record 10 and ends in 2026, later than the end being
             // saved. If periods were not matched by record it would break 6g as well.
             s.look.neispol = {{kWorker, 9, QDate(2024, 6, 1), QDate(), 2},
                               {kWorker, 10, QDate(2024, 6, 1), QDate(2026, 1, 1), 2}};
         },
         "6h",
         "Имеются незакрытые диапазоны в разделе \"Временное неисполнение функциональных обязанностей\"."},
    });
}

TEST(LichDeloRules, PostAndEducation) {
    runCases({
        {"no post", [](Scenario& s) { s.in.rec.cDolFrmr = 0; }, "7", "Не указана должность."},
        {"the laboratory doctor's post",
         [](Scenario& s) {
             s.in.rec.cDolFrmr = 40;
             // Post 40 is refused by 7a, as the next case shows with the certificate kept. Without
             // the certificate rule 9 fails too, and 9 is the one reported.
             s.look.edu[kWorker].sertif.clear();
         },
         "9", ""},
        {"the laboratory doctor's post with a certificate", [](Scenario& s) { s.in.rec.cDolFrmr = 40; }, "7a",
         "Должность врач-лаборант не действует с 01.10.1999."},
        {"a doctor without a specialist's diploma",
         [](Scenario& s) { s.look.edu[kWorker].profObr[0].cUrovenObr = 3; }, "10",
         "Для данной должности должен быть уровень образования \"Высшее - специалитет\"."},
        {"a non-medical post without a specialist's diploma",
         [](Scenario& s) {
             s.in.rec.cDolFrmr = 132;
             s.look.edu[kWorker].profObr[0].cUrovenObr = 3;
             // Qualification 11 satisfies the qualification rule for posts 132 to 142, which
             // leaves the missing specialist's diploma to be reported.
             s.look.edu[kWorker].profObr[0].cKvalifObr = 11;
         },
         "10", ""},
        {"a diploma dated after the start does not count",
         [](Scenario& s) { s.look.edu[kWorker].profObr[0].DateDok = QDate(2024, 3, 2); }, "13", ""},
        {"posts 4 to 8 without higher education",
         [](Scenario& s) {
             s.in.rec.cDolFrmr = 6;
             s.look.edu[kWorker].profObr[0].cUrovenObr = 5;
         },
         "13", ""},
        {"posts 4 to 8 with a bachelor's degree outside the medical groups",
         [](Scenario& s) {
             s.in.rec.cDolFrmr = 6;
             s.look.edu[kWorker].profObr[0].cUrovenObr = 2;
             // Level 2 is accepted for these posts, so it is the group that makes the diploma
             // fail: 3 is not a medical one.
             s.look.edu[kWorker].profObr[0].Parent = 3;
         },
         "13", "Для данной должности необходимо высшее медицинское образование."},
        {"posts 4 to 8 with neither specialitet nor bachelor or master",
         [](Scenario& s) {
             s.in.rec.cDolFrmr = 6;
             s.look.edu[kWorker].profObr = {{QDate(2005, 6, 30), 10, 5, 2}, {QDate(2006, 6, 30), 10, 6, 2}};
             s.look.groups[6] = QStringLiteral("Руководители");
             s.look.edu[kWorker].profObr.push_back({QDate(2007, 1, 1), 10, 4, 3});
             // The diploma was added with level 4 and is changed here, so the levels held are 5, 6
             // and 1, none of which is accepted for post 6.
             s.look.edu[kWorker].profObr.back().cUrovenObr = 1;
         },
         "13", ""},
        {"posts 132 to 142 without a non-medical qualification", [](Scenario& s) { s.in.rec.cDolFrmr = 142; },
         "12",
         "Для данной должности не обнаружено соответствующей квалификации профессионального образования."},
        {"posts 132 to 142 with it as the second qualification",
         [](Scenario& s) {
             s.in.rec.cDolFrmr = 142;
             // The first diploma keeps qualification 10. One suitable qualification among several
             // is enough, whatever its place in the list.
             s.look.edu[kWorker].profObr.push_back({QDate(2010, 1, 1), 44, 4, 2});
         },
         "", ""},
        {"a closed record is exempt from the education rules",
         [](Scenario& s) {
             s.edit(9);
             // With no diploma and no certificate, an open record on this post would fail; the end
             // date below is what lets it pass.
             s.look.edu[kWorker] = {};
             s.in.rec.eDate = QDate(2025, 1, 1);
             s.in.rec.cOsnovUvol = 1;
         },
         "", ""},
    });
}

// Checked apart from the case tables because post 5 with a level 5 diploma breaks rule 13 as well,
// and 13 is what errorRule shows for such data. Rule 11 has to be looked up in the list of
// failures.
TEST(LichDeloRules, Rule11NamesTheThreeLevels) {
    Scenario s;
    s.in.rec.cDolFrmr = 5;
    s.look.edu[kWorker].profObr = {{QDate(2005, 6, 30), 10, 5, 2}};
    const core::Verdict v = s.run();
    EXPECT_TRUE(v.failedRule(QStringLiteral("11")));
    const auto it = std::find_if(v.failures.begin(), v.failures.end(),
                                 [](const core::RuleFailure& f) { return f.id == QLatin1String("11"); });
    // Fatal on purpose: the next statement dereferences the iterator, which must not be the end
    // one.
    ASSERT_NE(it, v.failures.end());
    EXPECT_EQ(it->text,
              QStringLiteral("Для данной должности должен быть уровень образования \"Высшее - "
                             "бакалавриат\", \"Высшее - магистратура\", \"Высшее - специалитет\"."));
}

// Without a valid certificate, a first qualification lets any post but 40 and 157 start in the
// last nine months of 2020.
TEST(LichDeloRules, TheCertificateWindowOf2020) {
    const char* msg =
        "Отсутсвует действующий сертификат, аккредитация или соответствующее среднее (общее), "
        "профессиональное "
        "образование.";
    // Replaces the certificate with one from 2010, long lapsed by 2020, and leaves qualification
    // 10 in place. Whether the record passes then depends on the start date and the post.
    auto on = [](QDate start, int dol) {
        return [=](Scenario& s) {
            s.look.edu[kWorker].sertif = {{QDate(2010, 1, 1)}};
            s.in.rec.sDate = start;
            s.in.rec.cDolFrmr = dol;
        };
    };
    // Both ends of the window are inclusive: 01.04.2020 and 31.12.2020 pass, while 31.03.2020 and
    // 01.01.2021, one day outside, fail.
    runCases({
        {"01.04.2020", on(QDate(2020, 4, 1), 109), "", ""},
        {"31.12.2020", on(QDate(2020, 12, 31), 109), "", ""},
        {"31.03.2020", on(QDate(2020, 3, 31), 109), "9", msg},
        {"01.01.2021", on(QDate(2021, 1, 1), 109), "9", msg},
        {"post 157 in the window", on(QDate(2020, 6, 1), 157), "9", msg},
        {"a trainee doctor's post needs nothing", on(QDate(2021, 1, 1), 11), "", ""},
        {"a junior post needs nothing", on(QDate(2021, 1, 1), 235), "", ""},
        {"no first qualification in the window",
         [&](Scenario& s) {
             on(QDate(2020, 6, 1), 109)(s);
             // Zero stands for no first qualification, and without one the window gives nothing.
             s.look.edu[kWorker].profObr[0].cKvalifObr = 0;
         },
         "9", msg},
        {"a certificate examined within five years of the start",
         [&](Scenario& s) {
             on(QDate(2021, 1, 1), 109)(s);
             // Five years from 02.01.2016 end on 02.01.2021, so the certificate still counts for a
             // start on 01.01.2021.
             s.look.edu[kWorker].sertif = {{QDate(2016, 1, 2)}};
         },
         "", ""},
    });
}

// The exemption table as the worker's data that meets each row, and the posts it frees.
struct ExemptionRow {
    const char* what;
    std::function<void(WorkerEducation&)> data;
    std::vector<int> posts;
};

// Both bounds are included: span(132, 142) gives 11 posts. If lo is greater than hi the list is
// empty.
std::vector<int> span(int lo, int hi) {
    std::vector<int> r;
    for (int i = lo; i <= hi; ++i) r.push_back(i);
    return r;
}

// Each data function overwrites one list of an empty WorkerEducation, so a row meets its exemption
// through that list alone. The three helpers differ in the list they fill and, for accreditation,
// in the stage: 1 is primary, 2 specialised.
std::vector<ExemptionRow> exemptionRows() {
    auto profession = [](int p) {
        return [p](WorkerEducation& e) { e.obshObraz = {{QDate(1998, 6, 1), p}}; };
    };
    auto primary = [](int st) {
        return [st](WorkerEducation& e) { e.akkred = {{QDate(2019, 6, 1), 1, st}}; };
    };
    auto specialised = [](int st) {
        return [st](WorkerEducation& e) { e.akkred = {{QDate(2019, 6, 1), 2, st}}; };
    };
    std::vector<int> red = {148, 149, 151, 154, 156};
    // Adds the 18 posts from 158 to 175; with the five above and the four below, profession 6
    // frees 27 posts.
    for (int i = 158; i <= 175; ++i) red.push_back(i);
    for (int p : {177, 182, 194, 348}) red.push_back(p);
    return {
        {"profession 5", profession(5), {159, 164, 166, 199, 232}},
        {"profession 6", profession(6), red},
        {"primary 1", primary(1), {110}},
        {"primary 2", primary(2), {59}},
        {"primary 3", primary(3), {73, 127}},
        {"primary 4", primary(4), {121}},
        {"primary 5", primary(5), {100}},
        {"primary 6", primary(6), {225, 226}},
        {"primary 7", primary(7), {99}},
        {"primary 8", primary(8), {35}},
        {"primary 9", primary(9), {9, 149, 165, 173, 335}},
        {"primary 10", primary(10), {144, 145, 146, 195, 338, 345}},
        {"primary 12", primary(12), {150, 334, 337, 344}},
        {"primary 13", primary(13), {168}},
        {"primary 14", primary(14), {153, 347}},
        {"primary 17", primary(17), {177}},
        {"specialised 19", specialised(19), {34}},
        {"specialised 20", specialised(20), {45}},
        {"specialised 21", specialised(21), {50}},
        {"specialised 22", specialised(22), {109}},
        {"specialised 23", specialised(23), {58}},
        {"specialised 24", specialised(24), {49}},
        {"first qualification 11",
         [](WorkerEducation& e) {
             // 11 and 44 are the two ends of the non-medical qualifications, and both free the
             // same posts, 132 to 142.
             e.profObr = {{QDate(2000, 1, 1), 11, 5, 0}};
         },
         span(132, 142)},
        {"first qualification 44",
         [](WorkerEducation& e) {
             e.profObr = {{QDate(2000, 1, 1), 44, 5, 0}};
         },
         span(132, 142)},
        {"incomplete higher medical education",
         [](WorkerEducation& e) {
             e.profObr = {{QDate(2000, 1, 1), 0, 6, 12}};
         },
         {151, 159, 164, 166, 169, 170, 171, 174, 184, 193, 231, 336}},
        {"a first qualification",
         [](WorkerEducation& e) {
             // Qualification 3 lies outside the non-medical ones, so it frees the posts of a first
             // qualification and not 132 to 142.
             e.profObr = {{QDate(2000, 1, 1), 3, 5, 0}};
         },
         {151, 159, 164, 166, 169, 170, 171, 174, 184, 193, 231, 336}},
    };
}

TEST(LichDeloRules, TheExemptionsOfTheCertificateRuleAreExactlyTheTable) {
    // Pins the size of the table, so a row added to it fails here even if no data set below meets
    // it. The 26 data sets do not correspond to the 24 rows one to one.
    EXPECT_EQ(lichdelo::SertifExemptions().size(), 24u);
    for (const ExemptionRow& row : exemptionRows()) {
        SCOPED_TRACE(row.what);
        WorkerEducation e;
        row.data(e);
        const lichdelo::EduFacts facts = lichdelo::ObrazFacts(e, QDate(2021, 3, 1));
        // Listed posts are gathered in a set, so a post that two exemptions free is harmless. For
        // qualification 11 it ends up with 132 to 142 and the 12 posts added below, 23 in total.
        std::set<int> expected(row.posts.begin(), row.posts.end());
        // A qualification of 11 or 35 ... 44 is also a first qualification.
        if (facts.firstKval != 0)
            for (int p : {151, 159, 164, 166, 169, 170, 171, 174, 184, 193, 231, 336}) expected.insert(p);
        // Runs over every post from 1 to 400, beyond the highest listed one, 348, so a post freed
        // by mistake is caught as well as a missing one.
        for (int dol = 1; dol <= 400; ++dol)
            EXPECT_EQ(lichdelo::Exempt(facts, dol), expected.count(dol) == 1) << "post " << dol;
    }
}

TEST(LichDeloRules, EachExemptionRowLetsThePostStartIn2021WithoutACertificate) {
    for (const ExemptionRow& row : exemptionRows()) {
        for (int dol : row.posts) {
            SCOPED_TRACE(std::string(row.what) + " post " + std::to_string(dol));
            Scenario s;
            // Clears the scenario's diploma and certificate, either of which could let the post
            // through without the exemption.
            s.look.edu[kWorker] = {};
            row.data(s.look.edu[kWorker]);
            s.in.rec.cDolFrmr = dol;
            // Lies after the 2020 window, so that relief cannot be what makes rule 9 pass.
            s.in.rec.sDate = QDate(2021, 3, 1);
            // Looks at rule 9 alone, because such sparse education may well break other rules for
            // some of these posts.
            EXPECT_FALSE(s.run().failedRule(QStringLiteral("9")));
            s.look.edu[kWorker] = {};
            // The counterpart: the same post with no education must fail, which proves that the
            // row's data freed it and not the post itself.
            EXPECT_TRUE(s.run().failedRule(QStringLiteral("9")));
        }
    }
}

TEST(LichDeloRules, DismissalFromTheMainPostWithOtherPostsOpen) {
    const char* msg = "При увольнении по основному виду оклада, имеются незакрытыми другие должности.";
    auto dismiss = [](int basis, bool otherOpen) {
        return [=](Scenario& s) {
            s.edit(9, 4);
            s.in.rec.eDate = QDate(2026, 5, 31);
            s.in.rec.cOsnovUvol = basis;
            // A reason goes with dismissal; without it rule 6e would fail too.
            s.in.rec.cPrichUvol = basis == 2 ? 17 : 0;
            LichDeloRow self = s.in.rec;
            // The worker's own row is listed as still open, as it is before saving. The case with
            // the other post closed passes, so the check must not count the record being dismissed
            // among the open posts.
            self.eDate = QDate();
            LichDeloRow other = record(2, "0.5", QDate(2025, 1, 1), otherOpen ? QDate() : QDate(2026, 5, 1));
            other.recno = 5;
            s.look.records = {self, other};
        };
    };
    runCases({
        {"dismissal, another post open", dismiss(2, true), "15", msg},
        {"dismissal, every other post closed", dismiss(2, false), "", ""},
        {"transfer, another post open", dismiss(1, true), "", ""},
    });
}

TEST(LichDeloRules, TheDepartmentAndTheSubdivision) {
    // A department made of blanks counts as missing. OkSubOtd decides whether a subdivision is
    // required, so an empty SubOtdOid passes when the flag is false.
    runCases({
        {"no department", [](Scenario& s) { s.in.rec.OtdOid = QStringLiteral("   "); }, "16",
         "Не указано структурное подразделение."},
        {"a department with subdivisions, none chosen", [](Scenario& s) { s.in.OkSubOtd = true; }, "16a",
         "Не указано отделение стационара."},
        {"a department with subdivisions, one chosen",
         [](Scenario& s) {
             s.in.OkSubOtd = true;
             s.in.rec.SubOtdOid = QStringLiteral("1.2.643.5.1.13.1.7");
         },
         "", ""},
        {"a department without subdivisions", [](Scenario& s) { s.in.OkSubOtd = false; }, "", ""},
    });
}

// --- The staff-schedule test --------------------------------------------------------------------

struct ShttScenario : Scenario {
    // Sets up an over-filled position: the schedule allows 1.00 for post 109, another worker holds
    // 0.75 and the record being saved asks for 0.50, in total 1.25. The trailing blank in the
    // first row's department checks that stored text is matched trimmed.
    ShttScenario() {
        look.shtt = {{QStringLiteral("1.2.643.5.1.13.1 "), QString(), 109, dec("1.00")},
                     {QStringLiteral("9.9"), QString(), 150, dec("3")}};
        in.rec.Stavka = dec("0.50");
        in.rec.cVidOkl = 3;
        LichDeloRow other = record(1, "0.75", QDate(2019, 1, 1));
        // Handing the record to worker 8 keeps it out of the overlap rules, which look at the
        // worker's own records, while it still counts on the position.
        other.cPrsnl = 8;
        other.cLichDelo = 40;
        other.recno = 1;
        look.records = {other};
    }
    // Gives the message when the position is missing or over-filled, and nullopt when there is
    // nothing to report.
    std::optional<QString> test() const { return lichdelo::ShttTest(in, look); }
};

const QString kOver =
    QStringLiteral(
        "Количество ставок штатного расписания на портале ФРМО (1.00) меньше чем сумма ставок в личных делах "
        "(1.25).") +
    kCR +
    QStringLiteral("Отредактируйте штатное расписание на портале ФРМО и снова подгрузите штаты в Лорвек.");

// The same text must come from the test called directly and from the full check, where it is rule
// 14.
TEST(LichDeloShtt, AnotherWorkersOpenRecordFillsThePosition) {
    ShttScenario s;
    EXPECT_EQ(s.test(), std::optional<QString>(kOver));
    const core::Verdict v = s.run();
    EXPECT_EQ(v.errorRule, QStringLiteral("14"));
    EXPECT_EQ(v.error, kOver);
}

// While record 40 has an open period its 0.75 is not counted, and 0.50 fits into 1.00. Once the
// period is closed the sum is 1.25 again.
TEST(LichDeloShtt, AnOpenPeriodFreesTheOtherRecordsRate) {
    ShttScenario s;
    s.look.neispol = {{8, 40, QDate(2025, 1, 1), QDate(), 2}};
    EXPECT_EQ(s.test(), std::nullopt);
    s.look.neispol[0].eDateNeis = QDate(2025, 3, 1);
    EXPECT_EQ(s.test(), std::optional<QString>(kOver));
}

TEST(LichDeloShtt, ClosedRecordsAndOtherPositionsDoNotCount) {
    ShttScenario s;
    s.look.records[0].eDate = QDate(2025, 1, 1);
    EXPECT_EQ(s.test(), std::nullopt);
    ShttScenario t;
    t.look.records[0].SubOtdOid = QStringLiteral("1.2.3");
    EXPECT_EQ(t.test(), std::nullopt);
    ShttScenario fits;
    // 0.75 + 0.25 is exactly 1.00: a position filled to the full is allowed.
    fits.in.rec.Stavka = dec("0.25");
    EXPECT_EQ(fits.test(), std::nullopt);
}

TEST(LichDeloShtt, TheEditedRecordCountsOnceWithTheRateBeingSaved) {
    ShttScenario s;
    s.edit(9, 2);
    LichDeloRow stored = *s.in.stored;
    // The stored rate differs from the one being saved, so each possible mistake shows in the sum:
    // 1.00 if the old rate were used, 1.50 if both were counted.
    stored.Stavka = dec("0.25");
    s.in.stored = stored;
    s.look.records.push_back(stored);
    EXPECT_EQ(s.test(), std::optional<QString>(kOver));  // 0.75 + 0.50, not + 0.25 too
    // Its own open period on the stored position frees the rate being saved.
    s.look.neispol = {{kWorker, 9, QDate(2025, 1, 1), QDate(), 2}};
    // The 0.50 being saved drops out and just the other worker's 0.75 remains.
    EXPECT_EQ(s.test(), std::nullopt);
    // A closed record stays under the test with its rate.
    s.look.neispol.clear();
    // Unlike another worker's closed record, the one being saved still counts after it gets an end
    // date, so the sum stays at 1.25.
    s.in.rec.eDate = QDate(2026, 1, 1);
    s.in.rec.cOsnovUvol = 1;
    EXPECT_EQ(s.test(), std::optional<QString>(kOver));
}

TEST(LichDeloShtt, NoPositionAKindFourAndAnEmptySchedule) {
    const QString none =
        QStringLiteral("Нет соответствующей записи в штатном расписании на портале ФРМО.") + kCR +
        QStringLiteral(
            "Отредактируйте штатное расписание на портале ФРМО и снова подгрузите штаты в Лорвек.");
    ShttScenario s;
    // The schedule has this department and post without a subdivision. Naming one makes it a
    // different position, which the schedule lacks.
    s.in.rec.SubOtdOid = QStringLiteral("1.2.643.5.1.13.1.7");
    EXPECT_EQ(s.test(), std::optional<QString>(none));
    ShttScenario four;
    four.in.rec.cVidOkl = 4;
    four.in.rec.Stavka = dec("0");
    // Brings the others' rates on the position to 1.75 against the 1.00 allowed, which would fail
    // for another kind of record.
    four.look.records.push_back(record(1, "1.0", QDate(2019, 1, 1)));
    EXPECT_EQ(four.test(), std::nullopt);  // over-subscribed, but tested for the position only
    four.in.rec.cDolFrmr = 110;
    EXPECT_EQ(four.test(), std::optional<QString>(none));
    ShttScenario empty;
    // With no schedule loaded the missing position of post 110 is not an error, in contrast to the
    // case above.
    empty.look.shtt.clear();
    empty.in.rec.cDolFrmr = 110;
    EXPECT_EQ(empty.test(), std::nullopt);
}

// The editor's inputs without a form: the basis opens with an end and is emptied without one
// (and so is no dismissal); the reason opens only for a dismissal and is emptied with its name
// otherwise; the subdivision follows its department.
TEST(LichDeloEnabling, TheEndTheBasisAndTheReason) {
    // The fields up to subdivisions are the input; basisOpen, reasonOpen and basisAfter are what
    // the function must return.
    struct Case {
        const char* name;
        QDate end;
        int basis;
        bool subdivisions;
        bool basisOpen, reasonOpen;
        int basisAfter;
    };
    const Case cases[] = {
        {"open record with a dismissal basis left", QDate(), 2, true, false, false, 0},
        {"closed by dismissal", QDate(2024, 3, 1), 2, false, true, true, 2},
        {"closed otherwise", QDate(2024, 3, 1), 1, true, true, false, 1},
        {"closed without a basis", QDate(2024, 3, 1), 0, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LichDeloRow copy;
        copy.cDolFrmr = 110;
        copy.sDate = QDate(2019, 1, 1);
        copy.eDate = c.end;
        copy.cOsnovUvol = c.basis;
        // Every case starts with a reason and its name filled in, even where they do not belong,
        // so that their emptying can be seen.
        copy.cPrichUvol = 17;
        lichdelo::LichDeloTexts texts;
        texts.PrichUvol = QStringLiteral("По собственному желанию");
        texts.DolFrmr = QStringLiteral("Врач-терапевт");
        texts.OkSubOtd = c.subdivisions;
        // The corrected values are read from e.row and e.texts, while copy and texts serve as the
        // input to compare with.
        const lichdelo::Enabled e = lichdelo::LichDeloEnabling(copy, texts);
        EXPECT_EQ(e.cOsnovUvol, c.basisOpen);
        EXPECT_EQ(e.VibratPrich, c.reasonOpen);
        EXPECT_EQ(e.VibratSubOtd, c.subdivisions);
        EXPECT_EQ(e.row.cOsnovUvol, c.basisAfter);
        EXPECT_EQ(e.row.cPrichUvol, c.reasonOpen ? 17 : 0);
        EXPECT_EQ(e.texts.PrichUvol, c.reasonOpen ? texts.PrichUvol : QString());
        // The post, its name and the end date must come through unchanged: emptying is limited to
        // the basis and the reason.
        EXPECT_EQ(e.texts.DolFrmr, texts.DolFrmr);
        EXPECT_EQ(e.row.cDolFrmr, 110);
        EXPECT_EQ(e.row.eDate, c.end);
    }
}

}  // namespace
