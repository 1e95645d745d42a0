/*
 * Checks the report of certificates, trainings and categories that have run out or soon will: its
 * rows, counters, texts and dialog. A test builds a folder from worker() rows, starts the program
 * on it, sets the choices in global variables or in the dialog, and prints. The fixture catches
 * the print in a recording sink, which names(), lines() and printedText() then read. Choices must
 * be set before the print, and the next print replaces the sink. The program starts at a fixed
 * date, which gives the reporting month that the periods are counted from.
 */
#include "reports_export/optreports.h"

#include <gtest/gtest.h>

#include "register/variables.h"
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
// Adds the first name and patronymic that worker() gives each row, so an expected name needs only
// the surname.
QString fio(const char* fam) {
    return QString::fromUtf8(fam) + QStringLiteral(" Иван Петрович");
}
// The order of the surnames counts, because the result is compared with names() as a whole list.
QStringList fios(std::initializer_list<const char*> fams) {
    QStringList out;
    for (const char* f : fams) out << fio(f);
    return out;
}

class ReportsExpiry : public reptest::ReportsTest {};

}  // namespace

// Which rows each kind and period lists at the reporting month 01.03.2021: five years are
// 4 × days > 7305, so 01.03.2016 (1826 days) is still in date and 29.02.2016 (1827) is not.
TEST_F(ReportsExpiry, KindsPeriodsAndPostGroupSelectTheRows) {
    // worker() fills DtPovKv with 01.01.2020, which is in date until 2025. A row has to blank it
    // with this null date before its residency or diploma date can decide.
    const V none{QDate()};
    // Each block puts near misses beside the hits. Worker 5 has a certificate from 2010, yet
    // NoLorvek keeps the row off the list, and worker 12 is left out of the trainings by post
    // 4281. Worker 8 stays off because DtPovKv of 2019 outranks a diploma of 1990, while worker
    // 11, with no training date at all, counts as expired.
    ShellFolder f(
        kToday,
        withRegister({
            // certificates
            worker(1, "Аистов", {{"DtVidProdl", V(QDate(2016, 3, 1))}}),
            worker(2, "Бобров",
                   {{"DtVidProdl", V(QDate(2016, 2, 29))},
                    {"cStatusLrv", V(1)},
                    {"DtPlanUch", V(QDate(2021, 9, 1))}}),
            worker(3, "Волков", {{"DtVidProdl", V(QDate(2016, 6, 1))}}),  // runs out this year
            worker(4, "Гусев", {{"DtVidProdl", V(QDate(2017, 6, 1))}}),   // runs out in 2022
            worker(5, "Дятлов", {{"DtVidProdl", V(QDate(2010, 1, 1))}, {"NoLorvek", V(true)}}),
            worker(6, "Ежов", {{"DtVidProdl", V(QDate(2012, 1, 1))}, {"cDol", V(4101)}}),
            // training: DtPovKv first, then residency, then diploma
            worker(7, "Жуков",
                   {{"DtPovKv", V(QDate(2015, 1, 1))},
                    {"DateDopObr", V(QDate(2019, 1, 1))},
                    {"DateDipl", V(QDate(2018, 6, 1))}}),
            worker(8, "Зайцев", {{"DtPovKv", V(QDate(2019, 1, 1))}, {"DateDipl", V(QDate(1990, 6, 1))}}),
            worker(9, "Иванов",
                   {{"DtPovKv", none},
                    {"DateDopObr", V(QDate(2014, 8, 31))},
                    {"DateDipl", V(QDate(2020, 6, 1))}}),
            worker(10, "Котов", {{"DtPovKv", none}, {"DateDipl", V(QDate(2019, 6, 1))}}),
            worker(11, "Лосев", {{"DtPovKv", none}, {"cStatusLrv", V(2)}}),  // no date at all
            worker(12, "Мухин", {{"DtPovKv", V(QDate(2010, 1, 1))}, {"cDol", V(4281)}}),
            worker(13, "Носов", {{"DtPovKv", V(QDate(2016, 12, 1))}}),  // runs out this year
            // categories
            worker(14, "Орлов", {{"DateKateg", V(QDate(2016, 2, 29))}, {"cKateg", V(3)}}),
            worker(15, "Попов", {{"DateKateg", V(QDate(2016, 3, 1))}, {"cKateg", V(1)}}),
            worker(16, "Рыбин", {{"DateKateg", V(QDate(2016, 10, 1))}, {"cKateg", V(2)}}),
        }));
    start(f);
    // Status 2 in the second case drops worker 6, whose post is 4101, and keeps worker 2 with the
    // default post 4001. The counts cover listed rows only: worker 11 has a cStatusLrv, so the
    // expired trainings give a statusCount of 1.
    struct Case {
        int regim, diapazon, status;
        QStringList expected;
        int statusCount, planCount;
    } cases[] = {
        {1, 1, 0, fios({"Бобров", "Ежов"}), 1, 1},
        {1, 1, 2, fios({"Бобров"}), 1, 1},
        {1, 2, 0, fios({"Аистов", "Волков"}), 0, 0},
        {1, 3, 0, fios({"Гусев"}), 0, 0},
        {2, 1, 0, fios({"Жуков", "Иванов", "Лосев"}), 1, 0},
        {2, 2, 0, fios({"Носов"}), 0, 0},
        {2, 3, 0, {}, 0, 0},
        {3, 1, 0, fios({"Орлов"}), 0, 0},
        {3, 2, 0, fios({"Попов", "Рыбин"}), 0, 0},
        {3, 3, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "regim " << c.regim << " period " << c.diapazon << " status " << c.status);
        // Drops the previous case's sink, messages and print count, so that the checks below see
        // this case alone.
        clear();
        repvar::RegimProsroch = c.regim;
        repvar::Diapazon = c.diapazon;
        shell::var::StatusDol = c.status;
        // Set for every case, though the filter dates matter to period 3 only. There 01.01.2022 to
        // 01.01.2023 takes in worker 4, whose certificate of 01.06.2017 runs out in June 2022.
        repvar::DtNachSledGod = QDate(2022, 1, 1);
        repvar::sDateFilter = QDate(2022, 1, 1);
        repvar::eDateFilter = QDate(2023, 1, 1);
        reports::OkPrintProsroch();
        // Each kind has a row counter of its own; the other two may still hold the values of
        // earlier cases.
        const int rows = c.regim == 1   ? repvar::KolNeDeystvSert.get()
                         : c.regim == 2 ? repvar::KolNeDeystvUcheb.get()
                                        : repvar::KolNeDeystvKateg.get();
        EXPECT_EQ(rows, c.expected.size());
        EXPECT_EQ(repvar::KolStatusLrv.get(), c.statusCount);
        if (c.regim != 3) {
            EXPECT_EQ(repvar::KolPlanUcheb.get(), c.planCount);
        }
        // With no rows the user gets one message and nothing goes to the printer, so there is no
        // layout name or sink to check.
        if (c.expected.isEmpty()) {
            EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Записи для отчета отсутствуют.")});
            EXPECT_EQ(printed, 0);
        } else {
            EXPECT_EQ(repName, c.regim == 1   ? "NeDeystvSert"
                               : c.regim == 2 ? "NeDeystvUcheb"
                                              : "NeDeystvKateg");
            EXPECT_EQ(names(), c.expected);
        }
        // The report works on the session's shared Lorvek cursor. A filter or relation left on it
        // would narrow or move the rows that the next case reads.
        data::Cursor& lorvek = shell::Sess().cursor("Lorvek");
        EXPECT_FALSE(lorvek.hasFilter());
        EXPECT_TRUE(lorvek.relationChildren().empty());
    }
}

