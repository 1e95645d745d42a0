/*
 * Pure date and text tests; an invalid date makes the test it is passed to false.
 */
#include "personal_file/framework/educhecks.h"

namespace pf {

bool AfterReportingMonth(const QDate& date, const QDate& dateOtch) {
    if (!date.isValid() || !dateOtch.isValid()) return false;
    const QDate first(dateOtch.year(), dateOtch.month(), 1);
    // For March 2024 the limit is the 16th: 16 March gives false, 17 March true.
    return date > first.addDays(15);
}

bool TooSoonAfterBirth(const QDate& date, const QDate& bDate) {
    if (!date.isValid() || !bDate.isValid()) return false;
    // 15 years come to 5478.75 days, so 5478 days is too soon and 5479 is not.
    return double(bDate.daysTo(date)) / 365.25 < 15.0;
}

bool EntryTooSoonAfterBirth(int year, const QDate& bDate) {
    if (!bDate.isValid()) return false;
    return year - bDate.year() < 15;
}

bool AfterSoviet(const QDate& date) {
    return date.isValid() && date > QDate(1991, 12, 26);
}

bool OnlyDashes(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 10) return false;
    for (QChar c : t)
        if (c != QLatin1Char('-')) return false;
    return true;
}

}  // namespace pf
