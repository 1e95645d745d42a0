// The built-in functions: pure functions of their arguments, plus the clock (DATE, TIME,
// SECONDS, DATETIME) and the record state of the context (RECNO, EOF, BOF, DELETED).
#include <QTime>
#include <algorithm>
#include <array>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/expr/ast.h"

namespace expr {

// ---- CallArgs ------------------------------------------------------------------------------

int CallArgs::position(int i) const {
    // An index without an argument falls back to the position of the call itself. RECNO() with an
    // alias missing relies on this when unknownAlias asks for position(0), and STRTRAN does when
    // it reports position(2) without a third argument.
    return i >= 0 && i < static_cast<int>(call_.kids.size()) ? call_.kids[i]->pos : call_.pos;
}

void CallArgs::typeError(int i, const QString& wanted) const {
    // values_[i] is read for the message, so i must be the index of an argument that was passed;
    // only position() tolerates others. Indexes run from 0 here, while the message counts
    // arguments from 1.
    throw Error(ErrorKind::Type, position(i),
                QStringLiteral("%1: аргумент %2 должен быть %3, а не %4")
                    .arg(function())
                    .arg(i + 1)
                    .arg(wanted, QString::fromLatin1(core::Value::typeName(values_[i].type()))),
                function());
}

void CallArgs::argumentError(int i, const QString& what) const {
    // Takes no argument value, so unlike typeError it does not need argument i to exist.
    throw Error(ErrorKind::Argument, position(i),
                QStringLiteral("%1: аргумент %2: %3").arg(function()).arg(i + 1).arg(what), function());
}

QString CallArgs::text(int i) const {
    if (!values_[i].isText()) typeError(i, QStringLiteral("строкой"));
    return values_[i].text();
}

core::Decimal CallArgs::num(int i) const {
    if (!values_[i].isNumber()) typeError(i, QStringLiteral("числом"));
    return values_[i].num();
}

int CallArgs::integer(int i) const {
    core::Decimal d = num(i);
    // The limit is tested on the Decimal, before any narrowing. 2000000000 is below the largest
    // 32-bit int, 2147483647, so the cast below cannot overflow and callers can still add or
    // subtract small offsets.
    if (d.abs() > core::Decimal(2000000000))
        argumentError(i, QStringLiteral("значение вне допустимых пределов"));
    return static_cast<int>(d.toInt64());
}

QDate CallArgs::date(int i) const {
    // This tests the type alone: an empty date passes and comes back as an invalid QDate. Callers
    // that take parts of the date have to test isValid() themselves.
    if (!values_[i].isDate() && !values_[i].isDateTime()) typeError(i, QStringLiteral("датой"));
    return values_[i].date();
}

QDateTime CallArgs::dateTime(int i) const {
    if (!values_[i].isDate() && !values_[i].isDateTime()) typeError(i, QStringLiteral("датой и временем"));
    return values_[i].dateTime();
}

bool CallArgs::logical(int i) const {
    if (!values_[i].isLogical()) typeError(i, QStringLiteral("логическим"));
    return values_[i].logical();
}

namespace {

using core::Decimal;
using core::Value;

// Upper bound on arguments for the entries of kBuiltins that take an open list: INLIST, MAX and
// MIN.
constexpr int kMany = 1000;

QString alias(CallArgs& a, int i) {
    // A missing argument gives a null string, which the record-state functions hand to the context
    // as it is. A number becomes its digits, so 2 is looked up as "2".
    if (a.size() <= i) return QString();
    if (a[i].isNumber()) return QString::number(a[i].num().toInt64());
    return a.text(i).trimmed();
}

[[noreturn]] void unknownAlias(CallArgs& a) {
    throw Error(ErrorKind::Argument, a.position(0),
                QStringLiteral("%1: неизвестный псевдоним %2").arg(a.function(), alias(a, 0)), a.function());
}

// Reads a length or repeat count, with negatives taken as 0. The clamp matters because QString's
// left(), right() and mid() treat a negative length as "everything": LEFT("abc", -1) must give an
// empty text, not "abc".
int count(CallArgs& a, int i) {
    int n = a.integer(i);
    return n < 0 ? 0 : n;
}

QString rtrim(const QString& s) {
    // Only blanks are removed; tabs and line ends stay, unlike with QString::trimmed().
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}
QString ltrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

// 1-based position of the n-th occurrence of sub in s (searching on from each find), 0 when none.
int atOccurrence(const QString& sub, const QString& s, int n, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    // An empty text would be found at any position, so it is ruled out before the search.
    if (sub.isEmpty() || n < 1) return 0;
    qsizetype from = 0;
    for (int k = 1;; ++k) {
        qsizetype p = s.indexOf(sub, from, cs);
        if (p < 0) return 0;
        if (k == n) return static_cast<int>(p) + 1;
        // The search resumes one character after the start of the find, not after its end, so
        // overlapping finds count: "aa" in "aaa" is found at 1 and, as the second occurrence, at
        // 2.
        from = p + 1;
    }
}

int ratOccurrence(const QString& sub, const QString& s, int n) {
    if (sub.isEmpty() || n < 1) return 0;
    // For lastIndexOf, -1 means starting at the last character.
    qsizetype from = -1;
    for (int k = 1;; ++k) {
        qsizetype p = s.lastIndexOf(sub, from);
        if (p < 0) return 0;
        if (k == n) return static_cast<int>(p) + 1;
        // Without this exit, from would become -1, which means the end of the text again, and the
        // same finds would be counted a second time.
        if (p == 0) return 0;
        from = p - 1;
    }
}

QString padText(CallArgs& a) {
    // Values that are not text are converted first, so numbers and dates can be padded directly.
    const Value& v = a[0];
    return v.isText() ? v.text() : toText(v);
}

QChar padChar(CallArgs& a) {
    if (a.size() < 3) return u' ';
    // Only the first character of the third argument is used; an empty one counts as a blank.
    QString f = a.text(2);
    return f.isEmpty() ? QChar(u' ') : f[0];
}

Value pad(CallArgs& a, int where) {  // -1 left, 0 centre, 1 right
    QString s = padText(a);
    int n = count(a, 1);
    // Tested before the filler is built, since count() lets through values up to 2000000000.
    checkLength(n, a.position(1));
    // A text that is too long loses its right end whichever side is being padded: PADL("abcdef",
    // 3) gives "abc".
    if (s.size() >= n) return Value(s.left(n));
    qsizetype fill = n - s.size();
    QChar c = padChar(a);
    if (where < 0) return Value(QString(fill, c) + s);
    if (where > 0) return Value(s + QString(fill, c));
    // An odd filler puts the extra character on the right: "ab" centred in 5 has 3 to fill, 1
    // before and 2 after.
    return Value(QString(fill / 2, c) + s + QString(fill - fill / 2, c));
}

// Starts with Sunday so that dow() - 1 is the index.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Day of the week with Sunday as 1.
int dow(const QDate& d) {
    // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7. An
    // invalid date has day 0 and would pass for Sunday, so callers check validity first.
    return d.dayOfWeek() % 7 + 1;
}

QString hms(const QTime& t) {
    return t.toString(QStringLiteral("HH:mm:ss"));
}

Value extremum(CallArgs& a, int sign) {
    // Keeps the index of the best argument so far. A sign of -1 reverses the comparison and turns
    // the maximum into a minimum; the strict test keeps the first of equal arguments.
    int best = 0;
    for (int i = 1; i < a.size(); ++i)
        if (compareValues(a[i], a[best], false, a.position(i)) * sign > 0) best = i;
    return a[best];
}

// Reads the number a text begins with and ignores the rest. "  -12.5abc" collects the digits "125"
// with decimals = 1 and neg set, which gives -12.5.
Value lenientVal(const QString& s) {
    qsizetype i = 0, n = s.size();
    while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
    bool neg = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
    QString digits;
    bool point = false;
    int decimals = 0;
    for (; i < n; ++i) {
        QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            if (point) {
                // Decimals beyond the scale Decimal can hold are skipped, so they are cut off, not
                // rounded, and do not use up the digit limit.
                if (decimals == Decimal::kMaxScale) continue;
                ++decimals;
            }
            digits += c;
            if (digits.size() > 18) break;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            // A second point ends the number too: "1.2.3" reads as 1.2.
            break;
        }
    }
    // Text without a leading number, a lone sign included, is zero and not an error.
    if (digits.isEmpty()) return Value(Decimal());
    Decimal d = Decimal::fromMantissa(digits.toLongLong(), decimals);
    return Value(neg ? -d : d);
}

// --- the functions ---

Value fAlltrim(CallArgs& a) {
    return Value(ltrim(rtrim(a.text(0))));
}
Value fLtrim(CallArgs& a) {
    return Value(ltrim(a.text(0)));
}
Value fRtrim(CallArgs& a) {
    return Value(rtrim(a.text(0)));
}
Value fUpper(CallArgs& a) {
    return Value(core::upperRu(a.text(0)));
}
Value fLower(CallArgs& a) {
    return Value(core::lowerRu(a.text(0)));
}
Value fLeft(CallArgs& a) {
    return Value(a.text(0).left(count(a, 1)));
}
Value fRight(CallArgs& a) {
    return Value(a.text(0).right(count(a, 1)));
}
Value fSubstr(CallArgs& a) {
    QString s = a.text(0);
    int start = a.integer(1);
    // A start outside the text gives an empty result, not an error. Otherwise the 1-based start is
    // shifted for mid(): SUBSTR("abcdef", 3, 2) takes mid(2, 2), "cd".
    if (start < 1 || start > s.size()) return Value(QString());
    return Value(a.size() > 2 ? s.mid(start - 1, count(a, 2)) : s.mid(start - 1));
}
Value fAt(CallArgs& a) {
    // The text to look for comes first, the text searched second; the occurrence defaults to the
    // first.
    return Value(atOccurrence(a.text(0), a.text(1), a.size() > 2 ? a.integer(2) : 1));
}
Value fAtc(CallArgs& a) {
    return Value(atOccurrence(a.text(0), a.text(1), a.size() > 2 ? a.integer(2) : 1, Qt::CaseInsensitive));
}
Value fRat(CallArgs& a) {
    return Value(ratOccurrence(a.text(0), a.text(1), a.size() > 2 ? a.integer(2) : 1));
}
Value fLen(CallArgs& a) {
    return Value(static_cast<int>(a.text(0).size()));
}
Value fStr(CallArgs& a) {
    int len = a.size() > 1 ? a.integer(1) : 10;
    int dec = a.size() > 2 ? a.integer(2) : 0;
    if (len < 1 || len > 255) a.argumentError(1, QStringLiteral("длина должна быть от 1 до 255"));
    // Negative decimals are taken as 0, whereas a bad length is refused above.
    if (dec < 0) dec = 0;
    return Value(str(a.num(0), len, dec));
}
Value fVal(CallArgs& a) {
    return lenientVal(a.text(0));
}
Value fDtoc(CallArgs& a) {
    QDate d = a.date(0);
    // With 1 as the second argument the result is the same as that of DTOS.
    if (a.size() > 1 && a.integer(1) == 1) return Value(core::dtos(d));
    return Value(core::dtoc(d));
}
Value fDtos(CallArgs& a) {
    return Value(core::dtos(a.date(0)));
}
Value fCtod(CallArgs& a) {
    return Value(core::ctod(a.text(0)));
}
Value fDate(CallArgs& a) {
    if (a.size() == 0) return Value(core::today());
    // The table allows 0 to 3 arguments, so one or two have to be refused here. The error points
    // at the last argument given.
    if (a.size() != 3) a.argumentError(a.size() - 1, QStringLiteral("нужны год, месяц и день"));
    QDate d(a.integer(0), a.integer(1), a.integer(2));
    if (!d.isValid()) a.argumentError(0, QStringLiteral("неверная дата"));
    return Value(d);
}
Value fDatetime(CallArgs& a) {
    if (a.size() == 0) {
        // The clock is read once, so date and time belong to the same moment even around midnight.
        // The time is then rebuilt from hour, minute and second to drop the milliseconds.
        QDateTime t = core::now();
        return Value(QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())));
    }
    if (a.size() < 3) a.argumentError(a.size() - 1, QStringLiteral("нужны год, месяц и день"));
    QDate d(a.integer(0), a.integer(1), a.integer(2));
    // Time parts left out are 0, so three arguments mean midnight. QTime does not carry over: hour
    // 24 or minute 60 makes it invalid and is refused below.
    QTime t(a.size() > 3 ? a.integer(3) : 0, a.size() > 4 ? a.integer(4) : 0,
            a.size() > 5 ? a.integer(5) : 0);
    if (!d.isValid() || !t.isValid()) a.argumentError(0, QStringLiteral("неверная дата или время"));
    return Value(QDateTime(d, t));
}
Value fTime(CallArgs&) {
    return Value(hms(core::now().time()));
}
Value fSeconds(CallArgs&) {
    return Value(Decimal::fromDouble(core::secondsOfDay(), 3));
}
Value fYear(CallArgs& a) {
    QDate d = a.date(0);
    // An empty date gives 0, as in MONTH, DAY and DOW.
    return Value(d.isValid() ? d.year() : 0);
}
Value fMonth(CallArgs& a) {
    QDate d = a.date(0);
    return Value(d.isValid() ? d.month() : 0);
}
Value fDay(CallArgs& a) {
    QDate d = a.date(0);
    return Value(d.isValid() ? d.day() : 0);
}
Value fDow(CallArgs& a) {
    QDate d = a.date(0);
    if (!d.isValid()) return Value(0);
    int first = a.size() > 1 ? a.integer(1) : 1;
    // An unknown first day falls back to 1, Sunday.
    if (first < 1 || first > 7) first = 1;
    // Renumbers the week from the chosen first day. With Monday first (2), Wednesday is (4 - 2 +
    // 7) % 7 + 1 = 3 and Sunday (1 - 2 + 7) % 7 + 1 = 7. Adding 7 keeps the left side of % from
    // going negative.
    return Value((dow(d) - first + 7) % 7 + 1);
}
Value fCdow(CallArgs& a) {
    QDate d = a.date(0);
    return Value(d.isValid() ? QString::fromLatin1(kDays[dow(d) - 1]) : QString());
}
Value fCmonth(CallArgs& a) {
    QDate d = a.date(0);
    return Value(d.isValid() ? QString::fromLatin1(kMonths[d.month() - 1]) : QString());
}
Value fGomonth(CallArgs& a) {
    int n = a.integer(1);
    // Datetimes are picked out first, because date() accepts them as well and would lose the time.
    if (a[0].isDateTime()) {
        QDateTime t = a.dateTime(0);
        return Value(t.isValid() ? t.addMonths(n) : t);
    }
    QDate d = a.date(0);
    // Qt shortens the day when the target month lacks it: 31 January plus one month is the last
    // day of February. An empty date is returned unchanged.
    return Value(d.isValid() ? d.addMonths(n) : d);
}
Value fTtoc(CallArgs& a) {
    QDateTime t = a.dateTime(0);
    int mode = a.size() > 1 ? a.integer(1) : 0;
    if (!t.isValid()) return Value(QString());
    if (mode == 1) return Value(t.toString(QStringLiteral("yyyyMMddHHmmss")));
    if (mode == 2) return Value(hms(t.time()));
    // Reached for modes other than 1 and 2, not just for 0.
    return Value(core::dtoc(t.date()) + u' ' + hms(t.time()));
}
Value fDtot(CallArgs& a) {
    return Value(a.dateTime(0));
}
Value fEmpty(CallArgs& a) {
    return Value(a[0].isEmpty());
}
Value fIsnull(CallArgs& a) {
    return Value(a[0].isNull());
}
Value fNvl(CallArgs& a) {
    // Both arguments are already evaluated here, so if the second is null as well, the result is
    // null.
    return a[0].isNull() ? a[1] : a[0];
}
Value fVartype(CallArgs& a) {
    return Value(a[0].isNull() ? QStringLiteral("X") : QString::fromLatin1(Value::typeName(a[0].type())));
}
Value fInlist(CallArgs& a) {
    // INLIST is called with nulls, so they are dealt with before compareValues sees them. Nulls in
    // the list are passed over: INLIST(1, .NULL., 2) is false, not null.
    if (a[0].isNull()) return Value();
    for (int i = 1; i < a.size(); ++i)
        if (!a[i].isNull() && compareValues(a[0], a[i], false, a.position(i)) == 0) return Value(true);
    return Value(false);
}
Value fBetween(CallArgs& a) {
    // Both ends are included. When the value is below the lower bound, the upper one is not
    // compared at all, so its type is not checked either.
    return Value(compareValues(a[0], a[1], false, a.position(1)) >= 0 &&
                 compareValues(a[0], a[2], false, a.position(2)) <= 0);
}
Value fRound(CallArgs& a) {
    return Value(a.num(0).round(a.integer(1)));
}
Value fInt(CallArgs& a) {
    return Value(a.num(0).trunc());
}
Value fCeiling(CallArgs& a) {
    Decimal d = a.num(0), t = d.trunc();
    // Truncation goes toward zero, so only positive fractions need a step up: 2.3 becomes 2 and
    // then 3, while -2.3 is already right at -2.
    return Value(t < d ? t + Decimal(1) : t);
}
Value fFloor(CallArgs& a) {
    Decimal d = a.num(0), t = d.trunc();
    // The mirror case: -2.3 truncates to -2, which is above it, and steps down to -3.
    return Value(t > d ? t - Decimal(1) : t);
}
Value fAbs(CallArgs& a) {
    return Value(a.num(0).abs());
}
Value fMax(CallArgs& a) {
    return extremum(a, 1);
}
Value fMin(CallArgs& a) {
    return extremum(a, -1);
}
Value fMod(CallArgs& a) {
    return Value(modulo(a.num(0), a.num(1), a.position(1)));
}
Value fPadl(CallArgs& a) {
    return pad(a, -1);
}
Value fPadr(CallArgs& a) {
    return pad(a, 1);
}
Value fPadc(CallArgs& a) {
    return pad(a, 0);
}
Value fSpace(CallArgs& a) {
    int n = count(a, 0);
    checkLength(n, a.position(0));
    return Value(QString(n, u' '));
}
Value fReplicate(CallArgs& a) {
    QString s = a.text(0);
    int n = count(a, 1);
    // The product is computed in qsizetype, since an int could overflow, and is tested before
    // repeated() allocates the text.
    checkLength(s.size() * qsizetype(n), a.position(1));
    return Value(s.repeated(n));
}
Value fTransform(CallArgs& a) {
    if (a.size() < 2) return Value(toText(a[0]));
    return Value(transform(a[0], a.text(1)));
}
Value fStrtran(CallArgs& a) {
    QString s = a.text(0), find = a.text(1);
    QString repl = a.size() > 2 ? a.text(2) : QString();
    int start = a.size() > 3 ? a.integer(3) : 1;
    // -1 means no limit, while an explicit 0 replaces nothing.
    int times = a.size() > 4 ? a.integer(4) : -1;
    // Only the lowest bit of the flags is looked at; it makes the search ignore case.
    Qt::CaseSensitivity cs = a.size() > 5 && (a.integer(5) & 1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // An empty text would be found without moving from forward, and the loop below would not end.
    if (find.isEmpty()) return Value(s);
    if (start < 1) start = 1;
    QString out;
    qsizetype from = 0;
    int seen = 0, done = 0;
    for (;;) {
        qsizetype p = s.indexOf(find, from, cs);
        // start counts occurrences, not characters, and times counts replacements.
        // STRTRAN("aXbXcX", "X", "-", 2, 1) copies the first X, replaces the second and stops at
        // the third, giving "aXb-cX".
        if (p < 0 || (times >= 0 && done >= times)) break;
        ++seen;
        out += s.mid(from, p - from);
        if (seen >= start) {
            out += repl;
            ++done;
        } else {
            out += s.mid(p, find.size());
        }
        // Tested on each pass so that a long replacement is caught while the result grows, not
        // after it is complete.
        checkLength(out.size(), a.position(2));
        from = p + find.size();
    }
    // Adds what follows the last find handled, or the whole text when there was none.
    out += s.mid(from);
    checkLength(out.size(), a.position(2));
    return Value(out);
}
Value fChrtran(CallArgs& a) {
    QString s = a.text(0), from = a.text(1), to = a.text(2);
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        // The first match in from decides when a character is listed twice. Characters with no
        // partner in to are dropped: CHRTRAN("abc", "ab", "x") gives "xc". Each source character
        // is translated once, so swapping two characters works.
        qsizetype k = from.indexOf(c);
        if (k < 0)
            out += c;
        else if (k < to.size())
            out += to[k];
    }
    return Value(out);
}
Value fStuff(CallArgs& a) {
    QString s = a.text(0);
    int start = a.integer(1);
    int n = count(a, 2);
    QString ins = a.text(3);
    if (start < 1) start = 1;
    // A start past the end becomes the position just after the last character, so the new text is
    // appended.
    if (start > s.size() + 1) start = static_cast<int>(s.size()) + 1;
    checkLength(s.size() + ins.size(), a.position(3));
    // STUFF("abcdef", 2, 3, "X") joins "a", "X" and mid(4), "ef", into "aXef". If n reaches past
    // the end, nothing follows the inserted text.
    return Value(s.left(start - 1) + ins + s.mid(start - 1 + n));
}
Value fOccurs(CallArgs& a) {
    QString sub = a.text(0), s = a.text(1);
    if (sub.isEmpty()) return Value(0);
    int n = 0;
    // Moves on by one character, so overlapping finds count, as in AT: "aa" occurs twice in "aaa".
    for (qsizetype p = s.indexOf(sub); p >= 0; p = s.indexOf(sub, p + 1)) ++n;
    return Value(n);
}
Value fChr(CallArgs& a) {
    int n = a.integer(0);
    if (n < 0 || n > 255) a.argumentError(0, QStringLiteral("код символа должен быть от 0 до 255"));
    char b = static_cast<char>(n);
    // The code is a cp1251 byte, not a Unicode value: CHR(192) is the Cyrillic capital А.
    return Value(core::decode(std::string_view(&b, 1), core::CodePage::Cp1251));
}
Value fAsc(CallArgs& a) {
    QString s = a.text(0);
    if (s.isEmpty()) return Value(0);
    QByteArray b = core::encode(s.left(1), core::CodePage::Cp1251);
    // Going through unsigned char keeps codes above 127 positive where char is signed: 192 would
    // otherwise come out as -64.
    return Value(static_cast<int>(static_cast<unsigned char>(b[0])));
}
Value fIsdigit(CallArgs& a) {
    QString s = a.text(0);
    // Accepts 0 to 9 only, whereas ISALPHA, ISUPPER and ISLOWER use Qt's Unicode classes and so
    // cover Cyrillic. All four look at the first character and are false for an empty text.
    return Value(!s.isEmpty() && s[0] >= u'0' && s[0] <= u'9');
}
Value fIsalpha(CallArgs& a) {
    QString s = a.text(0);
    return Value(!s.isEmpty() && s[0].isLetter());
}
Value fIsupper(CallArgs& a) {
    QString s = a.text(0);
    return Value(!s.isEmpty() && s[0].isUpper());
}
Value fIslower(CallArgs& a) {
    QString s = a.text(0);
    return Value(!s.isEmpty() && s[0].isLower());
}
Value fProper(CallArgs& a) {
    QString s = core::lowerRu(a.text(0));
    bool start = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (start && s[i].isLetter()) s[i] = core::upperRu(QString(s[i]))[0];
        // Only a blank starts a new word, so "mary-ann" becomes "Mary-ann". A digit ends the start
        // as well: "1st" stays as it is.
        start = s[i] == u' ';
    }
    return Value(s);
}
Value fRecno(CallArgs& a) {
    auto r = a.context().recno(alias(a, 0));
    // An empty result means the context does not know the alias. unknownAlias() does not return,
    // so r is dereferenced only when it holds a value; EOF, BOF and DELETED follow the same
    // pattern.
    if (!r) unknownAlias(a);
    return Value(*r);
}
Value fEof(CallArgs& a) {
    auto r = a.context().eof(alias(a, 0));
    if (!r) unknownAlias(a);
    return Value(*r);
}
Value fBof(CallArgs& a) {
    auto r = a.context().bof(alias(a, 0));
    if (!r) unknownAlias(a);
    return Value(*r);
}
Value fDeleted(CallArgs& a) {
    auto r = a.context().deleted(alias(a, 0));
    if (!r) unknownAlias(a);
    return Value(*r);
}
Value fIif(CallArgs&) {
    return Value();
}  // evaluated lazily by the evaluator itself

