// A second workstation of the post-record tests: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one command
// a line and answers "ok" (or "error " and the message):
//   append N CPRSNL MS   adds N post records of the worker, one after another, MS milliseconds
//                        apart (a clerk's pace lets the other workstation in between)
//   exit              closes the main window
#include <QApplication>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/modules.h"
#include "personal_file/lichdelo/store.h"
#include "platform/core/error.h"
#include "platform/data/variables.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/frmrhooks.h"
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
    // The numbering is under test, not the queue: each create is only counted.
    shell::FrmrHooks hooks;
    hooks.frmrXml = [](const QString&, const data::Record*) {};
    shell::ScopedFrmrHooks scoped(hooks);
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
            if (w.value(0) == QLatin1String("append") && w.size() == 4) {
                lichdelo::LichDeloRow r;
                r.cPrsnl = w[2].toInt();
                r.OtdOid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.4");
                r.cDolFrmr = 207;
                r.cVidOkl = 3;
                r.Stavka = core::Decimal(1);
                r.sDate = QDate(2026, 6, 1);
                const int n = w[1].toInt();
                for (int i = 0; i < n; ++i) {
                    lichdelo::AppendLichDelo(shell::Sess(), r);
                    QThread::msleep(static_cast<unsigned long>(w[3].toInt()));
                }
            }
            say(QStringLiteral("ok"));
        } catch (const core::Error& e) {
            say(QStringLiteral("error ") + e.message());
        }
    }
    return 0;
}
