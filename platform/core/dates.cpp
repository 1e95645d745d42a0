/*
 * Converts dates to and from text and counts days between them. An invalid QDate serves as the
 * empty date throughout: it prints as blanks of the usual width, and counts involving it give 0.
 */
#include "platform/core/dates.h"

#include <QRegularExpression>

namespace core {

QString dtoc(const QDate& d) {
    if (!d.isValid()) return QStringLiteral("  .  .    ");
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDate ctod(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})\\s*$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return QDate();
    int d = m.captured(1).toInt(), mo = m.captured(2).toInt();
    QString ys = m.captured(3);
    int y = ys.toInt();
    // 29 becomes 2029 and 30 becomes 1930; four-digit years are taken as written.
    if (ys.size() == 2) y += y < 30 ? 2000 : 1900;
    QDate r(y, mo, d);
    // The pattern checks only the shape, so 31.02.2020 gets this far and is turned into the empty
    // date here.
    return r.isValid() ? r : QDate();
}

QString dtos(const QDate& d) {
    if (!d.isValid()) return QStringLiteral("        ");
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QDate firstOfMonth(const QDate& d) {
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

int ageYears(const QDate& birth, const QDate& on) {
    if (!birth.isValid() || !on.isValid()) return 0;
    // From 01.01.2001 to 01.01.2002 is 365 days, or 0.9993, which gives 0.
    return static_cast<int>(static_cast<double>(birth.daysTo(on)) / 365.25);
}

qint64 daysBetween(const QDate& a, const QDate& b) {
    if (!a.isValid() || !b.isValid()) return 0;
    return a.daysTo(b);
}

}  // namespace core