// In alphabetical order: an abbreviation names the one entry it is a prefix of.
const Builtin kBuiltins[] = {
    {"ABS", 1, 1, fAbs, false},
    {"ALLTRIM", 1, 1, fAlltrim, false},
    {"ASC", 1, 1, fAsc, false},
    {"AT", 2, 3, fAt, false},
    {"ATC", 2, 3, fAtc, false},
    {"BETWEEN", 3, 3, fBetween, false},
    {"BOF", 0, 1, fBof, false},
    {"CDOW", 1, 1, fCdow, false},
    {"CEILING", 1, 1, fCeiling, false},
    {"CHR", 1, 1, fChr, false},
    {"CHRTRAN", 3, 3, fChrtran, false},
    {"CMONTH", 1, 1, fCmonth, false},
    {"CTOD", 1, 1, fCtod, false},
    {"DATE", 0, 3, fDate, false},
    {"DATETIME", 0, 6, fDatetime, false},
    {"DAY", 1, 1, fDay, false},
    {"DELETED", 0, 1, fDeleted, false},
    {"DOW", 1, 2, fDow, false},
    {"DTOC", 1, 2, fDtoc, false},
    {"DTOS", 1, 1, fDtos, false},
    {"DTOT", 1, 1, fDtot, false},
    {"EMPTY", 1, 1, fEmpty, true},
    {"EOF", 0, 1, fEof, false},
    {"FLOOR", 1, 1, fFloor, false},
    {"GOMONTH", 2, 2, fGomonth, false},
    {"IIF", 3, 3, fIif, true},
    {"INLIST", 2, kMany, fInlist, true},
    {"INT", 1, 1, fInt, false},
    {"ISALPHA", 1, 1, fIsalpha, false},
    {"ISDIGIT", 1, 1, fIsdigit, false},
    {"ISLOWER", 1, 1, fIslower, false},
    {"ISNULL", 1, 1, fIsnull, true},
    {"ISUPPER", 1, 1, fIsupper, false},
    {"LEFT", 2, 2, fLeft, false},
    {"LEN", 1, 1, fLen, false},
    {"LOWER", 1, 1, fLower, false},
    {"LTRIM", 1, 1, fLtrim, false},
    {"MAX", 2, kMany, fMax, false},
    {"MIN", 2, kMany, fMin, false},
    {"MOD", 2, 2, fMod, false},
    {"MONTH", 1, 1, fMonth, false},
    {"NVL", 2, 2, fNvl, true},
    {"OCCURS", 2, 2, fOccurs, false},
    {"PADC", 2, 3, fPadc, false},
    {"PADL", 2, 3, fPadl, false},
    {"PADR", 2, 3, fPadr, false},
    {"PROPER", 1, 1, fProper, false},
    {"RAT", 2, 3, fRat, false},
    {"RECNO", 0, 1, fRecno, false},
    {"REPLICATE", 2, 2, fReplicate, false},
    {"RIGHT", 2, 2, fRight, false},
    {"ROUND", 2, 2, fRound, false},
    {"RTRIM", 1, 1, fRtrim, false},
    {"SECONDS", 0, 0, fSeconds, false},
    {"SPACE", 1, 1, fSpace, false},
    {"STR", 1, 3, fStr, false},
    {"STRTRAN", 2, 6, fStrtran, false},
    {"STUFF", 4, 4, fStuff, false},
    {"SUBSTR", 2, 3, fSubstr, false},
    {"TIME", 0, 1, fTime, false},
    {"TRANSFORM", 1, 2, fTransform, false},
    {"TRIM", 1, 1, fRtrim, false},
    {"TTOC", 1, 2, fTtoc, false},
    {"UPPER", 1, 1, fUpper, false},
    {"VAL", 1, 1, fVal, false},
    {"VARTYPE", 1, 1, fVartype, true},
    {"YEAR", 1, 1, fYear, false},
};

}  // namespace

const Builtin* findBuiltin(const QString& name) {
    QString up = name.toUpper();
    for (const Builtin& b : kBuiltins)
        if (up == QLatin1String(b.name)) return &b;
    if (up.size() < 4) return nullptr;
    const Builtin* found = nullptr;
    for (const Builtin& b : kBuiltins) {
        // The search goes on after a match to make sure it is the only one: "REPL" finds REPLICATE
        // alone. A new entry sharing four or more leading letters with an old one makes their
        // common abbreviations unknown.
        if (QLatin1String(b.name).startsWith(up)) {
            if (found) return nullptr;  // ambiguous
            found = &b;
        }
    }
    return found;
}

}  // namespace expr
