#pragma once
// The qualification picker of professional education, on the register's picker dialog:
// FrmrKvalifObr valid on the document's date and allowed for the level and speciality, in code
// order, without a search box; "Выбрать" leaves cKvalifObr and KvalifObr.
#include <QDate>

#include "platform/data/variables.h"
#include "register/pickers/picker.h"

namespace pf {

const pickers::PickerSection& SelectFrmrKvalifObrSection();

// The rows the picker offers (valid on the date, allowed for level and speciality).
data::Cursor::Predicate KvalifObrFilter(const QDate& date, int level, int cSpecObr);

// The caller's steps; the chosen cKvalifObr and KvalifObr (0 and empty when none was chosen).
data::Record SelectFrmrKvalifObr(const QDate& date, int level, int cSpecObr);

}  // namespace pf
