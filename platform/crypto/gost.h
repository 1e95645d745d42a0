#pragma once
// GOST R 34.11-2012 (Streebog, 256 bits) and GOST R 34.10-2012 signatures (256-bit keys) through
// OpenSSL 3 and its gost engine.
//
// The engine is activated by a configuration of our own, loaded once per process on first use,
// never by the machine-wide openssl.cnf (which does not name the engine) and never through the
// deprecated ENGINE_* calls; it works whether or not another library (libcurl) started OpenSSL
// first.
//
// Byte order: every value is given in the order OpenSSL gives it. The digest is the byte string of
// the published test vectors; a signature is the 64 bytes that a verifier of the certificate
// accepts as they stand (reversing them, as a little-endian platform would need, breaks them).
//
// The certificates and keys of the user live in a folder of files: the certificate as DER (or
// its Base64), the private keys as PEM, encrypted or not. A passphrase is asked through the
// caller's callback each time a key is opened and is wiped after use; nothing here stores, logs
// or puts a passphrase or a key into an error text.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/error.h"

namespace crypto {

class GostError : public core::Error {
  public:
    enum class Kind {
        Unavailable,  // the engine or its algorithms cannot be loaded
        BadCertificate,
        BadKey,  // not a GOST R 34.10-2012 256-bit key, or not readable
        Failed,  // an operation of the library failed
    };
    GostError(Kind kind, const QString& message) : core::Error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// Loads the configuration with the engine (once; later calls return at once). Throws
// GostError(Unavailable) when the engine cannot be had. Every function below calls it.
void initGost();

// Streebog-256 of the bytes: 32 bytes.
QByteArray streebog256(const QByteArray& data);

// An X.509 certificate.
class Certificate {
  public:
    // From DER bytes. Throws GostError(BadCertificate).
    static Certificate fromDer(const QByteArray& der);
    // From a text of Base64 (line breaks and blanks allowed) of the DER bytes. Throws
    // GostError(BadCertificate).
    static Certificate fromBase64(QStringView text);

    QByteArray der() const;
    // Whether `signature` (64 bytes as sign() gives them) is a valid GOST R 34.10-2012 signature
    // of the Streebog-256 digest of `data` under the certificate's public key.
    bool verify(const QByteArray& data, const QByteArray& signature) const;

    struct Impl;

  private:
    explicit Certificate(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
    friend class PrivateKey;
};

// Gives the passphrase of an encrypted key file (named for the question), or nullopt when the
// user declines. The bytes handed back are wiped once the key is read.
using PassphraseSource = std::function<std::optional<QByteArray>(const QString& keyFile)>;

// A GOST R 34.10-2012 256-bit private key.
class PrivateKey {
  public:
    // Reads a PEM private key. nullopt when the file holds no such key, is encrypted and the
    // passphrase is declined or wrong, or is a key of another algorithm.
    static std::optional<PrivateKey> fromPemFile(const QString& path, const PassphraseSource& passphrase);

    // The 64-byte signature of the Streebog-256 digest of `data` (a new random one each call).
    // Throws GostError(Failed).
    QByteArray sign(const QByteArray& data) const;
    // Whether the key's public half is the certificate's public key.
    bool matches(const Certificate& cert) const;

    struct Impl;

  private:
    explicit PrivateKey(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

// The private key among the PEM files of `folder` whose public key is the certificate's; nullopt
// when there is none. Unencrypted keys are tried first, so a passphrase is asked only when no
// plain key fits; files are taken in the order of their names.
std::optional<PrivateKey> findKeyFor(const Certificate& cert, const QString& folder,
                                     const PassphraseSource& passphrase);

}  // namespace crypto
