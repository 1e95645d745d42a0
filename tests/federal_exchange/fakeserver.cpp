/*
 * Serves scripted HTTP answers from a thread of its own while the test or tool that owns the
 * Server changes the script and reads the records. Each accepted socket gets a Connection, which
 * cuts whole requests out of the byte stream, has the Server record them and choose an Answer, and
 * writes it back. The script, fallback, recorded requests and connection count are shared by both
 * threads and guarded by one mutex. Construction blocks until the thread has reported its port,
 * and destruction ends its event loop and waits for it.
 */
#include "tests/federal_exchange/fakeserver.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "platform/core/codepage.h"
#include "platform/crypto/base64.h"

namespace fakeserver {

// A missing header comes back empty, so in takeOne() a request without a Connection header does
// not count as asking to close.
QByteArray Recorded::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

QByteArray soapAnswer(const QByteArray& bodyText) {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><SOAP-ENV:Envelope "
               "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>") +
           bodyText + QByteArrayLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
}

Answer framed(const QString& text) {
    return framedBytes(core::encode(text, core::CodePage::Cp1251));
}

Answer framedBytes(const QByteArray& bytes) {
    QByteArray inner = "OkZapros";
    if (!bytes.isEmpty()) inner += crypto::base64(bytes).toLatin1();
    return raw(soapAnswer(inner));
}

Answer raw(const QByteArray& body, int status) {
    Answer a;
    a.body = body;
    a.status = status;
    return a;
}

Answer dropped() {
    Answer a;
    a.kind = Answer::Kind::Drop;
    a.body = soapAnswer("OkZapros");
    return a;
}

Answer delayed(Answer a, int delayMs) {
    a.delayMs = delayMs;
    return a;
}

namespace {

// One connection: collects each whole request, records it and answers it; after the answer the
// connection is closed, or kept for the next request when the server keeps connections alive.
class Connection : public QObject {
  public:
    Connection(QTcpSocket* s, bool keepAlive, std::function<Answer(const Recorded&)> handle)
        : socket_(s), keepAlive_(keepAlive), handle_(std::move(handle)) {
        connect(s, &QTcpSocket::readyRead, this, [this] { read(); });
        // Deletion is deferred because abort() in takeOne() can raise this signal while that
        // method is still running. The socket is a child of this object and goes with it.
        connect(s, &QTcpSocket::disconnected, this, [this] { deleteLater(); });
    }

  private:
    void read() {
        buf_ += socket_->readAll();
        // While an answer is outstanding, new bytes only pile up in the buffer, so pipelined
        // requests are answered in order.
        while (!busy_ && takeOne()) {
        }
    }

    // Answers the first whole request of the buffer; false when none is whole yet.
    bool takeOne() {
        const qsizetype end = buf_.indexOf("\r\n\r\n");
        if (end < 0) return false;
        Recorded r;
        const QList<QByteArray> lines = buf_.left(end).split('\n');
        qsizetype length = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            if (i == 0) {
                // value() gives an empty string for a missing part, so a malformed request line
                // does not index out of range.
                const QList<QByteArray> parts = line.split(' ');
                r.method = parts.value(0);
                r.path = parts.value(1);
                continue;
            }
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            r.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
        }
        // With the header end at 100 and a length of 20, 124 bytes are needed. Until then nothing
        // is removed, and the headers are parsed again when more data arrives.
        if (buf_.size() < end + 4 + length) return false;
        r.body = buf_.mid(end + 4, length);
        r.raw = buf_.left(end + 4 + length);
        buf_.remove(0, end + 4 + length);
        const bool keep = keepAlive_ && r.header("Connection").compare("close", Qt::CaseInsensitive) != 0;
        // Runs before any delay, so a request is already recorded even if its client times out
        // waiting.
        const Answer a = handle_(r);
        busy_ = true;
        // The client may hang up during a delay, so the socket is checked again before writing.
        QPointer<QTcpSocket> s = socket_;
        auto send = [this, s, a, keep] {
            if (!s) return;
            QByteArray head =
                "HTTP/1.1 " + QByteArray::number(a.status) + " Fake\r\nContent-Type: " + a.contentType +
                "\r\n" +
                (keep ? QByteArray("Connection: keep-alive\r\n") : QByteArray("Connection: close\r\n"));
            if (a.kind == Answer::Kind::Drop) {
                // Promises the whole body, sends half of it and hangs up.
                head += "Content-Length: " + QByteArray::number(a.body.size() + 100) + "\r\n\r\n";
                s->write(head + a.body.left(a.body.size() / 2));
                // abort() discards unsent data, so the half body has to be pushed out first.
                s->flush();
                s->abort();
                return;
            }
            head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
            s->write(head + a.body);
            // busy_ stays set on this path, so nothing more is taken from a closing connection.
            if (!keep) {
                s->disconnectFromHost();
                return;
            }
            // Cleared before read(), which would otherwise take nothing. The call is needed
            // because a request already in the buffer raises no further readyRead.
            busy_ = false;
            read();
        };
        if (a.delayMs > 0)
            QTimer::singleShot(a.delayMs, this, send);
        else
            send();
        return true;
    }

