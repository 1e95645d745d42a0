#pragma once
// Everything one run of the program keeps between calls: the data session with its declared
// variables, the main window, the error handler's state, whether this copy is counted in, the
// print job and the keyboard requests. The program's main and each test own one RunState;
// reset() brings it back to the state of a program that has not started yet (declarations
// stay), so a test never sees what an earlier one left.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "shell/printrep.h"

class QWidget;
namespace data {
class Session;
class Variables;
}  // namespace data

namespace shell {

class RunState {
  public:
    // Becomes the run's state until destroyed (the one made before it is the run's state again).
    RunState();
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The installed run state; a program that never made one (a tool) gets one made on first use.
    static RunState& current();

    // Closes every area, every declared variable back to its initial value (undeclared values
    // and arrays forgotten), and every flag below back to its start value. When the
    // application exists and no event loop runs, also clears an exit that an earlier end of
    // the program asked for, which would end every later event loop at once.
    void reset();

    data::Session& session() { return *session_; }

    QPointer<QWidget> mainWindow;
    // Error handler: the procedures of the handlers in progress, DoError, and the ends.
    QStringList handlerStack;
    bool doError = false;
    bool ending = false;
    bool exitingOnError = false;
    // Whether this copy has added itself to Net.Users.
    bool countedIn = false;
    PrintJobVars printJob;
    // Keyboard layouts asked for, and the active one (0: the desktop's own, unknown to us).
    QList<int> keyboardRequests;
    int keyboardLayout = 0;

  private:
    // The session stays for the object's whole life: outputs installed at start keep it.
    std::unique_ptr<data::Session> session_;
    RunState* previous_ = nullptr;
};

inline RunState& Run() {
    return RunState::current();
}

}  // namespace shell
