// Another workstation of the post-assignment editor's tests: it starts the program on the program
// folder given as its argument with every question answered OK, prints "started", then runs one
// command a line and answers "ok", "written", "refused " and the message shown, or "error " and
// the table's message:
//   kemvidan N TEXT        writes KemVidan of the row with cShttLrv N
//   delete N               marks that row deleted
//   lock N / unlock N      holds that row's record lock / lets it go
//   add FAM IM OTCH DATE   adds the person (birth date dd.mm.yyyy) as the editor's "Записать" does
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/modules.h"
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "register/editor/shttdolsave.h"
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

data::Cursor& lorvek() {
    return shell::Sess().cursor(QStringLiteral("Lorvek"));
}

uint32_t rowOf(int cShttLrv) {
    data::Cursor& c = lorvek();
    c.refresh();
    if (!c.locate([cShttLrv](const data::Cursor& r) {
            return r.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        }))
        throw core::Error(QStringLiteral("no row %1").arg(cShttLrv));
    return c.recno();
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
        const QString cmd = w.value(0);
        try {
            if (cmd == QLatin1String("kemvidan") && w.size() >= 3) {
                data::RecordLock lock(lorvek(), rowOf(w[1].toInt()));
                lorvek().setValue(QStringLiteral("KemVidan"), core::Value(w.mid(2).join(QLatin1Char(' '))));
                lock.commit();
            } else if (cmd == QLatin1String("delete") && w.size() == 2) {
                lorvek().goTo(rowOf(w[1].toInt()));
                lorvek().deleteRecord();
                lorvek().commit();
            } else if (cmd == QLatin1String("lock") && w.size() == 2) {
                lorvek().table()->lockRecord(rowOf(w[1].toInt()));
            } else if (cmd == QLatin1String("unlock") && w.size() == 2) {
                lorvek().table()->unlockRecord(rowOf(w[1].toInt()));
            } else if (cmd == QLatin1String("add") && w.size() == 5) {
                shttdol::TableNames names;
                shttdol::Editor ed =
                    shttdol::StartEditor(shttdol::Mode::Append, lorvek(), {}, core::today(), names);
                ed.copy.row.Fam = w[1];
                ed.copy.row.Im = w[2];
                ed.copy.row.Otch = w[3];
                ed.copy.row.bDate = core::ctod(w[4]);
                dialogs.clear();
                const auto r = shttdol::SaveRecvShttDol(ed, shell::Sess(), {}, core::today(), names);
                if (r == shttdol::SaveResult::Written)
                    say(QStringLiteral("written"));
                else
                    say(QStringLiteral("refused ") +
                        dialogs.messages().value(0).replace(QChar(u'\r'), QChar(u'|')));
                continue;
            } else if (cmd == QLatin1String("exit")) {
                main->close();
                QCoreApplication::processEvents();
                say(QStringLiteral("ok"));
                return 0;
            } else {
                say(QStringLiteral("error unknown command"));
                continue;
            }
            say(QStringLiteral("ok"));
        } catch (const core::Error& e) {
            say(QStringLiteral("error ") + e.message());
        }
    }
    return 0;
}
