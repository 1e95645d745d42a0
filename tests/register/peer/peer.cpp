// A second workstation of the register's tests: it opens Lorvek and Max of the data folder given
// as its first argument, as the program opens them, prints "ready", waits for one line on its
// input and then adds as many rows as its second argument says, each through AppendLorvek, with
// the surname given as its third argument. It prints "done", "refused" (a number past the
// last) or "error " and the table's message.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "register/appendlorvek.h"
#include "register/tables.h"

namespace {

void say(const QString& s) {
    std::printf("%s\n", s.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    QCoreApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    const QString fam = QString::fromUtf8(argv[3]);
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    try {
        data::Catalogue catalogue;
        RegisterRegisterTables(catalogue);
        data::Session s;
        for (const char* name : {"Lorvek", "Max"}) {
            const data::TableDef& def = *catalogue.find(QString::fromLatin1(name));
            data::UseOptions o;
            o.area = def.area;
            o.tags = def.tags;
            data::Cursor& c = s.use(data::tablePath(def, dir), o);
            if (!def.order.isEmpty()) c.setOrder(def.order);
        }
        say(QStringLiteral("ready"));
        std::string line;
        std::getline(std::cin, line);
        for (int i = 1; i <= count; ++i) {
            LorvekRow row;
            row.Fam = fam;
            row.Im = QStringLiteral("Номер%1").arg(i);
            row.cVidOkl = 1;
            if (!AppendLorvek(s, row)) {
                say(QStringLiteral("refused"));
                return 1;
            }
        }
        say(QStringLiteral("done"));
    } catch (const core::Error& e) {
        say(QStringLiteral("error ") + e.message());
        return 1;
    }
    return 0;
}
