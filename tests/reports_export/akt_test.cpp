// The acceptance act and the export check report: the shares, the remarks, the blocking rows, the
// orders and layouts of the report, the stamp of the confirmed details, and the layouts walked
// over the demo register.
#include "reports_export/akt.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/core/drive.h"
#include "register/variables.h"
#include "report_output/reporttoword.h"
#include "reports_export/variables.h"
#include "shell/menu.h"
#include "shell/recvlpu.h"
#include "tests/reports_export/exportfixture.h"
#include "tests/support/modal.h"

using namespace exporttest;

namespace {

// Checks the staffing remark and rate formatting as plain functions, then the act and the check
// report as printed by a shell started on a made-up folder. Tests of the second kind build
// register rows from Worker, start the shell with startOn and call the akt entry points. They then
// read back three things: the layout names in printed, the messages in script and the texts in
// sink. Counters and flags stay in the shared expvar, regvar and shell variables, so a test that
// prints twice must reset whatever it compares.
const QChar kCr(13);
// Takes literals known to be numbers: the parse result is dereferenced without a check.
core::Decimal dec(const char* t) {
    return *core::Decimal::parse(t);
}

TEST(ExportAct, TheStaffingSharesRoundHalfAwayFromZero) {
    // The arguments are all rates, the rates of group 6, the occupied rates and the persons. Group
    // 6 is taken off the divisor: 100 × 27 / (40 − 10) = 90, and 100 × 25 / 30 = 83.3, which gives
    // 83.
    EXPECT_EQ(akt::StaffingRemark(dec("40"), dec("10"), dec("27"), 25),
              QStringLiteral("Укомплектованность по занятым ставкам - 90 %, по физическим лицам - 83 %."));
    // 100 × 1 / 8 = 12.5 → 13
    EXPECT_EQ(akt::StaffingRemark(dec("8"), dec("0"), dec("1"), 1),
              QStringLiteral("Укомплектованность по занятым ставкам - 13 %, по физическим лицам - 13 %."));
    // The whole schedule of group 6, or none: no remark.
    EXPECT_TRUE(akt::StaffingRemark(dec("10"), dec("10"), dec("3"), 2).isEmpty());
    // Both empty cases leave nothing to divide by: 10 − 10 and 0 − 0.
    EXPECT_TRUE(akt::StaffingRemark(dec("0"), dec("0"), dec("3"), 2).isEmpty());
}

// Mode 1 gives the whole part and mode 2 the fraction with its point, without trailing zeros, so
// 12.5 gives ".5" and a whole rate gives nothing. Other modes give an empty text. The fraction is
// rounded to cents first: 0.125 becomes 0.13, hence ".13".
TEST(ExportAct, FormatStavSplitsARateInWholeCents) {
    const struct {
        const char* rate;
        int mode;
        const char* expected;
    } cases[] = {{"1.25", 2, ".25"}, {"3", 2, ""},      {"0.5", 1, "0"},
                 {"12.75", 1, "12"}, {"12.5", 2, ".5"}, {"12.05", 2, ".05"},
                 {"12.75", 3, ""},   {"12.75", 0, ""},  {"0.125", 2, ".13"}};
    for (const auto& c : cases)
        EXPECT_EQ(akt::FormatStav(dec(c.rate), c.mode), QString::fromUtf8(c.expected))
            << c.rate << " " << c.mode;
}

// Registers of the tests: workers of one post (4001, doctors) or of group 6 (4281).
struct Worker {
    // Identifies the person, not the row: two workers with the same number are two posts of one
    // person.
    int cPrsnl;
    const char* fam;
    int cDol;
    // Kind of pay: the tests use 1 for a main post, 2 for an internal part-time one and 3 for an
    // external one.
    int cVidOkl;
    const char* stav;
    // An excluded row stays in the table, but carries a reason and an end date.
    bool excluded = false;
};

// Fills a row completely, including the appointment date and order number, so that a blocking
// error in a test comes from what that test set up and not from a gap in the row. Name and
// patronymic are the same for everybody; the surname and cPrsnl tell people apart.
mkdata::Row WorkerRow(const Worker& w, int cShttLrv) {
    return {{"cPrsnl", core::Value(w.cPrsnl)},
            {"cShttLrv", core::Value(cShttLrv)},
            {"Fam", T(w.fam)},
            {"Im", T("Иван")},
            {"Otch", T("Иванович")},
            {"Pol", T("М")},
            {"bDate", D(1980, 1, 1 + w.cPrsnl % 28)},
            {"cDol", core::Value(w.cDol)},
            {"cOtd", core::Value(1)},
            {"cVidOtd", core::Value(1)},
            {"cVidOkl", core::Value(w.cVidOkl)},
            {"Stav", core::Value(dec(w.stav))},
            {"DateDol", D(2015, 1, 1)},
            {"NomerPrik", T("1")},
            {"NoLorvek", core::Value(w.excluded)},
            {"cPrichina", core::Value(w.excluded ? 3 : 0)},
            {"eDateLrv", w.excluded ? D(2026, 5, 1) : core::Value::emptyDate()}};
}

// Starts from the golden folder and replaces the register and the schedule whole. Leaving out
// shtat therefore means an empty schedule, not the golden one, and with it no staffing remark.
mkdata::FolderOptions Folder(const std::vector<Worker>& workers, std::vector<mkdata::Row> shtat = {}) {
    mkdata::FolderOptions o = GoldenFolder();
    std::vector<mkdata::Row> rows;
    int n = 0;
    // Rows are numbered from 1 in the order given, so two posts of one person still have different
    // row numbers.
    for (const Worker& w : workers) rows.push_back(WorkerRow(w, ++n));
    o.replace["Lorvek"] = rows;
    o.replace["Shtat"] = std::move(shtat);
    return o;
}

class Act : public ExportShell {
  protected:
    // The act printed through the dispatcher; what it printed, and whether it came to print.
    void printAct() {
        // Both lists collect across calls; without clearing them a second print in the same test
        // would be compared together with the first.
        printed.clear();
        script.clear();
        akt::OtchetDokum(QStringLiteral("PrintAkt"));
    }
    // Texts of the last print that carry the "!!!" of an error, used to explain a failed check.
    // Without a sink the list is empty.
    QStringList errorTexts() const {
        QStringList out;
        if (!sink) return out;
        for (const QString& t : sink->textStrings())
            if (t.contains(QStringLiteral("!!!"))) out << t;
        return out;
    }
};

TEST_F(Act, FortyRatesTenOfGroupSixGiveNinetyAndEightyThreePercent) {
    std::vector<Worker> workers;
    // Worker keeps bare pointers to the names, so the buffers must outlive the vector. In UTF-8 a
    // name takes 8 bytes for the four letters, 2 for the digits and 1 for the terminator, 11 of
    // the 16.
    static char names[26][16];
    for (int i = 0; i < 25; ++i) {
        std::snprintf(names[i], sizeof names[i], "Врач%02d", i);
        workers.push_back({i + 1, names[i], 4001, 1, "1"});
    }
    workers.push_back({1, "Врач00", 4001, 2, "2"});      // an internal part-time post: its rate, no person
    workers.push_back({40, "Бухгалтер", 4281, 1, "1"});  // group 6 counts nowhere
    std::vector<mkdata::Row> shtat = {
        {{"cDol", core::Value(4001)},
         {"cOtd", core::Value(1)},
         {"cVidOtd", core::Value(1)},
         {"StavShtat", N(30)}},
        {{"cDol", core::Value(4281)},
         {"cOtd", core::Value(1)},
         {"cVidOtd", core::Value(1)},
         {"StavShtat", N(10)}},
    };
    startOn(Folder(workers, shtat));
    ASSERT_FALSE(HasFatalFailure());
    printAct();
    ASSERT_EQ(printed, QStringList{"Akt"});
    EXPECT_EQ(expvar::KolShtat.get(), dec("40"));
    EXPECT_EQ(expvar::KolVrachShtat.get(), dec("30"));
    EXPECT_EQ(expvar::KolProchShtat.get(), dec("10"));
    // 25 main posts at one rate and the internal post at 2 make 27; the rate of the accountant in
    // group 6 is left out.
    EXPECT_EQ(expvar::KolZanStav.get(), dec("27"));
    // The second row of person 1 adds no person, and the accountant is not counted.
    EXPECT_EQ(expvar::KolFizLic.get(), 25);
    EXPECT_TRUE(expvar::StrCommentAkt.get().contains(
        QStringLiteral("Укомплектованность по занятым ставкам - 90 %, по физическим лицам - 83 %.") + kCr));
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(sink->finished());
    EXPECT_TRUE(sink->textStrings().contains(QStringLiteral("Штатных ставок всего: 40")))
        << sink->textStrings().join("|").toStdString();
    // ErrorOut is closed after the print.
    EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("ErrorOut")), 0);
}

