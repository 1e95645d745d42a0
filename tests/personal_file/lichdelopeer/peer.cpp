// A second workstation of the post-record tests: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one command
// a line and answers "ok" (or "error " and the message):
//   append N CPRSNL MS   adds N post records of the worker, one after another, MS milliseconds
//                        apart (a clerk's pace lets the other workstation in between)
//   exit              closes the main window
#include <QThread>

#include "personal_file/lichdelo/store.h"
#include "platform/data/variables.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "tests/support/program_peer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    // The numbering is under test, not the queue: each create is only counted.
    shell::FrmrHooks hooks;
    hooks.frmrXml = [](const QString&, const data::Record*) {};
    shell::ScopedFrmrHooks scoped(hooks);
    return peer.run({
        {.name = QStringLiteral("append"),
         .minWords = 4,
         .maxWords = 4,
         .run =
             [](const QStringList& w) {
                 lichdelo::LichDeloRow r;
                 r.cPrsnl = w[2].toInt();
                 r.OtdOid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.4");
                 r.cDolFrmr = 207;
                 r.cVidOkl = 3;
                 r.Stavka = core::Decimal(1);
                 r.sDate = QDate(2026, 6, 1);
                 const int n = w[1].toInt();
                 for (int i = 0; i < n; ++i) {
                     lichdelo::AppendLichDelo(shell::Sess(), r);
                     QThread::msleep(static_cast<unsigned long>(w[3].toInt()));
                 }
             }},
    });
}
