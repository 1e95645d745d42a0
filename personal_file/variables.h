#pragma once
// The personal file's own public variables: the gate flags the section menu sets at each click
// and the section forms read, the add mode of the post-related sections, and what the region and
// qualification pickers leave (cRegion, Region, cKvalifObr, KvalifObr).
#include "platform/data/variables.h"
#include "shell/globals.h"

void DeclarePersonalFileVariables(data::Variables& v);
// The results of the federal-speciality and academic-degree pickers (cSpecDop, SpecDop, ...).
void DeclareSpecDopPickerVariables(data::Variables& v);

namespace pfvar {
using data::Var;
inline constexpr Var<bool> OkAkkred{"OkAkkred", &shell::Vars};
inline constexpr Var<bool> OkPosleVuz{"OkPosleVuz", &shell::Vars};
inline constexpr Var<bool> OkDopProfObr{"OkDopProfObr", &shell::Vars};
inline constexpr Var<bool> OkSertif{"OkSertif", &shell::Vars};
inline constexpr Var<bool> OkObshObraz{"OkObshObraz", &shell::Vars};
inline constexpr Var<bool> OkKategNeMed{"OkKategNeMed", &shell::Vars};
inline constexpr Var<bool> OkKateg{"OkKateg", &shell::Vars};
inline constexpr Var<bool> OkAdrFrmr{"OkAdrFrmr", &shell::Vars};
// 1 the main post, 2 a chosen post, 3 a blank form, 4 the federal register's data.
inline constexpr Var<int> FrmrAppRegim{"FrmrAppRegim", &shell::Vars};
// What the region, qualification, federal-speciality and academic-degree pickers leave: the
// chosen code (0 for none) and its name.
inline constexpr Var<int> cRegion{"cRegion", &shell::Vars};
inline constexpr Var<QString> Region{"Region", &shell::Vars};
inline constexpr Var<int> cKvalifObr{"cKvalifObr", &shell::Vars};
inline constexpr Var<QString> KvalifObr{"KvalifObr", &shell::Vars};
inline constexpr Var<int> cSpecDop{"cSpecDop", &shell::Vars};
inline constexpr Var<QString> SpecDop{"SpecDop", &shell::Vars};
inline constexpr Var<int> cNaukaOtr{"cNaukaOtr", &shell::Vars};
inline constexpr Var<QString> NaukaOtr{"NaukaOtr", &shell::Vars};
inline constexpr Var<int> cNaukaSpec{"cNaukaSpec", &shell::Vars};
inline constexpr Var<QString> NaukaSpec{"NaukaSpec", &shell::Vars};
}  // namespace pfvar
