// The tool fakerelay as a user starts it: answers from a folder, read at each request.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/crypto/base64.h"
#include "platform/net/transport.h"
#include "tests/federal_exchange/fakeserver.h"

namespace {

// Holds one tool process and one HTTP client per test, as gtest builds a new fixture for each.
class FakeRelayTool : public ::testing::Test {
  protected:
    void TearDown() override {
        if (relay.state() != QProcess::NotRunning) {
            relay.terminate();
            relay.waitForFinished(5000);
        }
    }
    // Starts the tool; its host and port as it prints them.
    QString start(const QStringList& args) {
        // Merged before the start, so the listening line is found whether the tool prints it to
        // standard output or standard error.
        relay.setProcessChannelMode(QProcess::MergedChannels);
        relay.start(QStringLiteral(FAKERELAY), args);
        EXPECT_TRUE(relay.waitForStarted(5000));
        // The line can arrive in pieces, so reading goes on up to a newline. It also stops when
        // nothing comes for five seconds or the tool exits; the match below then fails and shows
        // what was read.
        QByteArray out;
        while (!out.contains('\n') && relay.waitForReadyRead(5000)) out += relay.readAll();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("listening on (127\\.0\\.0\\.1:\\d+)"))
                .match(QString::fromUtf8(out));
        EXPECT_TRUE(m.hasMatch()) << out.toStdString();
        // Empty without a match, which is why the tests check the host before posting.
        return m.captured(1);
    }
    net::Response post(const QString& host, const char* service) {
        net::Request r;
        r.url =
            QStringLiteral("http://") + host + QLatin1Char('/') + QLatin1String(service) + QLatin1Char('/');
        r.headers = {{"Content-Type", "text/xml"}};
        r.body = "<x/>";
        r.timeoutMs = 5000;
        return transport->post(r);
    }
    QProcess relay;
    std::unique_ptr<net::Transport> transport = net::makeCurlTransport();
};

TEST_F(FakeRelayTool, AnswersEachServiceFromItsFile) {
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so its bytes are on disk before the next
    // request. Opening it again for writing replaces the old content.
    auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("ZagruzShtatOtdZapros.txt", "NoFrmo");
    put("KadriZapros.txt", "");
    put("ToFrmrZapros.raw", "<html>broken</html>");
    const QString host = start({QStringLiteral("--answers"), dir.path()});
    ASSERT_FALSE(host.isEmpty());
    net::Response r = post(host, "ZagruzShtatOtdZapros");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // NoFrmo travels as OkZaprosTm9Gcm1v inside the SOAP body.
    EXPECT_EQ(r.body, fakeserver::soapAnswer("OkZapros" + crypto::base64("NoFrmo").toLatin1()));
    r = post(host, "KadriZapros");
    EXPECT_EQ(r.body, fakeserver::soapAnswer("OkZapros"));
    r = post(host, "ToFrmrZapros");
    EXPECT_EQ(r.body, QByteArray("<html>broken</html>"));
    // No file was put for this name, so the tool has nothing to answer with.
    r = post(host, "FileTextDelete");
    EXPECT_EQ(r.status, 404);
    // A file changed while the tool runs is what the next request gets.
    put("ZagruzShtatOtdZapros.txt", "StopFrmo");
    r = post(host, "ZagruzShtatOtdZapros");
    EXPECT_EQ(r.body, fakeserver::soapAnswer("OkZapros" + crypto::base64("StopFrmo").toLatin1()));
}

TEST_F(FakeRelayTool, WithoutAFolderItAnswersTheDemoDepartments) {
    const QString host = start({});
    ASSERT_FALSE(host.isEmpty());
    const net::Response r = post(host, "ZagruzShtatOtdZapros");
    ASSERT_TRUE(r.ok);
    const QByteArray body = r.body;
    // Skips the 8 characters of OkZapros; what remains up to the closing Body tag is the Base64
    // text.
    const qsizetype from = body.indexOf("OkZapros") + 8;
    const QByteArray decoded =
        crypto::deBase64(QString::fromLatin1(body.mid(from, body.indexOf("</SOAP-ENV:Body>") - from)));
    // Only the start is checked: the first field, then an empty second one between the two tabs.
    EXPECT_TRUE(decoded.startsWith("1.2.643.5.1.13.13.12.2.35.99001.0.1\t\t"))
        << decoded.left(80).toStdString();
}

}  // namespace
