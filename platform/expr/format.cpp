// Values as text: the plain form, STR() and TRANSFORM() with xBase pictures.
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/expr/ast.h"

namespace expr {

using core::Decimal;
using core::Value;

QString toText(const Value& v) {
    switch (v.type()) {
        case core::ValueType::Null:
            return QStringLiteral(".NULL.");
        case core::ValueType::Text:
            return v.text();
        case core::ValueType::Number:
            return v.num().toString();
        case core::ValueType::Date:
            return core::dtoc(v.date());
        case core::ValueType::DateTime: {
            QDateTime t = v.dateTime();
            // An invalid date-time gives empty text here; without this exit the result would still
            // get the joining blank between its two halves.
            if (!t.isValid()) return QString();
            return core::dtoc(t.date()) + u' ' + t.time().toString(QStringLiteral("HH:mm:ss"));
        }
        case core::ValueType::Logical:
            return v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    }
    return QString();
}

namespace {

// The number rounded to d decimals, without a sign on a zero.
QString fixed(const Decimal& n, int d) {
    Decimal r = n.round(d);
    // The zero test has to follow the rounding: -0.004 is not zero, but at two decimals it becomes
    // zero and must print as 0.00. The fresh Decimal drops whatever sign the rounding kept.
    if (r.isZero()) r = Decimal();
    return r.toString(d);
}

}  // namespace

// Tries the wanted number of decimals first and gives up one at a time until the text fits in len.
// Each try rounds the original n again, so rounding errors do not add up. With len 6 and dec 3,
// 123.456 is seven characters long, so the next try gives 123.46, which fits.
QString str(const Decimal& n, int len, int dec) {
    if (len < 1) len = 1;
    if (dec > Decimal::kMaxScale) dec = Decimal::kMaxScale;
    for (int d = dec; d >= 0; --d) {
        QString s = fixed(n, d);
        // With len 2, 0.5 becomes .5 and keeps its decimal. At d = 0 there is no point, so a lone
        // 0 must stay.
        if (s.size() > len && d > 0) {
            // A leading zero before the point is the first thing to give way.
            if (s.startsWith(QLatin1String("0.")))
                s.remove(0, 1);
            else if (s.startsWith(QLatin1String("-0.")))
                s.remove(1, 1);
        }
        if (s.size() <= len) return s.rightJustified(len, u' ');
    }
    // Even the whole part is too long: 12345 in three places gives three asterisks, not a cut
    // number.
    return QString(len, u'*');
}

namespace {

bool isDigitSlot(QChar c) {
    return c == u'9' || c == u'#' || c == u'*';
}
// A template character outside this set is a literal. An asterisk is a slot for numbers but a
// literal for texts.
bool isTextSlot(QChar c) {
    return c == u'X' || c == u'9' || c == u'#' || c == u'A' || c == u'N' || c == u'L' || c == u'Y' ||
           c == u'!' || c == u'x' || c == u'a' || c == u'n' || c == u'l' || c == u'y';
}

// Lays the number over the template and returns text of the template's length. Whole digits are
// placed from the point leftwards, decimals rightwards: 1234.5 in 99,999.99 gives one blank and
// then 1,234.50.
QString numberByTemplate(const Decimal& value, const QString& tpl, bool zeros) {
    qsizetype point = tpl.indexOf(u'.');
    qsizetype intEnd = point < 0 ? tpl.size() : point;
    int intSlots = 0, decSlots = 0;
    for (qsizetype i = 0; i < tpl.size(); ++i) {
        if (!isDigitSlot(tpl[i])) continue;
        if (i < intEnd)
            ++intSlots;
        else
            ++decSlots;
    }
    // Rounding comes before the split so that a carry reaches the whole part: 9.996 in 9.99
    // becomes 10.00, which needs two whole slots and ends as asterisks.
    Decimal r = value.round(decSlots);
    bool neg = r.isNegative();
    QString digits = r.abs().toString(decSlots);
    QString intDigits = decSlots > 0 ? digits.left(digits.indexOf(u'.')) : digits;
    QString decDigits = decSlots > 0 ? digits.mid(digits.indexOf(u'.') + 1) : QString();
    // A zero whole part gives way to the sign, or to a template without whole digits.
    if (intDigits == u"0" && intSlots < (neg ? 2 : 1)) intDigits.clear();
    // The minus sign needs a whole slot of its own, so -12 does not fit in 99. By contrast -0.5
    // fits in 9.9 as -.5, because its zero was dropped above.
    if (intDigits.size() + (neg ? 1 : 0) > intSlots) return QString(tpl.size(), u'*');

    QString out = tpl;
    qsizetype k = intDigits.size();
    bool signDone = !neg;
    // k counts the whole digits still to be placed. The first slot met after they run out takes
    // the sign, the slots further left take the filler.
    for (qsizetype i = intEnd - 1; i >= 0; --i) {
        QChar c = tpl[i];
        if (isDigitSlot(c)) {
            if (k > 0) {
                out[i] = intDigits[--k];
            } else if (!signDone) {
                out[i] = u'-';
                signDone = true;
            } else {
                out[i] = zeros ? QChar(u'0') : (c == u'*' ? QChar(u'*') : QChar(u' '));
            }
        } else if (c == u',') {
            // A comma with no digit left to place would stand before the number, so it turns
            // blank: 123 in 9,999 gives two blanks and 123. With zero filling it stays, as in
            // 0,123.
            out[i] = k > 0 ? QChar(u',') : (zeros ? QChar(u',') : QChar(u' '));
        }
    }
    qsizetype j = 0;
    for (qsizetype i = intEnd + 1; i < tpl.size(); ++i)
        if (isDigitSlot(tpl[i])) out[i] = j < decDigits.size() ? decDigits[j++] : QChar(u'0');
    return out;
}

// Each slot takes one character; a short text is filled with blanks and a long one is cut at the
// last slot. An inserted literal uses up no character, otherwise it replaces one: 1234567 in
// 999-9999 gives 123-4567 with insertLiterals, and 123-567 plus a blank without.
QString textByTemplate(const QString& s, const QString& tpl, bool insertLiterals) {
    QString out;
    out.reserve(tpl.size());
    qsizetype k = 0;
    for (qsizetype i = 0; i < tpl.size(); ++i) {
        QChar c = tpl[i];
        if (isTextSlot(c)) {
            QChar d = k < s.size() ? s[k] : QChar(u' ');
            ++k;
            out += c == u'!' ? core::upperRu(QString(d)) : QString(d);
        } else {
            out += c;
            if (!insertLiterals) ++k;
        }
    }
    return out;
}

QString align(const QString& s, QChar how) {
    QString t = s.trimmed();
    qsizetype fill = s.size() - t.size();
    if (how == u'B') return t + QString(fill, u' ');
    if (how == u'J') return QString(fill, u' ') + t;
    // An odd blank goes to the right: three blanks split into one before and two after.
    return QString(fill / 2, u' ') + t + QString(fill - fill / 2, u' ');
}

}  // namespace

QString transform(const Value& v, const QString& picture) {
    QString functions, tpl = picture;
    // Function codes run from the @ to the first blank and the template follows, so @Z 999 splits
    // into Z and 999. With no blank the template is empty.
    if (picture.startsWith(u'@')) {
        qsizetype sp = picture.indexOf(u' ');
        functions = (sp < 0 ? picture.mid(1) : picture.mid(1, sp - 1)).toUpper();
        tpl = sp < 0 ? QString() : picture.mid(sp + 1);
    }
    auto has = [&](char c) { return functions.contains(QLatin1Char(c)); };
    if (v.isNull()) return QStringLiteral(".NULL.");

    QString out;
    if (v.isNumber()) {
        if (has('Z') && v.num().isZero()) return QString(tpl.size(), u' ');
        if (tpl.isEmpty()) {
            out = v.num().toString();
        } else {
            out = numberByTemplate(v.num(), tpl, has('L'));
        }
        if (has('(') && v.num().isNegative()) {
            QString t = out.trimmed();
            if (t.startsWith(u'-')) t.remove(0, 1);
            // The brackets take the place of the sign and of padding, to keep the width: -5 in
            // 9999 becomes a blank and (5). Where padding is short the result grows, as -5 in 99
            // gives (5).
            out = QString(std::max<qsizetype>(0, out.size() - t.size() - 2), u' ') + u'(' + t + u')';
        }
    } else {
        QString s = v.isText() ? v.text() : toText(v);
        if (has('Z') && v.isEmpty()) return QString(tpl.isEmpty() ? s.size() : tpl.size(), u' ');
        out = tpl.isEmpty() ? s : textByTemplate(s, tpl, has('R'));
    }
    if (has('!')) out = core::upperRu(out);
    if (has('B'))
        out = align(out, u'B');
    else if (has('J'))
        out = align(out, u'J');
    else if (has('I'))
        out = align(out, u'I');
    // Trimming comes last, so it also removes the blanks that an alignment moved to either end.
    if (has('T')) out = out.trimmed();
    return out;
}

}  // namespace expr
