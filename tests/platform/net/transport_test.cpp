/*
 * Runs the curl transport against a local fake server: a test registers answers by path, posts
 * through the transport, then compares the response with what the server recorded. Failures are
 * expected as fields of the response, not as exceptions. The last two tests need no server: one
 * splits host and port text, the other runs a piece of work whose effect and exception must reach
 * the caller.
 */
#include "platform/net/transport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <stdexcept>

#include "tests/federal_exchange/fakeserver.h"

namespace {

// The body is 8 bytes long, which the Content-Length check relies on. The connect limit stays at
// 1000 ms whatever the total limit is.
net::Request postTo(const fakeserver::Server& s, const QByteArray& path, int timeoutMs = 3000) {
    net::Request r;
    r.url = QStringLiteral("http://") + s.hostPort() + QString::fromLatin1(path);
    r.headers = {{"Content-Type", "text/xml"}};
    r.body = "<a>1</a>";
    r.timeoutMs = timeoutMs;
    r.connectTimeoutMs = 1000;
    return r;
}

TEST(CurlTransport, SendsOnlyTheGivenHeadersBesidesHttpsOwn) {
    fakeserver::Server s;
    s.answer("/Svc/", fakeserver::raw("answer"));
    auto t = net::makeCurlTransport();
    const net::Response r = t->post(postTo(s, "/Svc/"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("answer"));
    ASSERT_EQ(s.requestCount(), 1);
    const fakeserver::Recorded q = s.requests().front();
    EXPECT_EQ(q.method, QByteArray("POST"));
    EXPECT_EQ(q.path, QByteArray("/Svc/"));
    EXPECT_EQ(q.body, QByteArray("<a>1</a>"));
    QStringList names;
    // Lower-casing and sorting make the comparison independent of header case and order. The list
    // is exact, so an extra header, such as the Accept that libcurl adds by default, fails the
    // test.
    for (const auto& h : q.headers) names << QString::fromLatin1(h.first).toLower();
    names.sort();
    EXPECT_EQ(names, QStringList({"content-length", "content-type", "host"}));
    EXPECT_EQ(q.header("Content-Type"), QByteArray("text/xml"));
    EXPECT_EQ(q.header("Host"), s.hostPort().toLatin1());
    EXPECT_EQ(q.header("Content-Length"), QByteArray("8"));
}

TEST(CurlTransport, AnswersOfAnyStatusArriveAndRedirectsAreNotFollowed) {
    fakeserver::Server s;
    fakeserver::Answer moved = fakeserver::raw("see elsewhere", 302);
    s.answer("/Svc/", moved);
    s.answer("/Fault/", fakeserver::raw("fault", 500));
    auto t = net::makeCurlTransport();
    net::Response r = t->post(postTo(s, "/Svc/"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.status, 302);
    r = t->post(postTo(s, "/Fault/"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, QByteArray("fault"));
    // Two posts, two recorded requests: neither the 302 nor the 500 led to another one.
    EXPECT_EQ(s.requestCount(), 2);
}

TEST(CurlTransport, FailuresAreReportedNotThrown) {
    fakeserver::Server s;
    s.answer("/Slow/", fakeserver::delayed(fakeserver::raw("late"), 1500));
    s.answer("/Drop/", fakeserver::dropped());
    auto t = net::makeCurlTransport();

    QElapsedTimer clock;
    clock.start();
    net::Response r = t->post(postTo(s, "/Slow/", 300));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, net::Failure::TimedOut);
    // The limit is 300 ms and the answer comes after 1500 ms. Less than 1400 shows that the post
    // gave up before the answer; at least 250 shows that it did wait, with 50 ms of slack for the
    // timers.
    EXPECT_LT(clock.elapsed(), 1400);
    EXPECT_GE(clock.elapsed(), 250);

    r = t->post(postTo(s, "/Drop/"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, net::Failure::Transfer) << r.error.toStdString();
    EXPECT_TRUE(r.body.isEmpty());

    // Must follow the slow and dropped cases, which still need a server that accepts connections.
    s.closeListener();
    r = t->post(postTo(s, "/Svc/"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, net::Failure::Connect) << r.error.toStdString();

    net::Request bad = postTo(s, "/Svc/");
    bad.url = QStringLiteral("ftp://127.0.0.1:1/x");
    r = t->post(bad);
    EXPECT_FALSE(r.ok);
}

TEST(CurlTransport, ReachableOnlyWhileSomethingListens) {
    fakeserver::Server s;
    auto t = net::makeCurlTransport();
    EXPECT_TRUE(t->reachable(QStringLiteral("127.0.0.1"), s.port(), 1000));
    EXPECT_EQ(s.requestCount(), 0);  // a connect only, no request
    s.closeListener();
    EXPECT_FALSE(t->reachable(QStringLiteral("127.0.0.1"), s.port(), 1000));
    // Expects that nothing listens on port 1 of the machine running the tests.
    EXPECT_FALSE(t->reachable(QStringLiteral("127.0.0.1"), 1, 1000));
    EXPECT_FALSE(t->reachable(QString(), 80, 1000));
    EXPECT_FALSE(t->reachable(QStringLiteral("127.0.0.1"), 0, 1000));
}

TEST(HostPort, SplitsTheSettingsText) {
    struct Case {
        const char* text;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"zent.example.net", "zent.example.net", 80},
        {"127.0.0.1:1", "127.0.0.1", 1},
        {" 10.0.0.5:8080 ", "10.0.0.5", 8080},
        {"", "", 0},
        {"host:", "", 0},
        {"host:abc", "", 0},
        {"host:70000", "", 0},
        {":80", "", 0},
        {"http://host", "", 0},
        {"a b", "", 0},
    };
    for (const Case& c : cases) {
        const net::HostPort hp = net::splitHostPort(QString::fromLatin1(c.text), 80);
        EXPECT_EQ(hp.host, QString::fromLatin1(c.host)) << c.text;
        EXPECT_EQ(hp.port, c.port) << c.text;
    }
}

TEST(RunKeepingUi, GivesBackTheWorksResultAndItsException) {
    int n = 0;
    net::runKeepingUi([&] { n = 42; });
    // Read straight after the call, so the call may return only once the work is done.
    EXPECT_EQ(n, 42);
    EXPECT_THROW(net::runKeepingUi([] { throw std::runtime_error("x"); }), std::runtime_error);
}

}  // namespace
