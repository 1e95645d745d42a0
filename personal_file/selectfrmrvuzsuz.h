#pragma once
// The institution picker of the personal file: FrmrVuzSuz valid on the document's date, searched
// in the name and the short name, in name order.
#include <QDate>

#include "personal_file/framework/picker.h"

namespace pf {

class SelectFrmrVuzSuzForm : public DictionaryPicker {
    Q_OBJECT
  public:
    // `extra`: the calling section's own restriction (none here).
    SelectFrmrVuzSuzForm(data::Cursor& dict, const QDate& date, Filter extra = {});
};

// Whether the row is valid on the date (sDateVzSz not after it, eDateVzSz empty or not before).
bool VuzSuzValidOn(const data::Cursor& row, const QDate& date);

// The caller's steps; the chosen cVuzSuz and VuzSuz, empty when none was chosen.
data::Record SelectFrmrVuzSuz(const QDate& date, DictionaryPicker::Filter extra = {});

}  // namespace pf
