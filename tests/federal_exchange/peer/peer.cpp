// A second workstation of the request-queue tests: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one command
// a line and answers "ok" (or "error " and the message):
//   queue N KIND   queues N requests of the kind for the current register row
//   lockqueue      takes the queue's file lock and keeps it
//   unlockqueue    releases it
//   otdshtt FILE   loads the departments file FILE into FrmrOtd and FrmrShtt
//   fullload FILE  the full load of the personal files from FILE, holding the folder alone
//   appendcards N C  appends N post records of person C through the personal file's store
//   loadcards N HOST C  loads the post records of the register row of person C N times from the
//                  relay at HOST
//   exit           closes the main window
#include "federal_exchange/frmootdshtat.h"
#include "federal_exchange/fullload.h"
#include "federal_exchange/kadrizapros.h"
#include "federal_exchange/variables.h"
#include "federal_exchange/zaprosfrmr.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/lichdelo/store.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/globals.h"
#include "shell/sharedtables.h"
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
                 // As an editor queues: with the worker's register row as its values.
                 const data::Record row = shell::Sess().cursor(QStringLiteral("Lorvek")).scatter();
                 for (int i = 0; i < n; ++i) FrmrXml(w[2], row);
             }},
        {.name = QStringLiteral("lockqueue"), .run = [](const QStringList&) { Queue().table()->lockFile(); }},
        {.name = QStringLiteral("unlockqueue"),
         .run = [](const QStringList&) { Queue().table()->unlockFile(); }},
        {.name = QStringLiteral("appendcards"),
         .minWords = 3,
         .maxWords = 3,
         .run =
             [](const QStringList& w) {
                 lichdelo::LichDeloRow r;
                 r.cPrsnl = w[2].toInt();
                 r.sDate = QDate(2024, 1, 1);
                 for (int i = 0; i < w[1].toInt(); ++i) lichdelo::AppendLichDelo(shell::Sess(), r);
             }},
        {.name = QStringLiteral("loadcards"),
         .minWords = 4,
         .maxWords = 4,
         .run =
             [](const QStringList& w) {
                 shell::SetVar(QStringLiteral("ZentHost"), w[2]);
                 data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
                 const int c = w[3].toInt();
                 if (!l.locate([c](const data::Cursor& r) {
                         return r.value(QStringLiteral("cPrsnl")).toInt() == c;
                     }))
                     throw core::Error(QStringLiteral("no such person"));
                 pf::SetWorkerContext(l);
                 for (int i = 0; i < w[1].toInt(); ++i) ZaprosZagruzDataFrmr(QStringLiteral("FrmrLichDelo"));
             }},
        {.name = QStringLiteral("otdshtt"),
         .minWords = 2,
         .maxWords = 2,
         .run =
             [](const QStringList& w) {
                 fxvar::FileZagruzOtdShtt.set(w[1]);
                 ZagruzFrmrOtdShtt();
             }},
        {.name = QStringLiteral("fullload"),
         .minWords = 2,
         .maxWords = 2,
         .run =
             [](const QStringList& w) {
                 shell::SoleUse sole;
                 fxvar::FileZagruzFrmr.set(w[1]);
                 fullload::ZagruzFrmrPrsnl();
             }},
    });
}
