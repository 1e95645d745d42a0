/*
 * Checks the award list, the award summary and the monthly payroll summary against small register
 * folders built for each test. A test opens a folder, calls start(), puts the choices into the
 * global repvar variables, runs a report and compares what the fixture captured: the report name,
 * the printed lines, the headings and the messages. The dialog tests take the other path: they
 * hand whenModal a handler before the form opens, then set fields and press buttons from inside
 * it. clear() comes before the checks that count prints or messages, because those add up over a
 * test.
 */
#include "reports_export/nagrad.h"

#include <gtest/gtest.h>

#include "reports_export/reportvars.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"
#include "tests/support/modal.h"

using reptest::withRegister;
using reptest::worker;
using shelltest::ShellFolder;
using V = core::Value;

namespace {

const QDate kToday(2021, 3, 10);  // the reporting month 01.03.2021
const QString kEmpty = QStringLiteral("Записи для отчета отсутствуют.");

// Builds one award row. The defaults describe an award of the own organisation without a free
// text; a text given in dr is expected in brackets after the name of the kind in the list, as for
// worker 4.
mkdata::Row award(int cPrsnl, int kind, QDate date, const char* nom, bool drOrg = false,
                  const char* dr = "") {
    return {{"cPrsnl", V(cPrsnl)},   {"cVidNagr", V(kind)},
            {"DateNagrad", V(date)}, {"NomDokNagr", V(QString::fromUtf8(nom))},
            {"NagrDrOrg", V(drOrg)}, {"VidNagrDr", V(QString::fromUtf8(dr))}};
}

mkdata::FolderOptions awards() {
    return withRegister({worker(1, "Аистов"), worker(2, "Бобров", {{"NoLorvek", V(true)}}),
                         worker(3, "Волков"), worker(4, "Гусев", {{"cDol", V(4101)}})},
                        {{"Nagrad",
                          {award(1, 1, QDate(2021, 1, 1), "12-н"), award(1, 5, QDate(2021, 3, 1), "30"),
                           award(1, 1, QDate(2020, 12, 31), "7"), award(2, 3, QDate(2021, 2, 15), "15"),
                           award(3, 19, QDate(2021, 2, 10), "4", true), award(3, 19, QDate(2021, 3, 2), "5"),
                           award(4, 3, QDate(2019, 5, 5), "88", false, "за многолетний труд"),
                           award(9, 1, QDate(2021, 1, 10), "1")}}});
}

// The three tick boxes of the award dialogs: every date, awards of other organisations, excluded
// workers.
struct Choice {
    bool vse, drOrg, noLorvek;
};
// Sets all five variables the award reports read, so that no case depends on the one before it.
// The period is filled in even when vse is true, which lets a test show that "every date"
// overrides it.
void choose(const Choice& c) {
    repvar::OkVseDate = c.vse;
    repvar::OkNagrDrOrg = c.drOrg;
    repvar::OkNoLorvek = c.noLorvek;
    repvar::sDateNagrad = QDate(2021, 1, 1);
    repvar::eDateNagrad = QDate(2021, 3, 1);
}

// Adds nothing to the common fixture; it only gives these tests a suite name of their own.
class ReportsNagrad : public reptest::ReportsTest {};

}  // namespace

