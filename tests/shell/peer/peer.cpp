// A copy of the program driven over its standard input, for tests of several copies on one data
// folder: it starts on the program folder given as its argument with every question answered OK,
// prints "started", then runs one command a line and answers "ok" after each:
//   exit        closes the main window (the normal exit)
//   lockoper    waits for the operation lock and takes it
//   unlockoper  releases it
//   reind       the menu's reindex
#include "shell/sharedtables.h"
#include "tests/support/program_peer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    return peer.run({
        {.name = QStringLiteral("lockoper"),
         .maxWords = 1,
         .run = [](const QStringList&) { shell::LockOper(1); }},
        {.name = QStringLiteral("unlockoper"),
         .maxWords = 1,
         .run = [](const QStringList&) { shell::LockOper(2); }},
        {.name = QStringLiteral("reind"), .maxWords = 1, .run = [](const QStringList&) { shell::Reind(); }},
    });
}
