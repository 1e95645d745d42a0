/*
 * Splits host addresses and runs blocking transport calls on a worker thread while the calling
 * thread keeps handling events. The two wrappers pass their result out through a captured local,
 * which works because runKeepingUi() returns only after the worker has been joined.
 */
#include "platform/net/transport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <exception>
#include <thread>

namespace net {

// With default 80, "srv" gives srv and 80, "srv:8080" gives srv and 8080, and "srv:" gives an
// empty host and port 0. The default port is passed on unchecked.
HostPort splitHostPort(const QString& text, int defaultPort) {
    HostPort out;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(u'/') || t.contains(u' ') || t.contains(u'@')) return out;
    const qsizetype colon = t.lastIndexOf(u':');
    QString host = t;
    int port = defaultPort;
    if (colon >= 0) {
        bool ok = false;
        port = t.mid(colon + 1).toInt(&ok);
        if (!ok || t.mid(colon + 1).isEmpty() || port <= 0 || port > 65535) return out;
        host = t.left(colon);
        if (host.contains(u':')) return out;  // an IPv6 address needs brackets, which we do not take
    }
    if (host.isEmpty()) return out;
    out.host = host;
    out.port = port;
    return out;
}

void runKeepingUi(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::exception_ptr failed;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept here
            // and thrown again on the calling thread.
            failed = std::current_exception();
        }
        done.store(true);
    });
    // Without an application (a tool, a test of the platform) there is nothing to keep painted.
    const bool loop =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!done.load()) {
        if (loop) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        // Keeps the loop from spinning when no events are waiting.
        QThread::msleep(5);
    }
    // After the join the worker can no longer touch `failed` or the caller's captured variables.
    worker.join();
    if (failed) std::rethrow_exception(failed);
}

Response postKeepingUi(Transport& transport, const Request& request) {
    Response r;
    runKeepingUi([&] { r = transport.post(request); });
    return r;
}

bool reachableKeepingUi(Transport& transport, const QString& host, int port, int timeoutMs) {
    bool ok = false;
    runKeepingUi([&] { ok = transport.reachable(host, port, timeoutMs); });
    return ok;
}

}  // namespace net
