/*
 * Checks the printed lists of workers: the training plan, the certificate lists, the list by group
 * of posts and the two attribute lists, and finally that printing leaves the caller's cursors as
 * they were. Each test writes a register whose rows differ in just the fields a list selects by,
 * sets the filters in the repvar and shell::var variables or through the form, runs the report and
 * compares lines, counters and messages. Those variables are global, so a test sets the ones its
 * report reads before printing. clear() separates prints wherever messages or print counts are
 * compared.
 */
#include <gtest/gtest.h>

#include "platform/forms/dialogs.h"
#include "register/variables.h"
#include "reports_export/optreports.h"
#include "reports_export/reportvars.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"
#include "tests/support/modal.h"

using reptest::withRegister;
using reptest::worker;
using shelltest::ShellFolder;
using V = core::Value;

namespace {

const QDate kToday(2021, 3, 10);
// Completes a surname with the first name and patronymic that worker() gives by default, so
// expected names can be written short.
QString fio(const char* fam) {
    return QString::fromUtf8(fam) + QStringLiteral(" Иван Петрович");
}
// The expected counterpart of names(): one full name per printed row, in order.
QStringList fios(std::initializer_list<const char*> fams) {
    QStringList out;
    for (const char* f : fams) out << fio(f);
    return out;
}
const QString kEmpty = QStringLiteral("Записи для отчета отсутствуют.");

// Adds nothing to the common fixture but a suite name of its own.
class ReportsLists : public reptest::ReportsTest {};

}  // namespace

