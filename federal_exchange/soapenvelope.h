#pragma once
// The signed SOAP envelope of a request to the federal register of medical workers: the document
// step, the GOST digest of the signed element, the signature of SignedInfo with its check, the
// message identifier and the one-line envelope with its WS-Security header.
//
// The signed element and SignedInfo are joined directly in their exclusive canonical form, so the
// digest and the signature cover exactly the texts that go into the envelope and no
// canonicalisation runs here; a receiver that canonicalises them gets the same bytes.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "federal_exchange/transportsettings.h"
#include "platform/core/clock.h"
#include "platform/crypto/gost.h"

namespace frmrsoap {

// The standard namespaces and identifiers of the envelope.
inline constexpr char kNsSoap[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kNsWsu[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr char kNsWsse[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr char kNsWsa[] = "http://www.w3.org/2005/08/addressing";
inline constexpr char kNsDsig[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char kExcC14n[] = "http://www.w3.org/2001/10/xml-exc-c14n#";
inline constexpr char kX509v3[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-x509-token-profile-1.0#X509v3";
inline constexpr char kBase64Binary[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";
inline constexpr char kGostSignature[] =
    "urn:ietf:params:xml:ns:cpxmlsec:algorithms:gostr34102012-gostr34112012-256";
inline constexpr char kGostDigest[] = "urn:ietf:params:xml:ns:cpxmlsec:algorithms:gostr34112012-256";

// The declarations of the document as sent and of its readable copy.
inline constexpr char kDeclUtf8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
inline constexpr char kDeclCp1251[] = "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?>";

}  // namespace frmrsoap

// The text with its characters in reverse order.
QString StrReverse(const QString& text);
// A text of the system (what Windows-1251 holds: any other character becomes "?") as UTF-8 bytes
// without a byte-order mark.
QByteArray Utf8(const QString& text);
// UTF-8 bytes as a text of the system: characters Windows-1251 lacks, and broken sequences,
// become "?".
QString DeUtf8(const QByteArray& bytes);

// The message identifier of wsa:MessageID: "74df8522-", the milliseconds as four digits, "-45ef-",
// the year, "-", and the last 12 characters of yyyymmdd + hhmmss + the random number (0 to 100).
QString RandomFrmr(const QDateTime& now, int random);
// The same at the time of `clock` (the run's clock when null) with a number of the run's random
// source.
QString RandomFrmr(const core::Clock* clock = nullptr);

// The document step: the document that goes out (with the UTF-8 declaration in front unless it
// already begins with it) and its readable copy (declared WINDOWS-1251).
struct FrmrDocument {
    QString sent;
    QString copy;
};
FrmrDocument FrmrDocumentStep(const QString& document);
// Erases `folder`/ZaprosFrmrText.xml and writes the copy into it in Windows-1251, readable by its
// owner only; false when the file cannot be written.
bool WriteZaprosFrmrText(const QString& folder, const QString& copy);

// DigestValue: Base64 of the 32-byte Streebog-256 digest of the signed element's bytes.
QString HashBody(const QByteArray& signedElement);

// The token certificate (the whole text of its file and the certificate it holds) and the key
// that signs: the key of the keys folder whose public key is the certificate's.
struct FrmrKeys {
    QString certText;
    std::optional<crypto::Certificate> cert;
    std::optional<crypto::PrivateKey> key;
};
// Reads the certificate file (a system path) and looks for its key in the folder. What is missing
// or unreadable is left empty; the passphrase of an encrypted key is asked through `passphrase`.
FrmrKeys LoadFrmrKeys(const QString& certFile, const QString& keyFolder,
                      const crypto::PassphraseSource& passphrase);

// Whether the signature of `data` verifies with the token certificate's public key.
bool TestSignature(const QByteArray& data, const QByteArray& signature, const crypto::Certificate& cert);

// How the run ends when the keys cannot sign (the program's normal exit unless a test gives
// another).
using FrmrExit = std::function<void()>;
FrmrExit DefaultFrmrExit();

// The message shown before the run ends when no key signs for the certificate.
QString FrmrBadSignatureText();

// Signs SignedInfo and checks each signature with the certificate, up to ten times; after the
// tenth failed check (or with no key or certificate at all) shows FrmrBadSignatureText, calls
// `exit` and gives no signature. `checks` counts the checks made.
struct FrmrSignature {
    std::optional<QByteArray> bytes;  // 64 bytes as the library gives them
    int checks = 0;
};
FrmrSignature Signature(const QByteArray& signedInfo, const FrmrKeys& keys, const FrmrExit& exit);

// The signed element (ns2:sendDocument) with the organisation's OID, the service name and the
// Base64 of the UTF-8 bytes of the document as sent.
QString FrmrSignedElement(const TransportSettings& s, const QString& oid, const QString& service,
                          const QString& sentDocument);
// SignedInfo over the digest value.
QString FrmrSignedInfo(const QString& digestValue);

struct SignedEnvelope {
    QString text;              // the one-line envelope as sent
    QByteArray signedElement;  // the bytes digested
    QByteArray signedInfo;     // the bytes signed
    QString digestValue;
    QString signatureValue;
    QString messageId;
};
// The whole envelope of one request (the document as FrmrDocumentStep sends it). nullopt when no
// key signs for the certificate: the message has been shown and `exit` called. Throws
// crypto::GostError(Unavailable) when the GOST algorithms cannot be had at all.
std::optional<SignedEnvelope> FrmrSignedEnvelope(const TransportSettings& s, const QString& oid,
                                                 const QString& service, const QString& sentDocument,
                                                 const FrmrKeys& keys, const FrmrExit& exit,
                                                 const core::Clock* clock = nullptr);