TEST_F(Act, AnEmptyRegisterPrintsOneEmptyRow) {
    startOn(Folder({}));
    ASSERT_FALSE(HasFatalFailure());
    // A value no count can give, so a hook that never ran fails the check below.
    int rowsPrinted = -1;
    // The rows are counted during the print, while the printed table is still the selected area;
    // it is closed by the time the act returns.
    onPrint = [&] {
        rowsPrinted = static_cast<int>((*shell::Sess().cursorIn(shell::Sess().selectedArea())).count());
    };
    printAct();
    ASSERT_EQ(printed, QStringList{"Akt"});
    EXPECT_EQ(rowsPrinted, 1);
    // The single row is there for the layout and is not counted as a comment.
    EXPECT_EQ(regvar::KolError.get(), 0);
    EXPECT_FALSE(regvar::ErrorVigruz.get());
    // Without a schedule there is no staffing remark.
    EXPECT_FALSE(expvar::StrCommentAkt.get().contains(QStringLiteral("Укомплектованность")));
}

TEST_F(Act, AMainAndAnExternalPostOfOnePersonBlockUnlessOneIsExcluded) {
    // The same two posts are run twice, differing in the exclusion of the external one. An
    // excluded post takes no part in the comparison of kinds of pay, so the clash disappears.
    for (bool excluded : {false, true}) {
        SCOPED_TRACE(excluded ? "one excluded" : "both in the register");
        startOn(Folder({{1, "Двойнов", 4001, 1, "1"}, {1, "Двойнов", 4001, 3, "0.5", excluded}}));
        ASSERT_FALSE(HasFatalFailure());
        printAct();
        const QString clash = QStringLiteral("Работник: Двойнов Иван Иванович") + kCr +
                              QStringLiteral(
                                  "имеет нестыковки по виду оклада (два основных, основной и внешний, "
                                  "два внешних) !!!");
        EXPECT_EQ(regvar::ErrorVigruz.get(), !excluded);
        bool listed = false;
        // Compares the start of the text, as the name is followed by the rest of the remark.
        for (const QString& t : sink ? sink->textStrings() : QStringList())
            listed = listed || t.startsWith(QStringLiteral("Работник: Двойнов Иван Иванович"));
        EXPECT_EQ(listed, !excluded) << errorTexts().join("|").toStdString();
        // The shell is closed before its folder goes, so that the second pass starts on a fresh
        // folder.
        closeMain();
        folder.reset();
    }
}

