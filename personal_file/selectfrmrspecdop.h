#pragma once
// The picker of federal specialities FrmrSpecDop, over the dictionary as the caller ordered and
// filtered it. Any row may be chosen; the speciality comes back in display form.
#include <QString>

#include "personal_file/framework/picker.h"

namespace pf {

// The display form of a federal speciality: the trimmed name, a blank and the trimmed group in
// parentheses.
QString SpecDopDisplay(const QString& name, const QString& grup);

class SelectFrmrSpecDopForm : public DictionaryPicker {
    Q_OBJECT
  public:
    SelectFrmrSpecDopForm(data::Cursor& dict, Filter filter);
    // Leaves cSpecDop and SpecDop in display form.
    bool Choose() override;
};

// Whether the speciality is current (DateOut empty after trimming).
bool SpecDopCurrent(const data::Cursor& row);

// The caller's steps over FrmrSpecDop in name order, searched in the name and limited by
// `filter` (null: every row); the chosen cSpecDop and SpecDop in display form, empty when none.
data::Record SelectFrmrSpecDop(DictionaryPicker::Filter filter = {});

// The same, limited to the current specialities.
data::Record SelectFrmrSpecDopCurrent();

}  // namespace pf
