#include "shell/keyboard.h"

#include "shell/globals.h"

namespace shell {
namespace {
QList<int>& requests() {
    static QList<int> r;
    return r;
}
int& active() {
    static int a = 0;  // the desktop's own layout: unknown to us
    return a;
}
}  // namespace

void MySetKeyBoardLayout(int mode) {
    int layout = mode == 1 ? kRussianLayout : VarInt(QStringLiteral("CurGetKeyboardLayout"));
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
    active() = 0;
}

}  // namespace shell
