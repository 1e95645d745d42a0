// The signed transport on the wire: the receiver is the loopback fake server speaking TLS with a
// certificate of a CA the test makes (never committed), checking every envelope as a receiver
// would; the relay is the plain fake server answering FileTextDelete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "app/modules.h"
#include "federal_exchange/frmrstopflags.h"
#include "federal_exchange/frmrxmllrvzent.h"
#include "federal_exchange/sendertables.h"
#include "federal_exchange/transportsettings.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/c14n.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "tests/federal_exchange/fakeserver.h"
#include "tests/federal_exchange/senderfolder.h"
#include "tests/support/gostkeys.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using crypto::XmlElementMatch;

// A CA and a server certificate for 127.0.0.1 that it signs, made by the openssl command.
struct TlsPair {
    // The client gets the CA file to check against; the server loads the other two.
    QString caFile;
    QString certFile;
    QString keyFile;
};

// The steps depend on each other: the CA must exist before it can sign, and the signing reads the
// request and the extension file. All names start with `name`, so two pairs can share a folder.
TlsPair makeTls(const QString& dir, const QString& name) {
    TlsPair t;
    const auto at = [&](const char* suffix) {
        return QDir(dir).filePath(name + QString::fromLatin1(suffix));
    };
    t.caFile = at("-ca.pem");
    t.certFile = at("-server.pem");
    t.keyFile = at("-server.key");
    // The key is an elliptic one on P-256, and -nodes leaves it without a passphrase, so that the
    // server can load it unattended.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto run = [&](const QStringList& args) {
        const testsupport::OpensslRun r = testsupport::runOpenssl(dir, args);
        // A failed command is reported with its arguments and error text, but the later ones still
        // run; the first failure reported is the one to look at.
        EXPECT_EQ(r.code, 0) << args.join(u' ').toStdString() << "\n" << r.err.constData();
    };
    // The CA is self-signed and marked as allowed to sign certificates; a client that checks the
    // chain would not accept it as an issuer otherwise.
    run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
        QStringList{QStringLiteral("-keyout"), at("-ca.key"), QStringLiteral("-out"), t.caFile,
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=Lorvek test CA ") + name, QStringLiteral("-addext"),
                    QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                    QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    run(QStringList{QStringLiteral("req")} + ec +
        QStringList{QStringLiteral("-keyout"), t.keyFile, QStringLiteral("-out"), at("-server.csr"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    // The client connects to an IP address, which is matched against the subjectAltName. The
    // extensions go in by this file because signing a request does not copy any from it by
    // default.
    fxtest::PutFile(at("-ext.cnf"),
                    "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                    "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n");
    run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), at("-server.csr"),
         QStringLiteral("-CA"), t.caFile, QStringLiteral("-CAkey"), at("-ca.key"),
         QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), t.certFile, QStringLiteral("-days"),
         QStringLiteral("2"), QStringLiteral("-extfile"), at("-ext.cnf")});
    return t;
}

// What a receiver checks: the body's canonical form has the digest, SignedInfo's canonical form
// the signature of the token's certificate.
bool EnvelopeVerifies(const QByteArray& envelope) {
    const std::optional<crypto::XmlDoc> doc = crypto::XmlDoc::parse(envelope);
    if (!doc) return false;
    const QString wsu = QString::fromLatin1(frmrsoap::kNsWsu);
    const QString dsig = QString::fromLatin1(frmrsoap::kNsDsig);
    const QString wsse = QString::fromLatin1(frmrsoap::kNsWsse);
    // The body is found by its wsu:Id attribute. It is hashed in canonical form, so the result
    // does not depend on how the XML happens to be written.
    const auto body =
        doc->canonical(XmlElementMatch::withAttribute(wsu, QStringLiteral("Id"), QStringLiteral("BODY")));
    const auto info = doc->canonical(XmlElementMatch::named(dsig, QStringLiteral("SignedInfo")));
    const auto digest = doc->text(XmlElementMatch::named(dsig, QStringLiteral("DigestValue")));
    const auto signature = doc->text(XmlElementMatch::named(dsig, QStringLiteral("SignatureValue")));
    const auto token = doc->text(XmlElementMatch::named(wsse, QStringLiteral("BinarySecurityToken")));
    if (!body || !info || !digest || !signature || !token) return false;
    // The Streebog-256 digest is compared as Base64 text, the form in which the envelope carries
    // it.
    if (crypto::base64(crypto::streebog256(*body)) != *digest) return false;
    try {
        return crypto::Certificate::fromBase64(*token).verify(*info, crypto::deBase64(*signature));
    } catch (const crypto::GostError&) {
        return false;
    }
}

