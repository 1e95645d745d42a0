// Pictures of the personal-details editor on a worker of the demo organisation, for looking at
// under a real X server: run with LORVEK_SHOT_DIR set (and a display, e.g. under xvfb-run), it
// writes RecvPrsnl-1.png and RecvPrsnl-2.png of the whole screen there; without it it is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTabWidget>

#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/forms/controls.h"
#include "register/module.h"
#include "register/personal/recvprsnlform.h"
#include "shell/globals.h"
#include "shell/module.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

namespace {

void shoot(const QString& path) {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
}

}  // namespace

using RecvPrsnlShot = shelltest::StartedShell;

TEST_F(RecvPrsnlShot, BothPagesOfADemoWorker) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOT_DIR not set";
    // The shell's and the register's tables are all the editor needs of a program folder.
    for (const shell::Module& m : {shell::ShellModule(), StaffRegisterModule()})
        shell::InstallModuleTables(m, data::Catalogue::instance());
    shelltest::ShellFolder f(QDate::currentDate());
    start(f);
    data::Cursor& lorvek = shell::Sess().cursor(QStringLiteral("Lorvek"));
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip())
        if (lorvek.value(QStringLiteral("Fam")).text().trimmed() == QStringLiteral("Соколов")) break;
    ASSERT_FALSE(lorvek.eof());
    bool shot = false;
    testsupport::whenModal<myform>([&](myform* w) {
        auto* form = dynamic_cast<recvprsnl::RecvPrsnlForm*>(w);
        if (!form) return;
        form->PageFrame1->setCurrentIndex(0);
        shoot(QDir(dir).filePath(QStringLiteral("RecvPrsnl-1.png")));
        form->PageFrame1->setCurrentIndex(1);
        shoot(QDir(dir).filePath(QStringLiteral("RecvPrsnl-2.png")));
        shot = true;
        form->Exit->click();
    });
    recvprsnl::RecvPrsnl(QStringLiteral("LPU"));
    EXPECT_TRUE(shot);
}
