/*
 * Checks hashing, signing, certificate loading and key lookup with GOST algorithms, on key pairs
 * made afresh in each test that needs them. The usual path is makeGostPair, Certificate::fromDer
 * on its DER bytes, findKeyFor to pick the private key from a folder, then sign with the key and
 * verify with the certificate. Failures come in two forms: an unusable certificate throws
 * GostError, while a key that cannot be found or opened gives an empty optional. The openssl
 * command serves as a second judge of signature and digest bytes.
 */
#include "platform/crypto/gost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/crypto/base64.h"
#include "tests/support/gostkeys.h"

namespace {

using crypto::Certificate;
using crypto::GostError;
using crypto::PrivateKey;

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fromFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because googletest's ASSERT macros need that; a failure here ends this helper but
// not the test that called it.
void toFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray reversed(QByteArray b) {
    std::reverse(b.begin(), b.end());
    return b;
}

// The second message is 63 bytes long, one short of the 64-byte block of the hash.
TEST(Gost, Streebog256KnownAnswersAsByteStrings) {
    const struct {
        QByteArray message;
        const char* hex;
    } cases[] = {
        {QByteArray(), "3f539a213e97c802cc229d474c6aa32a825a360b2a933a949fd925208d9ce1bb"},
        {QByteArray("012345678901234567890123456789012345678901234567890123456789012"),
         "9d151eefd8590b89daa6ba6cb74af9275dd051026bb149a452fd84e5e57b5500"},
    };
    for (const auto& c : cases) {
        const QByteArray h = crypto::streebog256(c.message);
        ASSERT_EQ(h.size(), 32);
        EXPECT_EQ(h.toHex(), QByteArray(c.hex)) << c.message.size();
    }
}

// Gives each test a fresh temporary folder. Key pairs go into the keys_ subfolder that findKeyFor
// searches, while scratch files written through path() land beside it and are no candidates for
// the lookup.
class GostKeys : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        keys_ = dir_.filePath(QStringLiteral("keys"));
        QDir().mkpath(keys_);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString keys_;
};

TEST_F(GostKeys, SignsAndVerifiesAndAnyFlippedByteFails) {
    const testsupport::GostPair pair = testsupport::makeGostPair(keys_, QStringLiteral("own"));
    const Certificate cert = Certificate::fromDer(pair.der);
    EXPECT_EQ(cert.der(), pair.der);
    std::optional<PrivateKey> key = crypto::findKeyFor(cert, keys_, {});
    ASSERT_TRUE(key);

    const QByteArray text("<SignedInfo>Подпись</SignedInfo>");
    const QByteArray sig = key->sign(text);
    ASSERT_EQ(sig.size(), 64);
    EXPECT_TRUE(cert.verify(text, sig));
    // The signature is randomised: a second one differs and verifies too.
    const QByteArray again = key->sign(text);
    EXPECT_NE(again, sig);
    EXPECT_TRUE(cert.verify(text, again));

    // One bit is flipped at the start, in the middle and at the end of the text.
    for (qsizetype i : {qsizetype(0), text.size() / 2, text.size() - 1}) {
        QByteArray t = text;
        t[i] = static_cast<char>(t[i] ^ 0x01);
        EXPECT_FALSE(cert.verify(t, sig)) << "text byte " << i;
    }
    // The 64 bytes are two 32-byte numbers, so 0, 31, 32 and 63 are the first and last byte of
    // each.
    for (qsizetype i : {qsizetype(0), qsizetype(31), qsizetype(32), qsizetype(63)}) {
        QByteArray s = sig;
        s[i] = static_cast<char>(s[i] ^ 0x80);
        EXPECT_FALSE(cert.verify(text, s)) << "signature byte " << i;
    }
    EXPECT_FALSE(cert.verify(text, reversed(sig)));
    // A wrong length is answered with false, like a wrong signature, and not with an exception.
    EXPECT_FALSE(cert.verify(text, sig.left(63)));
}

