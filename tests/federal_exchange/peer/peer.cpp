// A second workstation of the request-queue tests: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one command
// a line and answers "ok" (or "error " and the message):
//   queue N KIND   queues N requests of the kind for the current register row
//   lockqueue      takes the queue's file lock and keeps it
//   unlockqueue    releases it
//   otdshtt FILE   loads the departments file FILE into FrmrOtd and FrmrShtt
//   exit           closes the main window
#include "federal_exchange/frmootdshtat.h"
#include "federal_exchange/variables.h"
#include "federal_exchange/zaprosfrmr.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/globals.h"
#include "tests/support/program_peer.h"

namespace {

data::Cursor& Queue() {
    return shell::Sess().cursor(QStringLiteral("ZaprosFrmr"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    return peer.run({
        {.name = QStringLiteral("queue"),
         .minWords = 3,
         .maxWords = 3,
         .run =
             [](const QStringList& w) {
                 const int n = w[1].toInt();
                 for (int i = 0; i < n; ++i) FrmrXml(w[2]);
             }},
        {.name = QStringLiteral("lockqueue"), .run = [](const QStringList&) { Queue().table()->lockFile(); }},
        {.name = QStringLiteral("unlockqueue"),
         .run = [](const QStringList&) { Queue().table()->unlockFile(); }},
        {.name = QStringLiteral("otdshtt"),
         .minWords = 2,
         .maxWords = 2,
         .run =
             [](const QStringList& w) {
                 fxvar::FileZagruzOtdShtt.set(w[1]);
                 ZagruzFrmrOtdShtt();
             }},
    });
}
