/*
 * Encodes bytes as Base64 and decodes it strictly. Encoding cuts three bytes into four six-bit
 * indexes into kAlphabet. Decoding first filters and checks the whole text with kReverse and only
 * then builds bytes, so invalid text gives no partial output.
 */
#include "platform/crypto/base64.h"

#include <array>

namespace crypto {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 128> makeReverse() {
    std::array<signed char, 128> r{};
    // Zero is the value of 'A', so characters outside the alphabet need -1.
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return r;
}
constexpr auto kReverse = makeReverse();

bool skipped(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u' ' || c == u'\t';
}

}  // namespace

QString base64(const QByteArray& bytes) {
    QString out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8) | p[i + 2];
        out += QLatin1Char(kAlphabet[(v >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(v >> 12) & 63]);
        out += QLatin1Char(kAlphabet[(v >> 6) & 63]);
        out += QLatin1Char(kAlphabet[v & 63]);
    }
    if (n - i == 1) {
        // The byte's last two bits are filled up with zeros: 0x4D gives indexes 19 and 16, so
        // "TQ==".
        const unsigned v = unsigned(p[i]) << 16;
        out += QLatin1Char(kAlphabet[(v >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(v >> 12) & 63]);
        out += QStringLiteral("==");
    } else if (n - i == 2) {
        const unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8);
        out += QLatin1Char(kAlphabet[(v >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(v >> 12) & 63]);
        out += QLatin1Char(kAlphabet[(v >> 6) & 63]);
        out += QLatin1Char('=');
    }
    return out;
}

std::optional<QByteArray> tryDeBase64(QStringView text) {
    // Collect the significant characters first: padding may only close the text.
    QByteArray sig;
    sig.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (skipped(c)) continue;
        // The range test comes first because kReverse has only 128 entries.
        if (c >= 128 || (c != u'=' && kReverse[c] < 0)) return std::nullopt;
        sig.append(static_cast<char>(c));
    }
    // Empty or all-blank text passes and decodes to empty bytes, not nullopt.
    if (sig.size() % 4 != 0) return std::nullopt;
    // At most two closing signs count as padding; the loop below rejects a third, or one further
    // in.
    qsizetype pad = 0;
    while (pad < sig.size() && pad < 2 && sig[sig.size() - 1 - pad] == '=') ++pad;
    for (qsizetype k = 0; k < sig.size() - pad; ++k)
        if (sig[k] == '=') return std::nullopt;
    QByteArray out;
    out.reserve(sig.size() / 4 * 3);
    for (qsizetype k = 0; k < sig.size(); k += 4) {
        unsigned v = 0;
        int chars = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = sig[k + j];
            v <<= 6;
            // Padding still shifts v, which keeps the bytes in place: "TQ==" leaves v = 0x4D0000
            // and chars = 2, so one byte is written.
            if (c != '=') {
                v |= static_cast<unsigned>(kReverse[static_cast<unsigned char>(c)]);
                ++chars;
            }
        }
        out.append(static_cast<char>((v >> 16) & 0xFF));
        if (chars > 2) out.append(static_cast<char>((v >> 8) & 0xFF));
        if (chars > 3) out.append(static_cast<char>(v & 0xFF));
    }
    return out;
}

QByteArray deBase64(QStringView text) {
    // Invalid and empty text look alike here; tryDeBase64 tells them apart.
    return tryDeBase64(text).value_or(QByteArray());
}

}  // namespace crypto