TEST_F(Act, EachRemarkComesWithItsConditionAndTheNoticesWithIt) {
    // One person on one rate of two gives 50 % for both shares. That staffing remark is present in
    // both of the full comparisons below.
    startOn(Folder({{1, "Белов", 4001, 1, "1"}},
                   {{{"cDol", core::Value(4001)}, {"cOtd", core::Value(1)}, {"StavShtat", N(2)}}}));
    ASSERT_FALSE(HasFatalFailure());
    const QString sinh = QStringLiteral("Синхронизация по занятым ставкам в текущем месяце не проводилась.");
    const QString recv = QStringLiteral("Реквизиты организации либо указаны не полностью, либо некорректны.");
    const QString old = QStringLiteral("Версия программы устарела. Программу необходимо обновить.");
    const QString staffing =
        QStringLiteral("Укомплектованность по занятым ставкам - 50 %, по физическим лицам - 50 %.");

    // Off: the comparison of this month, the details whole, a fresh program, no message, no counts.
    shell::SetVar(QStringLiteral("DtSinhStav"), core::Value(shell::var::DateOtch.get()));
    shell::var::DateProg.set(shell::var::DateOtch.get());
    // The demo organisation's numbers, whose check digits hold.
    shell::SetVar(QStringLiteral("InnLpu"), core::Value(QStringLiteral("3512000129")));
    shell::SetVar(QStringLiteral("Ogrn"), core::Value(QStringLiteral("1103500001230")));
    shell::SetVar(QStringLiteral("Kpp"), core::Value(QStringLiteral("351201001")));
    ASSERT_TRUE(shell::NoErrorRecvLpuText().isEmpty()) << shell::NoErrorRecvLpuText().toStdString();
    printAct();
    // The staffing remark goes into the act without a message, which is why the message list is
    // empty here.
    EXPECT_EQ(expvar::StrCommentAkt.get(), staffing + kCr);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();

    // On: every remark, in its order, each of the first five followed by CR.
    shell::var::OkStrZapr.set(true);
    // The surrounding spaces are there to show that the message is trimmed before it enters the
    // act.
    shell::var::StrZapr.set(QStringLiteral("  Сообщение центра  "));
    expvar::KolNotFrmo = 3;
    // A comparison made in April does not count for June, the month of the report.
    shell::SetVar(QStringLiteral("DtSinhStav"), core::Value(QDate(2026, 4, 1)));
    shell::var::DateProg.set(QDate(2026, 3, 30));  // 63 days before the month
    // Two digits cannot be a valid number, so the details count as incorrect.
    shell::SetVar(QStringLiteral("Ogrn"), core::Value(QStringLiteral("12")));
    printAct();
    EXPECT_EQ(expvar::StrCommentAkt.get(),
              QStringLiteral("Сообщение центра") + kCr +
                  QStringLiteral("На ФРМО не указано позиций штатного расписания - 3.") + kCr + sinh + kCr +
                  staffing + kCr + recv + kCr + old);
    // Three of the six remarks are also shown as messages.
    const QStringList m = script.messages();
    EXPECT_TRUE(m.contains(sinh));
    EXPECT_TRUE(m.contains(recv));
    EXPECT_TRUE(m.contains(old));

    // 62 days is not too old; an organisation of list B hears nothing of the comparison.
    shell::var::DateProg.set(QDate(2026, 3, 31));
    shell::SetVar(QStringLiteral("cLpu"), core::Value(517));
    printAct();
    // The other settings still hold from the step above, so these checks look for single remarks
    // and not for the whole text.
    EXPECT_FALSE(expvar::StrCommentAkt.get().contains(sinh));
    EXPECT_FALSE(expvar::StrCommentAkt.get().contains(old));
    EXPECT_FALSE(script.messages().contains(sinh));
}

