// A second workstation keeping the staff schedule: a copy of the program started on the program
// folder given as its argument, every question answered OK. It prints "started", then runs one
// command a line and answers "ok" after each (or "error " and the message):
//   lockoper              waits for the operation lock and takes it
//   unlockoper            releases it
//   komment RECNO TEXT    writes Komment of that Shtat row, under the row's lock
//   delete RECNO          deletes that Shtat row
//   exit                  closes the main window (the normal exit)
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/modules.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/sharedtables.h"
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

void run(const QString& line) {
    const QStringList w = line.split(QLatin1Char(' '));
    data::Cursor& shtat = shell::Sess().cursor(QStringLiteral("Shtat"));
    if (w[0] == QStringLiteral("lockoper")) {
        shell::LockOper(1);
    } else if (w[0] == QStringLiteral("unlockoper")) {
        shell::LockOper(2);
    } else if (w[0] == QStringLiteral("komment") && w.size() >= 3) {
        data::RecordLock row(shtat, w[1].toUInt());
        shtat.setValue(QStringLiteral("Komment"), core::Value(w.mid(2).join(QLatin1Char(' '))));
        row.commit();
    } else if (w[0] == QStringLiteral("delete") && w.size() == 2) {
        data::RecordLock row(shtat, w[1].toUInt());
        shtat.deleteRecord();
        row.commit();
    }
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
        const QString cmd = QString::fromUtf8(line.c_str()).trimmed();
        if (cmd == QStringLiteral("exit")) {
            main->close();
            QCoreApplication::processEvents();
            say(QStringLiteral("ok"));
            return 0;
        }
        try {
            run(cmd);
            say(QStringLiteral("ok"));
        } catch (const std::exception& e) {
            say(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        }
    }
    return 0;
}
