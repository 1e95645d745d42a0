// Another workstation beside an open personal-details editor: it opens Lorvek of the data folder
// given as its argument as the program opens it, prints "ready", then takes one command a line
// and answers "done" (or "error " and the table's message):
//   change <recno> <Stav> <Primech>   writes the rate and the note of the row, as the post editor would
//   delete <recno>                    deletes the row, as the register list would
//   lock <recno>                      locks the row and holds it ...
//   unlock                            ... until this
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/decimal.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "register/tables.h"

namespace {

void say(const QString& s) {
    std::printf("%s\n", s.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    QCoreApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    try {
        data::Catalogue catalogue;
        RegisterRegisterTables(catalogue);
        data::Session s;
        const data::TableDef& def = *catalogue.find(QStringLiteral("Lorvek"));
        data::UseOptions o;
        o.area = def.area;
        o.tags = def.tags;
        data::Cursor& lorvek = s.use(data::tablePath(def, dir), o);
        lorvek.setOrder(def.order);
        std::unique_ptr<data::RecordLock> held;
        say(QStringLiteral("ready"));
        std::string line;
        while (std::getline(std::cin, line)) {
            const QStringList w = QString::fromUtf8(line.c_str()).split(QLatin1Char(' '));
            try {
                if (w.value(0) == QLatin1String("change") && w.size() >= 4) {
                    data::RecordLock lock(lorvek, w[1].toUInt());
                    data::Record r;
                    r.set(QStringLiteral("Stav"),
                          core::Value(core::Decimal::parse(w[2]).value_or(core::Decimal())));
                    r.set(QStringLiteral("Primech"), core::Value(w.mid(3).join(QLatin1Char(' '))));
                    lorvek.gather(r);
                    lock.commit();
                } else if (w.value(0) == QLatin1String("delete") && w.size() >= 2) {
                    lorvek.goTo(w[1].toUInt());
                    lorvek.deleteRecord();
                } else if (w.value(0) == QLatin1String("lock") && w.size() >= 2) {
                    held = std::make_unique<data::RecordLock>(lorvek, w[1].toUInt());
                } else if (w.value(0) == QLatin1String("unlock")) {
                    held.reset();
                } else {
                    say(QStringLiteral("error unknown command"));
                    continue;
                }
                say(QStringLiteral("done"));
            } catch (const core::Error& e) {
                say(QStringLiteral("error ") + e.message());
            }
        }
    } catch (const core::Error& e) {
        say(QStringLiteral("error ") + e.message());
        return 1;
    }
    return 0;
}
