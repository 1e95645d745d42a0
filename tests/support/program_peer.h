#pragma once
// A copy of the program as a peer process of the two-process tests: started on the program
// folder given as its first argument, offscreen, with every question answered OK, then driven by
// commands (tests/support/peer_main.h).
#include <QApplication>
#include <memory>
#include <vector>

#include "platform/forms/scripteddialogs.h"
#include "tests/support/peer_main.h"

namespace shell {
class MainForm;
}

namespace testsupport {

// Answers every question with OK; the messages it showed stay readable.
class YesDialogs : public forms::ScriptedDialogs {
  public:
    forms::Button ask(const forms::Question&) override { return forms::Button::Ok; }
};

class ProgramPeer {
  public:
    // argc is kept by the application: it must outlive the peer (main's own).
    ProgramPeer(int& argc, char** argv);
    ~ProgramPeer();
    ProgramPeer(const ProgramPeer&) = delete;
    ProgramPeer& operator=(const ProgramPeer&) = delete;

    // Installs the modules and starts the program on the folder; answers "refused" and is false
    // when it does not start.
    bool start();
    YesDialogs& dialogs() { return dialogs_; }
    // Answers "started" and runs the commands; "exit" closes the main window. The exit code of
    // the peer's main.
    int run(const std::vector<PeerCommand>& commands, PeerLoop loop = {});

  private:
    std::unique_ptr<QApplication> app_;
    QString folder_;
    YesDialogs dialogs_;
    forms::DialogsScope scope_;
    shell::MainForm* main_ = nullptr;
};

}  // namespace testsupport