// The period texts for the layout, and the golden lines of the certificate list.
TEST_F(ReportsExpiry, CertificateListGoldenLinesAndPeriodTexts) {
    ShellFolder f(kToday, withRegister({
                              worker(1, "Бобров",
                                     {{"DtVidProdl", V(QDate(2016, 2, 29))},
                                      {"cStatusLrv", V(1)},
                                      {"DtPlanUch", V(QDate(2021, 9, 1))},
                                      {"cOtd", V(2)}}),
                              worker(2, "Ежов", {{"DtVidProdl", V(QDate(2012, 1, 1))}, {"cDol", V(4101)}}),
                          }));
    start(f);
    repvar::RegimProsroch = 1;
    repvar::Diapazon = 1;
    shell::var::StatusDol = 0;
    reports::OkPrintProsroch();
    EXPECT_EQ(repvar::StrComm.get(), "закончился к данному отчетному месяцу");
    // Empty texts are recorded too, so the second row, with neither status nor planned training,
    // ends in two bare separators. Its department is the one worker() sets by default.
    EXPECT_EQ(lines(),
              (QStringList{
                  "1|Бобров Иван Петрович|01.01.1980|Врач-терапевт участковый|Терапевтическое "
                  "отделение|29.02.2016|Отпуск (больничный) по беременности и родам|01.09.2021",
                  "2|Ежов Иван Петрович|02.01.1980|Медицинская сестра участковая|Администрация|01.01.2012||",
              }));
    EXPECT_EQ(lines(report::BandCode::Summary),
              (QStringList{"Всего работников: 2", "из них со статусом в Лорвеке: 1",
                           "из них с датой планируемой учебы: 1"}));
    EXPECT_TRUE(printedText("(срок действия закончился к данному отчетному месяцу)"));
    EXPECT_TRUE(printedText("по состоянию на 01.03.2021"));

    // Period 2 is bounded by the reporting month and the start of the next year, so the two filter
    // dates can be null.
    const reports::ProsrochPeriod p2 =
        reports::ProsrochRange(2, QDate(2021, 3, 1), QDate(2022, 1, 1), QDate(), QDate());
    EXPECT_EQ(p2.StrComm,
              "заканчивается в период, начиная с отчетного месяца (01.03.2021) до начала "
              "следующего года (01.01.2022)");
    // Period 3 hands the two filter dates back as X0 and X1 and puts them in the text.
    const reports::ProsrochPeriod p3 =
        reports::ProsrochRange(3, QDate(2021, 3, 1), QDate(2022, 1, 1), QDate(2022, 1, 1), QDate(2023, 1, 1));
    EXPECT_EQ(p3.StrComm, "заканчивается в период, начиная с 01.01.2022 до 01.01.2023");
    EXPECT_EQ(p3.X0, QDate(2022, 1, 1));
    EXPECT_EQ(p3.X1, QDate(2023, 1, 1));
}

