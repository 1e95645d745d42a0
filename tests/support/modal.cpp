/*
 * Polls for a window from a QTimer, so a test can set up an action before the call that blocks in
 * a modal window's own event loop. Each wait is one heap timer listed in waits(); it ends when its
 * window is found, when its deadline passes or when the test ends. A missed deadline records a
 * failure, closes the modal windows and starts a repeating timer that goes on closing them. A test
 * listener, added with the first wait, stops both kinds of timer. Nothing here fires unless an
 * event loop is running.
 */
#include "tests/support/modal.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace testsupport {

namespace {

constexpr int kPollMs = 5;

// A QPointer turns null when its timer is deleted, so a leftover entry reads as no wait instead of
// dangling.
QList<QPointer<QTimer>>& waits() {
    static QList<QPointer<QTimer>> w;
    return w;
}

QPointer<QTimer>& sweeper() {
    static QPointer<QTimer> s;
    return s;
}

// Ends the pending waits at the end of every test, whichever fixture the test has.
class EndWaitsAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { endModalWaits(); }
};

void listenOnce() {
    // The static's initialiser runs once, so one listener is added however many waits start; the
    // test framework owns it from then on.
    static const bool added = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new EndWaitsAtTestEnd);
        return true;
    }();
    (void)added;
}

void forget(QTimer* t) {
    waits().removeAll(QPointer<QTimer>(t));
    t->stop();
    // Not a plain delete: the callers run inside this timer's own timeout signal, and the sender
    // must outlive it.
    t->deleteLater();
}

// Keeps closing modal windows until the test ends: the code that a closed window returns to may
// open the next one.
void startSweeping() {
    if (sweeper()) return;
    auto* s = new QTimer;
    s->setInterval(10);
    QObject::connect(s, &QTimer::timeout, [] { closeModals(); });
    s->start();
    sweeper() = s;
}

}  // namespace

namespace detail {

void waitForModal(std::function<QWidget*()> match, std::function<void(QWidget*)> action, const char* what,
                  int deadlineMs, const std::source_location& where) {
    listenOnce();
    auto* t = new QTimer;
    waits().append(t);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const QString type = QString::fromLatin1(what);
    const std::string file = where.file_name();
    const int line = int(where.line());
    t->setInterval(kPollMs);
    QObject::connect(t, &QTimer::timeout,
                     [t, match = std::move(match), action = std::move(action), clock, deadlineMs, type, file,
                      line]() mutable {
                         if (QWidget* w = match()) {
                             // The wait ends before the action runs. The action may enter a nested
                             // event loop, where a timer still ticking would match the same window
                             // and run the action again.
                             forget(t);
                             action(w);
                             return;
                         }
                         // The match is tried before the clock is read, so a window found on a
                         // late tick still counts. With a deadline of 20000 the failure comes at
                         // the first tick at or after 20000 ms.
                         if (clock->elapsed() < deadlineMs) return;
                         forget(t);
                         // Taken before closeModals, which would leave no window to name in the
                         // message.
                         QWidget* top = QApplication::activeModalWidget();
                         ADD_FAILURE_AT(file.c_str(), line)
                             << "no modal " << type.toStdString() << " within " << deadlineMs
                             << " ms; the active modal window is "
                             << (top ? (QString::fromLatin1(top->metaObject()->className()) +
                                        QLatin1Char(' ') + top->objectName())
                                           .toStdString()
                                     : std::string("none"));
                         closeModals();
                         startSweeping();
                     });
    t->start();
}

}  // namespace detail

void closeModals() {
    // A window closed from here ends its own event loop once control returns to it; the next one
    // below is then the active modal window.
    for (int guard = 0; guard < 100; ++guard) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        // A window may refuse to close, for instance by ignoring its close event. Hiding it takes
        // it out of the way, so the next round does not meet it again.
        if (w->isVisible()) w->hide();
    }
}

void endModalWaits() {
    for (const QPointer<QTimer>& t : waits())
        if (t) {
            t->stop();
            t->deleteLater();
        }
    waits().clear();
    if (sweeper()) {
        sweeper()->stop();
        sweeper()->deleteLater();
        // Must be cleared at once: deleteLater acts only when events are next processed, and
        // startSweeping does nothing while this pointer is set.
        sweeper() = nullptr;
    }
}

int pendingModalWaits() {
    int n = 0;
    for (const QPointer<QTimer>& t : waits())
        if (t) ++n;
    return n;
}

}  // namespace testsupport
