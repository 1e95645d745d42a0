#include "shell/checkdigits.h"

namespace {

// The digit at a 1-based position; anything that is not a digit (a blank, a separator, a
// position past the end) counts as 0.
int digitAt(const QString& s, int pos) {
    if (pos < 1 || pos > s.size()) return 0;
    const QChar c = s.at(pos - 1);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

// The first run of digits after leading blanks, as VAL() reads it (0 when there is none).
// Only used on short texts (the two-digit check number).
int leadingNumber(const QString& s) {
    int i = 0;
    while (i < s.size() && s.at(i) == u' ') ++i;
    int n = 0;
    for (; i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9'; ++i) n = n * 10 + (s.at(i).unicode() - u'0');
    return n;
}

// Whether the leading number of a text of any length is greater than 0.
bool leadingNumberPositive(const QString& s) {
    int i = 0;
    while (i < s.size() && s.at(i) == u' ') ++i;
    for (; i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9'; ++i)
        if (s.at(i) != u'0') return true;
    return false;
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

bool OkPens(const QString& pens) {
    static const int kPos[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (9 - i) * digitAt(pens, kPos[i]);
    const int expected = sum % 101;
    const int given = leadingNumber(pens.mid(12, 2));
    if (expected != given && !(expected == 100 && given == 0)) return false;
    if (pens.trimmed().size() != 14 && leadingNumberPositive(pens)) return false;
    return true;
}

bool TestDigitInn(const QString& inn, int step) {
    static const int kW1[10] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    static const int kW2[11] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    int sum = 0;
    if (step == 1) {
        for (int i = 0; i < 10; ++i) sum += kW1[i] * digitAt(inn, i + 1);
        return sum % 11 % 10 == digitAt(inn, 11);
    }
    for (int i = 0; i < 11; ++i) sum += kW2[i] * digitAt(inn, i + 1);
    return sum % 11 % 10 == digitAt(inn, 12);
}

bool OkInn(const QString& inn) {
    if (inn.trimmed().size() != 12 && leadingNumberPositive(inn)) return false;
    return TestDigitInn(inn, 1) && TestDigitInn(inn, 2);
}

bool OkInnUcher(const QString& inn) {
    static const int kW[9] = {2, 4, 10, 3, 5, 9, 4, 6, 8};
    const QString t = inn.trimmed();
    if (t.size() != 10 || !allDigits(t)) return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += kW[i] * digitAt(t, i + 1);
    return sum % 11 % 10 == digitAt(t, 10);
}

QString OkOgrn(const QString& ogrn) {
    const QString t = ogrn.trimmed();
    if (t.size() != 13) return QStringLiteral("длина ОГРН должна быть 13 знаков.");
    // Thirteen characters that are not all digits are no OGRN, whatever their remainder.
    if (!allDigits(t)) return QStringLiteral("указан неправильный ОГРН.");
    const long long first12 = t.left(12).toLongLong();
    if (first12 % 11 % 10 != digitAt(t, 13)) return QStringLiteral("указан неправильный ОГРН.");
    return QString();
}
