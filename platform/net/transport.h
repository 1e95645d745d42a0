#pragma once
// The program's one road to other machines: a synchronous HTTP POST and a test that a host
// answers at all. Callers get a Transport as a parameter (never a process-wide object), so that
// their logic runs in tests against an in-process fake and their wire form against a loopback
// server.
//
// What every implementation guarantees:
// - post() sends exactly the headers of the request besides HTTP's own (Host, Content-Length):
//   no Accept, no Expect: 100-continue, no User-Agent; it follows no redirect;
// - both time-outs are always set, so a silent server never holds the caller longer than
//   `timeoutMs`;
// - TLS certificates are always verified (the system's CA bundle, or `caFile` when given);
// - a failure of the transfer (no connection, refused, timed out, broken midway, bad
//   certificate) is a Response with ok false, never an exception.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace net {

struct Request {
    QString url;  // http:// or https://
    // Header lines in the order they are sent, name and value.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutMs = 15000;         // the whole transfer
    int connectTimeoutMs = 10000;  // the connection alone (capped by timeoutMs)
    QString caFile;                // a CA bundle in place of the system's (https only)
};

enum class Failure {
    None,
    Connect,   // no connection: refused, unreachable, name not found
    TimedOut,  // the time-out passed before the answer was complete
    Transfer,  // the connection broke midway, or the answer was not HTTP
    Tls,       // handshake or certificate refused
    Other,
};

struct Response {
    bool ok = false;  // an HTTP answer arrived whole (whatever its status)
    int status = 0;   // HTTP status code when ok
    QByteArray body;  // the answer's bytes when ok
    Failure failure = Failure::None;
    QString error;  // the reason when not ok, for logs and tests
};

// The host part of an address as the settings give it: "name" or "name:port" (IPv4 address or
// host name); the port is `defaultPort` when none is given, 0 when the text is not a host.
struct HostPort {
    QString host;
    int port = 0;
};
HostPort splitHostPort(const QString& text, int defaultPort);

class Transport {
  public:
    virtual ~Transport() = default;
    // One synchronous POST. Safe to call from a thread other than the UI thread; one call at a
    // time per object.
    virtual Response post(const Request& request) = 0;
    // Whether a TCP connection to host:port can be made within timeoutMs (the connection is
    // closed at once, nothing is sent).
    virtual bool reachable(const QString& host, int port, int timeoutMs) = 0;
};

// The real transport: libcurl for post(), a non-blocking TCP connect for reachable(). Each POST
// opens its own connection and closes it when the answer is in.
std::unique_ptr<Transport> makeCurlTransport();
// The same with one connection kept open between POSTs (HTTP keep-alive) and reused while the
// server keeps it, for a caller that sends many requests to one host.
std::unique_ptr<Transport> makeKeptCurlTransport();

// Runs `work` on a worker thread while this thread keeps its event loop turning with user input
// held back, so the wait window stays painted and no click reaches the forms meanwhile. Returns
// when the work is over; an exception of the work is thrown here. The work's own time-outs bound
// the wait.
void runKeepingUi(const std::function<void()>& work);
// transport.post() and transport.reachable() run that way.
Response postKeepingUi(Transport& transport, const Request& request);
bool reachableKeepingUi(Transport& transport, const QString& host, int port, int timeoutMs);

}  // namespace net
