#pragma once
// The two code pages of the system's files (Windows-1251 and DOS 866), decoded and encoded
// through tables built once from iconv. Characters a code page cannot hold become "?" and are
// counted. The upper-case tables are what index keys and UPPER() use.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace core {

enum class CodePage { Cp1251, Cp866 };

QString decode(std::string_view bytes, CodePage cp);
inline QString decode(const QByteArray& b, CodePage cp) {
    return decode(std::string_view(b.constData(), b.size()), cp);
}
// Encodes; every character the code page lacks becomes '?', and *unmapped (when given) is
// increased by their number.
QByteArray encode(const QString& text, CodePage cp, int* unmapped = nullptr);
// Whether the character can be written in the code page.
bool representable(QChar c, CodePage cp);
// The upper-case byte of a byte in the code page (Cyrillic and Latin letters, Ё/ё included).
unsigned char upperByte(unsigned char b, CodePage cp);
// Upper case of a text as the system does it (Cyrillic incl. Ё, Latin).
QString upperRu(const QString& s);
QString lowerRu(const QString& s);
const char* codePageName(CodePage cp);

}  // namespace core