TEST_F(Act, OnlyTheTwoNamesAreRun) {
    startOn(Folder({}));
    ASSERT_FALSE(HasFatalFailure());
    // An unknown name ends in a message that quotes it, and nothing is printed.
    akt::OtchetDokum(QStringLiteral("ErrorV"));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Ошибочное действие!") + kCr +
                                             QStringLiteral("Неизвестный отчет: ErrorV.")});
}

TEST_F(Act, TheReportPrintsInEachOrderWithOrWithoutDepartments) {
    // The main and external posts of one person clash, which gives the report something to print;
    // with a clean register it would stop at a message.
    startOn(Folder({{1, "Белов", 4001, 1, "1"}, {1, "Белов", 4001, 3, "0.5"}, {2, "Антонов", 4001, 1, "1"}}));
    ASSERT_FALSE(HasFatalFailure());
    QString order;
    // The order must be read while the report's table is open and selected, so it is caught in the
    // print hook.
    onPrint = [&] { order = (*shell::Sess().cursorIn(shell::Sess().selectedArea())).order(); };
    const char* tags[] = {"StrText", "Fio", "OtdStrText", "OtdFio", "StrTextOtd"};
    for (int i = 1; i <= 5; ++i)
        for (bool otd : {false, true}) {
            printed.clear();
            // Cleared so that a print without the hook cannot pass on the order of the previous
            // round.
            order.clear();
            expvar::OrderError = i;
            expvar::OkOtdPrt = otd;
            akt::OkOtchetVigruzLrv();
            // The layout depends on the department switch alone and the order on OrderError alone,
            // so all ten pairs are tried.
            EXPECT_EQ(printed, QStringList{otd ? "ErrorPrsnlOtd" : "ErrorPersonal"}) << i;
            EXPECT_EQ(order.toLower(), QString::fromLatin1(tags[i - 1]).toLower()) << i;
            ASSERT_NE(sink, nullptr);
            EXPECT_TRUE(sink->finished());
        }
    // The report marks the rows that block the file, as the act does.
    EXPECT_TRUE(regvar::ErrorVigruz.get());
}

TEST_F(Act, TheReportOfACleanRegisterSaysSoAndPrintsNothing) {
    startOn(Folder({}));
    ASSERT_FALSE(HasFatalFailure());
    // Unlike the act, which prints one empty row for such a register, the report prints nothing.
    akt::OkOtchetVigruzLrv();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(
        script.messages(),
        QStringList{QStringLiteral("В Лорвеке нет работников с предположительно НЕКОРРЕКТНЫМИ данными.")});
}

