// A second workstation of the request-queue tests: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one command
// a line and answers "ok" (or "error " and the message):
//   queue N KIND   queues N requests of the kind for the current register row
//   lockqueue      takes the queue's file lock and keeps it
//   unlockqueue    releases it
//   exit           closes the main window
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/modules.h"
#include "federal_exchange/zaprosfrmr.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"

namespace {

class YesDialogs : public forms::ScriptedDialogs {
  public:
    forms::Button ask(const forms::Question&) override { return forms::Button::Ok; }
};

void say(const QString& s) {
    std::printf("%s\n", s.toUtf8().constData());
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
        say(QStringLiteral("refused"));
        return 1;
    }
    say(QStringLiteral("started"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList w = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        try {
            if (w.value(0) == QLatin1String("exit")) {
                main->close();
                QCoreApplication::processEvents();
                say(QStringLiteral("ok"));
                return 0;
            }
            if (w.value(0) == QLatin1String("queue") && w.size() == 3) {
                const int n = w[1].toInt();
                for (int i = 0; i < n; ++i) FrmrXml(w[2]);
            } else if (w.value(0) == QLatin1String("lockqueue")) {
                shell::Sess().cursor(QStringLiteral("ZaprosFrmr")).table()->lockFile();
            } else if (w.value(0) == QLatin1String("unlockqueue")) {
                shell::Sess().cursor(QStringLiteral("ZaprosFrmr")).table()->unlockFile();
            }
            say(QStringLiteral("ok"));
        } catch (const core::Error& e) {
            say(QStringLiteral("error ") + e.message());
        }
    }
    return 0;
}
