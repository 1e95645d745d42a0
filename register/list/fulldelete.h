#pragma once
// The full delete of a register row ("Удалить" of the list): the row with the person-level
// lists of its cPrsnl and the requests queued from it. Each step marks only rows that are not
// marked yet and the register row goes last, so a delete that stops half-way (a table not
// open, a record locked by another workstation, the queue failing) leaves the row visible and a
// second "Удалить" finishes what the first began.
#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class Session;
}

namespace reglist {

// The nineteen lists, in the order they are emptied.
const QStringList& PersonLists();

// Marks deleted, in the named list, every row whose cPrsnl is the worker's (sought on the list's
// cPrsnl tag where it has one, otherwise visiting the whole table); the list's order, filter and
// record are as before. core::Error (dbf::Error) when the table is not open or a row cannot be
// written.
void DeleteTableDel(data::Session& session, const QString& table, int cPrsnl);

enum class DeleteOutcome { Deleted, Refused, Cancelled, Failed };

// "Удалить" over the current row of Lorvek: the reminder about the reporting month, the row
// re-read, the refusals, the confirmation and the steps; ends on the list's first row.
DeleteOutcome FullDeleteLorvek(data::Session& session, const QDate& today, const QDate& dateOtch);

namespace deltext {
QString ChangeMonth();
QString Confirm();
QString Done();
QString Unfinished();
QString SentExcluded();
QString SentOther();
}  // namespace deltext

}  // namespace reglist
