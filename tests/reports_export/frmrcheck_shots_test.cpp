// Pictures of the menu bar's two dialogs over the demo organisation, when a folder for them is
// given (run under Xvfb by hand: LORVEK_SHOTS=dir xvfb-run -a ...).
#include <QProcess>
#include <QTest>

#include "report_output/reporttoword.h"
#include "tests/reports_export/frmrcheck_fixture.h"
#include "tests/support/modal.h"

using namespace frmrtest;

namespace {

// Twenty rounds of the event loop and a 300 ms wait let the moved window finish painting before
// import grabs the root window. The picture is therefore of the whole screen, and execute() blocks
// until import ends, so the caller may close the dialog straight after.
void Shoot(QWidget* w, const QString& file) {
    w->move(40, 40);
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
}

// A FrmrLichDelo row without cPrsnl, which Staff::row puts in front. The rate must be valid
// decimal text, since Num dereferences the parsed result.
mkdata::Row Record(int cLichDelo, int cDolFrmr, int cVidOkl, const char* stavka) {
    return {{"cLichDelo", V(cLichDelo)}, {"OtdOid", V("1.2.643.5.1.13.13.12.2.35.99001.0.1")},
            {"cDolFrmr", V(cDolFrmr)},   {"cVidOkl", V(cVidOkl)},
            {"Stavka", Num(stavka)},     {"sDate", V(D("01.09.2015"))}};
}

}  // namespace

TEST_F(FrmrCheck, ShotsOfTheTwoDialogs) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
    // The folder is built here instead of through start(), which would write a Staff register over
    // the demo's.
    folder = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
    shelltest::ensureApplication();
    app::InstallModules(shell::Sess(), shell::Vars());
    shelltest::StartedShell::start(*folder);
    // Both handlers are registered before the call that opens their dialog: this one before
    // OtchetFrmr(), the inner one before the click on SpravForm.
    testsupport::whenModal<frmrcheck::OtchetFrmrForm>([&](frmrcheck::OtchetFrmrForm* d) {
        Shoot(d, dir + QStringLiteral("/i42-OtchetFrmr.png"));
        testsupport::whenModal<frmrcheck::SpravFormFrmrForm>([&](frmrcheck::SpravFormFrmrForm* f) {
            f->buttons[4]->setFocus();
            Shoot(f, dir + QStringLiteral("/i42-SpravFormFrmr.png"));
            QTest::keyClick(f, Qt::Key_Escape);
        });
        // Escape in the inner handler closes the second dialog first; only then does Exit close
        // the outer one.
        d->SpravForm->click();
        d->Exit->click();
    });
    frmrcheck::OtchetFrmr();
}

// Every list and the summary as Word documents, over a register that gives each of them a row, for
// LibreOffice to convert and a person to look at.
TEST_F(FrmrCheck, WordDocumentsOfEveryList) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
    Staff s;
    // These fields replace the defaults of Staff::worker; the null DateDopObr overrides its
    // 31.08.2000.
    int w = s.worker("Абрамова", {{"cDol", V(4001)},
                                  {"OkSertif", V(true)},
                                  {"SeriaSert", V("АА")},
                                  {"NomerSert", V("12-3")},
                                  {"cKateg", V(1)},
                                  {"DateKateg", V(D("01.02.2014"))},
                                  {"DateDipl", V(D("28.06.2008"))},
                                  {"DateDopObr", V(QDate())}});
    s.row("FrmrSertif", w,
          {{"DateExamen", V(D("01.02.2014"))},
           {"cSpecDop", V(1)},
           {"cVuzSuz", V(999)},
           {"DateVidach", V(D("03.02.2014"))},
           {"SeriaDok", V("АА")},
           {"NomerDok", V("12-3")}});
    // Same examination date and cSpecDop as the certificate above, but issued on 7 February
    // instead of 3 February.
    s.row("FrmrSertif", w,
          {{"DateExamen", V(D("01.02.2014"))}, {"cSpecDop", V(1)}, {"DateVidach", V(D("07.02.2014"))}});
    // Category 2 here against category 1 in the register, both dated 01.02.2014.
    s.row("FrmrKateg", w, {{"cKateg", V(2)}, {"DateKateg", V(D("01.02.2014"))}});
    s.row("FrmrPosleVuz", w, {{"OkUchNast", V(true)}, {"sGodPosle", V(2016)}});
    s.row("FrmrAdres", w, {{"cVidAdres", V(1)}, {"Dom", V("0")}});
    // The rate 0.75 differs from the 1.00 that Staff::worker gives the register row.
    s.row("FrmrLichDelo", w, Record(1, 201, 1, "0.75"));
    s.worker("Борисова", {{"cDol", V(4001)}, {"BezIntern", V(true)}});
    start(s);
    // Set after start(), because start() installs the recording hook and would replace this one.
    // Each document is named after the layout being printed.
    SetAskRepHook([&] {
        WordReportSink word;
        ASSERT_TRUE(RepToSink(word));
        word.document()->save(dir + QLatin1Char('/') + PrintJob().RepName + QStringLiteral(".docx"));
    });
    for (const frmrcheck::CheckDef& c : frmrcheck::Checks())
        frmrcheck::RunCheck(c.name, frmrcheck::Regim::SPIS);
    frmrcheck::SvodOtchetFrmr(frmrcheck::Regim::SVOD);
}