// The dialog: its presets for the reporting month 01.03.2021, the dates open only for the third
// period, and two prints with different choices from one opening.
TEST_F(ReportsExpiry, DialogPresetsDatesAndTwoPrints) {
    ShellFolder f(kToday, withRegister({
                              worker(1, "Бобров", {{"DtVidProdl", V(QDate(2016, 2, 29))}}),
                              worker(2, "Гусев", {{"DtVidProdl", V(QDate(2017, 6, 1))}}),
                          }));
    start(f);
    QStringList printedNames;
    // Each print replaces the sink, so the names are collected while it is still the current one.
    // The callback refers to a local list, and nothing may print after the test body ends.
    onPrint = [&] { printedNames << names().join(','); };
    bool ran = false;
    // The handler has to be registered before PrintProsroch(), which stays in the modal dialog
    // until the handler closes it.
    testsupport::whenModal<reports::PrintProsrochForm>([&](reports::PrintProsrochForm* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Сертификаты, учебы, категории с истекшим сроком действия");
        EXPECT_EQ(d->RegimProsroch->value(), 1);
        EXPECT_EQ(d->Diapazon->value(), 1);
        EXPECT_EQ(d->sDateFilter->value(), QDate(2022, 1, 1));
        EXPECT_EQ(d->eDateFilter->value(), QDate(2023, 1, 1));
        EXPECT_EQ(d->StatusDol->code(), 0);
        EXPECT_EQ(d->StatusDol->currentText(), QString());
        EXPECT_FALSE(d->sDateFilter->isEnabled());
        EXPECT_FALSE(d->eDateFilter->isEnabled());
        // Prints with the presets: period 1 lists only the certificate of 29.02.2016. The dialog
        // must stay open for a second choice.
        d->OkPrintProsroch->click();
        EXPECT_TRUE(d->isVisible());
        d->Diapazon->setValue(3);
        EXPECT_TRUE(d->sDateFilter->isEnabled());
        EXPECT_TRUE(d->eDateFilter->isEnabled());
        d->OkPrintProsroch->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(
            printedText("(срок действия заканчивается в период, начиная с 01.01.2022 до 01.01.2023)"));
        d->Diapazon->setValue(2);
        EXPECT_FALSE(d->sDateFilter->isEnabled());
        d->close();
    });
    reports::PrintProsroch();
    // If the dialog never opened, none of the checks in the handler would run; this flag makes
    // that a failure.
    EXPECT_TRUE(ran);
    EXPECT_EQ(printed, 2);
    // One entry per print, so a print that listed both workers would show as a joined pair.
    EXPECT_EQ(printedNames, (QStringList{fio("Бобров"), fio("Гусев")}));
}