// The folder removes itself with its keys and certificates when this object is deleted.
struct SuiteFiles {
    QTemporaryDir dir;
    TlsPair trusted;
    TlsPair stranger;
};
// Made once for the suite, because each pair takes three runs of openssl.
SuiteFiles* suite = nullptr;

class TransportWire : public fxtest::SenderShell {
  protected:
    static void SetUpTestSuite() {
        suite = new SuiteFiles;
        suite->trusted = makeTls(suite->dir.path(), QStringLiteral("trusted"));
        suite->stranger = makeTls(suite->dir.path(), QStringLiteral("stranger"));
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
    }

    void SetUp() override {
        fxtest::SenderShell::SetUp();
        relay_ = std::make_unique<fakeserver::Server>();
        ASSERT_NE(relay_->port(), 0);
        // The handler answers while the test is inside a send, so answer_ and notFileLeft_ are
        // touched only under the mutex.
        relay_->setFallback([this](const fakeserver::Recorded&) {
            QMutexLocker l(&mutex_);
            // A countdown: with 2 left, the first two polls get NotFile and the third gets the
            // answer, as does every poll after it until answerWith sets a new script.
            if (notFileLeft_ > 0) {
                --notFileLeft_;
                return fakeserver::raw(fakeserver::soapAnswer("NotFile"));
            }
            return fakeserver::raw(fakeserver::soapAnswer(crypto::base64(answer_.toUtf8()).toLatin1()));
        });
        // The relay listens on a port known only now, so the setting has to follow its start.
        fxtest::SetSetting("ZentHost", relay_->hostPort());
        fxtest::SetSetting("ZentIp", QStringLiteral("127.0.0.1"));
    }

    // The receiver with the certificate of `tls`, checking every envelope and answering the
    // identifiers ab-1, ab-2, ...
    void startReceiver(const TlsPair& tls) {
        fakeserver::Options o;
        o.certFile = tls.certFile;
        o.keyFile = tls.keyFile;
        // Lets a client use the connection again; without it the count of connections could not
        // show what the kept transport does.
        o.keepAlive = true;
        receiver_ = std::make_unique<fakeserver::Server>(o);
        ASSERT_NE(receiver_->port(), 0);
        receiver_->setFallback([this](const fakeserver::Recorded& r) {
            // An envelope that does not verify gets a 500 without an identifier, so a broken
            // signature shows as a failed send and not only as a lower count.
            if (!EnvelopeVerifies(r.body)) return fakeserver::raw("<fault>bad envelope</fault>", 500);
            // Counted before the answer is made, so the first good envelope gets ab-1.
            ++verified_;
            return fakeserver::raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><id>ab-" +
                                   QByteArray::number(verified_.load()) + "</id></r>");
        });
        fxtest::SetSetting("FrmrHost", receiver_->hostPort());
    }

    // No transport is set, so the sends go through real connections. The CA file is that of the
    // trusted pair whatever certificate the receiver shows, and the pauses are added up without
    // waiting.
    FrmrCaller caller() {
        FrmrCaller c = fxtest::PersonCreateCaller();
        c.caFile = suite->trusted.caFile;
        c.sleep = [this](int ms) { pauses_ += ms; };
        c.exit = [this] { ++exits_; };
        return c;
    }
    // The relay gives "NotFile" `notFile` times, then the answer.
    void answerWith(const QString& xml, int notFile) {
        QMutexLocker l(&mutex_);
        answer_ = xml;
        notFileLeft_ = notFile;
    }

    std::unique_ptr<fakeserver::Server> relay_;
    std::unique_ptr<fakeserver::Server> receiver_;
    // Atomic because the server's handler raises it and the test reads it.
    std::atomic<int> verified_{0};
    QMutex mutex_;
    QString answer_;
    int notFileLeft_ = 0;
    int pauses_ = 0;
    int exits_ = 0;
};

