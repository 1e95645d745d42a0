#pragma once
// The region picker of the personal file: FrmrRegion searched in the name, in name order; leaves
// cRegion and Region.
#include "personal_file/framework/picker.h"

namespace pf {

class SelectFrmrRegionForm : public DictionaryPicker {
    Q_OBJECT
  public:
    explicit SelectFrmrRegionForm(data::Cursor& dict);
};

data::Record SelectFrmrRegion();

// The country picker over Strana (searched in the name, in name order): cStrana and Strana.
data::Record SelectStranaFrmr();

}  // namespace pf
