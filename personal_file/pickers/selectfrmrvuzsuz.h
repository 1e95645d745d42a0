#pragma once
// The institution picker of the personal file: FrmrVuzSuz valid on the document's date, searched
// in the name and the short name (the certificate's: the name only), in name order.
#include <QDate>

#include "register/pickers/picker.h"

namespace pf {

// What the search box is looked for in: the name or the short name (most sections), or the name
// only (the certificate's institution).
enum class VuzSuzSearch { NameOrShortName, NameOnly };

// The picker, showing the date the institutions are offered on and where to ask for a missing one.
pickers::PickerSection SelectFrmrVuzSuzSection(const QDate& date,
                                               VuzSuzSearch by = VuzSuzSearch::NameOrShortName);

// Whether the row is valid on the date (sDateVzSz not after it, eDateVzSz empty or not before).
bool VuzSuzValidOn(const data::Cursor& row, const QDate& date);

// The caller's steps, limited by `extra` (the calling section's own restriction, none: every
// valid row); the chosen cVuzSuz and VuzSuz, empty when none was chosen.
data::Record SelectFrmrVuzSuz(const QDate& date, data::Cursor::Predicate extra = {},
                              VuzSuzSearch by = VuzSuzSearch::NameOrShortName);

}  // namespace pf
