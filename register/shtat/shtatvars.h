#pragma once
// The staff-schedule editor's variables that the register's declarations do not hold (declared
// by DeclareShtatVariables).
#include <QString>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace shtatvar {
using data::Var;
inline constexpr Var<int> cOtd{"cOtd", &shell::Vars};
inline constexpr Var<int> cVidOtd{"cVidOtd", &shell::Vars};
inline constexpr Var<int> CodPosVse{"CodPosVse", &shell::Vars};
inline constexpr Var<core::Decimal> StavShtat{"StavShtat", &shell::Vars};
inline constexpr Var<QString> Komment{"Komment", &shell::Vars};
inline constexpr Var<QString> Dol{"Dol", &shell::Vars};
inline constexpr Var<QString> Otd{"Otd", &shell::Vars};
}  // namespace shtatvar
