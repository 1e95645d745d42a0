#pragma once
// The date, year and place tests the education sections share (professional, postgraduate).
// Pure; the texts belong to each section's rule table.
#include <QDate>
#include <QString>

namespace pf {

// What the checks of a row are judged by besides the row.
struct EduContext {
    QDate bDate;     // the worker's birth date
    QDate dateOtch;  // the reporting month
    QDate today;
    int cRegionLpu = 0;  // the organisation's own federal region
    QString regionLpu;   // its name in the prepositional case
};

// More than 15 days after the first day of the reporting month.
bool AfterReportingMonth(const QDate& date, const QDate& dateOtch);
// Less than 15 years after the birth date (days / 365.25); false without a birth date.
bool TooSoonAfterBirth(const QDate& date, const QDate& bDate);
// A year of entry less than 15 after the birth year; false without a birth date.
bool EntryTooSoonAfterBirth(int year, const QDate& bDate);
// The Soviet republics ended on 26.12.1991.
bool AfterSoviet(const QDate& date);
// A text of 1 to 10 dashes and nothing else (an empty diploma series written as dashes).
bool OnlyDashes(const QString& text);

}  // namespace pf
