#pragma once
// The public variables of the exchange with the federal registers, in the run's variables store.
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace fxvar {

using data::Var;

// --- Comparison of the register with the federal portal's export --------------------------------
// Options of the run, both on when the dialog opens: every post is compared, and so is every
// worker, those marked as not enterable into the federal register included.
inline constexpr Var<bool> OkVseDlgn{"OkVseDlgn", &shell::Vars};
inline constexpr Var<bool> OkSinhrNoFrmr{"OkSinhrNoFrmr", &shell::Vars};
// The dialog's line on the last comparison, and the pointer to the manual the messages end with.
inline constexpr Var<QString> StrSinhrLrvFrmrInfo{"StrSinhrLrvFrmrInfo", &shell::Vars};
inline constexpr Var<QString> StrSoobshTmp{"StrSoobshTmp", &shell::Vars};
// The protocol's counts: in the register only, on the portal only, both.
inline constexpr Var<int> KolNoFrmr{"KolNoFrmr", &shell::Vars};
inline constexpr Var<int> KolNoLorvek{"KolNoLorvek", &shell::Vars};
inline constexpr Var<int> KolNoSinhronFrmr{"KolNoSinhronFrmr", &shell::Vars};

// --- Relay client ---------------------------------------------------------------------------------
// The whole text of the relay's last answer: emptied by each caller before the call, quoted in
// its failure message.
inline constexpr Var<QString> StrOutVse{"StrOutVse", &shell::Vars};

// --- Departments and staff schedule of the federal register of organisations ----------------------
// The departments file that ZagruzFrmrOtdShtt loads.
inline constexpr Var<QString> FileZagruzOtdShtt{"FileZagruzOtdShtt", &shell::Vars};
// The order of the staff-schedule browser: 1 by department, 2 by post.
inline constexpr Var<int> RegimOrder{"RegimOrder", &shell::Vars};
// The totals of the workers' list of one position.
inline constexpr Var<core::Decimal> ItogoStavka{"ItogoStavka", &shell::Vars};
inline constexpr Var<core::Decimal> ItogoStavkaNeIspol{"ItogoStavkaNeIspol", &shell::Vars};

}  // namespace fxvar

void DeclareFederalExchangeVariables(data::Variables& v);
