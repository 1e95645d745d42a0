#pragma once
// A program folder made by mkdata in a temporary directory, a fixed clock, the C: drive in a
// temporary folder and scripted dialogs: what the tests of the started program share.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include "platform/core/clock.h"
#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/keyboard.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "tools/mkdata/mkdata.h"

namespace shelltest {

// An exit of an earlier start in this process told every later event loop to end at once; a
// short run of the application's own loop clears that.
void clearQuit();
// The one QApplication of the binary (offscreen unless a display is chosen), made on first use.
void ensureApplication();

// Reads or writes one field of the first row of a table of the folder, as another program would.
core::Value readField(const QString& dir, const QString& table, const QString& field);
void writeField(const QString& dir, const QString& table, const QString& field, const core::Value& v);

class ShellFolder {
  public:
    explicit ShellFolder(const QDate& today, const mkdata::FolderOptions& options = demoOptions());
    ~ShellFolder();
    ShellFolder(const ShellFolder&) = delete;
    ShellFolder& operator=(const ShellFolder&) = delete;
    static mkdata::FolderOptions demoOptions() {
        mkdata::FolderOptions o;
        o.demo = true;
        return o;
    }
    QString dir() const { return folder->path(); }
    core::Value net(const char* field) const {
        return readField(dir(), QStringLiteral("Net"), QString::fromLatin1(field));
    }
    int users() const { return net("Users").toInt(); }

    QTemporaryDir drive;
    std::shared_ptr<core::FixedClock> clock;
    std::unique_ptr<mkdata::TempProgramFolder> folder;
};

// The program started on a ShellFolder, its dialogs answered by a script (a ScriptedDialogs or a
// test's own kind of it); the main form is closed at the end of each test (unless the program
// closed it itself).
template <class Script = forms::ScriptedDialogs>
class StartedShellWith : public ::testing::Test {
  protected:
    void TearDown() override { closeMain(); }
    // Starts the program, which must come up; the script is cleared of what the start-up showed.
    void start(ShellFolder& f) {
        // An exit of an earlier start on the same folder (a walk's trials) left the program
        // ending; the new start is a start anew, whose exit closes the tables again.
        shell::ResetEnding();
        main = shell::LrvLpu(f.dir());
        ASSERT_NE(main, nullptr);
        script.clear();
    }
    // Starts the program, which may refuse (nullptr); the script keeps what the start-up showed.
    shell::MainForm* tryStart(const ShellFolder& f) {
        closeMain();
        shell::ResetEnding();
        main = shell::LrvLpu(f.dir());
        return main;
    }
    void closeMain() {
        if (main) main->close();
        QCoreApplication::processEvents();
        main = nullptr;
    }
    Script script;
    forms::DialogsScope scope{script};
    QPointer<shell::MainForm> main;
};
using StartedShell = StartedShellWith<>;

}  // namespace shelltest
