/*
 * Starts the main window on a temporary folder and drives it by key events, by closing it and by
 * running a menu procedure. Every test installs the scripted dialogs before LrvLpu, so that
 * messages are recorded from the start, and closes the window itself at the end.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "shell/mainform.h"
#include "shell/shellmenu.h"
#include "shell/startup.h"
#include "tests/support/shell_fixture.h"

// The captions, procedures and arguments of the menu table, and every bar against the modules'
// handlers, are checked where the whole module list is installed (tests/app).

TEST(Menu, EscapeOnTheMainWindowOpensTheExitPopupAndF11TheFirstPad) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    QMenu* exitMenu = shell::exitPopup(m->menuBar());
    ASSERT_NE(exitMenu, nullptr);
    EXPECT_FALSE(exitMenu->isVisible());
    // sendEvent delivers the key before it returns, so the popup can be checked at once without
    // running the event loop.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m, &esc);
    EXPECT_TRUE(exitMenu->isVisible());
    // Hidden again so that F11 is tried with no popup open.
    exitMenu->hide();
    // F11 opens the popup of the first pad.
    QMenu* first = m->menuBar()->findChild<QMenu*>("popup1");
    ASSERT_NE(first, nullptr);
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::sendEvent(m, &f11);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    m->close();
    QCoreApplication::processEvents();
}

TEST(Menu, ExitOffersToEraseTheLeftoverFiles) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    QDir(f.drive.path()).mkpath("MyTemp");
    // The upper-case name checks that case does not matter: the message lists the file as
    // Lorvek.txt, ahead of Shtat.txt, while the file erased is LORVEK.TXT.
    for (const char* n : {"Shtat.txt", "LORVEK.TXT"}) {
        QFile file(f.drive.path() + "/MyTemp/" + n);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The answer has to be in place before close(), which is what brings up the question.
    script.answer(forms::Button::Ok, "удалить эти файлы ?");
    m->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.messages(), (QStringList{"В каталоге " + f.drive.path() + "/MyTemp/ имеются файлы:" +
                                                  QString(QChar(13)) + "Lorvek.txt, Shtat.txt.",
                                              "Файлы удалены."}));
    EXPECT_FALSE(QFile::exists(f.drive.path() + "/MyTemp/Shtat.txt"));
    EXPECT_FALSE(QFile::exists(f.drive.path() + "/MyTemp/LORVEK.TXT"));
    // Closing takes this run off the folder's user count; in the next test, with the window still
    // open, the count is 1.
    EXPECT_EQ(f.users(), 0);
}

TEST(Menu, AManualThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    // Only the handler this test needs is registered, and it is removed right after the call so
    // that the registration does not stay behind for other tests.
    for (const auto& h : shell::ShellMenuHandlers())
        if (h.procedure == "MyDokum") shell::registerMenuHandler(h.procedure, h.handler, "shell");
    // Makes sure the folder really lacks the manual, otherwise the call would not take the path
    // that reports it.
    ASSERT_FALSE(QFile::exists(f.dir() + "/Instruct.doc"));
    shell::runMenuProcedure("MyDokum", "Instruct.doc");
    shell::unregisterMenuHandler("MyDokum");
    ASSERT_EQ(script.messages().size(), 1);
    // A missing manual is said so, with the real path of the file the folder should hold.
    EXPECT_EQ(script.messages()[0],
              "Не найден файл инструкции к программе: " +
                  QDir::toNativeSeparators(QDir(f.dir()).absoluteFilePath("Instruct.docx")) + ".");
    // The window still exists and the user is still counted, so the failed opening did not end the
    // run.
    EXPECT_NE(shell::MainWindowPtr(), nullptr);
    EXPECT_EQ(f.users(), 1);
    m->close();
}
