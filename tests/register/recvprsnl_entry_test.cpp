// RecvPrsnl on the started program over the demo organisation: the reporting-month notice, the
// list's cursor given back. And pictures of both pages, for looking at under a real X server: run
// with LORVEK_SHOT_DIR set (and a display, e.g. under xvfb-run), the last test writes
// RecvPrsnl-1.png and RecvPrsnl-2.png of the whole screen there; without it it is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTabWidget>

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/forms/controls.h"
#include "platform/forms/scripteddialogs.h"
#include "register/module.h"
#include "register/personal/recvprsnlform.h"
#include "register/pickers/picker.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

namespace {

// Runs the event loop several times, since handling one event can queue another, such as a repaint
// after a layout. The import tool then captures the root window, that is the whole screen, and
// execute() waits for it to finish, so the page can be switched afterwards.
void shoot(const QString& path) {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
}

}  // namespace

using RecvPrsnlShot = shelltest::StartedShell;
using RecvPrsnlEntry = shelltest::StartedShell;

// The list's cursor on the worker of that surname.
data::Cursor& onWorker(const QString& fam) {
    // This is the session's shared cursor, not a private one, so moving it here decides which
    // worker RecvPrsnl opens. If the surname is not there it is left at the end of the table;
    // callers check eof() before going on.
    data::Cursor& lorvek = shell::Sess().cursor(QStringLiteral("Lorvek"));
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip())
        if (lorvek.value(QStringLiteral("Fam")).text().trimmed() == fam) break;
    return lorvek;
}

// With the reporting month starting on 1 December, the 15th gives no notice and the 16th does, so
// these two dates fix the boundary; the 29th shows that the notice goes on after it.
TEST_F(RecvPrsnlEntry, ReportingMonthNoticeFromTheFifteenthDayAndTheListsRowGivenBack) {
    const struct {
        QDate today;
        bool notice;
    } cases[] = {{QDate(2026, 12, 15), false}, {QDate(2026, 12, 16), true}, {QDate(2026, 12, 29), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        shelltest::ShellFolder f(c.today);
        // The reporting month stays December, whatever month a new folder starts in.
        shelltest::writeField(f.dir(), QStringLiteral("Complect"), QStringLiteral("DateOtch"),
                              core::Value(QDate(2026, 12, 1)));
        start(f);
        data::Cursor& lorvek = onWorker(QStringLiteral("Морозова"));
        ASSERT_FALSE(lorvek.eof());
        const uint32_t recno = lorvek.recno();
        QString seen;
        // Starts at true, the opposite of what is expected, so the check below fails if the
        // callback never reached the editor. The empty seen serves the same end.
        bool modiKarta = true;
        // Must be set up before RecvPrsnl, which does not return while the editor is open. The
        // callback reads the form and leaves by its Exit button; without that click the call would
        // never come back.
        testsupport::whenModal<myform>([&](myform* w) {
            auto* form = dynamic_cast<recvprsnl::RecvPrsnlForm*>(w);
            if (!form) return;
            seen = form->binding().control(QStringLiteral("Fam"))->property("text").toString();
            modiKarta = regvar::ModiKarta;
            form->Exit->click();
        });
        recvprsnl::RecvPrsnl(QStringLiteral("LPU"));
        EXPECT_EQ(seen, QStringLiteral("Морозова"));
        EXPECT_FALSE(modiKarta);
        EXPECT_EQ(
            script.messages().contains(QStringLiteral("Скорее всего отчетный месяц необходимо изменить.")),
            c.notice);
        // The editor may move about the table while open, but the list must find its cursor on the
        // same record afterwards.
        EXPECT_EQ(lorvek.recno(), recno);
        // Closed inside the round, before the folder f goes out of scope and before the next round
        // starts the program on another folder.
        closeMain();
    }
}

TEST_F(RecvPrsnlEntry, CountryPickedFromTheDictionary) {
    shelltest::ShellFolder f(QDate(2026, 12, 10));
    start(f);
    ASSERT_FALSE(onWorker(QStringLiteral("Морозова")).eof());
    // The first country by name, as the picker lists them.
    QString first;
    {
        // The expected name is read from the same dictionary in name order, so the test does not
        // depend on which countries it holds. The guard is limited to this block, so the order and
        // position set here are not left behind for the picker.
        data::Cursor& strana = shell::Sess().cursor(QStringLiteral("Strana"));
        data::CursorState keep(strana);
        strana.setOrder(QStringLiteral("Strana"));
        strana.goTop();
        first = strana.value(QStringLiteral("Strana")).text().trimmed();
    }
    ASSERT_FALSE(first.isEmpty());
    QString shown;
    int code = -1;
    bool enabledForRussian = true;
    testsupport::whenModal<myform>([&](myform* w) {
        auto* form = dynamic_cast<recvprsnl::RecvPrsnlForm*>(w);
        if (!form) return;
        enabledForRussian = form->SelectStrana->isEnabled();
        auto* gragd = qobject_cast<forms::CodeCombo*>(form->binding().control(QStringLiteral("cGragd")));
        gragd->setCode(3);
        // setCode() alone changes the value without the signal a user's choice would send. It is
        // sent by hand so that the form applies the country rule and opens the button clicked
        // below.
        emit gragd->activated(gragd->currentIndex());
        // Registered before the click, because the picker runs modally inside it. Choose() accepts
        // the row the picker opens on, which is expected to be the first by name.
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) { p->Choose(); });
        form->SelectStrana->click();
        shown = form->binding().control(QStringLiteral("StranaGrd"))->property("text").toString();
        code = shell::Vars().get(QStringLiteral("cStrana")).toInt();
        form->Exit->click();
    });
    recvprsnl::RecvPrsnl(QStringLiteral("LPU"));
    EXPECT_FALSE(enabledForRussian);
    EXPECT_EQ(shown, first);
    EXPECT_GT(code, 0);
}

TEST_F(RecvPrsnlShot, BothPagesOfADemoWorker) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOT_DIR");
    // Checked before the program is started, so an ordinary run without the variable needs neither
    // a display nor the import tool.
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOT_DIR not set";
    shelltest::ShellFolder f(QDate::currentDate());
    start(f);
    ASSERT_FALSE(onWorker(QStringLiteral("Соколов")).eof());
    bool shot = false;
    testsupport::whenModal<myform>([&](myform* w) {
        auto* form = dynamic_cast<recvprsnl::RecvPrsnlForm*>(w);
        if (!form) return;
        // The capture shows what is on the screen, so each page has to be made current before its
        // picture is taken.
        form->PageFrame1->setCurrentIndex(0);
        shoot(QDir(dir).filePath(QStringLiteral("RecvPrsnl-1.png")));
        form->PageFrame1->setCurrentIndex(1);
        shoot(QDir(dir).filePath(QStringLiteral("RecvPrsnl-2.png")));
        shot = true;
        form->Exit->click();
    });
    recvprsnl::RecvPrsnl(QStringLiteral("LPU"));
    // Fails the test if the editor never came up, in which case no pictures would have been taken.
    EXPECT_TRUE(shot);
}
