/*
 * Turns one request document into a signed SOAP message held as a single string.
 * FrmrSignedEnvelope drives the work: the document goes as Base64 into the body element, the
 * digest of that element goes into SignedInfo, SignedInfo is signed and the signature checked, and
 * the very same strings are then pasted into the envelope. The order is fixed because the digest
 * needs the finished body and the signature needs the finished SignedInfo; changing either text
 * afterwards would break the match. The keys come from LoadFrmrKeys beforehand, and without a
 * signature that verifies the exit callback runs and no envelope results.
 */
#include "federal_exchange/soapenvelope.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "federal_exchange/frmrfiles.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/crypto/base64.h"
#include "shell/errorv.h"
#include "shell/messages.h"

namespace {

using namespace frmrsoap;

// FrmrBadSignatureText names the number 10 in its wording, so the two have to change together.
constexpr int kMaxChecks = 10;

// Reads the bytes as Latin-1, so it suits only ASCII names and identifiers; the Cyrillic messages
// go through QStringLiteral instead.
QString L(const char* s) {
    return QString::fromLatin1(s);
}

// Character data and attribute values as the canonical form writes them, so that the joined
// texts stay canonical whatever a setting holds.
QString canonicalText(const QString& s) {
    // Each source character is handled once, so the ampersand of an inserted reference is not
    // escaped again. A carriage return has to become a reference because an XML parser turns a
    // bare one into a line feed, and the receiver's digest would then differ.
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
            case '&':
                r += QStringLiteral("&amp;");
                break;
            case '<':
                r += QStringLiteral("&lt;");
                break;
            case '>':
                r += QStringLiteral("&gt;");
                break;
            case '\r':
                r += QStringLiteral("&#xD;");
                break;
            default:
                r += c;
        }
    }
    return r;
}

// The rules differ from those for character data: the greater-than sign stays bare, while the
// double quote, tab and line feed become references. A parser would otherwise read a tab or line
// feed in an attribute as a blank, and the canonical bytes would change.
QString canonicalAttr(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
            case '&':
                r += QStringLiteral("&amp;");
                break;
            case '<':
                r += QStringLiteral("&lt;");
                break;
            case '"':
                r += QStringLiteral("&quot;");
                break;
            case '\t':
                r += QStringLiteral("&#x9;");
                break;
            case '\n':
                r += QStringLiteral("&#xA;");
                break;
            case '\r':
                r += QStringLiteral("&#xD;");
                break;
            default:
                r += c;
        }
    }
    return r;
}

// The certificate's text goes in whole, line breaks included; only what would end the element is
// escaped (Base64 holds none of it).
QString tokenText(const QString& s) {
    // The ampersand is replaced first; done later, it would escape the ampersands that the other
    // two replacements insert.
    return QString(s)
        .replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// The leading blank lets callers chain attributes straight after a tag name. Only the value is
// escaped, so the name has to be a valid XML name already. Attributes come out in the order of the
// calls, which in the signed texts has to be the canonical one: namespace declarations first.
QString attr(const char* name, const QString& value) {
    return QLatin1Char(' ') + L(name) + QStringLiteral("=\"") + canonicalAttr(value) + QLatin1Char('"');
}

QString element(const char* name, const QString& text) {
    return QLatin1Char('<') + L(name) + QLatin1Char('>') + canonicalText(text) + QStringLiteral("</") +
           L(name) + QLatin1Char('>');
}

// An element without content as a pair of tags, as the canonical form has it.
QString emptyPair(const char* name, const QString& attrs) {
    // Here `attrs` is pasted as it stands, so it has to come from attr(), which has already
    // escaped the values.
    return QLatin1Char('<') + L(name) + attrs + QStringLiteral("></") + L(name) + QLatin1Char('>');
}

// The system's texts hold only what Windows-1251 holds.
QString asCp1251(const QString& text) {
    // The round trip through the code page is what drops the characters it lacks; Utf8 and DeUtf8
    // both rely on it, so the two directions keep the same character set.
    return core::decode(core::encode(text, core::CodePage::Cp1251), core::CodePage::Cp1251);
}

}  // namespace

QString StrReverse(const QString& text) {
    QString r = text;
    std::reverse(r.begin(), r.end());
    return r;
}

QByteArray Utf8(const QString& text) {
    return asCp1251(text).toUtf8();
}

QString DeUtf8(const QByteArray& bytes) {
    return asCp1251(QString::fromUtf8(bytes));
}

