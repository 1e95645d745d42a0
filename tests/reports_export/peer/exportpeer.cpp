// Another workstation on the folder of a monthly export: it prints "started" and runs commands,
// or prints "refused" and then "message " with the messages it was shown.
//   export    writes the export file of the organisation into the program folder and marks the
//             rows as sent, as the driver does once the act has passed: "written" or "refused"
#include "reports_export/variables.h"
#include "reports_export/vigruz.h"
#include "shell/globals.h"
#include "tests/support/program_peer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) {
        testsupport::PeerSay(QStringLiteral("message ") + peer.dialogs().messages().join(QLatin1Char('|')));
        return 1;
    }
    return peer.run({{.name = QStringLiteral("export"), .maxWords = 1, .reply = [](const QStringList&) {
                          expvar::FileName0 = vigruz::ExportFileName0(shell::VarInt(QStringLiteral("cLpu")));
                          expvar::DirName = shell::ProgramDir();
                          expvar::FileName = expvar::DirName.get() + expvar::FileName0.get();
                          return vigruz::WriteAndMark() ? QStringLiteral("written")
                                                        : QStringLiteral("refused");
                      }}});
}