TEST_F(TransportWire, AKeptConnectionCarriesTwoSendsEachEnvelopeChecked) {
    startReceiver(suite->trusted);
    std::unique_ptr<net::Transport> kept = net::makeKeptCurlTransport();
    FrmrCaller c = caller();
    // Only borrowed: `kept` must live until the last send that uses it.
    c.kept = kept.get();

    // Two NotFile answers make three polls for the first send, and the second send finds its file
    // at once: four polls in all, the number checked on the relay.
    answerWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><status>OK</status>"), 2);
    EXPECT_EQ(FrmrXmlLrvZent(QStringLiteral("PersonCreate"), QString(), c), 0);
    answerWith(QStringLiteral("<e>VALIDATION_FAILED</e><m>Запись уже существует</m>"), 0);
    EXPECT_EQ(FrmrXmlLrvZent(QStringLiteral("PersonCreate"), QString(), c), 5);

    EXPECT_EQ(verified_.load(), 2);
    EXPECT_EQ(receiver_->requestCount(), 2);
    // Two requests over one connection show that the second send used the first one's TLS session
    // again.
    EXPECT_EQ(receiver_->connectionCount(), 1);
    for (const fakeserver::Recorded& r : receiver_->requests()) {
        EXPECT_EQ(r.method, QByteArray("POST"));
        EXPECT_EQ(r.path, QByteArray("/57406573a4083"));
        EXPECT_EQ(r.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
        EXPECT_EQ(r.header("Connection"), QByteArray("Keep-Alive"));
    }
    // The relay was asked for each identifier's file, three times and once.
    const QList<fakeserver::Recorded> asked = relay_->requests();
    // Guards the indexes below: 0 is the first poll of the first send, 3 the only poll of the
    // second.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked[0].body.contains("<FileName>files/idab-1.txt</FileName>"));
    EXPECT_TRUE(asked[3].body.contains("<FileName>files/idab-2.txt</FileName>"));
    // Every one of the four polls had a pause of 50 ms, since neither send reached a fourth poll,
    // where the pause grows. The second send starts again from 50.
    EXPECT_EQ(pauses_, 50 * 4);
    EXPECT_EQ(exits_, 0);

    // Without a kept connection each send opens its own.
    c.kept = nullptr;
    // The script set last still stands, so both sends give 5. Each opens a connection of its own,
    // which with the kept one makes three, and the verified envelopes rise from two to four.
    EXPECT_EQ(FrmrXmlLrvZent(QStringLiteral("PersonCreate"), QString(), c), 5);
    EXPECT_EQ(FrmrXmlLrvZent(QStringLiteral("PersonCreate"), QString(), c), 5);
    EXPECT_EQ(verified_.load(), 4);
    EXPECT_EQ(receiver_->connectionCount(), 3);
}

TEST_F(TransportWire, ACertificateOfAnotherCaFailsBeforeTheBodyIsSent) {
    // This server certificate is sound in itself but signed by the other CA, so only the chain
    // check can refuse it.
    startReceiver(suite->stranger);
    EXPECT_EQ(FrmrXmlLrvZent(QStringLiteral("PersonCreate"), QString(), caller()), 1);
    // The connection was made and the handshake then failed. No request reached the receiver, so
    // the patient's data did not leave the client.
    EXPECT_GE(receiver_->connectionCount(), 1);
    EXPECT_EQ(receiver_->requestCount(), 0);
    EXPECT_EQ(verified_.load(), 0);
    // The send failed: its envelope is kept, no answer was awaited.
    EXPECT_EQ(QDir(drive_ + QStringLiteral("/MyTemp")).entryList({QStringLiteral("eSendZapros*.xml")}).size(),
              1);
    // No answer was received, so there was no identifier to ask the relay about, and no pause
    // either.
    EXPECT_EQ(relay_->requestCount(), 0);
    EXPECT_EQ(pauses_, 0);
}

}  // namespace
