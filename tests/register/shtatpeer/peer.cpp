// A second workstation keeping the staff schedule: a copy of the program started on the program
// folder given as its argument, every question answered OK. It prints "started", then runs one
// command a line and answers "ok" after each (or "error " and the message):
//   lockoper              waits for the operation lock and takes it
//   unlockoper            releases it
//   komment RECNO TEXT    writes Komment of that Shtat row, under the row's lock
//   delete RECNO          deletes that Shtat row
//   save APPEND / save EDIT  the editor's "Записать" of a new row (post 4001 in department 4) or
//                         of the first row, both at three rates with a comment; answers "written"
//                         or "refused " and the message shown
//   exit                  closes the main window (the normal exit)
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/sharedtables.h"
#include "tests/register/shtatwalk.h"
#include "tests/support/program_peer.h"

namespace {

data::Cursor& Shtat() {
    return shell::Sess().cursor(QStringLiteral("Shtat"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    testsupport::YesDialogs& dialogs = peer.dialogs();
    testsupport::PeerLoop loop;
    loop.split = testsupport::PeerLoop::Split::Blanks;
    return peer.run(
        {
            {.name = QStringLiteral("lockoper"), .run = [](const QStringList&) { shell::LockOper(1); }},
            {.name = QStringLiteral("unlockoper"), .run = [](const QStringList&) { shell::LockOper(2); }},
            {.name = QStringLiteral("komment"),
             .minWords = 3,
             .run =
                 [](const QStringList& w) {
                     data::RecordLock row(Shtat(), w[1].toUInt());
                     Shtat().setValue(QStringLiteral("Komment"),
                                      core::Value(w.mid(2).join(QLatin1Char(' '))));
                     row.commit();
                 }},
            {.name = QStringLiteral("delete"),
             .minWords = 2,
             .maxWords = 2,
             .run =
                 [](const QStringList& w) {
                     data::RecordLock row(Shtat(), w[1].toUInt());
                     Shtat().deleteRecord();
                     row.commit();
                 }},
            {.name = QStringLiteral("save"),
             .minWords = 2,
             .maxWords = 2,
             .reply =
                 [&dialogs](const QStringList& w) {
                     shtat::ShtatEditState state = shtatwalk::FillEditor(w[1]);
                     dialogs.clear();
                     if (shtat::ZapisShtat(state)) return QStringLiteral("written");
                     return QStringLiteral("refused ") +
                            dialogs.messages().value(0).replace(QChar(u'\r'), QChar(u'|'));
                 }},
        },
        loop);
}
