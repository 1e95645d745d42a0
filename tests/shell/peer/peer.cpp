// A copy of the program driven over its standard input, for tests of several copies on one data
// folder: it starts on the program folder given as its argument with every question answered OK,
// prints "started", then runs one command a line and answers "ok" after each:
//   exit        closes the main window (the normal exit)
//   lockoper    waits for the operation lock and takes it
//   unlockoper  releases it
//   reind       the menu's reindex
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/modules.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/sharedtables.h"
#include "shell/startup.h"

namespace {

// Answers every question with OK and records nothing it needs later.
class YesDialogs : public forms::ScriptedDialogs {
  public:
    forms::Button ask(const forms::Question&) override { return forms::Button::Ok; }
};

void say(const char* s) {
    std::printf("%s\n", s);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    YesDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    app::InstallModules(shell::Sess(), shell::Vars());
    shell::MainForm* main = shell::LrvLpu(QString::fromLocal8Bit(argv[1]));
    if (!main) {
        say("refused");
        return 1;
    }
    say("started");
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "exit") {
            main->close();
            QCoreApplication::processEvents();
            say("ok");
            return 0;
        }
        if (line == "lockoper") shell::LockOper(1);
        if (line == "unlockoper") shell::LockOper(2);
        if (line == "reind") shell::Reind();
        say("ok");
    }
    return 0;
}