// One row per worker and planned speciality, with the values of his first row in name order; the
// workers counted where the person changes; the three orders.
TEST_F(ReportsLists, TrainingPlanKeepsOneRowPerWorkerAndSpeciality) {
    // An empty date, used to blank a field that worker() fills by default: the other rows show
    // 01.01.2020 for DtPovKv, while worker 7 must show nothing.
    const V none{QDate()};
    // Rows with the same cPrsnl are posts of one person, which is why the second row repeats the
    // birth date of the first; worker(n) gives n January 1980 by default. Person 1 plans
    // speciality 102 twice and gets one line, with the October date of the first row. Person 3
    // plans 101 and 103 and gets two. Worker 5 is left out as excluded, and worker 6 because a
    // speciality without a planned date is no plan.
    ShellFolder f(kToday,
                  withRegister({
                      worker(1, "Аистов", {{"DtPlanUch", V(QDate(2021, 10, 1))}, {"cSpecUch", V(102)}}),
                      worker(2, "Аистов",  // his second post plans the same speciality
                             {{"cPrsnl", V(1)},
                              {"bDate", V(QDate(1980, 1, 1))},
                              {"cDol", V(4101)},
                              {"cVidOkl", V(2)},
                              {"DtPlanUch", V(QDate(2021, 11, 1))},
                              {"cSpecUch", V(102)}}),
                      worker(3, "Бобров",
                             {{"DtPlanUch", V(QDate(2021, 5, 1))},
                              {"cSpecUch", V(101)},
                              {"DateDipl", V(QDate(2003, 6, 30))}}),
                      worker(4, "Бобров",
                             {{"cPrsnl", V(3)},
                              {"bDate", V(QDate(1980, 1, 3))},
                              {"DtPlanUch", V(QDate(2021, 12, 1))},
                              {"cSpecUch", V(103)}}),
                      worker(5, "Волков", {{"DtPlanUch", V(QDate(2021, 6, 1))}, {"NoLorvek", V(true)}}),
                      worker(6, "Гусев", {{"cSpecUch", V(101)}}),
                      worker(7, "Дятлов",
                             {{"DtPlanUch", V(QDate(2021, 7, 1))}, {"cSpecUch", V(101)}, {"DtPovKv", none}}),
                  }));
    start(f);
    // Only order 1 compares whole lines; the others compare the sequence of names. Orders 2 and 3
    // expect the same sequence, because it rises both by planned date (May, July, October,
    // December) and by speciality code (101, 101, 102, 103).
    struct Case {
        int porydok;
        QStringList expected;
    } cases[] = {
        {1,
         {"1|Аистов Иван Петрович|01.01.1980|Врач-терапевт "
          "участковый|Администрация|01.10.2021|Хирургия|01.01.2020||",
          "2|Бобров Иван Петрович|03.01.1980|Врач-терапевт "
          "участковый|Администрация|01.05.2021|Терапия|01.01.2020||"
          "30.06.2003",
          "3|Бобров Иван Петрович|03.01.1980|Врач-терапевт "
          "участковый|Администрация|01.12.2021|Педиатрия|01.01.2020||",
          "4|Дятлов Иван Петрович|07.01.1980|Врач-терапевт участковый|Администрация|01.07.2021|Терапия|||"}},
        {2, fios({"Бобров", "Дятлов", "Аистов", "Бобров"})},
        {3, fios({"Бобров", "Дятлов", "Аистов", "Бобров"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.porydok);
        clear();
        repvar::RegimPorydok = c.porydok;
        reports::OkPrintPlanUcheb();
        EXPECT_EQ(repName, "PlanUcheb");
        EXPECT_EQ(repvar::KolPlanUch.get(), 4);
        // The count must be 3 in every order. In orders 2 and 3 the two lines of person 3 are
        // printed first and last, so counting changes of person over the printed sequence would
        // give 4.
        EXPECT_EQ(repvar::KolRabotnikPlanUch.get(), 3);  // Бобров's two rows follow each other
        if (c.porydok == 1)
            EXPECT_EQ(lines(), c.expected);
        else
            EXPECT_EQ(names(), c.expected);
        QStringList waits;
        // Only the first two wait messages belong to building the report, so the comparison is cut
        // to them.
        for (const auto& s : script.shown(forms::Kind::Wait)) waits << s.text;
        // (then the print's own progress)
        EXPECT_EQ(waits.mid(0, 2), (QStringList{"Идет формирование отчета ...", "Отчета сформирован."}));
        EXPECT_EQ(shell::Sess().find("PlanUch"), nullptr);  // closed after the print
    }
    EXPECT_EQ(lines(report::BandCode::Summary), (QStringList{"Всего строк плана: 4", "Всего работников: 3"}));
}

// Without a certificate; refused one (issue or extension); the list of certificates with its two
// choices, excluded rows included.
TEST_F(ReportsLists, CertificateListsFilterAndCount) {
    // Worker 1 has no certificate and was refused the issue of one; worker 2 has a certificate and
    // was refused its extension. Worker 3 carries both refusals but is excluded, so only the last
    // list may show him. Worker 5 has neither a certificate nor any training date.
    ShellFolder f(kToday,
                  withRegister({
                      worker(1, "Аистов",
                             {{"cStatusLrv", V(1)},
                              {"DtPlanUch", V(QDate(2021, 9, 1))},
                              {"cSpec", V(101)},
                              {"cUcheb", V(4601)},
                              {"DateDipl", V(QDate(2003, 6, 30))},
                              {"NeVozmSert", V(true)}}),
                      worker(2, "Бобров", {{"OkSertif", V(true)}, {"BezProdl", V(true)}, {"cVidOkl", V(3)}}),
                      worker(3, "Волков",
                             {{"NoLorvek", V(true)},
                              {"NeVozmSert", V(true)},
                              {"BezProdl", V(true)},
                              {"cDol", V(4101)},
                              {"cVidOkl", V(3)},
                              {"eDateLrv", V(QDate(2020, 12, 31))},
                              {"cPrichina", V(1)}}),
                      worker(4, "Гусев", {{"cDol", V(4281)}}),  // not among the checked posts
                      worker(5, "Дятлов",
                             {{"cDol", V(4101)},
                              {"DtPovKv", V(QDate())},
                              {"DtVidProdl", V(QDate())},
                              {"OkSertif", V(false)}}),
                  }));
    start(f);
    // Status 0 means posts of any status. Worker 2 drops out for having a certificate, worker 3 as
    // excluded and worker 4 by his post, which leaves 1 and 5.
    shell::var::StatusDol = 0;
    reports::OkPrintRabotnBezSert();
    EXPECT_EQ(repName, "SpisRabotnBezSert");
    EXPECT_EQ(lines(),
              (QStringList{
                  "1|Аистов Иван Петрович|01.01.1980|Врач-терапевт участковый|Администрация|Терапия|"
                  "Северогорский государственный медицинский университет|30.06.2003|01.01.2020|"
                  "01.09.2021|Отпуск (больничный) по беременности и родам",
                  "2|Дятлов Иван Петрович|05.01.1980|Медицинская сестра участковая|Администрация||||||",
              }));
    // Worker 1 supplies both the Lorvek status and the planned training; worker 5 is the one
    // without training and certificate.
    EXPECT_EQ(lines(report::BandCode::Summary),
              (QStringList{"Всего работников: 2", "из них со статусом в Лорвеке: 1",
                           "из них с датой планируемой учебы: 1",
                           "из них без повышения квалификации и сертификата: 1"}));
    clear();
    // Status 3 is the middle medical staff, so the doctor, worker 1, goes and the nurse, worker 5,
    // stays.
    shell::var::StatusDol = 3;
    reports::OkPrintRabotnBezSert();
    EXPECT_EQ(names(), fios({"Дятлов"}));
    EXPECT_EQ(repvar::KolBezUcheb.get(), 1);

    // Mode 1 selects by NeVozmSert and mode 2 by BezProdl. Worker 3 has both flags, so he would
    // turn up in both lists if excluded rows were let in.
    for (auto [regim, expected] : {std::pair{1, fios({"Аистов"})}, std::pair{2, fios({"Бобров"})}}) {
        clear();
        shell::var::StatusDol = 0;
        repvar::RegimOtkaz = regim;
        reports::OkPrintRabotnOtkazSert();
        EXPECT_EQ(repName, "SpisRabotnOtkazSert");
        EXPECT_EQ(names(), expected) << regim;
        EXPECT_EQ(repvar::Vsego.get(), 1);
        EXPECT_TRUE(printedText(regim == 1 ? "отказ в выдаче сертификата" : "отказ в продлении сертификата"));
    }

    // A zero in either filter means no restriction. bezSert counts only within the selected rows:
    // all five workers give 4, since worker 2 alone has a certificate, and the part-timers of kind
    // 3 (workers 2 and 3) give 1. The last case matches nobody, which must bring the message and
    // zero counters.
    struct Case {
        int status, vidOkl;
        QStringList expected;
        int bezSert;
    } cases[] = {
        {0, 0, fios({"Аистов", "Бобров", "Волков", "Гусев", "Дятлов"}), 4},
        {2, 0, fios({"Аистов", "Бобров"}), 1},
        {0, 3, fios({"Бобров", "Волков"}), 1},
        {3, 1, fios({"Дятлов"}), 1},
        {1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << "/" << c.vidOkl);
        // Needed for the empty case: its message is compared as the whole list, so nothing may be
        // left from an earlier case.
        clear();
        repvar::StatusFilter = c.status;
        shell::var::cVidOklFilter = c.vidOkl;
        reports::OkPrintSertif();
        EXPECT_EQ(repvar::Kol.get(), c.expected.size());
        EXPECT_EQ(repvar::KolBezSert.get(), c.bezSert);
        if (c.expected.isEmpty())
            EXPECT_EQ(script.messages(), QStringList{kEmpty});
        else
            EXPECT_EQ(names(), c.expected);
    }
    // The two filters together leave just the excluded worker 3. His last column joins the date
    // from eDateLrv with the wording of reason 1.
    clear();
    repvar::StatusFilter = 3;
    shell::var::cVidOklFilter = 3;
    reports::OkPrintSertif();
    EXPECT_EQ(lines(),
              (QStringList{"1|Волков Иван Петрович|Медицинская сестра участковая|Администрация|"
                           "внешнее совместительство||||нет|31.12.2020 Увольнение по собственному желанию"}));
    // The heading gives the reporting month, 01.03.2021, and not the current day, 10.03.2021.
    EXPECT_TRUE(
        printedText("по состоянию на 01.03.2021, статус должности: Средний медперсонал, вид оклада: "
                    "внешнее совместительство"));
}

// "Фапы" lists every row whose post has group 4, excluded ones too, while the counters skip the
// excluded; a group nobody has still opens the destination dialog.
TEST_F(ReportsLists, ListOfWorkersByGroupOfPosts) {
    // Adds a post of group 4 to the dictionary, for workers 1 and 2 to hold. Its status 3 is what
    // makes the row count in KolSredDol and not in KolVrachDol.
    mkdata::TableRows append;
    append["rDol"] = {{{"cDol", V(4500)},
                       {"Dol", V(QStringLiteral("Фельдшер ФАП"))},
                       {"Status", V(3)},
                       {"cGrupDol", V(4)},
                       {"CodPosVse", V(330)}}};
    ShellFolder f(kToday, withRegister(
                              {
                                  worker(1, "Аистов", {{"cDol", V(4500)}}),
                                  worker(2, "Бобров", {{"cDol", V(4500)}, {"NoLorvek", V(true)}}),
                                  worker(3, "Волков", {{"cDol", V(4001)}}),
                              },
                              {}, append));
    // Fixes the time of day to the second, because the heading prints it.
    f.clock->set(QDateTime(kToday, QTime(14, 5, 9)));
    start(f);
    int dialogs = 0;
    testsupport::whenModal<reports::PrintLorvekLpuForm>([&](reports::PrintLorvekLpuForm* d) {
        ++dialogs;
        EXPECT_EQ(d->windowTitle(), "Печать списка работников (Лорвек)");
        EXPECT_EQ(d->cGrupDolFilter->count(), 6);
        EXPECT_EQ(d->cGrupDolFilter->currentText(), QString());
        d->cGrupDolFilter->setCode(4);
        d->OkPrintLorvekLpu->click();
        EXPECT_EQ(repvar::GrupDolFilter.get(), "Фапы");
        EXPECT_EQ(names(), fios({"Аистов", "Бобров"}));
        // Two names are listed but one post is counted, as worker 2 is excluded.
        EXPECT_EQ(regvar::KolDol.get(), 1);
        EXPECT_EQ(regvar::KolSredDol.get(), 1);
        EXPECT_EQ(regvar::KolVrachDol.get(), 0);
        EXPECT_TRUE(printedText("группа должностей: Фапы"));
        EXPECT_TRUE(printedText("по состоянию на 01.03.2021, выведен 10.03.2021 в 14:05:09"));
        EXPECT_EQ(lines(report::BandCode::Summary).value(0), "Всего должностей (строк без исключенных): 1");
        // Drops the captured print, so that a non-null sink after the next click can only come
        // from a new one.
        sink.reset();
        d->cGrupDolFilter->setCode(5);
        d->OkPrintLorvekLpu->click();
        ASSERT_NE(sink, nullptr);  // printed although empty
        EXPECT_FALSE(nullRecord);
        EXPECT_TRUE(names().isEmpty());
        EXPECT_EQ(regvar::KolDol.get(), 0);
        // Code 0 lifts the restriction to a group: all three workers are listed, and two are
        // counted without the excluded one.
        d->cGrupDolFilter->setCode(0);
        d->OkPrintLorvekLpu->click();
        EXPECT_EQ(repvar::GrupDolFilter.get(), QString());
        EXPECT_EQ(regvar::KolDol.get(), 2);
        EXPECT_EQ(names().size(), 3);
        d->close();
    });
    reports::PrintLorvek();
    EXPECT_EQ(dialogs, 1);
    // One print per click, the empty group included, and none of them may bring up a message.
    EXPECT_EQ(printed, 3);
    EXPECT_TRUE(script.messages().isEmpty());
}

// The two lists without a dialog: their message and no destination dialog when nobody has the
// attribute, the list otherwise.
TEST_F(ReportsLists, AttributeListsSayWhereTheAttributeIsEntered) {
    // The only worker with the two attributes is excluded, so both lists must come out empty: an
    // excluded row does not count as having them.
    ShellFolder f(
        kToday, withRegister({
                    worker(1, "Аистов", {{"cUtochDol", V(2)}, {"NoLorvek", V(true)}, {"sVrachom", V(true)}}),
                    worker(2, "Бобров"),
                }));
    start(f);
    reports::SpisDopRecvDol();
    reports::SpisSredVmesteVrach();
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(script.messages(),
              (QStringList{"Список пуст. Дополнительный реквизит должности указывается в форме \r<Реквизиты "
                           "должности>, раздел <Примечание>, кнопка <Дополнит. реквизиты>.",
                           "Список пуст. Признак работы вместе с врачом указывается в форме \r<Реквизиты "
                           "должности>, раздел <Примечание>, кнопка <Дополнит. реквизиты>."}));
    EXPECT_EQ(repvar::KolDopRecvDol.get(), 0);

    // A second folder in which each attribute belongs to a different active worker, so each list
    // must hold exactly one of the two.
    ShellFolder g(kToday, withRegister({
                              worker(1, "Аистов", {{"cUtochDol", V(2)}, {"cDol", V(4101)}}),
                              worker(2, "Бобров",
                                     {{"sVrachom", V(true)},
                                      {"cDol", V(4101)},
                                      {"cVidOkl", V(2)},
                                      {"Stav", V(core::Decimal::parse("0.5").value())}}),
                          }));
    // The main window still belongs to the first folder and has to be closed before start() opens
    // the second one.
    closeMain();
    start(g);
    // Removes the two messages of the first half; the test ends by checking that the second half
    // gave none.
    clear();
    reports::SpisDopRecvDol();
    EXPECT_EQ(repName, "SpisDopRecvDol");
    EXPECT_EQ(lines(),
              (QStringList{"1|Аистов Иван Петрович|01.01.1980|Медицинская сестра участковая|Администрация|"
                           "Средний медперсонал (среднее медицинское образование)"}));
    EXPECT_EQ(lines(report::BandCode::Summary), QStringList{"Всего работников: 1"});
    clear();
    reports::SpisSredVmesteVrach();
    EXPECT_EQ(repName, "SpisSredVmesteVrach");
    // The rate of 0.5 is printed with two decimals.
    EXPECT_EQ(lines(),
              (QStringList{"1|Бобров Иван Петрович|02.01.1980|Медицинская сестра участковая|Администрация|"
                           "внутреннее совместительство|0.50"}));
    EXPECT_EQ(repvar::KolSredVmesteVrach.get(), 1);
    EXPECT_TRUE(script.messages().isEmpty());
}

// The caller's register (a filter of its own, natural order, its record) and the post dictionary
// come back as they were after a print that filtered them by a predicate.
TEST_F(ReportsLists, TheCallersRegisterComesBack) {
    ShellFolder f(kToday, withRegister({worker(1, "Аистов"), worker(2, "Бобров"), worker(3, "Волков")}));
    start(f);
    // Both references are used again after the print, so the report has to leave these very
    // cursors open in the session.
    data::Cursor& lorvek = shell::Sess().cursor("Lorvek");
    data::Cursor& rdol = shell::Sess().cursor("rDol");
    lorvek.setOrder("");
    // A predicate has no text to compare later, so it is recognised by its effect: it hides row 1
    // and leaves a count of 2.
    lorvek.setFilter([](const data::Cursor& c) { return c.recno() != 1; });
    lorvek.goTo(3);
    rdol.setOrder("Dol");
    rdol.setFilter("Status=3");
    rdol.goTop();
    // The row is noted now because goTop() under this order and filter decides which one it is.
    const uint32_t rdolRow = rdol.recno();
    QString orderWhilePrinting;
    // The hook runs during the print, the only moment when the report's own order can be seen;
    // afterwards the caller's is back.
    onPrint = [&] { orderWhilePrinting = lorvek.order(); };
    repvar::StatusFilter = 0;
    shell::var::cVidOklFilter = 0;
    reports::OkPrintSertif();
    // Worker 1 is printed although the caller's filter hides him, so the report must set that
    // filter aside while it works.
    EXPECT_EQ(names(), fios({"Аистов", "Бобров", "Волков"}));
    EXPECT_EQ(orderWhilePrinting.toLower(), "fio");
    EXPECT_TRUE(lorvek.hasFilter());
    EXPECT_EQ(lorvek.count(), 2);
    EXPECT_EQ(lorvek.order(), QString());
    EXPECT_EQ(lorvek.recno(), 3u);
    // The links the print may have set to other tables must be gone too, or later moves in the
    // register would move those tables along.
    EXPECT_TRUE(lorvek.relationChildren().empty());
    EXPECT_EQ(rdol.filterText(), "Status=3");
    // The names of orders are compared in lower case, so the spelling a cursor returns does not
    // matter.
    EXPECT_EQ(rdol.order().toLower(), "dol");
    EXPECT_EQ(rdol.recno(), rdolRow);
    lorvek.clearFilter();
    rdol.clearFilter();
}
