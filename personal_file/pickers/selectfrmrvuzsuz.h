#pragma once
// The institution picker of the personal file: FrmrVuzSuz valid on the document's date, searched
// in the name and the short name (the certificate's: the name only), in name order.
#include <QDate>

#include "personal_file/framework/picker.h"

namespace pf {

// What the search box is looked for in: the name or the short name (most sections), or the name
// only (the certificate's institution).
enum class VuzSuzSearch { NameOrShortName, NameOnly };

class SelectFrmrVuzSuzForm : public DictionaryPicker {
    Q_OBJECT
  public:
    // `extra`: the calling section's own restriction (none here).
    SelectFrmrVuzSuzForm(data::Cursor& dict, const QDate& date, Filter extra = {},
                         VuzSuzSearch by = VuzSuzSearch::NameOrShortName);
};

// Whether the row is valid on the date (sDateVzSz not after it, eDateVzSz empty or not before).
bool VuzSuzValidOn(const data::Cursor& row, const QDate& date);

// The caller's steps; the chosen cVuzSuz and VuzSuz, empty when none was chosen.
data::Record SelectFrmrVuzSuz(const QDate& date, DictionaryPicker::Filter extra = {},
                              VuzSuzSearch by = VuzSuzSearch::NameOrShortName);

}  // namespace pf