// Which awards are taken: every date or the period with both ends; the other organisations'
// and the excluded workers' only when asked; an award of nobody in the register never.
TEST_F(ReportsNagrad, AwardSelectionAndListOrders) {
    ShellFolder f(kToday, awards());
    start(f);
    // The second case expects only the two awards lying exactly on the period's ends. The last one
    // expects seven of the eight rows, the missing one being that of number 9. Rows of one name
    // are expected in the order awards() enters them, not by date: 01.01.2021, 01.03.2021,
    // 31.12.2020.
    struct Case {
        Choice c;
        QStringList dates;  // "name date" of the list in name order
    } cases[] = {
        {{true, false, false},
         {"Аистов 01.01.2021", "Аистов 01.03.2021", "Аистов 31.12.2020", "Волков 02.03.2021",
          "Гусев 05.05.2019"}},
        {{false, false, false}, {"Аистов 01.01.2021", "Аистов 01.03.2021"}},
        {{false, true, false}, {"Аистов 01.01.2021", "Аистов 01.03.2021", "Волков 10.02.2021"}},
        {{false, false, true}, {"Аистов 01.01.2021", "Аистов 01.03.2021", "Бобров 15.02.2021"}},
        {{true, true, true},
         {"Аистов 01.01.2021", "Аистов 01.03.2021", "Аистов 31.12.2020", "Бобров 15.02.2021",
          "Волков 10.02.2021", "Волков 02.03.2021", "Гусев 05.05.2019"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c.vse << c.c.drOrg << c.c.noLorvek);
        clear();
        choose(c.c);
        repvar::cPorydNagrSpis = 1;
        reports::OkSpisNagrad();
        EXPECT_EQ(repName, "SpisNagrad");
        QStringList got;
        // A printed line is split at the bars, counted from 0: field 1 is the full name, of which
        // the first word is kept, and field 4 is the date. "1|Аистов Иван
        // Петрович|...|...|01.01.2021|12-н|" becomes "Аистов 01.01.2021".
        for (const QString& l : lines())
            got << l.section(u'|', 1, 1).section(u' ', 0, 0) + u' ' + l.section(u'|', 4, 4);
        EXPECT_EQ(got, c.dates);
    }
    // The loop ended with all three boxes ticked, so the choices are set back to the five-row
    // selection before whole lines, the total and the orders are checked.
    choose({true, false, false});
    repvar::cPorydNagrSpis = 1;
    reports::OkSpisNagrad();
    EXPECT_EQ(lines().value(0),
              "1|Аистов Иван Петрович|Врач-терапевт участковый|Почетное звание «Заслуженный врач "
              "Российской Федерации»|01.01.2021|12-н|");
    EXPECT_EQ(lines().value(4),
              "5|Гусев Иван Петрович|Медицинская сестра участковая|Почетная грамота Министерства "
              "здравоохранения Российской Федерации (за многолетний труд)|05.05.2019|88|");
    EXPECT_EQ(lines(report::BandCode::Summary), QStringList{"Всего награждений (поощрений): 5"});
    EXPECT_TRUE(printedText("за все время"));
    const auto datesInOrder = [this] {
        QStringList d;
        for (const QString& l : lines()) d << l.section(u'|', 4, 4);
        return d;
    };
    // Order 2 goes by the code of the kind: the expected dates belong to kinds 1, 1, 3, 5 and 19.
    // The summary has a different sequence, with 19 ahead of 5.
    repvar::cPorydNagrSpis = 2;
    reports::OkSpisNagrad();
    EXPECT_EQ(datesInOrder(),
              (QStringList{"01.01.2021", "31.12.2020", "05.05.2019", "01.03.2021", "02.03.2021"}));
    // Order 3 is chronological, from 2019 to March 2021.
    repvar::cPorydNagrSpis = 3;
    reports::OkSpisNagrad();
    EXPECT_EQ(datesInOrder(),
              (QStringList{"05.05.2019", "31.12.2020", "01.01.2021", "01.03.2021", "02.03.2021"}));
    // The working cursor of the list must not stay open in the session after the print.
    EXPECT_EQ(shell::Sess().find("SpisNagr"), nullptr);
}

// The summary counts per kind in the kinds' positions (19 stands before 5).
TEST_F(ReportsNagrad, SummaryCountsInTheKindsPositions) {
    ShellFolder f(kToday, awards());
    start(f);
    choose({true, false, false});
    reports::OkSvodNagrad();
    EXPECT_EQ(repName, "SvodNagrad");
    // The free text of worker 4's award does not split its kind off here: the line carries the
    // plain name of the kind. Kind 3 counts 1 because the other award of that kind belongs to the
    // excluded worker 2.
    EXPECT_EQ(lines(), (QStringList{"1|Почетное звание «Заслуженный врач Российской Федерации»|2",
                                    "2|Почетная грамота Министерства здравоохранения Российской Федерации|1",
                                    "3|Нагрудный знак «Отличник здравоохранения»|1",
                                    "4|Почетная грамота органа управления здравоохранением субъекта|1"}));
    EXPECT_EQ(repvar::VsegoNagrad.get(), 5);
    EXPECT_EQ(lines(report::BandCode::Summary), QStringList{"Всего наград (поощрений): 5"});
    choose({false, false, false});
    reports::OkSvodNagrad();
    // Only the two awards of worker 1 on the ends of the period remain.
    EXPECT_EQ(repvar::VsegoNagrad.get(), 2);
    choose({false, true, true});
    reports::OkSvodNagrad();
    // The same two, plus the award of the excluded worker 2 (15.02.2021) and the one worker 3 got
    // elsewhere (10.02.2021).
    EXPECT_EQ(repvar::VsegoNagrad.get(), 4);
    EXPECT_TRUE(
        printedText("за период с 01.01.2021 по 01.03.2021, включая полученные в других организациях, "
                    "включая исключенных из Лорвека"));
    // Three summaries have been printed by now, so the counter has to be reset before the check
    // that an empty period prints nothing and gives just the message.
    clear();
    repvar::sDateNagrad = QDate(2022, 1, 1);
    repvar::eDateNagrad = QDate(2022, 12, 31);
    reports::OkSvodNagrad();
    EXPECT_EQ(script.messages(), QStringList{kEmpty});
    EXPECT_EQ(printed, 0);
}

// The dialogs: all dates at first with the dates closed, the period preset from 1 January to the
// reporting month, and a reversed period refused whether or not "Все даты" is ticked.
TEST_F(ReportsNagrad, DialogsPresetAndRefuseAReversedPeriod) {
    ShellFolder f(kToday, awards());
    start(f);
    for (bool spis : {true, false}) {
        SCOPED_TRACE(spis);
        clear();
        bool ran = false;
        // The handler must be registered before the form is opened below, since the checks run
        // while the form is on screen. ran proves that it was called; otherwise the checks inside
        // could be skipped unnoticed.
        testsupport::whenModal<reports::NagradForm>([&](reports::NagradForm* d) {
            ran = true;
            EXPECT_EQ(d->objectName(), spis ? "SpisNagrad" : "SvodNagrad");
            EXPECT_TRUE(d->OkVseDate->isChecked());
            EXPECT_FALSE(d->OkNagrDrOrg->isChecked());
            EXPECT_FALSE(d->OkNoLorvek->isChecked());
            EXPECT_FALSE(d->sDateNagrad->isEnabled());
            EXPECT_EQ(d->sDateNagrad->value(), QDate(2021, 1, 1));
            EXPECT_EQ(d->eDateNagrad->value(), QDate(2021, 3, 1));
            // The choice of order exists only in the list's form; in the summary's form the
            // pointer is null.
            EXPECT_EQ(d->cPorydNagrSpis != nullptr, spis);
            d->OkVseDate->setChecked(false);
            EXPECT_TRUE(d->sDateNagrad->isEnabled());
            EXPECT_TRUE(d->eDateNagrad->isEnabled());
            d->Print->click();
            EXPECT_EQ(printed, 1);
            // The start is set one day after the preset end of 01.03.2021, the smallest reversed
            // period. The print counter must stay at 1 in both rounds, and each round adds one of
            // the two messages compared at the end.
            for (bool vse : {false, true}) {
                d->OkVseDate->setChecked(vse);
                d->sDateNagrad->setValue(QDate(2021, 3, 2));
                d->Print->click();
                EXPECT_EQ(printed, 1) << vse;
            }
            EXPECT_TRUE(d->isVisible());
            // The refusals leave the form open, so the handler has to close it to let the opening
            // call return.
            d->close();
        });
        if (spis)
            reports::SpisNagrad();
        else
            reports::SvodNagrad();
        EXPECT_TRUE(ran);
        EXPECT_EQ(script.messages(), (QStringList{"Ошибочное действие!\rНачальная дата больше конечной.",
                                                  "Ошибочное действие!\rНачальная дата больше конечной."}));
    }
}

namespace {
// Builds one pay row. The sums are passed as text and parsed to decimals, so 1000.50 enters
// exactly and not through a binary fraction.
mkdata::Row pay(int cPrsnl, int year, int month, const char* vsego, const char* dop, const char* nalog) {
    const auto d = [](const char* s) { return V(core::Decimal::parse(s).value()); };
    return {{"cPrsnl", V(cPrsnl)},   {"GodZarpl", V(year)}, {"MesecZarpl", V(month)},
            {"SummVsego", d(vsego)}, {"SummDop", d(dop)},   {"SummNalog", d(nalog)}};
}
}  // namespace

// The payroll summary of one month: a worker's first register row in name order gives the name,
// two pay rows give two lines, pay of nobody in the register is left out, only non-zero sums when
// asked.
TEST_F(ReportsNagrad, PayrollSummaryOfOneMonth) {
    // Number 3 has two register rows with different names, and the one added last comes first in
    // name order. Of the six pay rows four are for February and for people in the register; the
    // other two are a January row and one for number 9.
    ShellFolder f(
        kToday,
        withRegister({worker(3, "Волков"), worker(1, "Аистов"), worker(2, "Бобров", {{"NoLorvek", V(true)}}),
                      worker(4, "Аистов", {{"cPrsnl", V(3)}, {"Im", V(QStringLiteral("Андрей"))}})},
                     {{"Zarpl",
                       {pay(3, 2021, 2, "1000.50", "200", "300"), pay(1, 2021, 2, "900", "0", "270"),
                        pay(1, 2021, 2, "50", "0", "15"), pay(2, 2021, 2, "0", "0", "0"),
                        pay(3, 2021, 1, "1000", "200", "300"), pay(9, 2021, 2, "500", "0", "150")}}}));
    start(f);
    bool ran = false;
    testsupport::whenModal<reports::SvodAhdForm>([&](reports::SvodAhdForm* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Свод по АХД (зарплата медперсонала)");
        // March 2021 is the reporting month, and the form preselects the month before it.
        EXPECT_EQ(d->MesecZarplFilter->currentText(), "февраль");
        EXPECT_EQ(d->MesecZarplFilter->count(), 12);
        EXPECT_EQ(d->GodZarplFilter->value(), core::Decimal(2021));
        d->OkSvodAhd->click();
        EXPECT_EQ(repName, "SvodAhd");
        // Волков's pay under the name of his first row in name order (Аистов Андрей).
        EXPECT_EQ(lines(), (QStringList{"1|Аистов Андрей Петрович|1000.50|200.00|300.00",
                                        "2|Аистов Иван Петрович|900.00|0.00|270.00",
                                        "3|Аистов Иван Петрович|50.00|0.00|15.00",
                                        "4|Бобров Иван Петрович|0.00|0.00|0.00"}));
        // KolRec counts lines: the two pay rows of worker 1 count as two. The total is 1000.50 +
        // 900 + 50 + 0 = 1950.50, and the tax is 300 + 270 + 15 = 585.
        EXPECT_EQ(shell::var::KolRec.get(), 4);
        EXPECT_EQ(lines(report::BandCode::Summary),
                  (QStringList{"Итого|1950.50|200.00|585.00", "Всего работников: 4"}));
        EXPECT_TRUE(printedText("начислено за февраль 2021 года"));
        // Drops only the line of worker 2, whose three sums are all zero; the tax total therefore
        // stays at 585.
        d->NeNullSumm->setChecked(true);
        d->OkSvodAhd->click();
        EXPECT_EQ(lines().size(), 3);
        EXPECT_EQ(shell::var::KolRec.get(), 3);
        EXPECT_EQ(repvar::ItSummNalog.get(), core::Decimal(585));
        clear();
        // The year stays 2021, and no pay row exists for December of it.
        d->MesecZarplFilter->setCode(12);
        d->OkSvodAhd->click();
        EXPECT_EQ(script.messages(), QStringList{kEmpty});
        d->close();
    });
    reports::SvodAhd();
    EXPECT_TRUE(ran);
    // The selection of the month must not remain as a filter on the pay table once the form is
    // closed.
    EXPECT_FALSE(shell::Sess().cursor("Zarpl").hasFilter());
}

// The step back from month 1 has to wrap to 12 and lower the year as well: January 2021 gives
// December 2020. The form is closed without printing, so the last two checks show that the
// variables already hold the preselected values.
TEST_F(ReportsNagrad, JanuaryPreselectsDecemberOfTheYearBefore) {
    ShellFolder f(QDate(2021, 1, 15), awards());
    start(f);
    bool ran = false;
    testsupport::whenModal<reports::SvodAhdForm>([&](reports::SvodAhdForm* d) {
        ran = true;
        EXPECT_EQ(d->MesecZarplFilter->currentText(), "декабрь");
        EXPECT_EQ(d->GodZarplFilter->value(), core::Decimal(2020));
        d->close();
    });
    reports::SvodAhd();
    EXPECT_TRUE(ran);
    EXPECT_EQ(repvar::MesecZarplFilter.get(), 12);
    EXPECT_EQ(repvar::GodZarplFilter.get(), 2020);
}
