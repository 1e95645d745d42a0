#pragma once
// The staff schedule Shtat: one row per post, department and conditions of care with its number
// of rates. The menu procedure Shtat opens the entry dialog with the list's two filters; the list
// BrowShtat opens the row editor EditShtat, whose save is ZapisShtat.
//
// Writing. A new row is appended whole with its six values, and the editor then goes on editing
// that row. A row being edited is re-read under its record lock when it is saved, and only the
// fields this editor changed are written, so what another workstation wrote meanwhile into the
// other fields stays. The write runs under the operation lock, which serialises the saves of all
// workstations.
#include <QString>
#include <cstdint>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"

namespace data {
class Cursor;
}

namespace shtat {

// The six values of a row, as the editor keeps them in the run's variables.
struct ShtatValues {
    int cDol = 0;
    int cOtd = 0;
    int cVidOtd = 0;
    int CodPosVse = 0;
    core::Decimal StavShtat;
    QString Komment;
    bool operator==(const ShtatValues&) const = default;
};

// The editor's variables that the register's declarations leave out: cOtd, cVidOtd, CodPosVse,
// StavShtat, Komment, Dol, Otd (numbers 0, texts empty; the pickers declare some of them alike).
void DeclareShtatVariables(data::Variables& v);

ShtatValues ReadShtatValues(const data::Cursor& shtat);  // the current row
ShtatValues ShtatValuesFromVars();
void ShtatValuesToVars(const ShtatValues& v);
data::Record ShtatRecord(const ShtatValues& v);

// The blocking message of a save, empty when the row may be written: the four tests in their
// order, each failing one replacing the message, so the last failing one is reported.
QString TestShtat(const ShtatValues& v);

// The key of the tag OtdDol for a triple: 100000 × cDol + 10 × cOtd + cVidOtd.
core::Decimal OtdDolKey(int cDol, int cOtd, int cVidOtd);
// The rates of every row of a triple, added (the table allows several rows of one triple).
// Keeps the cursor's order and record.
core::Decimal StavShtatSum(data::Cursor& shtat, int cDol, int cOtd, int cVidOtd);

// What the editor writes into: the row (0 until an added row is written) and its six values as
// this editor last read or wrote them, the base against which "changed" is decided.
struct ShtatEditState {
    uint32_t recno = 0;
    ShtatValues base;
};

// The menu procedure: the filters emptied, then the entry dialog.
void Shtat(const QString& argument = {});
// The list: Shtat related to rDol and rOtd, in the order CodPosVse, filtered by the filter
// variables; relations, order and filter removed when it closes.
void BrowShtat();
// The editor's values for a mode ("APPEND" or "EDIT" of the current row): the variables set and
// the state for the save returned.
ShtatEditState PrepareEditShtat(const QString& tipKnopki);
// "Записать" of the editor over the run's variables; true when the row was written.
bool ZapisShtat(ShtatEditState& state);
// "Удалить" of the list on the current row; true when it was deleted.
bool DeleteShtat();

}  // namespace shtat
