/*
 * Converts between single-byte text and UTF-16 by plain array lookups. Each code page has one
 * Tables value, filled from iconv when any function first needs it and read-only afterwards.
 * Decoding indexes it by byte, encoding by UTF-16 unit, and the upper-case array is derived from
 * the other two.
 */
#include "platform/core/codepage.h"

#include <iconv.h>

#include <array>
#include <mutex>
#include <vector>

#include "platform/core/error.h"

namespace core {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::vector<unsigned char> fromUnicode;  // 65536 entries, 0 = not representable (except U+0000)
    std::array<unsigned char, 256> upper{};
};

Tables build(const char* name) {
    Tables t;
    t.fromUnicode.assign(65536, 0);
    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd == (iconv_t)-1)
        throw Error(QStringLiteral("Нет кодовой страницы %1").arg(QString::fromLatin1(name)));
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[8] = {};
        char* pin = &in;
        char* pout = out;
        size_t inLeft = 1, outLeft = sizeof out;
        // Resets the converter, so a byte that failed to convert cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &pin, &inLeft, &pout, &outLeft);
        char16_t u = u'?';
        // Accepts a byte only if it gave exactly one UTF-16 unit, two bytes with the low one
        // first. Other bytes from 0x80 up stay '?'.
        if (r != (size_t)-1 && outLeft == sizeof out - 2)
            u = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                      (static_cast<unsigned char>(out[1]) << 8));
        else if (b < 0x80)
            u = static_cast<char16_t>(b);
        t.toUnicode[b] = u;
    }
    iconv_close(cd);
    // Runs downwards so that if two bytes decode to the same character, the lower byte is written
    // last and wins.
    for (int b = 255; b >= 0; --b) {
        char16_t u = t.toUnicode[b];
        // Undefined bytes also hold '?', so they are skipped and '?' encodes to its own byte.
        if (u != u'?' || b == '?') t.fromUnicode[u] = static_cast<unsigned char>(b);
    }
    for (int b = 0; b < 256; ++b) {
        QChar up = QChar(t.toUnicode[b]).toUpper();
        unsigned char ub = t.fromUnicode[up.unicode()];
        // A letter whose capital is not in the code page keeps its byte: in CP1251 the micro sign
        // 0xB5 has the capital U+039C, which has no byte there.
        t.upper[b] = (ub != 0 || up.unicode() == 0) ? ub : static_cast<unsigned char>(b);
        // Leaves undefined bytes unchanged instead of turning them into '?'.
        if (t.toUnicode[b] == u'?' && b != '?') t.upper[b] = static_cast<unsigned char>(b);
    }
    return t;
}

const Tables& tables(CodePage cp) {
    static std::once_flag once;
    static Tables t1251, t866;
    // If build throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        t1251 = build("CP1251");
        t866 = build("CP866");
    });
    return cp == CodePage::Cp1251 ? t1251 : t866;
}

}  // namespace

const char* codePageName(CodePage cp) {
    return cp == CodePage::Cp1251 ? "cp1251" : "cp866";
}

QString decode(std::string_view bytes, CodePage cp) {
    const Tables& t = tables(cp);
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (size_t i = 0; i < bytes.size(); ++i) d[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray encode(const QString& text, CodePage cp, int* unmapped) {
    const Tables& t = tables(cp);
    QByteArray out(text.size(), Qt::Uninitialized);
    int bad = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text[i].unicode();
        unsigned char b = t.fromUnicode[u];
        // Zero marks a missing character except for U+0000 itself. A character outside the BMP is
        // two units here, so it yields two '?' and counts twice.
        if (b == 0 && u != 0) {
            b = '?';
            ++bad;
        }
        out[i] = static_cast<char>(b);
    }
    if (unmapped) *unmapped += bad;
    return out;
}

bool representable(QChar c, CodePage cp) {
    return c.unicode() == 0 || tables(cp).fromUnicode[c.unicode()] != 0;
}

unsigned char upperByte(unsigned char b, CodePage cp) {
    return tables(cp).upper[b];
}

QString upperRu(const QString& s) {
    return s.toUpper();
}
QString lowerRu(const QString& s) {
    return s.toLower();
}

}  // namespace core
