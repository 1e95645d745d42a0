#pragma once
// The picker of federal specialities FrmrSpecDop on the register's picker dialog, in name order,
// searched in the name and limited by the caller's condition. Any row may be chosen; "Выбрать"
// leaves cSpecDop and SpecDop in display form (and sets ModiKarta).
#include <QString>

#include "platform/data/variables.h"
#include "register/pickers/picker.h"

namespace pf {

// The display form of a federal speciality: the trimmed name, a blank and the trimmed group in
// parentheses.
QString SpecDopDisplay(const QString& name, const QString& grup);

const pickers::PickerSection& SelectFrmrSpecDopSection();

// Whether the speciality is current (DateOut empty after trimming).
bool SpecDopCurrent(const data::Cursor& row);

// The caller's steps, limited by `extra` (null: every row); the chosen cSpecDop and SpecDop in
// display form, 0 and empty when none was chosen.
data::Record SelectFrmrSpecDop(data::Cursor::Predicate extra = {});

// The same, limited to the current specialities.
data::Record SelectFrmrSpecDopCurrent();

}  // namespace pf
