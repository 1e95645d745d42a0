#pragma once
// The public variables of the monthly export and of its two printed outputs, in the run's store:
// what the export gate hands the driver, what the driver hands the act and the copy dialog, the
// act's totals for its layout, and the export check report's choices. KolError and ErrorVigruz,
// which the register's pass fills, are the register's own (register/variables.h); the date and
// time of a run, DateOutLrv and TimeOutLrv, are the reports' (reports_export/reportvars.h).
#include <QDate>
#include <QString>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

// Every variable below.
void DeclareExportVariables(data::Variables& v);

namespace expvar {
using data::Var;
// --- Set by the export gate ---
// Workers: rows of Lorvek not excluded whose kind of holding is main or external.
inline constexpr Var<int> KolRabSrav{"KolRabSrav", &shell::Vars};
// Open federal post records without a position in the federal staff schedule.
inline constexpr Var<int> KolNotFrmo{"KolNotFrmo", &shell::Vars};

// --- One export run ---
inline constexpr Var<QString> FileName0{"FileName0", &shell::Vars};  // r007.txt
inline constexpr Var<QString> DirName{"DirName", &shell::Vars};      // the program folder
inline constexpr Var<QString> FileName{"FileName", &shell::Vars};    // DirName + FileName0
inline constexpr Var<bool> OkCopy{"OkCopy", &shell::Vars};           // the last copy went through

// --- The acceptance act's totals ---
inline constexpr Var<core::Decimal> KolShtat{"KolShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolAdmShtat{"KolAdmShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolVrachShtat{"KolVrachShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolSredShtat{"KolSredShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolProvShtat{"KolProvShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolFarmShtat{"KolFarmShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolProchShtat{"KolProchShtat", &shell::Vars};
inline constexpr Var<core::Decimal> KolZanStav{"KolZanStav", &shell::Vars};
inline constexpr Var<int> KolFizLic{"KolFizLic", &shell::Vars};
inline constexpr Var<QString> StrCommentAkt{"StrCommentAkt", &shell::Vars};

// --- The export check report's form ---
inline constexpr Var<int> OrderError{"OrderError", &shell::Vars};  // 1 to 5
inline constexpr Var<bool> OkOtdPrt{"OkOtdPrt", &shell::Vars};     // department names in the report
}  // namespace expvar
