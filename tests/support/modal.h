#pragma once
// Drives the modal windows a test opens, from the test's side of the event loop.
//
//   testsupport::whenModal<AskRep>([&](AskRep* a) { ...; a->Exit->click(); });
//   OkAskRep();  // returns once the action closed the dialog
//
// The wait polls the event loop until a window of type T is the active modal window, runs the
// action on it once and ends. When no such window comes up within the deadline, the test fails
// at the line of the call and every modal window is closed (and kept closed until the test
// ends), so the call that was to open it returns and the binary goes on. A wait still pending
// when its test ends is dropped, so that it never reaches into the next test.
#include <QApplication>
#include <QWidget>
#include <functional>
#include <source_location>

namespace testsupport {

// Long enough for a slow run under the sanitizers, far below the per-test limit of ctest.
constexpr int kModalDeadlineMs = 20000;

namespace detail {
void waitForModal(std::function<QWidget*()> match, std::function<void(QWidget*)> action, const char* what,
                  int deadlineMs, const std::source_location& where);
}  // namespace detail

template <class T, class F>
void whenModal(F&& action, int deadlineMs = kModalDeadlineMs,
               const std::source_location& where = std::source_location::current()) {
    detail::waitForModal(
        []() -> QWidget* { return qobject_cast<T*>(QApplication::activeModalWidget()); },
        [action = std::forward<F>(action)](QWidget* w) mutable { action(static_cast<T*>(w)); },
        T::staticMetaObject.className(), deadlineMs, where);
}

// Like whenModal, for a window of type T shown without being modal.
template <class T, class F>
void whenShown(F&& action, int deadlineMs = kModalDeadlineMs,
               const std::source_location& where = std::source_location::current()) {
    detail::waitForModal(
        []() -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
            return nullptr;
        },
        [action = std::forward<F>(action)](QWidget* w) mutable { action(static_cast<T*>(w)); },
        T::staticMetaObject.className(), deadlineMs, where);
}

// Closes every visible modal window (rejects dialogs, closes the rest), topmost first.
void closeModals();

// Drops every wait still pending and stops closing windows; the end of each test does it.
void endModalWaits();

// Waits started and neither run nor failed yet.
int pendingModalWaits();

}  // namespace testsupport