// The byte order of the values is the one that the standard tools accept as given.
TEST_F(GostKeys, OpensslCommandAcceptsTheSignatureAsGivenAndRejectsItReversed) {
    const testsupport::GostPair pair = testsupport::makeGostPair(keys_, QStringLiteral("own"));
    const Certificate cert = Certificate::fromDer(pair.der);
    std::optional<PrivateKey> key = crypto::findKeyFor(cert, keys_, {});
    ASSERT_TRUE(key);
    const QByteArray text("Документ для подписи");
    toFile(path(QStringLiteral("text.bin")), text);
    const QByteArray sig = key->sign(text);
    toFile(path(QStringLiteral("sig.bin")), sig);
    toFile(path(QStringLiteral("rev.bin")), reversed(sig));
    testsupport::OpensslRun pub = testsupport::runOpenssl(
        dir_.path(), {"x509", "-in", pair.certFile, "-pubkey", "-noout", "-out", path("pub.pem")});
    ASSERT_EQ(pub.code, 0) << pub.err.constData();

    auto verify = [&](const char* sigFile) {
        return testsupport::runOpenssl(dir_.path(), {"dgst", "-md_gost12_256", "-verify", path("pub.pem"),
                                                     "-signature", path(sigFile), path("text.bin")});
    };
    testsupport::OpensslRun ok = verify("sig.bin");
    EXPECT_EQ(ok.code, 0) << ok.out.constData() << ok.err.constData();
    EXPECT_TRUE(ok.out.contains("Verified OK"));
    EXPECT_NE(verify("rev.bin").code, 0);

    // -binary asks for the raw digest instead of hex text, so the output can be compared with
    // streebog256 directly.
    testsupport::OpensslRun h =
        testsupport::runOpenssl(dir_.path(), {"dgst", "-md_gost12_256", "-binary", path("text.bin")});
    ASSERT_EQ(h.code, 0);
    EXPECT_EQ(h.out, crypto::streebog256(text));
}

TEST_F(GostKeys, TheKeyChosenIsTheOneOfTheCertificateNotTheFirstFile) {
    // "a-" sorts before "b-": a folder listing would give the stranger's key first.
    testsupport::makeGostPair(keys_, QStringLiteral("a-stranger"));
    const testsupport::GostPair own = testsupport::makeGostPair(keys_, QStringLiteral("b-own"));
    // With this file gone, the lookup cannot lean on a certificate lying beside its key.
    QFile::remove(own.certFile);
    // A file that holds no key must not stop the search.
    toFile(QDir(keys_).filePath(QStringLiteral("notes.txt")), "not a key");
    const Certificate cert = Certificate::fromDer(own.der);

    std::optional<PrivateKey> key = crypto::findKeyFor(cert, keys_, {});
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->matches(cert));
    EXPECT_TRUE(cert.verify("x", key->sign("x")));

    std::optional<PrivateKey> stranger =
        PrivateKey::fromPemFile(QDir(keys_).filePath(QStringLiteral("a-stranger.key.pem")), {});
    ASSERT_TRUE(stranger);
    EXPECT_FALSE(stranger->matches(cert));
    // A foreign key signs without complaint and the mismatch shows up in verify; matches reveals
    // it beforehand.
    EXPECT_FALSE(cert.verify("x", stranger->sign("x")));

    QFile::remove(own.keyFile);
    // The stranger's key is still there, so the empty result shows that no other key is offered as
    // a substitute. A missing folder gives the same result.
    EXPECT_FALSE(crypto::findKeyFor(cert, keys_, {}));
    EXPECT_FALSE(crypto::findKeyFor(cert, path(QStringLiteral("no-such-folder")), {}));
}

