/*
 * Appends each requested layout to a list in the run state and keeps the latest one as the active
 * layout.
 */
#include "shell/keyboard.h"

#include "shell/runstate.h"
#include "shell/variables.h"

namespace shell {
namespace {
QList<int>& requests() {
    return Run().keyboardRequests;
}
int& active() {
    return Run().keyboardLayout;
}
}  // namespace

void MySetKeyBoardLayout(int mode) {
    int layout = mode == 1 ? kRussianLayout : var::CurGetKeyboardLayout.get();
    requests().append(layout);
    active() = layout;
}

int MyGetKeyBoardLayout() {
    return active();
}
void SetRusKeyBoard() {
    MySetKeyBoardLayout(1);
}
const QList<int>& KeyboardRequests() {
    return requests();
}
void ClearKeyboardRequests() {
    requests().clear();
    // The active layout reads 0 until the next request.
    active() = 0;
}

}  // namespace shell
