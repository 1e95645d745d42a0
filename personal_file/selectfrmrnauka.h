#pragma once
// The pickers of the academic degree: the branch of science (FrmrNaukaOtr, every row, no search)
// and the degree speciality (FrmrNaukaSpec, current ones the branch offers, searched in the name).
#include "personal_file/framework/picker.h"

namespace pf {

class SelectFrmrNaukaOtrForm : public DictionaryPicker {
    Q_OBJECT
  public:
    explicit SelectFrmrNaukaOtrForm(data::Cursor& dict);
};

class SelectFrmrNaukaSpecForm : public DictionaryPicker {
    Q_OBJECT
  public:
    SelectFrmrNaukaSpecForm(data::Cursor& dict, int cNaukaOtr);
};

// The caller's steps; the chosen cNaukaOtr and NaukaOtr, empty when none was chosen.
data::Record SelectFrmrNaukaOtr();
// The chosen cNaukaSpec and NaukaSpec, empty when none was chosen.
data::Record SelectFrmrNaukaSpec(int cNaukaOtr);

}  // namespace pf