    QTcpSocket* socket_;
    bool keepAlive_;
    std::function<Answer(const Recorded&)> handle_;
    QByteArray buf_;
    bool busy_ = false;
};

// An unreadable file gives empty bytes, hence an empty chain or a null key, which run() checks
// for.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class Server::Thread : public QThread {
  public:
    Thread(Server& owner, const Options& options) : owner_(owner), options_(options) {}
    // The server and its sockets are created here rather than in the constructor, so that they
    // belong to this thread and its event loop.
    void run() override {
        std::unique_ptr<QTcpServer> server;
        if (options_.certFile.isEmpty()) {
            server = std::make_unique<QTcpServer>();
        } else {
            auto ssl = std::make_unique<QSslServer>();
            const QList<QSslCertificate> chain = QSslCertificate::fromData(fileBytes(options_.certFile));
            const QSslKey key(fileBytes(options_.keyFile), QSsl::Ec);
            // Tries the key as EC first, then as RSA; the variable holds whichever could be read.
            const QSslKey rsa = key.isNull() ? QSslKey(fileBytes(options_.keyFile), QSsl::Rsa) : key;
            if (chain.isEmpty() || rsa.isNull()) {
                // waitPort() would block forever without this release; port_ is still 0, which
                // signals the failure.
                ready_.release();
                return;
            }
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setLocalCertificateChain(chain);
            conf.setPrivateKey(rsa);
            conf.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(conf);
            QObject::connect(ssl.get(), &QSslServer::startedEncryptionHandshake, ssl.get(),
                             [this](QSslSocket*) { owner_.countConnection(); });
            server = std::move(ssl);
        }
        server_ = server.get();
        const bool tls = !options_.certFile.isEmpty();
        QTcpServer* srv = server.get();
        QObject::connect(srv, &QTcpServer::pendingConnectionAvailable, srv, [this, srv, tls] {
            while (QTcpSocket* s = srv->nextPendingConnection()) {
                // TLS connections were already counted when their handshake began.
                if (!tls) owner_.countConnection();
                // The socket arrives as a child of the server. Ownership is rearranged so that the
                // server owns the Connection and the Connection owns the socket.
                s->setParent(nullptr);
                auto* c = new Connection(s, options_.keepAlive, [this](const Recorded& r) {
                    // Recorded first, so a client that has its answer also finds its request in
                    // requests().
                    owner_.record(r);
                    return owner_.answerFor(r);
                });
                s->setParent(c);
                // Whatever is still connected when the server stops goes with it.
                c->setParent(srv);
            }
        });
        // Set before the release, so waitPort() reads the final value.
        port_ = srv->listen(QHostAddress::LocalHost, options_.port) ? srv->serverPort() : 0;
        ready_.release();
        exec();
        server_ = nullptr;
    }
    quint16 waitPort() {
        ready_.acquire();
        return port_;
    }
    void closeListener() {
        QSemaphore done;
        // The listener may only be touched in its own thread, so the close is posted there and
        // awaited. Calling this from a handler would block the very loop that has to run it.
        QTimer::singleShot(0, server_, [this, &done] {
            server_->close();
            done.release();
        });
        done.acquire();
    }

  private:
    Server& owner_;
    Options options_;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    QSemaphore ready_;
};

Server::Server(quint16 port) : Server(Options{port, {}, {}, false}) {}

Server::Server(const Options& options) : thread_(std::make_unique<Thread>(*this, options)) {
    thread_->start();
    port_ = thread_->waitPort();
}

Server::~Server() {
    thread_->quit();
    // Connections call back into this object, so the thread must be finished before the members
    // are destroyed.
    thread_->wait();
}

QString Server::hostPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

// The path must equal the request target exactly, slashes included, as in "/KadriZapros/". A
// second call for the same path replaces the first.
void Server::answer(const QByteArray& path, const Answer& a) {
    QMutexLocker l(&mutex_);
    script_[path] = a;
}

void Server::setFallback(Handler h) {
    QMutexLocker l(&mutex_);
    fallback_ = std::move(h);
}

void Server::closeListener() {
    thread_->closeListener();
}

QList<Recorded> Server::requests() const {
    QMutexLocker l(&mutex_);
    return requests_;
}

int Server::requestCount() const {
    QMutexLocker l(&mutex_);
    return int(requests_.size());
}

void Server::clearRequests() {
    QMutexLocker l(&mutex_);
    requests_.clear();
}

int Server::connectionCount() const {
    QMutexLocker l(&mutex_);
    return connections_;
}

void Server::countConnection() {
    QMutexLocker l(&mutex_);
    ++connections_;
}

void Server::record(const Recorded& r) {
    QMutexLocker l(&mutex_);
    requests_.append(r);
}

Answer Server::answerFor(const Recorded& r) {
    Handler h;
    {
        QMutexLocker l(&mutex_);
        if (auto it = script_.constFind(r.path); it != script_.constEnd()) return *it;
        // Copied so that the handler runs without the lock; it may then call requests() or
        // answer(), which take the same non-recursive mutex.
        h = fallback_;
    }
    if (h) return h(r);
    return raw("Not found", 404);
}

}  // namespace fakeserver
