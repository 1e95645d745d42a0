#include "federal_exchange/soapenvelope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "federal_exchange/transportsettings.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/c14n.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/support/golden.h"
#include "tests/support/gostkeys.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using crypto::XmlElementMatch;

QByteArray fromFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void toFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Invented settings and request of the golden envelope.
TransportSettings testSettings() {
    return {QStringLiteral("https://ips.example.test/57406573a4083"),
            QStringLiteral("urn:test:ips:senddocument"), QStringLiteral("urn:test:ips:transport"),
            QStringLiteral("ab12cd34-ef56-ab78-cd90-ef")};
}
const QString kOid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.3512");
const QString kService = QStringLiteral("person.create");
const QString kDocument = QStringLiteral(
    "<person><snils>12345678964</snils><lastName>Иванова</lastName><firstName>Ёлка</firstName>"
    "<note>a &amp; b</note></person>");
const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 8, 9, 45));
constexpr uint64_t kSeed = 4;

TEST(SignedEnvelope, TextConversionsOfTheTransport) {
    EXPECT_EQ(StrReverse(QStringLiteral("АБВ12")), QStringLiteral("21ВБА"));
    EXPECT_EQ(StrReverse(QString()), QString());

    const struct {
        QString text;
        QByteArray utf8;
    } cases[] = {
        {QStringLiteral("Ёлка №5"), QByteArray("\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0 \xE2\x84\x96"
                                               "5")},
        {QStringLiteral("plain"), QByteArray("plain")},
        // What Windows-1251 cannot hold is "?" already in the system's text.
        {QStringLiteral("a✓b"), QByteArray("a?b")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(c.text), c.utf8) << c.text.toStdString();
        EXPECT_FALSE(Utf8(c.text).startsWith("\xEF\xBB\xBF"));
    }
    EXPECT_EQ(DeUtf8(QByteArray("\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0")), QStringLiteral("Ёлка"));
    EXPECT_EQ(DeUtf8(QByteArray("\xE2\x9C\x93 ok")), QStringLiteral("? ok"));
    EXPECT_EQ(DeUtf8(QByteArray("x\xFFy")), QStringLiteral("x?y"));
}

TEST(SignedEnvelope, RandomFrmrOverFixedClocksAndNumbers) {
    const struct {
        QDateTime now;
        int random;
        const char* id;
    } cases[] = {
        {kNow, 7, "74df8522-0045-45ef-2026-603050708097"},
        {kNow, 100, "74df8522-0045-45ef-2026-305070809100"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)), 42, "74df8522-0999-45ef-2026-123123595942"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 0)), 0, "74df8522-0000-45ef-2027-701010000000"},
    };
    for (const auto& c : cases) {
        const QString id = RandomFrmr(c.now, c.random);
        EXPECT_EQ(id, QString::fromLatin1(c.id));
        EXPECT_EQ(id.size(), 36);
    }
    // Of the run's clock and random source: the same clock and seed give the same identifier.
    auto clock = std::make_shared<core::FixedClock>(kNow);
    core::setClock(clock);
    core::seedRandom(kSeed);
    const QString a = RandomFrmr();
    core::seedRandom(kSeed);
    EXPECT_EQ(RandomFrmr(), a);
    EXPECT_EQ(a.size(), 36);
    EXPECT_TRUE(a.startsWith(QStringLiteral("74df8522-0045-45ef-2026-"))) << a.toStdString();
    int matching = 0;
    for (int n = 0; n <= 100; ++n) matching += RandomFrmr(kNow, n) == a;
    EXPECT_EQ(matching, 1) << a.toStdString();
    core::setClock(std::make_shared<core::SystemClock>());
}

