#pragma once
// Rows whose status control date has passed: which rows they are, the limits of a new control
// date and its write. The list and the editor over them are in statusforms.h.
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/data/cursor.h"

namespace statusdates {

// The days a control date may lie after the reporting month: 180 for the statuses 1 to 3 (the
// leaves for a child), 60 for any other.
int StatusDays(int cStatusLrv);
QDate StatusDateLimit(int cStatusLrv, const QDate& dateOtch);

// A row with a status whose control date lies before the reporting month (an empty date does,
// and an excluded row is not left out).
bool NeAktStatus(int cStatusLrv, const QDate& dateStatus, const QDate& dateOtch);
// The same over Lorvek's current row; the reporting month is asked at every row (the run's
// DateOtch unless given), so a row corrected while the list is open drops out of it.
data::Cursor::Predicate NeAktStatusPredicate(std::function<QDate()> dateOtch = {});

// The control date a row of leave status (1, 2 or 3) takes when a load or a comparison renews
// it: the reporting month + 180 days when its date lies before the reporting month (a blank one
// does); the date as it is otherwise, and for every other status.
QDate NovDateStatus(int cStatusLrv, const QDate& dateStatus, const QDate& dateOtch);

// The blocking message of a new control date, empty when it may be written.
QString CheckDataStatus(const QDate& date, int cStatusLrv, const QDate& dateOtch);

enum class WriteOutcome { Written, Deleted };
// Writes DateStatus alone into the record, under its lock after re-reading it; a record deleted
// meanwhile is not written. dbf::Error when the record stays locked by another workstation.
WriteOutcome WriteDataStatus(data::Cursor& lorvek, uint32_t recno, const QDate& date);

namespace text {
QString NoRows();
QString Hint(int cStatusLrv);
QString TooEarly();
QString TooLate();
QString Confirm();
QString Written();
QString Deleted();
}  // namespace text

}  // namespace statusdates
