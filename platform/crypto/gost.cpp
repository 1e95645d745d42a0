#include "platform/crypto/gost.h"

#include <openssl/bio.h>
#include <openssl/conf.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/crypto/base64.h"

namespace crypto {

namespace {

// The engine is named by its id; OpenSSL finds the module in its engines folder.
constexpr char kConfig[] =
    "lorvek_gost_conf = lorvek_gost_init\n"
    "[lorvek_gost_init]\n"
    "engines = lorvek_gost_engines\n"
    "[lorvek_gost_engines]\n"
    "gost = lorvek_gost_engine\n"
    "[lorvek_gost_engine]\n"
    "engine_id = gost\n"
    "default_algorithms = ALL\n";

constexpr char kDigestName[] = "md_gost12_256";
constexpr int kSignatureSize = 64;
constexpr qint64 kMaxKeyFile = 64 * 1024;

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct ConfFree {
    void operator()(CONF* c) const { NCONF_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// The first error of OpenSSL's queue as text (it names a library and a reason, never data), and
// the queue emptied so that a later failure is not blamed on this one.
QString lastError() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return QStringLiteral("нет сведений");
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

std::once_flag gInitOnce;
QString gInitError;  // empty when the engine loaded

void loadEngine() {
    OPENSSL_load_builtin_modules();
    std::unique_ptr<CONF, ConfFree> conf(NCONF_new(nullptr));
    Bio bio(BIO_new_mem_buf(kConfig, -1));
    long line = 0;
    if (!conf || !bio || NCONF_load_bio(conf.get(), bio.get(), &line) <= 0) {
        gInitError = QStringLiteral("не читается конфигурация OpenSSL: ") + lastError();
        return;
    }
    if (CONF_modules_load(conf.get(), "lorvek_gost_conf", 0) <= 0) {
        gInitError = QStringLiteral("не загружен модуль gost OpenSSL: ") + lastError();
        return;
    }
    if (!EVP_get_digestbyname(kDigestName)) {
        gInitError = QStringLiteral("нет алгоритма ГОСТ Р 34.11-2012 в OpenSSL");
        return;
    }
    ERR_clear_error();
}

const EVP_MD* digest() {
    initGost();
    return EVP_get_digestbyname(kDigestName);
}

bool isGost256(EVP_PKEY* key) {
    return key && EVP_PKEY_get_id(key) == NID_id_GostR3410_2012_256;
}

// What the passphrase callback of the PEM reader sees.
struct PassContext {
    const PassphraseSource* source = nullptr;  // null: the key must be plain
    QString file;
};

int passphraseCallback(char* buf, int size, int /*rwflag*/, void* u) {
    auto* ctx = static_cast<PassContext*>(u);
    if (!ctx || !ctx->source || !*ctx->source) return 0;
    std::optional<QByteArray> given = (*ctx->source)(ctx->file);
    if (!given) return 0;
    QByteArray& p = *given;
    int n = 0;
    if (p.size() <= size) {
        n = static_cast<int>(p.size());
        std::memcpy(buf, p.constData(), static_cast<size_t>(n));
    }
    OPENSSL_cleanse(p.data(), static_cast<size_t>(p.size()));
    return n;
}

}  // namespace

void initGost() {
    std::call_once(gInitOnce, loadEngine);
    if (!gInitError.isEmpty()) throw GostError(GostError::Kind::Unavailable, gInitError);
}

QByteArray streebog256(const QByteArray& data) {
    const EVP_MD* md = digest();
    MdCtx ctx(EVP_MD_CTX_new());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.constData(), static_cast<size_t>(data.size())) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &n) != 1 || n != 32)
        throw GostError(GostError::Kind::Failed, QStringLiteral("хеш ГОСТ не вычислен: ") + lastError());
    return QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(n));
}

// --- Certificate ---------------------------------------------------------------------------------

struct Certificate::Impl {
    std::unique_ptr<X509, X509Free> x509;
};

Certificate Certificate::fromDer(const QByteArray& der) {
    initGost();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!x || p != reinterpret_cast<const unsigned char*>(der.constData()) + der.size()) {
        X509_free(x);
        ERR_clear_error();
        throw GostError(GostError::Kind::BadCertificate,
                        QStringLiteral("файл не содержит сертификата X.509"));
    }
    auto impl = std::make_shared<Impl>();
    impl->x509.reset(x);
    if (!isGost256(X509_get0_pubkey(x))) {
        ERR_clear_error();
        throw GostError(GostError::Kind::BadCertificate,
                        QStringLiteral("ключ сертификата не ГОСТ Р 34.10-2012 (256 бит)"));
    }
    return Certificate(std::move(impl));
}

