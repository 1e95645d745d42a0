// Another workstation of the payroll tests: it starts the program on the program folder given as
// its argument with every question answered OK, prints "started", then runs one command a line:
//   import                 the payroll import from C:\АХД.xls, as its button "Загрузить" runs it
//   lock N / unlock N      holds the record lock of Zarpl's row N / lets it go
//   delete N               marks Zarpl's row N deleted
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "reports_export/zarpl/zarpl.h"
#include "shell/globals.h"
#include "tests/support/program_peer.h"

namespace {

data::Cursor& zarplTable() {
    return shell::Sess().cursor(QStringLiteral("Zarpl"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    testsupport::PeerLoop loop;
    loop.unknownIsError = true;
    return peer.run(
        {
            {.name = QStringLiteral("import"),
             .maxWords = 1,
             .run = [](const QStringList&) { zarpl::DoZagruzAhd(); }},
            {.name = QStringLiteral("lock"),
             .minWords = 2,
             .maxWords = 2,
             .run = [](const QStringList& w) { zarplTable().table()->lockRecord(w[1].toUInt()); }},
            {.name = QStringLiteral("unlock"),
             .minWords = 2,
             .maxWords = 2,
             .run = [](const QStringList& w) { zarplTable().table()->unlockRecord(w[1].toUInt()); }},
            {.name = QStringLiteral("delete"),
             .minWords = 2,
             .maxWords = 2,
             .run =
                 [](const QStringList& w) {
                     zarplTable().goTo(w[1].toUInt());
                     zarplTable().deleteRecord();
                     zarplTable().commit();
                 }},
        },
        loop);
}
