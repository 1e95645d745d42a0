// Another workstation beside an open personal-details editor: it opens Lorvek of the data folder
// given as its argument as the program opens it, prints "ready", then takes one command a line
// and answers "done" (or "error " and the table's message):
//   change <recno> <Stav> <Primech>   writes the rate and the note of the row, as the post editor would
//   delete <recno>                    deletes the row, as the register list would
//   lock <recno>                      locks the row and holds it ...
//   unlock                            ... until this
#include <QCoreApplication>
#include <memory>

#include "platform/core/decimal.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "register/tables.h"
#include "tests/support/peer_main.h"

using testsupport::PeerSay;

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
        data::Cursor& lorvek = testsupport::UseAsProgram(s, *catalogue.find(QStringLiteral("Lorvek")), dir);
        std::unique_ptr<data::RecordLock> held;
        PeerSay(QStringLiteral("ready"));
        testsupport::PeerLoop loop;
        loop.split = testsupport::PeerLoop::Split::Blanks;
        loop.done = QStringLiteral("done");
        loop.unknownIsError = true;
        testsupport::RunPeerCommands(
            {
                {.name = QStringLiteral("change"),
                 .minWords = 4,
                 .run =
                     [&lorvek](const QStringList& w) {
                         data::RecordLock lock(lorvek, w[1].toUInt());
                         data::Record r;
                         r.set(QStringLiteral("Stav"),
                               core::Value(core::Decimal::parse(w[2]).value_or(core::Decimal())));
                         r.set(QStringLiteral("Primech"), core::Value(w.mid(3).join(QLatin1Char(' '))));
                         lorvek.gather(r);
                         lock.commit();
                     }},
                {.name = QStringLiteral("delete"),
                 .minWords = 2,
                 .run =
                     [&lorvek](const QStringList& w) {
                         lorvek.goTo(w[1].toUInt());
                         lorvek.deleteRecord();
                     }},
                {.name = QStringLiteral("lock"),
                 .minWords = 2,
                 .run =
                     [&lorvek, &held](const QStringList& w) {
                         held = std::make_unique<data::RecordLock>(lorvek, w[1].toUInt());
                     }},
                {.name = QStringLiteral("unlock"), .run = [&held](const QStringList&) { held.reset(); }},
            },
            loop);
    } catch (const core::Error& e) {
        PeerSay(QStringLiteral("error ") + e.message());
        return 1;
    }
    return 0;
}
