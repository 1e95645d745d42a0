#pragma once
// The pickers of the academic degree on the register's picker dialog: the branch of science
// (FrmrNaukaOtr, every row in name order, no search box) and the degree speciality
// (FrmrNaukaSpec in name order, searched, the current ones the branch offers).
#include "platform/data/variables.h"
#include "register/pickers/picker.h"

namespace pf {

const pickers::PickerSection& SelectFrmrNaukaOtrSection();
const pickers::PickerSection& SelectFrmrNaukaSpecSection();

// The caller's steps; the chosen cNaukaOtr and NaukaOtr (0 and empty when none was chosen).
data::Record SelectFrmrNaukaOtr();
// The chosen cNaukaSpec and NaukaSpec (0 and empty when none was chosen).
data::Record SelectFrmrNaukaSpec(int cNaukaOtr);

}  // namespace pf
