#include "shell/runstate.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include "common/myform.h"
#include "common/variables.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "shell/variables.h"

namespace shell {
namespace {
RunState* g_current = nullptr;
}  // namespace

RunState::RunState() : session_(std::make_unique<data::Session>()), previous_(g_current) {
    data::Variables& v = session_->variables();
    DeclareCommonVariables(v);
    DeclareShellVariables(v);
    v.setDeclaredOnly(true);
    g_current = this;
    SetCommonVariables(&v);
    reset();
}

RunState::~RunState() {
    g_current = previous_;
    SetCommonVariables(previous_ ? &previous_->session().variables() : nullptr);
}

RunState& RunState::current() {
    if (!g_current) {
        static RunState* own = new RunState;  // never destroyed: outputs may keep its session
        (void)own;
    }
    return *g_current;
}

void RunState::reset() {
    data::Session& s = *session_;
    s.closeAll();
    s.variables().reset();
    s.setOpenMode(dbf::OpenMode::Shared);
    s.setDeletedHidden(true);
    s.select(1);
    mainWindow = nullptr;
    SetMainWindow(nullptr);
    handlerStack.clear();
    doError = false;
    ending = false;
    exitingOnError = false;
    countedIn = false;
    printJob = PrintJobVars();
    keyboardRequests.clear();
    keyboardLayout = 0;
    forms::setNumericNameResolver({});
    // QCoreApplication::exit() outside an event loop leaves its request standing until the
    // application's own loop runs once; a dialog opened after it would close at once.
    if (QCoreApplication::instance() && !QCoreApplication::closingDown() &&
        QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

}  // namespace shell
