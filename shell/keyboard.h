#pragma once
// Keyboard layouts. Switching a layout for one program has no counterpart on this desktop, so the
// procedures only record what was asked: the start records the user's layout, the program asks
// for the Russian one, and the exit asks for the recorded one again.
#include <QStringList>

namespace shell {

constexpr int kRussianLayout = 1049;

// 1: the Russian layout; any other mode: the layout recorded at start (CurGetKeyboardLayout).
void MySetKeyBoardLayout(int mode);
int MyGetKeyBoardLayout();
void SetRusKeyBoard();
// What was asked, in order (the layout handles), for tests.
const QList<int>& KeyboardRequests();
void ClearKeyboardRequests();

}  // namespace shell
