/*
 * Decides which rows carry an outdated status control date, bounds a new date and stores it. The
 * day allowance from StatusDays feeds the hint, the upper limit and, through that limit, the check
 * of a new date. WriteDataStatus stores whatever date it is given, so CheckDataStatus has to come
 * first.
 */
#include "register/statusdates/statusdates.h"

#include <memory>

#include "platform/data/guards.h"
#include "register/editor/shttdolsave.h"
#include "shell/variables.h"

namespace statusdates {

namespace text {
QString NoRows() {
    return QStringLiteral(
        "Работников с неактуальными контрольными датами статуса в Лорвеке на данный отчетный месяц не "
        "обнаружено.");
}
QString Hint(int cStatusLrv) {
    return QStringLiteral("(не более ") + QString::number(StatusDays(cStatusLrv)) +
           QStringLiteral(" дней от даты отчетного месяца)");
}
QString TooEarly() {
    return QStringLiteral("Контрольная дата неактуальна.");
}
QString TooLate() {
    return QStringLiteral("Контрольная дата слишком велика.");
}
QString Confirm() {
    return QStringLiteral("записать контрольную дату ?");
}
QString Written() {
    return QStringLiteral("Запись произведена.");
}
QString Deleted() {
    return shttdol::msg::RowDeleted();  // the editors' own
}
}  // namespace text

int StatusDays(int cStatusLrv) {
    return cStatusLrv >= 1 && cStatusLrv <= 3 ? 180 : 60;
}

QDate StatusDateLimit(int cStatusLrv, const QDate& dateOtch) {
    return dateOtch.addDays(StatusDays(cStatusLrv));
}

// With a reporting date of 1 March 2024, 29 February is outdated and 1 March is still current;
// without a valid reporting date only an empty control date counts.
bool NeAktStatus(int cStatusLrv, const QDate& dateStatus, const QDate& dateOtch) {
    if (cStatusLrv <= 0) return false;
    if (!dateStatus.isValid()) return true;
    return dateOtch.isValid() && dateStatus < dateOtch;
}

QDate NovDateStatus(int cStatusLrv, const QDate& dateStatus, const QDate& dateOtch) {
    if (cStatusLrv < 1 || cStatusLrv > 3 || !dateOtch.isValid()) return dateStatus;
    if (dateStatus.isValid() && !(dateStatus < dateOtch)) return dateStatus;
    return dateOtch.addDays(180);
}

data::Cursor::Predicate NeAktStatusPredicate(std::function<QDate()> dateOtch) {
    if (!dateOtch) dateOtch = [] { return shell::var::DateOtch.get(); };
    struct Fields {
        const data::Cursor* cursor = nullptr;
        int status = -1, date = -1;
    };
    // Column numbers are looked up again only when the cursor changes, not at every row. They sit
    // behind a shared pointer because the lambda's call is const, and copies of the predicate then
    // share them.
    auto fields = std::make_shared<Fields>();
    return [dateOtch = std::move(dateOtch), fields](const data::Cursor& c) {
        Fields& f = *fields;
        if (f.cursor != &c) {
            f.cursor = &c;
            f.status = c.field(QStringLiteral("cStatusLrv"));
            f.date = c.field(QStringLiteral("DateStatus"));
        }
        const int status = static_cast<int>(c.number(f.status).toInt64());
        if (status <= 0) return false;
        return NeAktStatus(status, c.date(f.date), dateOtch());
    };
}

// Both ends are allowed: for status 4 and 1 March 2024, the dates 1 March to 30 April pass.
QString CheckDataStatus(const QDate& date, int cStatusLrv, const QDate& dateOtch) {
    QString error;
    if (!date.isValid() || date < dateOtch) error = text::TooEarly();
    if (date.isValid() && date > StatusDateLimit(cStatusLrv, dateOtch)) error = text::TooLate();
    return error;
}

WriteOutcome WriteDataStatus(data::Cursor& lorvek, uint32_t recno, const QDate& date) {
    data::RecordLock lock(lorvek, recno);
    // Tested only under the lock, as another workstation may delete the row until then; this
    // return skips both setValue and commit.
    if (lorvek.deleted()) return WriteOutcome::Deleted;
    lorvek.setValue(QStringLiteral("DateStatus"), core::Value(date));
    lock.commit();
    return WriteOutcome::Written;
}

}  // namespace statusdates
