/*
 * Carries out blocking HTTP POSTs through libcurl and bare TCP connection probes through sockets.
 * Both transports share performPost() for the request and tcpReachable() for the probe, and differ
 * only in how long the curl handle lives: one POST, or the life of the object. A handle must be
 * new or reset when performPost() gets it, because some options are set only for requests that
 * need them. A curl error code ends up as a Failure and a text in the Response.
 */
#include <curl/curl.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>

#include "platform/net/transport.h"

namespace net {
namespace {

// Several threads may make their first POST at once; call_once lets one of them initialise libcurl
// and holds the others until that is done.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl hands over the body in as many pieces as it likes, so each is appended. Returning a
// number other than the bytes offered would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<QByteArray*>(out)->append(data, qsizetype(size * count));
    return size * count;
}

// Only transfer errors come here. An HTTP status such as 404 or 500 is CURLE_OK to libcurl,
// because CURLOPT_FAILONERROR is not set.
Failure failureOf(CURLcode c) {
    switch (c) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return Failure::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return Failure::TimedOut;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return Failure::Tls;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return Failure::Transfer;
        default:
            return Failure::Other;
    }
}

// The header list of one transfer, freed with it.
class Headers {
  public:
    Headers() = default;
    ~Headers() {
        if (list_) curl_slist_free_all(list_);
    }
    // A copy would hold the same list pointer and free it a second time.
    Headers(const Headers&) = delete;
    Headers& operator=(const Headers&) = delete;
    // curl_slist_append copies the string, so the temporary built by the caller may go at once.
    void add(const QByteArray& line) { list_ = curl_slist_append(list_, line.constData()); }
    curl_slist* list() const { return list_; }

  private:
    curl_slist* list_ = nullptr;
};

// One POST on the handle `h`, every option of it set anew (a kept handle comes reset).
Response performPost(CURL* h, const Request& r) {
    Response out;
    Headers headers;
    const QByteArray url = r.url.toUtf8();
    const QByteArray ca = r.caFile.toLocal8Bit();
    for (const auto& [name, value] : r.headers) headers.add(name + ": " + value);
    // libcurl adds these two by itself; an empty value removes them.
    headers.add("Accept:");
    headers.add("Expect:");
    char err[CURL_ERROR_SIZE] = {0};
    QByteArray body;
    // To libcurl a time-out of 0 means no limit (or its own long default for connecting), so both
    // values are raised to at least 1 ms. With connectTimeoutMs 10000 and timeoutMs 3000 the
    // connection gets 3000.
    const long timeout = std::max(1, r.timeoutMs);
    const long connect = std::max(1, std::min(r.connectTimeoutMs, r.timeoutMs));
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes: r.body must stay unchanged until curl_easy_perform
    // returns. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list());
    // A 3xx answer is therefore returned as it came, with its own status and ok true.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connect);
    // Keeps libcurl from using signals for its time-outs, which matters because post() may run on
    // a worker thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Left unset for an empty caFile, so a kept handle needs its reset or the bundle of an earlier
    // request would still apply.
    if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    // The loopback never goes through a proxy of the environment.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, err);
    const CURLcode c = curl_easy_perform(h);
    // The buffers named above end with this call; a kept handle must not point at them.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    if (c != CURLE_OK) {
        out.failure = failureOf(c);
        // libcurl may leave the buffer empty for some errors; the general text of the code stands
        // in then.
        out.error = QString::fromUtf8(err[0] ? err : curl_easy_strerror(c));
        return out;
    }
    // Must be a long: curl_easy_getinfo writes a long through this pointer.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    out.ok = true;
    out.status = int(status);
    out.body = std::move(body);
    return out;
}

Response initFailed() {
    Response out;
    out.failure = Failure::Other;
    out.error = QStringLiteral("curl_easy_init failed");
    return out;
}

// Tries one address until the deadline. The socket is closed whatever the outcome, so a success
// leaves no connection behind.
bool connectOne(const addrinfo* a, std::chrono::steady_clock::time_point deadline) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        for (;;) {
            // Worked out anew on each turn, so a poll interrupted by a signal goes on with the
            // time that is left and not with the full wait.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) break;
            pollfd pfd{fd, POLLOUT, 0};
            const int n = ::poll(&pfd, 1, int(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            int soErr = 0;
            socklen_t len = sizeof soErr;
            // A socket also becomes writable when the connection was refused; only SO_ERROR equal
            // to 0 means that it was made.
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len) == 0 && soErr == 0;
            break;
        }
    }
    ::close(fd);
    return ok;
}

bool tcpReachable(const QString& host, int port, int timeoutMs) {
    if (host.isEmpty() || port <= 0 || port > 65535) return false;
    // One deadline covers the name lookup and all addresses together: time spent on the first
    // address is missing for the next.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const QByteArray h = host.toUtf8();
    const QByteArray p = QByteArray::number(port);
    if (getaddrinfo(h.constData(), p.constData(), &hints, &list) != 0 || !list) return false;
    bool ok = false;
    // A name may give both IPv6 and IPv4 addresses; the first that connects ends the search.
    for (addrinfo* a = list; a && !ok; a = a->ai_next) ok = connectOne(a, deadline);
    freeaddrinfo(list);
    return ok;
}

// Each POST on a handle of its own, closed with its connection when the answer is in.
class CurlTransport : public Transport {
  public:
    Response post(const Request& r) override {
        globalInit();
        CURL* h = curl_easy_init();
        if (!h) return initFailed();
        Response out = performPost(h, r);
        curl_easy_cleanup(h);
        return out;
    }
    bool reachable(const QString& host, int port, int timeoutMs) override {
        return tcpReachable(host, port, timeoutMs);
    }
};

// Every POST on one handle, whose connection libcurl keeps open between them and reuses for the
// next request to the same host.
class KeptCurlTransport : public Transport {
  public:
    ~KeptCurlTransport() override {
        if (h_) curl_easy_cleanup(h_);
    }
    Response post(const Request& r) override {
        // A curl handle must not be used by two threads at once. The lock is held for the whole
        // transfer, so a second caller waits for the first to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        globalInit();
        // Made by the first POST; if that fails, h_ stays null and the next POST tries again.
        if (!h_) h_ = curl_easy_init();
        if (!h_) return initFailed();
        // Reset keeps the open connections of the handle; only the options go.
        curl_easy_reset(h_);
        return performPost(h_, r);
    }
    // Needs no lock, as it opens its own socket and leaves h_ alone.
    bool reachable(const QString& host, int port, int timeoutMs) override {
        return tcpReachable(host, port, timeoutMs);
    }

  private:
    std::mutex mutex_;
    CURL* h_ = nullptr;
};

}  // namespace

std::unique_ptr<Transport> makeCurlTransport() {
    return std::make_unique<CurlTransport>();
}

std::unique_ptr<Transport> makeKeptCurlTransport() {
    return std::make_unique<KeptCurlTransport>();
}

}  // namespace net
