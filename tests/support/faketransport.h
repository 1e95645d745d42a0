#pragma once
// An in-process net::Transport for the logic tests of the callers: it records every request and
// access test, answers each POST from `answer` (an HTTP 200 with an empty body when unset) and
// each access test from `reachable`. Calls come from a worker thread; the test reads what was
// recorded after the call returned.
#include <QMutex>
#include <functional>
#include <vector>

#include "platform/net/transport.h"

namespace testsupport {

class FakeTransport : public net::Transport {
  public:
    struct Probe {
        QString host;
        int port;
        int timeoutMs;
    };

    std::function<net::Response(const net::Request&)> answer;
    bool reachableAnswer = true;

    // An answer of HTTP 200 with that body.
    static net::Response ok(const QByteArray& body) {
        net::Response r;
        r.ok = true;
        r.status = 200;
        r.body = body;
        return r;
    }
    // A transfer that gave no answer.
    static net::Response failed(net::Failure f = net::Failure::TimedOut) {
        net::Response r;
        r.failure = f;
        r.error = QStringLiteral("fake failure");
        return r;
    }
    // Every POST answered with that body.
    void answerWith(const QByteArray& body) {
        answer = [body](const net::Request&) { return ok(body); };
    }

    net::Response post(const net::Request& request) override {
        std::function<net::Response(const net::Request&)> f;
        {
            QMutexLocker l(&mutex_);
            requests_.push_back(request);
            f = answer;
        }
        return f ? f(request) : ok(QByteArray());
    }
    bool reachable(const QString& host, int port, int timeoutMs) override {
        QMutexLocker l(&mutex_);
        probes_.push_back({host, port, timeoutMs});
        return reachableAnswer;
    }

    std::vector<net::Request> requests() const {
        QMutexLocker l(&mutex_);
        return requests_;
    }
    std::vector<Probe> probes() const {
        QMutexLocker l(&mutex_);
        return probes_;
    }

  private:
    mutable QMutex mutex_;
    std::vector<net::Request> requests_;
    std::vector<Probe> probes_;
};

}  // namespace testsupport
