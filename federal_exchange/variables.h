#pragma once
// The public variables of the exchange with the federal registers, each declared once here with
// its type and initial value (the module's declareVariables).
#include "platform/data/variables.h"
#include "shell/globals.h"

void DeclareFederalExchangeVariables(data::Variables& v);

namespace fxvar {
using data::Var;
// The whole text of the relay's last answer: emptied by each caller before the call, quoted in
// its failure message.
inline constexpr Var<QString> StrOutVse{"StrOutVse", &shell::Vars};
// The departments file that ZagruzFrmrOtdShtt loads.
inline constexpr Var<QString> FileZagruzOtdShtt{"FileZagruzOtdShtt", &shell::Vars};
// The order of the staff-schedule browser: 1 by department, 2 by post.
inline constexpr Var<int> RegimOrder{"RegimOrder", &shell::Vars};
// The totals of the workers' list of one position.
inline constexpr Var<core::Decimal> ItogoStavka{"ItogoStavka", &shell::Vars};
inline constexpr Var<core::Decimal> ItogoStavkaNeIspol{"ItogoStavkaNeIspol", &shell::Vars};
}  // namespace fxvar
