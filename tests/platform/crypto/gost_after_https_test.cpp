// Signing in a process where the network layer made an https call first: libcurl starts OpenSSL
// with the machine-wide configuration, and the gost engine must still come up from the program's
// own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <thread>

#include "platform/crypto/gost.h"
#include "platform/net/transport.h"
#include "tests/support/gostkeys.h"

namespace {

// One https answer "ok" on 127.0.0.1 (a port of the system's choice), for one connection.
class TlsListener {
  public:
    // Builds the listener step by step and records in ok_ whether the steps succeeded; check ok()
    // before relying on port(). sin_port stays zero from the initialiser, which lets the system
    // pick a free port, and getsockname then reads the choice back into the same structure.
    TlsListener(const QString& certFile, const QString& keyFile) {
        ctx_ = SSL_CTX_new(TLS_server_method());
        ok_ = ctx_ && SSL_CTX_use_certificate_chain_file(ctx_, certFile.toLocal8Bit().constData()) == 1 &&
              SSL_CTX_use_PrivateKey_file(ctx_, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) == 1;
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ok_ = ok_ && fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
              listen(fd_, 1) == 0 && getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0;
        port_ = ntohs(a.sin_port);
        // The thread starts last, when the context and the listening socket are ready, because
        // serveOne uses both without a lock.
        if (ok_) thread_ = std::thread([this] { serveOne(); });
    }
    // Works whether or not a client came. On Linux, shutdown of the listening socket wakes a
    // thread still blocked in accept, so join does not wait for a connection. The socket and the
    // context are released after the join because the thread uses both.
    ~TlsListener() {
        if (thread_.joinable()) {
            shutdown(fd_, SHUT_RDWR);
            thread_.join();
        }
        if (fd_ >= 0) close(fd_);
        SSL_CTX_free(ctx_);
    }
    bool ok() const { return ok_; }
    int port() const { return port_; }

  private:
    // Runs on thread_: takes one connection, reads once, sends a fixed answer whatever the request
    // was, and ends. A failed accept, as after the destructor's shutdown, ends it without an
    // answer.
    void serveOne() {
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, c);
        if (SSL_accept(ssl) == 1) {
            char buf[4096];
            SSL_read(ssl, buf, sizeof buf);
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // One less than sizeof leaves out the terminating zero of the string.
            SSL_write(ssl, answer, sizeof answer - 1);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        close(c);
    }

    SSL_CTX* ctx_ = nullptr;
    // -1 means no socket, which the destructor checks before close.
    int fd_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::thread thread_;
};

// Its presence in the environment tells the test that it is the child; the value is not looked at.
constexpr char kChild[] = "LORVEK_GOST_AFTER_HTTPS_CHILD";

// The order matters, so the check runs in a process of its own: this binary again, with only this
// test, where nothing has touched OpenSSL before the call.
TEST(Gost, SigningStillWorksAfterAnHttpsCallInTheSameProcess) {
    if (!std::getenv(kChild)) {
        // The machine-wide configuration is replaced by an empty one: the engine must come from the
        // program's own configuration alone.
        QTemporaryDir conf;
        ASSERT_TRUE(conf.isValid());
        QFile empty(conf.filePath(QStringLiteral("empty.cnf")));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        env.insert(QStringLiteral("OPENSSL_CONF"), empty.fileName());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // /proc/self/exe names the running binary on Linux. The filter repeats the name of this
        // test, so the two must be changed together or the child has nothing to run.
        child.start(
            QStringLiteral("/proc/self/exe"),
            {QStringLiteral("--gtest_filter=Gost.SigningStillWorksAfterAnHttpsCallInTheSameProcess")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << out.constData();
        // The exit code alone is not enough, since googletest by default also exits with 0 when
        // the filter matches no test.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
        return;
    }

    // From here on the code runs in the child.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString srvKey = dir.filePath(QStringLiteral("srv.key")),
                  srvCert = dir.filePath(QStringLiteral("srv.pem"));
    // Self-signed, so one file serves both as the server's certificate and as the client's caFile.
    // The IP entry in subjectAltName is what the host check compares, as the URL holds an address
    // and not a name.
    testsupport::OpensslRun made = testsupport::runOpenssl(
        dir.path(), {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", srvKey, "-out", srvCert, "-subj", "/CN=127.0.0.1", "-addext",
                     "subjectAltName=IP:127.0.0.1", "-days", "1"});
    ASSERT_EQ(made.code, 0) << made.err.constData();
    const testsupport::GostPair pair = testsupport::makeGostPair(dir.path(), QStringLiteral("own"));

    {
        // The end of this block joins the server's thread, so the https exchange is over before
        // the gost part begins.
        TlsListener server(srvCert, srvKey);
        ASSERT_TRUE(server.ok());
        net::Request request;
        request.url = QStringLiteral("https://127.0.0.1:%1/").arg(server.port());
        request.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
        request.body = "<a/>";
        request.timeoutMs = 10000;
        request.caFile = srvCert;
        const net::Response answer = net::makeCurlTransport()->post(request);
        EXPECT_TRUE(answer.ok) << answer.error.toStdString();
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, QByteArray("ok"));
    }

    const crypto::Certificate cert = crypto::Certificate::fromDer(pair.der);
    std::optional<crypto::PrivateKey> key = crypto::findKeyFor(cert, dir.path(), {});
    ASSERT_TRUE(key);
    const QByteArray sig = key->sign("after https");
    EXPECT_TRUE(cert.verify("after https", sig));
    // The digest of empty input is a known answer, so hashing is checked after the https call as
    // well as signing.
    EXPECT_EQ(crypto::streebog256(QByteArray()).toHex(),
              QByteArray("3f539a213e97c802cc229d474c6aa32a825a360b2a933a949fd925208d9ce1bb"));
}

}  // namespace
