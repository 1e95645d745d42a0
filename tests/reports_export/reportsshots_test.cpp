// Pictures of the report dialogs and PDF files of every report over the demo data, when a folder
// for them is given (run under Xvfb by hand: LORVEK_SHOTS=dir xvfb-run -a ...).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "reports_export/nagrad.h"
#include "reports_export/optreports.h"
#include "reports_export/reportvars.h"
#include "reports_export/svodshtat.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"

namespace {

// The folder variable decides everything here: without it both tests skip, and with it they share
// one started shell over the demo data of 10 June 2026.
class ReportsShots : public reptest::ReportsTest {
  protected:
    void SetUp() override {
        dir = qEnvironmentVariable("LORVEK_SHOTS");
        // GTEST_SKIP returns from SetUp at once, before the base SetUp has run. googletest still
        // calls TearDown after a skip, so TearDown must make the same test of dir, or it would
        // tear down a shell that was never started.
        if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
        reptest::ReportsTest::SetUp();
        folder = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
        start(*folder);
    }
    void TearDown() override {
        if (dir.isEmpty()) return;
        reptest::ReportsTest::TearDown();
        // Released last, so the folder is still on disk while the base TearDown runs.
        folder.reset();
    }
    // Takes a picture of the whole root window, not of the widget alone, so the widget is shown
    // without a modal loop and must stay open until import has ended; execute() blocks until then.
    void shoot(QWidget* w, const QString& name) {
        w->show();
        w->move(40, 40);
        // Lets the show, move and paint events through before the picture; the 300 ms after it
        // give the X server time to draw.
        for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
        QTest::qWait(300);
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), dir + QLatin1Char('/') + name});
        w->close();
    }
    QString dir;
    std::unique_ptr<shelltest::ShellFolder> folder;
};

}  // namespace

TEST_F(ReportsShots, Dialogs) {
    using namespace repvar;
    RegimProsroch = 1;
    Diapazon = 3;
    DtNachSledGod = QDate(2027, 1, 1);
    sDateFilter = QDate(2027, 1, 1);
    eDateFilter = QDate(2028, 1, 1);
    shell::var::StatusDol = 0;
    {
        // Each form lives in its own block and is gone before the next one opens, so a picture
        // holds one dialog only.
        reports::PrintProsrochForm d;
        shoot(&d, "reports-printprosroch.png");
    }
    RegimUkompl = 2;
    {
        reports::PrtUkomplForm d;
        shoot(&d, "reports-prtukompl.png");
    }
    {
        reports::PrintRabotnOtkazSertForm d;
        shoot(&d, "reports-printrabotnotkazsert.png");
    }
    {
        reports::PrintPlanUchebForm d;
        shoot(&d, "reports-printplanucheb.png");
    }
    {
        reports::PrintSertifForm d;
        shoot(&d, "reports-printsertif.png");
    }
    {
        reports::PrintLorvekLpuForm d;
        shoot(&d, "reports-printlorveklpu.png");
    }
    {
        reports::PrtShtatForm d;
        shoot(&d, "reports-prtshtat.png");
    }
    {
        reports::PrtSvodDolForm d;
        shoot(&d, "reports-prtsvoddol.png");
    }
    shell::var::cVidOklFilter = 1;
    {
        reports::SvodKategSert17Form d;
        shoot(&d, "reports-svodkategsert17.png");
    }
    OkVseDate = false;
    sDateNagrad = QDate(2026, 1, 1);
    eDateNagrad = QDate(2026, 6, 1);
    {
        reports::NagradForm d(true);
        shoot(&d, "reports-spisnagrad.png");
    }
    MesecZarplFilter = 5;
    GodZarplFilter = 2026;
    {
        reports::SvodAhdForm d;
        shoot(&d, "reports-svodahd.png");
    }
}

// Every report printed once to PDF through the printer output.
TEST_F(ReportsShots, EveryReportToPdf) {
    // Stands in for the print question: the file name is built when the hook runs, from the
    // RepName of the report just prepared, so two reports with one name would share a file.
    SetAskRepHook([&] {
        script.answerPrint(true, dir + QLatin1Char('/') + PrintJob().RepName + QStringLiteral(".pdf"));
        RepToPrt();
    });
    using namespace repvar;
    shell::var::StatusDol = 0;
    DtNachSledGod = QDate(2027, 1, 1);
    sDateFilter = QDate(2027, 1, 1);
    eDateFilter = QDate(2037, 1, 1);
    for (int r : {1, 2, 3}) {
        RegimProsroch = r;
        // Modes 1, 2 and 3 run with ranges 1, 3 and 1.
        Diapazon = r == 2 ? 3 : 1;
        reports::OkPrintProsroch();
    }
    reports::OkPrintRabotnBezSert();
    RegimOtkaz = 1;
    reports::OkPrintRabotnOtkazSert();
    RegimPorydok = 1;
    reports::OkPrintPlanUcheb();
    reports::OkPrintSertif();
    DateOutLrv = QDate(2026, 6, 10);
    TimeOutLrv = QStringLiteral("10:00:00");
    reports::OkPrintLorvekLpu();
    reports::SpisDopRecvDol();
    reports::SpisSredVmesteVrach();
    reports::OkPrtShtat();
    OkProchDol = true;
    RegimUkompl = 1;
    reports::OkPrtUkompl();
    RegimUkompl = 2;
    reports::OkPrtUkompl();
    shell::var::cVidOklFilter = 0;
    reports::OkSvodDol();
    reports::OkSvodStavLpu();
    shell::var::cVidOklFilter = 1;
    // No dialog is open here to fill in the label of kind 1, so it is set by hand.
    VidOklFilter = QStringLiteral("основной");
    reports::OkSvodKategSert17();
    reports::OkSpisNagrad();
    reports::OkSvodNagrad();
    MesecZarplFilter = 5;
    GodZarplFilter = 2026;
    reports::OkSvodAhd();
    // Three prints from the loop and sixteen single calls make 19, which also proves that no two
    // share a name. The count needs a folder with no other PDF in it at the start.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.pdf")}).size(), 19);
}
