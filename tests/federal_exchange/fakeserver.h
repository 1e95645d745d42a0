#pragma once
// A scripted HTTP server on the loopback for the wire tests of the relay client and of the later
// transports, and for the tool fakerelay. It listens on 127.0.0.1 only, on a port the system
// picks, in a thread of its own; it records every request as it came (raw bytes, method, path,
// headers, body) and answers each path from a script:
//   - a framed text: the relay's answer "OkZapros" + Base64 of the text in Windows-1251, inside a
//     SOAP body (a bare "OkZapros" for an empty text);
//   - a raw body, sent as it stands with any HTTP status;
//   - any answer after a delay (longer than the client's time-out, to test it);
//   - a drop: the headers promise more than is sent and the connection is closed midway;
//   - no answer at all: the listener closed, so connections are refused.
// A path without a script entry gets the fallback handler's answer, or 404 when there is none.
// The handler runs in the server's thread.
//
// Given a certificate and its key it speaks TLS only (QSslServer); given keep-alive it answers
// "Connection: keep-alive" and reads the next request on the same connection unless the client
// asked to close. It counts the connections it accepted (for TLS: every handshake begun, so a
// client that refuses the certificate is counted without a request recorded).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace fakeserver {

struct Recorded {
    QByteArray raw;  // the request line, headers and body as received
    QByteArray method;
    QByteArray path;  // the request target ("/ZagruzShtatOtdZapros/")
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;  // first one, name case-insensitive
};

struct Answer {
    enum class Kind { Body, Drop };
    Kind kind = Kind::Body;
    int status = 200;
    QByteArray contentType = "text/xml; charset=windows-1251";
    QByteArray body;
    int delayMs = 0;
};

// The relay's SOAP answer around a body text (taken as it stands).
QByteArray soapAnswer(const QByteArray& bodyText);
// "OkZapros" + Base64 of the text in Windows-1251 (bare "OkZapros" for an empty text), framed.
Answer framed(const QString& text);
// The same for text already in bytes (a file of sample answers).
Answer framedBytes(const QByteArray& bytes);
Answer raw(const QByteArray& body, int status = 200);
Answer dropped();
Answer delayed(Answer a, int delayMs);

using Handler = std::function<Answer(const Recorded&)>;

struct Options {
    quint16 port = 0;  // 0: one the system picks
    QString certFile;  // PEM server certificate (with its chain); empty: plain HTTP
    QString keyFile;   // PEM private key of that certificate
    bool keepAlive = false;
};

class Server {
  public:
    // Listening once constructed, on `port` of 127.0.0.1 (0: one the system picks); port() is 0
    // when the port could not be taken (or the certificate or key could not be read).
    explicit Server(quint16 port = 0);
    explicit Server(const Options& options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    quint16 port() const { return port_; }
    // "127.0.0.1:port", as the host setting of the client names it.
    QString hostPort() const;

    // The answer for every request to that path from now on.
    void answer(const QByteArray& path, const Answer& a);
    void setFallback(Handler h);
    // Stops listening: later connections are refused (the port stays taken by nobody).
    void closeListener();

    QList<Recorded> requests() const;
    int requestCount() const;
    void clearRequests();
    // Connections accepted since the start (not cleared with the requests).
    int connectionCount() const;

  private:
    class Thread;
    friend class Thread;
    Answer answerFor(const Recorded& r);
    void record(const Recorded& r);
    void countConnection();

    mutable QMutex mutex_;
    QMap<QByteArray, Answer> script_;
    Handler fallback_;
    QList<Recorded> requests_;
    quint16 port_ = 0;
    int connections_ = 0;
    std::unique_ptr<Thread> thread_;
};

}  // namespace fakeserver
