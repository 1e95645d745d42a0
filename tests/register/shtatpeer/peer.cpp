// A second workstation keeping the staff schedule: a copy of the program started on the program
// folder given as its argument, every question answered OK. It prints "started", then runs one
// command a line and answers "ok" after each (or "error " and the message):
//   lockoper              waits for the operation lock and takes it
//   unlockoper            releases it
//   komment RECNO TEXT    writes Komment of that Shtat row, under the row's lock
//   delete RECNO          deletes that Shtat row
//   exit                  closes the main window (the normal exit)
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/sharedtables.h"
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
        },
        loop);
}