Certificate Certificate::fromBase64(QStringView text) {
    std::optional<QByteArray> der = tryDeBase64(text);
    if (!der || der->isEmpty())
        throw GostError(GostError::Kind::BadCertificate, QStringLiteral("сертификат не в кодировке Base64"));
    return fromDer(*der);
}

QByteArray Certificate::der() const {
    unsigned char* out = nullptr;
    const int n = i2d_X509(impl_->x509.get(), &out);
    if (n <= 0) throw GostError(GostError::Kind::Failed, lastError());
    QByteArray r(reinterpret_cast<const char*>(out), n);
    OPENSSL_free(out);
    return r;
}

bool Certificate::verify(const QByteArray& data, const QByteArray& signature) const {
    if (signature.size() != kSignatureSize) return false;
    const EVP_MD* md = digest();
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_PKEY* pub = X509_get0_pubkey(impl_->x509.get());
    if (!ctx || !pub || EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, pub) != 1) {
        ERR_clear_error();
        return false;
    }
    const int r = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                   static_cast<size_t>(signature.size()),
                                   reinterpret_cast<const unsigned char*>(data.constData()),
                                   static_cast<size_t>(data.size()));
    ERR_clear_error();
    return r == 1;
}

// --- PrivateKey ----------------------------------------------------------------------------------

struct PrivateKey::Impl {
    std::unique_ptr<EVP_PKEY, PkeyFree> key;
};

std::optional<PrivateKey> PrivateKey::fromPemFile(const QString& path, const PassphraseSource& passphrase) {
    initGost();
    QFile f(path);
    if (f.size() > kMaxKeyFile || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray pem = f.readAll();
    Bio bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    PassContext ctx{&passphrase, path};
    EVP_PKEY* k = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, passphraseCallback, &ctx) : nullptr;
    OPENSSL_cleanse(pem.data(), static_cast<size_t>(pem.size()));
    ERR_clear_error();
    if (!k) return std::nullopt;
    auto impl = std::make_shared<Impl>();
    impl->key.reset(k);
    if (!isGost256(k)) return std::nullopt;
    return PrivateKey(std::move(impl));
}

QByteArray PrivateKey::sign(const QByteArray& data) const {
    const EVP_MD* md = digest();
    MdCtx ctx(EVP_MD_CTX_new());
    size_t n = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    const auto len = static_cast<size_t>(data.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, impl_->key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &n, in, len) != 1 || n < kSignatureSize)
        throw GostError(GostError::Kind::Failed, QStringLiteral("подпись ГОСТ не создана: ") + lastError());
    std::vector<unsigned char> sig(n);
    if (EVP_DigestSign(ctx.get(), sig.data(), &n, in, len) != 1 || n != kSignatureSize)
        throw GostError(GostError::Kind::Failed, QStringLiteral("подпись ГОСТ не создана: ") + lastError());
    return QByteArray(reinterpret_cast<const char*>(sig.data()), static_cast<qsizetype>(n));
}

bool PrivateKey::matches(const Certificate& cert) const {
    EVP_PKEY* pub = X509_get0_pubkey(cert.impl_->x509.get());
    const bool same = pub && EVP_PKEY_eq(pub, impl_->key.get()) == 1;
    ERR_clear_error();
    return same;
}

std::optional<PrivateKey> findKeyFor(const Certificate& cert, const QString& folder,
                                     const PassphraseSource& passphrase) {
    QDir dir(folder);
    if (!dir.exists()) return std::nullopt;
    std::vector<QString> plain, encrypted;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (fi.size() > kMaxKeyFile) continue;
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        QByteArray text = f.readAll();
        if (text.contains("PRIVATE KEY-----")) {
            const bool locked = text.contains("-----BEGIN ENCRYPTED PRIVATE KEY-----") ||
                                text.contains("Proc-Type: 4,ENCRYPTED");
            (locked ? encrypted : plain).push_back(fi.absoluteFilePath());
        }
        OPENSSL_cleanse(text.data(), static_cast<size_t>(text.size()));
    }
    const PassphraseSource none;
    for (const QString& p : plain)
        if (std::optional<PrivateKey> k = PrivateKey::fromPemFile(p, none); k && k->matches(cert)) return k;
    for (const QString& p : encrypted)
        if (std::optional<PrivateKey> k = PrivateKey::fromPemFile(p, passphrase); k && k->matches(cert))
            return k;
    return std::nullopt;
}

}  // namespace crypto
