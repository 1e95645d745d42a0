#pragma once
// The staff-schedule editor's variables that the register's declarations do not hold (declared
// by DeclareShtatVariables).
#include <QString>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace shtatvar {
using data::Var;
inline constexpr Var<int> cOtd{"cOtd", &shell::Vars};
inline constexpr Var<int> cVidOtd{"cVidOtd", &shell::Vars};
inline constexpr Var<int> CodPosVse{"CodPosVse", &shell::Vars};
inline constexpr Var<core::Decimal> StavShtat{"StavShtat", &shell::Vars};
inline constexpr Var<QString> Komment{"Komment", &shell::Vars};
// The post's and department's names are the register's own (the status-date editor's too).
using regvar::Dol;
using regvar::Otd;
}  // namespace shtatvar