TEST(SignedEnvelope, DocumentStepDeclaresTheDocumentOnce) {
    const QString decl = QString::fromLatin1(frmrsoap::kDeclUtf8);
    ASSERT_EQ(decl.size(), 55);
    const struct {
        QString document;
        QString sent;
        QString copy;
    } cases[] = {
        {decl + QStringLiteral("<a>Я UTF-8</a>"), decl + QStringLiteral("<a>Я UTF-8</a>"),
         QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?><a>Я WINDOWS-1251</a>")},
        {QStringLiteral("<a>Я</a>"), decl + QStringLiteral("<a>Я</a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?><a>Я</a>")},
        // Any other declaration is part of the document: the exact one goes in front.
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>"),
         decl + QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?>"
                        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>")},
    };
    for (const auto& c : cases) {
        const FrmrDocument d = FrmrDocumentStep(c.document);
        EXPECT_EQ(d.sent, c.sent);
        EXPECT_EQ(d.copy, c.copy);
    }

    // The readable copy replaces the file of the last request, in Windows-1251.
    QTemporaryDir dir;
    toFile(dir.filePath(QStringLiteral("ZaprosFrmrText.xml")), QByteArray(5000, 'x'));
    ASSERT_TRUE(WriteZaprosFrmrText(dir.path(), cases[0].copy));
    EXPECT_EQ(fromFile(dir.filePath(QStringLiteral("ZaprosFrmrText.xml"))),
              core::encode(cases[0].copy, core::CodePage::Cp1251));
    EXPECT_FALSE(WriteZaprosFrmrText(dir.filePath(QStringLiteral("no/such")), cases[0].copy));

    // The document element carries the UTF-8 bytes; Cyrillic survives the round trip.
    const QString body = FrmrSignedElement(testSettings(), kOid, kService, cases[1].sent);
    const QString b64 =
        body.section(QStringLiteral("<document>"), 1).section(QStringLiteral("</document>"), 0, 0);
    EXPECT_EQ(crypto::deBase64(b64), cases[1].sent.toUtf8());
    EXPECT_EQ(DeUtf8(crypto::deBase64(b64)), cases[1].sent);
}

// Keys and the token certificate made for the test in a temporary folder.
class SignedEnvelopeKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        keys_ = dir_.filePath(QStringLiteral("certs"));
        QDir().mkpath(keys_);
        pair_ = testsupport::makeGostPair(keys_, QStringLiteral("own"));
        certFile_ = dir_.filePath(QStringLiteral("Kluch.b64"));
        // Base64 of the DER bytes in lines of 64, as a certificate export writes it.
        const QString b64 = crypto::base64(pair_.der);
        QString text;
        for (qsizetype i = 0; i < b64.size(); i += 64) text += b64.mid(i, 64) + QStringLiteral("\r\n");
        certText_ = text;
        toFile(certFile_, text.toLatin1());
        clock_ = std::make_shared<core::FixedClock>(kNow);
        core::setClock(clock_);
        core::seedRandom(kSeed);
    }
    void TearDown() override { core::setClock(std::make_shared<core::SystemClock>()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    SignedEnvelope envelope() {
        FrmrKeys keys = LoadFrmrKeys(certFile_, keys_, {});
        EXPECT_TRUE(keys.cert && keys.key);
        int exits = 0;
        std::optional<SignedEnvelope> e = FrmrSignedEnvelope(
            testSettings(), kOid, kService, FrmrDocumentStep(kDocument).sent, keys, [&] { ++exits; });
        EXPECT_TRUE(e);
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(dialogs_.shown().isEmpty());
        return e.value_or(SignedEnvelope());
    }

    QTemporaryDir dir_;
    QString keys_;
    testsupport::GostPair pair_;
    QString certFile_;
    QString certText_;
    std::shared_ptr<core::FixedClock> clock_;
    forms::ScriptedDialogs dialogs_;
    forms::DialogsScope scope_{dialogs_};
};

TEST_F(SignedEnvelopeKeys, GoldenEnvelopeByteForByteButTheSignature) {
    const SignedEnvelope e = envelope();
    // The two parts made for the run stand as placeholders in the golden file: the certificate the
    // test generates and the signature, new at each signing.
    ASSERT_TRUE(e.text.contains(certText_));
    const QString signature = QStringLiteral("<SignatureValue>") + e.signatureValue + QStringLiteral("</");
    ASSERT_EQ(e.text.count(signature), 1);
    QString masked = e.text;
    masked.replace(certText_, QStringLiteral("{CERTIFICATE}"));
    masked.replace(signature, QStringLiteral("<SignatureValue>{SIGNATURE}</"));
    EXPECT_GOLDEN((masked + QLatin1Char('\n')).toUtf8(),
                  "tests/federal_exchange/golden/envelope/sendDocument.xml");

    EXPECT_EQ(crypto::deBase64(e.digestValue).size(), 32);
    EXPECT_EQ(crypto::deBase64(e.signatureValue).size(), 64);
    EXPECT_EQ(e.messageId.size(), 36);
    EXPECT_TRUE(
        e.text.contains(QStringLiteral("<SignatureValue>") + e.signatureValue + QStringLiteral("</")));
    EXPECT_TRUE(e.text.contains(QString::fromUtf8(e.signedElement)));
    EXPECT_TRUE(e.text.contains(QString::fromUtf8(e.signedInfo)));
}

// What a receiver does: parse, canonicalise, digest, verify, with nothing of the sender's texts.
TEST_F(SignedEnvelopeKeys, ReceiverCheckInTheSameProcess) {
    const SignedEnvelope e = envelope();
    std::optional<crypto::XmlDoc> doc = crypto::XmlDoc::parse(e.text.toUtf8());
    ASSERT_TRUE(doc);
    const QString wsu = QString::fromLatin1(frmrsoap::kNsWsu);
    const QString dsig = QString::fromLatin1(frmrsoap::kNsDsig);
    const QString wsse = QString::fromLatin1(frmrsoap::kNsWsse);

    std::optional<QByteArray> body = doc->canonical(XmlElementMatch::withAttribute(wsu, "Id", "BODY"));
    std::optional<QByteArray> signedInfo = doc->canonical(XmlElementMatch::named(dsig, "SignedInfo"));
    ASSERT_TRUE(body && signedInfo);
    EXPECT_EQ(*body, e.signedElement);
    EXPECT_EQ(*signedInfo, e.signedInfo);

    const QString digest = doc->text(XmlElementMatch::named(dsig, "DigestValue")).value_or(QString());
    EXPECT_EQ(crypto::base64(crypto::streebog256(*body)), digest);

    const QString token = doc->text(XmlElementMatch::named(wsse, "BinarySecurityToken")).value_or(QString());
    const crypto::Certificate cert = crypto::Certificate::fromBase64(token);
    EXPECT_EQ(cert.der(), pair_.der);
    const QByteArray sig =
        crypto::deBase64(doc->text(XmlElementMatch::named(dsig, "SignatureValue")).value_or(QString()));
    EXPECT_TRUE(cert.verify(*signedInfo, sig));
    EXPECT_TRUE(TestSignature(*signedInfo, sig, cert));
    // A changed body breaks the digest; a changed SignedInfo the signature.
    QByteArray otherInfo = *signedInfo;
    otherInfo.replace("#BODY", "#BODX");
    EXPECT_FALSE(cert.verify(otherInfo, sig));
}

TEST_F(SignedEnvelopeKeys, ReceiverCheckByTheOpensslCommand) {
    const SignedEnvelope e = envelope();
    std::optional<crypto::XmlDoc> doc = crypto::XmlDoc::parse(e.text.toUtf8());
    ASSERT_TRUE(doc);
    const QString dsig = QString::fromLatin1(frmrsoap::kNsDsig);
    const QString wsse = QString::fromLatin1(frmrsoap::kNsWsse);
    toFile(path("signedinfo.xml"), doc->canonical(XmlElementMatch::named(dsig, "SignedInfo")).value_or(""));
    toFile(path("body.xml"),
           doc->canonical(XmlElementMatch::withAttribute(QString::fromLatin1(frmrsoap::kNsWsu), "Id", "BODY"))
               .value_or(""));
    toFile(path("sig.bin"),
           crypto::deBase64(doc->text(XmlElementMatch::named(dsig, "SignatureValue")).value_or(QString())));
    toFile(
        path("token.der"),
        crypto::deBase64(doc->text(XmlElementMatch::named(wsse, "BinarySecurityToken")).value_or(QString())));

    testsupport::OpensslRun pub = testsupport::runOpenssl(
        dir_.path(),
        {"x509", "-inform", "DER", "-in", path("token.der"), "-pubkey", "-noout", "-out", path("pub.pem")});
    ASSERT_EQ(pub.code, 0) << pub.err.constData();
    testsupport::OpensslRun v =
        testsupport::runOpenssl(dir_.path(), {"dgst", "-md_gost12_256", "-verify", path("pub.pem"),
                                              "-signature", path("sig.bin"), path("signedinfo.xml")});
    EXPECT_EQ(v.code, 0) << v.out.constData() << v.err.constData();
    EXPECT_TRUE(v.out.contains("Verified OK"));
    testsupport::OpensslRun h =
        testsupport::runOpenssl(dir_.path(), {"dgst", "-md_gost12_256", "-binary", path("body.xml")});
    ASSERT_EQ(h.code, 0);
    EXPECT_EQ(crypto::base64(h.out), e.digestValue);
}

TEST_F(SignedEnvelopeKeys, KeysThatCannotSignEndTheRunWithoutAnEnvelope) {
    const QString stranger = path(QStringLiteral("stranger"));
    QDir().mkpath(stranger);
    const testsupport::GostPair other = testsupport::makeGostPair(stranger, QStringLiteral("other"));
    const FrmrKeys own = LoadFrmrKeys(certFile_, keys_, {});
    ASSERT_TRUE(own.cert && own.key);

    // A key that is not the certificate's, given as the signing key: every check fails.
    FrmrKeys mismatched = own;
    mismatched.key = crypto::PrivateKey::fromPemFile(other.keyFile, {});
    ASSERT_TRUE(mismatched.key);
    const struct {
        const char* what;
        FrmrKeys keys;
        int checks;
    } cases[] = {
        {"a key not matching the certificate", mismatched, 10},
        {"no key of the certificate in the folder", LoadFrmrKeys(certFile_, stranger, {}), 0},
        {"no certificate file", LoadFrmrKeys(path("missing.b64"), keys_, {}), 0},
        {"no certificate named", LoadFrmrKeys(QString(), keys_, {}), 0},
    };
    for (const auto& c : cases) {
        dialogs_.clear();
        int exits = 0;
        const FrmrSignature s = Signature("<SignedInfo/>", c.keys, [&] { ++exits; });
        EXPECT_FALSE(s.bytes) << c.what;
        EXPECT_EQ(s.checks, c.checks) << c.what;
        EXPECT_EQ(exits, 1) << c.what;
        EXPECT_EQ(dialogs_.messages(), QStringList{FrmrBadSignatureText()}) << c.what;

        dialogs_.clear();
        exits = 0;
        EXPECT_FALSE(FrmrSignedEnvelope(testSettings(), kOid, kService, kDocument, c.keys, [&] { ++exits; }))
            << c.what;
        EXPECT_EQ(exits, 1) << c.what;
        ASSERT_EQ(dialogs_.shown().size(), 1) << c.what;
        EXPECT_EQ(dialogs_.shown()[0].title, QStringLiteral("Сообщение"));
    }
    EXPECT_EQ(FrmrBadSignatureText(), QStringLiteral("ЕЦП (сигнатура) не прошла проверку более 10 раз.\r"
                                                     "Сертификат ЭЦП либо не установлен, либо установлен "
                                                     "некорректно.\rВыполнение программы будет завершено."));
}

// The settings come from the program folder's Complect; the delivered identifier is the one of the
// installation.
class TransportSettingsOfDemo : public shelltest::StartedShell {};

TEST_F(TransportSettingsOfDemo, ComplectColumnsGiveTheAddressTheFilesAndTheNamespaces) {
    shelltest::ShellFolder folder(QDate(2026, 6, 10));
    start(folder);
    TransportSettings s = TransportSettingsOfRun();
    EXPECT_EQ(s.adresTo, QStringLiteral("https://127.0.0.1:1/57406573a4083"));
    EXPECT_EQ(s.clientEnt, QStringLiteral("7h2kw90d-bola-fenx-8zp1-9c"));
    EXPECT_FALSE(s.nsSendDoc.isEmpty());
    EXPECT_FALSE(s.nsEgisz.isEmpty());
    EXPECT_EQ(KluchB64(), QStringLiteral("C:\\Lorvek\\Certs\\Kluch.b64"));

    // The certificates' folder: the default one, or the setting through the drive mapping.
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder.drive.filePath(QStringLiteral("xdg")).toUtf8());
    EXPECT_EQ(PathCerts(), folder.drive.filePath(QStringLiteral("xdg")) + QStringLiteral("/lorvek/certs"));
    shell::SetVar(QStringLiteral("PathCerts"), core::Value(QStringLiteral("C:\\Keys ")));
    EXPECT_EQ(PathCerts().toStdString(), core::mapPath(QStringLiteral("C:\\Keys")).toStdString());
    EXPECT_TRUE(PathCerts().startsWith(core::driveRoot(u'C'))) << PathCerts().toStdString();
    shell::SetVar(QStringLiteral("FrmrHost"), core::Value(QStringLiteral(" ips.example.test:8443 ")));
    EXPECT_EQ(AdresTo(), QStringLiteral("https://ips.example.test:8443/57406573a4083"));
    if (xdg.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdg);
}

}  // namespace