TEST_F(Act, TheMenuBarAsksForTheDetailsOnceAMonth) {
    mkdata::FolderOptions o = Folder({});
    // A confirmation of the previous month, which makes the one for June due.
    o.replace["RecvLpu"][0].push_back({"DateRecv1", D(2026, 5, 1)});
    startOn(o);
    ASSERT_FALSE(HasFatalFailure());
    int details = 0, forms = 0;
    const auto open = [&] {
        // Both waits are set before the menu call, because it returns only after the modal forms
        // are closed.
        testsupport::whenModal<shell::RecvLpuForm>([&](shell::RecvLpuForm* f) {
            ++details;
            f->Exit->click();  // closed without saving: the month still counts as confirmed
        });
        testsupport::whenModal<akt::OtchetVigruzLrvForm>([&](akt::OtchetVigruzLrvForm* f) {
            ++forms;
            EXPECT_EQ(f->OrderError->value(), 1);
            EXPECT_FALSE(f->OkOtdPrt->isChecked());
            f->Exit->click();
        });
        ASSERT_TRUE(shell::hasMenuHandler(QStringLiteral("OtchetDokum")));
        shell::runMenuProcedure(QStringLiteral("OtchetDokum"), QStringLiteral("OtchetVigruzLrv"));
    };
    open();
    EXPECT_EQ(details, 1);
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral(
                  "В следующей форме необходимо подтвердить достоверность реквизитов организации.")});
    EXPECT_EQ(
        shelltest::readField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DateRecv1")).date(),
        QDate(2026, 6, 1));
    EXPECT_EQ(
        shelltest::readField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DateRecv2")).date(),
        QDate(2026, 6, 1));  // the gate's stamp is not this one's
    script.clear();
    // Drops waits left from the first opening before new ones are set, so that a form is not
    // answered or counted twice.
    testsupport::endModalWaits();
    open();
    // June is stamped already, so the details form is passed over and the report form opens
    // directly.
    EXPECT_EQ(details, 1);
    EXPECT_EQ(forms, 2);
    EXPECT_TRUE(script.messages().isEmpty());
}

// The three layouts walked over the demo register.
TEST_F(Act, TheLayoutsOverTheDemoRegister) {
    startOn(shelltest::ShellFolder::demoOptions());
    ASSERT_FALSE(HasFatalFailure());
    printAct();
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(sink->finished());
    const QStringList act = sink->textStrings();
    EXPECT_TRUE(act.contains(QStringLiteral("АКТ ПРИЕМА-ПЕРЕДАЧИ")));
    // The printed total must agree with the counter left by the same run; the list is searched for
    // the whole text, not a part of it.
    EXPECT_TRUE(act.contains(QStringLiteral("Количество комментариев: %1").arg(regvar::KolError.get())));
    for (bool otd : {false, true}) {
        expvar::OkOtdPrt = otd;
        expvar::OrderError = 2;
        akt::OkOtchetVigruzLrv();
        ASSERT_NE(sink, nullptr);
        EXPECT_TRUE(sink->finished());
        const QStringList report = sink->textStrings();
        EXPECT_TRUE(report.contains(QStringLiteral("Отчет о выгрузке файла Лорвека")));
        // The department heading belongs to the layout with departments and must be absent from
        // the other.
        EXPECT_EQ(report.contains(QStringLiteral("Отделение")), otd);
        EXPECT_TRUE(report.contains(QStringLiteral("Всего комментариев: %1").arg(regvar::KolError.get())));
    }
}

// The act as a Word document that LibreOffice opens and turns into a PDF with the act's texts.
TEST_F(Act, TheActThroughTheWordOutputOpensInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or poppler-utils not installed: the act is not converted";
    startOn(shelltest::ShellFolder::demoOptions());
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("Акт.docx"));
    // The hook takes the place of the print step and walks the current report into a Word
    // document. It has to save there, while the report is being printed.
    SetAskRepHook([&] {
        WordReportSink word;
        ASSERT_TRUE(RepToSink(word));
        ASSERT_TRUE(word.complete());
        word.document()->save(docx);
    });
    akt::OtchetDokum(QStringLiteral("PrintAkt"));
    // A failed ASSERT inside the hook leaves the hook, not the test, so the file is checked here
    // before it is converted.
    ASSERT_TRUE(QFile::exists(docx));
    QProcess p;
    // A profile of its own keeps the conversion apart from a LibreOffice the user may have
    // running, which could otherwise take over the request or hold the profile locked.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                          QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                      QStringLiteral("--outdir"), dir.path(), docx});
    ASSERT_TRUE(p.waitForFinished(100000));
    const QString pdf = dir.filePath(QStringLiteral("Акт.pdf"));
    // A finished process says nothing of success, so the PDF itself is looked for, under the
    // document's name with the new extension.
    ASSERT_TRUE(QFile::exists(pdf)) << p.readAllStandardError().toStdString();
    QProcess t;
    // The dash sends the extracted text to standard output, where it is read as UTF-8.
    t.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(t.waitForFinished(30000));
    const QString text = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("АКТ ПРИЕМА-ПЕРЕДАЧИ"))) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Штатных ставок всего:")));
}

}  // namespace
