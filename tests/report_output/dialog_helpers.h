#pragma once
// Answers the modal dialogs the outputs open, from the test's side of the event loop.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace reportoutputtest {

// Pollers that have not fired yet; endPollers() ends them, so none reaches into the next test.
inline QList<QPointer<QTimer>> g_pollers;

// Runs `action` once the active modal window is a T (polling the event loop).
template <class T>
void whenModal(std::function<void(T*)> action) {
    auto* t = new QTimer;
    g_pollers << t;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, action] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            action(w);
        }
    });
    t->start();
}

inline void endPollers() {
    for (const QPointer<QTimer>& t : g_pollers) delete t.data();
    g_pollers.clear();
}

}  // namespace reportoutputtest
