#pragma once
// Dates as the system writes them: dd.mm.yyyy, a two-digit year below 30 is 20xx, else 19xx.
#include <QDate>
#include <QString>

namespace core {

// "dd.mm.yyyy"; the empty date is "  .  .    ".
QString dtoc(const QDate& d);
// Reads dd.mm.yyyy or dd.mm.yy (also with '/' or '-'); blank or invalid text gives the empty date.
QDate ctod(const QString& text);
// "yyyymmdd" (DTOS), eight blanks for the empty date.
QString dtos(const QDate& d);
QDate firstOfMonth(const QDate& d);
// Age in whole years as the system counts it: days / 365.25, truncated.
int ageYears(const QDate& birth, const QDate& on);
// Days from a to b (b - a); 0 when either is empty.
qint64 daysBetween(const QDate& a, const QDate& b);

}  // namespace core