TEST_F(GostKeys, AnEncryptedKeyAsksItsPassphraseOnlyWhenNoPlainKeyFits) {
    const testsupport::GostPair locked =
        testsupport::makeGostPair(keys_, QStringLiteral("locked"), QStringLiteral("пароль-1"));
    // Guards the test itself: with an unencrypted key the cases below would prove nothing about
    // passphrases.
    ASSERT_TRUE(fromFile(locked.keyFile).contains("ENCRYPTED"));
    const Certificate cert = Certificate::fromDer(locked.der);

    const struct {
        std::optional<QByteArray> answer;
        bool found;
    } cases[] = {
        {QStringLiteral("пароль-1").toUtf8(), true},
        {QByteArray("wrong"), false},
        {std::nullopt, false},  // the user declines
    };
    for (const auto& c : cases) {
        QStringList asked;
        auto ask = [&](const QString& file) {
            asked << file;
            return c.answer;
        };
        std::optional<PrivateKey> key = crypto::findKeyFor(cert, keys_, ask);
        EXPECT_EQ(key.has_value(), c.found) << c.answer.value_or("(declined)").constData();
        // Exactly one question per lookup, with the absolute path of the file: a wrong passphrase
        // is not asked for again.
        EXPECT_EQ(asked, QStringList{QFileInfo(locked.keyFile).absoluteFilePath()});
        if (key) {
            EXPECT_TRUE(cert.verify("y", key->sign("y")));
        }
    }

    // A plain key of the certificate is taken without a question.
    const testsupport::GostPair plain = testsupport::makeGostPair(keys_, QStringLiteral("plain"));
    // The folder now holds the locked key as well, and in name order it comes first, yet the plain
    // key that fits must be found without a question about the other.
    int questions = 0;
    std::optional<PrivateKey> key =
        crypto::findKeyFor(Certificate::fromDer(plain.der), keys_, [&](const QString&) {
            ++questions;
            return std::optional<QByteArray>();
        });
    EXPECT_TRUE(key);
    EXPECT_EQ(questions, 0);
}

TEST_F(GostKeys, CertificatesThatCannotSignAreRefusedWithTheirKind) {
    testsupport::OpensslRun rsa = testsupport::runOpenssl(
        dir_.path(), {"req", "-x509", "-newkey", "rsa:1024", "-nodes", "-keyout", path("rsa.key"), "-subj",
                      "/CN=rsa", "-days", "1", "-outform", "DER", "-out", path("rsa.der")});
    ASSERT_EQ(rsa.code, 0) << rsa.err.constData();
    const testsupport::GostPair own = testsupport::makeGostPair(keys_, QStringLiteral("own"));
    const QString good = crypto::base64(own.der);

    // The cases fail at different depths: some are no Base64 or no certificate, and the RSA one is
    // a real certificate of the wrong algorithm. The cut text keeps a multiple of four characters,
    // so it is still valid Base64 and the truncated DER is what gets refused: 700 characters would
    // give 700 / 2 / 4 * 4 = 348.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"not Base64", QStringLiteral("-----BEGIN CERTIFICATE-----")},
        {"empty", QString()},
        {"not a certificate", crypto::base64("just bytes")},
        {"cut short", good.left(good.size() / 2 / 4 * 4)},
        {"an RSA certificate", crypto::base64(fromFile(path("rsa.der")))},
    };
    for (const auto& c : cases) {
        try {
            Certificate::fromBase64(c.text);
            ADD_FAILURE() << c.what << " accepted";
        } catch (const GostError& e) {
            EXPECT_EQ(e.kind(), GostError::Kind::BadCertificate) << c.what;
        }
    }
    // Line breaks of a wrapped Base64 text are allowed.
    QString wrapped;
    // Adds a CRLF after each piece, the last and perhaps shorter one included, so the text also
    // ends in a line break.
    for (qsizetype i = 0; i < good.size(); i += 64) wrapped += good.mid(i, 64) + QStringLiteral("\r\n");
    EXPECT_EQ(Certificate::fromBase64(wrapped).der(), own.der);
    // A key of another algorithm is no signing key.
    EXPECT_FALSE(PrivateKey::fromPemFile(path("rsa.key"), {}));
}

}  // namespace
