// Another workstation starting on the folder of a monthly export: it prints "started" and waits
// for "exit", or prints "refused" and then "message " with the messages it was shown.
#include "tests/support/program_peer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) {
        testsupport::PeerSay(QStringLiteral("message ") + peer.dialogs().messages().join(QLatin1Char('|')));
        return 1;
    }
    return peer.run({});
}