// The tail is 15 to 17 characters long before the cut, depending on the digits of `random`. At
// 2024-03-05 14:07:09.007 with 42 it is 2024030514070942, so the last 12 are 030514070942 and the
// result is 74df8522-0007-45ef-2024-030514070942. With 100 the cut falls one place later and the
// tail is 305140709100.
QString RandomFrmr(const QDateTime& now, int random) {
    const QString tail = now.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(random);
    return QStringLiteral("74df8522-") +
           QStringLiteral("%1").arg(now.time().msec(), 4, 10, QLatin1Char('0')) + QStringLiteral("-45ef-") +
           QStringLiteral("%1").arg(now.date().year(), 4, 10, QLatin1Char('0')) + QLatin1Char('-') +
           tail.right(12);
}

QString RandomFrmr(const core::Clock* clock) {
    // Multiplying by 101 and rounding down gives 0 to 100 for a fraction below 1, for example 0.5
    // gives 50; the minimum keeps a fraction of exactly 1 from giving 101.
    const int random = std::min(100, static_cast<int>(std::floor(core::random01() * 101)));
    return RandomFrmr(clock ? clock->now() : core::now(), random);
}

FrmrDocument FrmrDocumentStep(const QString& document) {
    const QString utf8 = L(kDeclUtf8);
    if (document.startsWith(utf8))
        return {document, QString(document).replace(QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1251"))};
    // Both texts get the same content here and differ only in the declaration, since the copy is
    // later stored in Windows-1251 and has to name that encoding.
    return {utf8 + document, L(kDeclCp1251) + document};
}

bool WriteZaprosFrmrText(const QString& folder, const QString& copy) {
    return WriteFrmrFile(QDir(core::mapPath(folder)).filePath(QStringLiteral("ZaprosFrmrText.xml")),
                         core::encode(copy, core::CodePage::Cp1251));
}

// The 32 bytes of the digest become 44 Base64 characters.
QString HashBody(const QByteArray& signedElement) {
    return crypto::base64(crypto::streebog256(signedElement));
}

FrmrKeys LoadFrmrKeys(const QString& certFile, const QString& keyFolder,
                      const crypto::PassphraseSource& passphrase) {
    FrmrKeys k;
    const QString path = certFile.isEmpty() ? QString() : core::findCaseInsensitive(core::mapPath(certFile));
    // Leaving here, or when the file does not open, gives wholly empty keys, and no passphrase is
    // asked for, because the source is used only in the key search below.
    if (path.isEmpty()) return k;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return k;
    // The text is kept before it is parsed, so certText can be filled while `cert` is still empty;
    // callers should test `cert` and `key`.
    k.certText = core::decode(f.readAll(), core::CodePage::Cp1251);
    try {
        k.cert = crypto::Certificate::fromBase64(k.certText);
        k.key = crypto::findKeyFor(*k.cert, keyFolder, passphrase);
    } catch (const crypto::GostError& e) {
        // An unreadable certificate signs nothing: the caller ends the run with its message. A
        // library without the engine is another failure and goes on.
        if (e.kind() != crypto::GostError::Kind::BadCertificate) throw;
    }
    return k;
}

bool TestSignature(const QByteArray& data, const QByteArray& signature, const crypto::Certificate& cert) {
    return cert.verify(data, signature);
}

FrmrExit DefaultFrmrExit() {
    return [] { shell::Vixod(); };
}

QString FrmrBadSignatureText() {
    return QStringLiteral("ЕЦП (сигнатура) не прошла проверку более 10 раз.") + QLatin1Char('\r') +
           QStringLiteral("Сертификат ЭЦП либо не установлен, либо установлен некорректно.") +
           QLatin1Char('\r') + QStringLiteral("Выполнение программы будет завершено.");
}

// Signs anew on each pass and stops at the first signature that verifies, so success on the third
// pass gives checks = 3. Without a certificate or key the loop is skipped and `checks` stays 0. An
// exception from signing or verifying is not caught here and reaches the caller.
FrmrSignature Signature(const QByteArray& signedInfo, const FrmrKeys& keys, const FrmrExit& exit) {
    FrmrSignature s;
    if (keys.cert && keys.key) {
        while (s.checks < kMaxChecks) {
            const QByteArray sig = keys.key->sign(signedInfo);
            ++s.checks;
            if (TestSignature(signedInfo, sig, *keys.cert)) {
                s.bytes = sig;
                return s;
            }
        }
    }
    OkMes(FrmrBadSignatureText());
    // The callback may be empty, and it may also return, as one given by a test can; the result
    // then goes back with `bytes` unset and the caller has to test it.
    if (exit) exit();
    return s;
}

// The element declares ns2 and wsu itself although the envelope declares wsu too, because
// exclusive canonical form writes the namespaces an element uses on the element where the signed
// part starts. The declarations come before wsu:Id, and the Id has to stay equal to the reference
// in FrmrSignedInfo.
QString FrmrSignedElement(const TransportSettings& s, const QString& oid, const QString& service,
                          const QString& sentDocument) {
    return QStringLiteral("<ns2:sendDocument") + attr("xmlns:ns2", s.nsSendDoc) +
           attr("xmlns:wsu", L(kNsWsu)) + attr("wsu:Id", QStringLiteral("BODY")) + QLatin1Char('>') +
           element("oid", oid) + element("service", service) +
           element("document", crypto::base64(Utf8(sentDocument))) + QStringLiteral("</ns2:sendDocument>");
}

// The xmlns repeats that of the enclosing Signature element, since SignedInfo is canonicalised as
// a part of its own and then carries the declaration. The children inherit it and do not repeat
// it.
QString FrmrSignedInfo(const QString& digestValue) {
    return QStringLiteral("<SignedInfo") + attr("xmlns", L(kNsDsig)) + QLatin1Char('>') +
           emptyPair("CanonicalizationMethod", attr("Algorithm", L(kExcC14n))) +
           emptyPair("SignatureMethod", attr("Algorithm", L(kGostSignature))) + QStringLiteral("<Reference") +
           attr("URI", QStringLiteral("#BODY")) + QStringLiteral("><Transforms>") +
           emptyPair("Transform", attr("Algorithm", L(kExcC14n))) + QStringLiteral("</Transforms>") +
           emptyPair("DigestMethod", attr("Algorithm", L(kGostDigest))) +
           element("DigestValue", digestValue) + QStringLiteral("</Reference></SignedInfo>");
}

std::optional<SignedEnvelope> FrmrSignedEnvelope(const TransportSettings& s, const QString& oid,
                                                 const QString& service, const QString& sentDocument,
                                                 const FrmrKeys& keys, const FrmrExit& exit,
                                                 const core::Clock* clock) {
    SignedEnvelope e;
    const QString body = FrmrSignedElement(s, oid, service, sentDocument);
    e.signedElement = body.toUtf8();
    e.digestValue = HashBody(e.signedElement);
    const QString signedInfo = FrmrSignedInfo(e.digestValue);
    e.signedInfo = signedInfo.toUtf8();
    const FrmrSignature sig = Signature(e.signedInfo, keys, exit);
    // The message has been shown by now; this covers an exit callback that returned.
    if (!sig.bytes) return std::nullopt;
    e.signatureValue = crypto::base64(*sig.bytes);
    e.messageId = RandomFrmr(clock);

    const QString soap = L(kNsSoap);
    // `body` and `signedInfo` go in unchanged and without blanks or line breaks around their inner
    // tags. The soap and SOAP-ENV prefixes name the same namespace, so the header belongs to the
    // envelope. No default namespace is declared above the body, which keeps its unprefixed
    // children in no namespace, as they were when digested. The key reference may use the short
    // empty tag, being outside both signed texts.
    e.text = QStringLiteral("<?xml version=\"1.0\"?>") + QStringLiteral("<soap:Envelope") +
             attr("xmlns:wsu", L(kNsWsu)) + attr("xmlns:wsse", L(kNsWsse)) + attr("xmlns:wsa", L(kNsWsa)) +
             attr("xmlns:soap", soap) + QLatin1Char('>') + QStringLiteral("<SOAP-ENV:Header") +
             attr("xmlns:SOAP-ENV", soap) + QLatin1Char('>') + QStringLiteral("<egisz:transportHeader") +
             attr("xmlns:egisz", s.nsEgisz) + QStringLiteral("><egisz:authInfo>") +
             element("egisz:clientEntityId", s.clientEnt) +
             QStringLiteral("</egisz:authInfo></egisz:transportHeader>") +
             element("wsa:MessageID", e.messageId) + element("wsa:To", s.adresTo) +
             element("wsa:Action", QStringLiteral("sendDocument")) + QStringLiteral("<wsse:Security>") +
             QStringLiteral("<wsse:BinarySecurityToken") + attr("wsu:Id", QStringLiteral("CertId")) +
             attr("ValueType", L(kX509v3)) + attr("EncodingType", L(kBase64Binary)) + QLatin1Char('>') +
             tokenText(keys.certText) + QStringLiteral("</wsse:BinarySecurityToken>") +
             QStringLiteral("<Signature") + attr("xmlns", L(kNsDsig)) + QLatin1Char('>') + signedInfo +
             element("SignatureValue", e.signatureValue) +
             QStringLiteral("<KeyInfo><wsse:SecurityTokenReference>") + QStringLiteral("<wsse:Reference") +
             attr("ValueType", L(kX509v3)) + attr("URI", QStringLiteral("#CertId")) +
             QStringLiteral("/></wsse:SecurityTokenReference></KeyInfo></Signature></wsse:Security>") +
             QStringLiteral("</SOAP-ENV:Header>") + QStringLiteral("<soap:Body") + attr("xmlns:soap", soap) +
             QLatin1Char('>') + body + QStringLiteral("</soap:Body></soap:Envelope>");
    return e;
}
