// A second workstation of the register's tests: it opens Lorvek and Max of the data folder given
// as its first argument, as the program opens them, prints "ready", waits for one line on its
// input and then adds as many rows as its second argument says, each through AppendLorvek, with
// the surname given as its third argument. It prints "done", "refused" (a number past the
// last) or "error " and the table's message.
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "register/appendlorvek.h"
#include "register/tables.h"
#include "tests/support/peer_main.h"

using testsupport::PeerSay;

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
        for (const char* name : {"Lorvek", "Max"})
            testsupport::UseAsProgram(s, *catalogue.find(QString::fromLatin1(name)), dir);
        PeerSay(QStringLiteral("ready"));
        std::string line;
        std::getline(std::cin, line);
        for (int i = 1; i <= count; ++i) {
            LorvekRow row;
            row.Fam = fam;
            row.Im = QStringLiteral("Номер%1").arg(i);
            row.cVidOkl = 1;
            if (!AppendLorvek(s, row)) {
                PeerSay(QStringLiteral("refused"));
                return 1;
            }
        }
        PeerSay(QStringLiteral("done"));
    } catch (const core::Error& e) {
        PeerSay(QStringLiteral("error ") + e.message());
        return 1;
    }
    return 0;
}
