// The peer of the fault walk's own kill-mode tests: "naive DIR KEY" and "careful DIR KEY" run the
// actions of walkactions.h; the walk's commands (walkkill, walkcount) come with them.
#include "tests/support/peer_main.h"
#include "tests/support/test/walkactions.h"

int main() {
    std::vector<testsupport::PeerCommand> commands = {
        {QStringLiteral("naive"), 3, 3, [](const QStringList& w) { walktest::naive(w[1], w[2]); }, {}},
        {QStringLiteral("careful"), 3, 3, [](const QStringList& w) { walktest::careful(w[1], w[2]); }, {}},
    };
    for (auto& c : testsupport::FaultWalkPeerCommands()) commands.push_back(std::move(c));
    testsupport::PeerLoop loop;
    loop.unknownIsError = true;
    loop.exit = [] {};
    testsupport::PeerSay(QStringLiteral("started"));
    testsupport::RunPeerCommands(commands, loop);
    return 0;
}
