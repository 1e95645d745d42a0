#pragma once
// The public variables of the imports from the HR program, declared by the module.
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace intvar {
using data::Var;

// The update switches of the worker import, set when its first dialog's button is pressed.
inline constexpr Var<bool> OkObnovDataDolNomPrik{"OkObnovDataDolNomPrik", &shell::Vars};
inline constexpr Var<bool> OkObnovDipl{"OkObnovDipl", &shell::Vars};
inline constexpr Var<bool> OkObnovKateg{"OkObnovKateg", &shell::Vars};
inline constexpr Var<bool> OkOtobrKemVidanTelef{"OkOtobrKemVidanTelef", &shell::Vars};

// The counts of one comparison, for the final dialog.
inline constexpr Var<int> KolDel{"KolDel", &shell::Vars};
inline constexpr Var<int> KolApp{"KolApp", &shell::Vars};
inline constexpr Var<int> KolSovp{"KolSovp", &shell::Vars};
inline constexpr Var<int> KolChange{"KolChange", &shell::Vars};
inline constexpr Var<int> KolAppDel{"KolAppDel", &shell::Vars};
inline constexpr Var<int> KolNeSootvOtd{"KolNeSootvOtd", &shell::Vars};
inline constexpr Var<int> KolNeSootvDol{"KolNeSootvDol", &shell::Vars};
inline constexpr Var<int> KolNeSootvSpec{"KolNeSootvSpec", &shell::Vars};
inline constexpr Var<int> KolNeSootvUcheb{"KolNeSootvUcheb", &shell::Vars};
// Records left out for a department or post not mapped (their register rows would be excluded);
// the load is refused while it is above 0.
inline constexpr Var<int> KolNotZagruz{"KolNotZagruz", &shell::Vars};

// The mode of the mapping list that is open: "Lorvek" or "Shtat".
inline constexpr Var<QString> RegimSootv{"RegimSootv", &shell::Vars};

void DeclareIntegrationVariables(data::Variables& v);

}  // namespace intvar
