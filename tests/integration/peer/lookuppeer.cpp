// Another workstation of the worker import's tests: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one command a
// line and answers "ok", or "error " and the table's message:
//   lookup PATH   reads the HR file into LorvekXml and looks its names up in the mapping tables
#include <QFile>

#include "integration/zagruzlrv.h"
#include "platform/core/error.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/tempcursors.h"
#include "shell/xmlline.h"
#include "tests/support/program_peer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    testsupport::PeerLoop loop;
    loop.unknownIsError = true;
    return peer.run(
        {
            {.name = QStringLiteral("lookup"),
             .minWords = 2,
             .maxWords = 2,
             .run =
                 [](const QStringList& w) {
                     QFile f(w[1]);
                     if (!f.open(QIODevice::ReadOnly)) throw core::Error(f.errorString());
                     const auto workers = zagruzlrv::ReadWorkers(xmlline::DecodeFile(f.readAll()));
                     data::Cursor& lx = UseTempPrg(shell::Sess(), QStringLiteral("LorvekXml"));
                     zagruzlrv::FillLorvekXml(lx, workers);
                     zagruzlrv::LookupMappings(lx);
                     shell::Sess().close(QStringLiteral("LorvekXml"));
                 }},
        },
        loop);
}
