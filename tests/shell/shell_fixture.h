#pragma once
// A program folder made by mkdata in a temporary directory, a fixed clock, the C: drive in a
// temporary folder and scripted dialogs: what the start-up tests share.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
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
inline void clearQuit() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

inline void ensureApplication() {
    if (QApplication::instance()) {
        clearQuit();
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_shell";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Reads or writes one field of the first row of a table of the folder, as another program would.
inline core::Value readField(const QString& dir, const QString& table, const QString& field) {
    auto t = dbf::Table::open(dir + QLatin1Char('/') + table + QStringLiteral(".dbf"));
    t->goTo(1);
    core::Value v = t->value(field);
    t->close();
    return v;
}
inline void writeField(const QString& dir, const QString& table, const QString& field, const core::Value& v) {
    auto t = dbf::Table::open(dir + QLatin1Char('/') + table + QStringLiteral(".dbf"));
    t->goTo(1);
    t->setValue(field, v);
    t->commit();
    t->close();
}

class ShellFolder {
  public:
    explicit ShellFolder(const QDate& today, const mkdata::FolderOptions& options = demoOptions()) {
        ensureApplication();
        clock = std::make_shared<core::FixedClock>(QDateTime(today, QTime(10, 0)));
        core::setClock(clock);
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        mkdata::registerAllTables();
        folder = std::make_unique<mkdata::TempProgramFolder>(options);
        shell::ResetSession();
        shell::ResetEnding();
        shell::ClearKeyboardRequests();
    }
    ~ShellFolder() {
        clearQuit();
        shell::ResetSession();
        core::setClock(nullptr);
        qunsetenv("LORVEK_DRIVE_C");
    }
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

// The program started on a ShellFolder, its dialogs answered by a script; the main form is
// closed at the end of each test.
class StartedShell : public ::testing::Test {
  protected:
    void TearDown() override { closeMain(); }
    void start(ShellFolder& f) {
        main = shell::LrvLpu(f.dir());
        ASSERT_NE(main, nullptr);
        script.clear();
    }
    void closeMain() {
        if (main) main->close();
        main = nullptr;
        QCoreApplication::processEvents();
    }
    forms::ScriptedDialogs script;
    forms::DialogsScope scope{script};
    shell::MainForm* main = nullptr;
};

}  // namespace shelltest
