#pragma once
// The region picker of the personal file, on the register's picker dialog: FrmrRegion searched in
// the name, in name order; "Выбрать" leaves cRegion and Region (and sets ModiKarta).
#include "platform/data/variables.h"
#include "register/pickers/picker.h"

namespace pf {

const pickers::PickerSection& SelectFrmrRegionSection();

// The caller's steps; the chosen cRegion and Region (0 and empty when none was chosen).
data::Record SelectFrmrRegion();

// The register's country picker (SelectStrana): cStrana and Strana.
data::Record SelectStranaFrmr();

}  // namespace pf
