#pragma once
// Base64 of the exchange with the regional centre: the standard alphabet (RFC 4648) with "="
// padding, always on one line. Decoding is strict: line breaks and blanks are skipped, and any
// other character outside the alphabet, or a length that no encoder gives, makes the whole text
// invalid, so a damaged answer is never half-decoded.
#include <QByteArray>
#include <QString>
#include <optional>

namespace crypto {

// One line of Base64, no line breaks.
QString base64(const QByteArray& bytes);

// The bytes of a Base64 text; nullopt when the text is not Base64.
std::optional<QByteArray> tryDeBase64(QStringView text);

// The bytes of a Base64 text; empty when the text is not Base64 (the callers' protocol treats an
// undecodable answer as no answer).
QByteArray deBase64(QStringView text);

}  // namespace crypto
