/*
 * Brings up the shell without a display and then hands control to the peer command loop. start
 * must return true before run is called, because the exit command closes the main window that
 * start stored.
 */
#include "tests/support/program_peer.h"

#include "app/modules.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"

namespace testsupport {

namespace {

std::unique_ptr<QApplication> OffscreenApplication(int& argc, char** argv) {
    // Qt picks its platform while the application is being constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

ProgramPeer::ProgramPeer(int& argc, char** argv)
    : app_(OffscreenApplication(argc, argv)), folder_(QString::fromLocal8Bit(argv[1])), scope_(dialogs_) {}

ProgramPeer::~ProgramPeer() = default;

bool ProgramPeer::start() {
    app::InstallModules(shell::Sess(), shell::Vars());
    main_ = shell::LrvLpu(folder_);
    if (!main_) PeerSay(QStringLiteral("refused"));
    return main_ != nullptr;
}

int ProgramPeer::run(const std::vector<PeerCommand>& commands, PeerLoop loop) {
    PeerSay(QStringLiteral("started"));
    loop.exit = [this] {
        main_->close();
        QCoreApplication::processEvents();
    };
    std::vector<PeerCommand> all = commands;
    // Added after the caller's commands, so a caller's entry with the same name and a fitting word
    // count takes precedence.
    for (PeerCommand& c : FaultWalkPeerCommands()) all.push_back(std::move(c));
    RunPeerCommands(all, loop);
    return 0;
}

}  // namespace testsupport
