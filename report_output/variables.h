#pragma once
// The public variables of the report outputs, in the run's variables store.
#include "platform/data/variables.h"
#include "shell/globals.h"

// AsciiCols, AsciiRows, OkFixVisotaRamok.
void DeclareReportOutputVariables(data::Variables& v);

// Options of the second print dialog, reset by "Дополнительно" each time it opens the dialog.
inline constexpr data::Var<int> AsciiCols{"AsciiCols", &shell::Vars};  // characters per line of the text file
inline constexpr data::Var<int> AsciiRows{"AsciiRows", &shell::Vars};  // lines per page of the text file
// The RTF output gives its frames an exact height.
inline constexpr data::Var<bool> OkFixVisotaRamok{"OkFixVisotaRamok", &shell::Vars};
