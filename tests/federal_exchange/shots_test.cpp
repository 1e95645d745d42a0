// Pictures of the staff-schedule browser and the departments form over the demo data, and the
// printed workers' list of a position as a PDF file, when a folder for them is given (run under
// Xvfb by hand: LORVEK_SHOTS=dir xvfb-run -a ...).
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include "app/modules.h"
#include "federal_exchange/browfrmrshtt.h"
#include "federal_exchange/frmootdshtat.h"
#include "federal_exchange/variables.h"
#include "platform/data/session.h"
#include "platform/forms/grid.h"
#include "platform/report/layout.h"
#include "shell/printrep.h"
#include "tests/support/faketransport.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

namespace {

class FxShots : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        dir = qEnvironmentVariable("LORVEK_SHOTS");
        if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
        start(*folder);
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        SetReportSession(shell::Sess());
    }
    void TearDown() override {
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
        folder.reset();
    }
    // The window where the program puts it (centred in the main window), caption and all.
    void shoot(QWidget* w, const QString& name) {
        w->activateWindow();
        for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
        QTest::qWait(300);
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), dir + QLatin1Char('/') + name});
    }
    QString dir;
    std::unique_ptr<shelltest::ShellFolder> folder;
};

TEST_F(FxShots, TheDepartmentsForm) {
    testsupport::FakeTransport t;
    FrmoOtdShtat f(t);
    f.show();
    shoot(&f, QStringLiteral("fx-frmootdshtat.png"));
    f.close();
}

TEST_F(FxShots, TheStaffScheduleBrowserAndAWorkersList) {
    const QString pdf = dir + QStringLiteral("/fx-spisprsnlshtatfrmr.pdf");
    SetAskRepHook([] { RepToPrt(); });
    script.answerPrint(true, pdf);
    bool done = false;
    testsupport::whenModal<BrowFrmrShtt>([&](BrowFrmrShtt* f) {
        shoot(f, QStringLiteral("fx-browfrmrshtt.png"));
        auto* m = f->Grid->cursorModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString() == QStringLiteral("Врач-терапевт")) {
                f->Grid->setCurrentIndex(m->index(r, 0));
                break;
            }
        f->SpisPrsnl->click();
        f->PoDolgn->click();
        shoot(f, QStringLiteral("fx-browfrmrshtt-bypost.png"));
        f->Exit->click();
        done = true;
    });
    ProsmotrFrmrShtt();
    EXPECT_TRUE(done);
    EXPECT_TRUE(QFileInfo::exists(pdf)) << script.messages().join("|").toStdString();
}

}  // namespace
