#pragma once
// The one way a new row enters Lorvek, for every writer that adds rows (the post-assignment
// editor, the HR import): it gives the row its two identifiers and appends it whole.
//
// Under the record lock of Max's row, so that two workstations never take the same numbers:
// Max is re-read and other workstations' appends to Lorvek are taken in; cPrsnl is the largest
// cPrsnl of the rows not marked deleted + 1 (a deleted top row's number is given again);
// cShttLrv is Max.cShttLrv + 1 and is written into Max before the row goes in, so a number is
// never issued twice. The row is then appended with all its values in one step: no reader ever
// sees it blank or half-filled, and a failing append leaves no row and puts Max back (still under
// its lock, so no other workstation has taken a number since); a workstation killed between the
// two leaves that number skipped, never issued twice.
#include <functional>

#include "register/lorvekrow.h"

namespace data {
class Session;
class Cursor;
}  // namespace data

// The highest number either identifier can hold (five digits).
inline constexpr int kMaxNomerLorvek = 99999;

// Appends the row to the session's Lorvek (taking Max from the same session), sets row.cPrsnl and
// row.cShttLrv to the numbers it took and leaves Lorvek on the new row. When a number would pass
// 99999: ErrorMes "Исчерпаны номера записей Лорвека (не более 99999)." and false, nothing written.
// The table's errors (a lock not obtained, a value that does not fit) reach the caller.
bool AppendLorvek(data::Session& session, LorvekRow& row);
// The same in the run's session.
bool AppendLorvek(LorvekRow& row);

// What a writer must find true of the register at the moment its row goes in, with every other
// workstation's append taken in and none able to add meanwhile (the post-assignment editor's
// duplicate checks). Runs under Max's lock before a number is taken; false: nothing taken,
// nothing appended, nothing shown (the check tells its own reason after), and false returned.
using AppendCheck = std::function<bool(data::Cursor& lorvek)>;
bool AppendLorvek(data::Session& session, LorvekRow& row, const AppendCheck& check);
