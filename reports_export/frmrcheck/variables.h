#pragma once
// The public variables of the personal-file check reports: the mode of a run, the two counts of
// the check just run, the nine summary lines, the totals and the four group counts that the
// summary leaves for its layout and for the export gate, and the counts the list layouts print.
// Each is declared once in DeclareFrmrCheckVariables.
#include <QString>

#include "platform/data/variables.h"
#include "shell/globals.h"

namespace frmrcheck {

// Every variable below.
void DeclareFrmrCheckVariables(data::Variables& v);

namespace var {
using data::Var;
// "SPIS", "SVOD" or "ITOG": set by whoever starts a run, for the layouts.
inline constexpr Var<QString> RegimSprav{"RegimSprav", &shell::Vars};
// Rows of the check just run, and of those the rows that count as comments.
inline constexpr Var<int> KolCommVse{"KolCommVse", &shell::Vars};
inline constexpr Var<int> KolComm{"KolComm", &shell::Vars};
inline constexpr Var<int> KolProc{"KolProc", &shell::Vars};
inline constexpr Var<int> VsegoKolCommVse{"VsegoKolCommVse", &shell::Vars};
inline constexpr Var<int> VsegoKolComm{"VsegoKolComm", &shell::Vars};
// The group counts (see FrmrGroup).
inline constexpr Var<int> KolFrmrUcheba{"KolFrmrUcheba", &shell::Vars};
inline constexpr Var<int> KolFrmrAdresDate{"KolFrmrAdresDate", &shell::Vars};
inline constexpr Var<int> KolDateDokVuzSuz{"KolDateDokVuzSuz", &shell::Vars};
inline constexpr Var<int> KolFrmrLichDelo{"KolFrmrLichDelo", &shell::Vars};
// The comments of a list that has uncounted rows, for its layout.
inline constexpr Var<int> KolComment{"KolComment", &shell::Vars};
// The rows of the post-record check, in every mode.
inline constexpr Var<int> KolNesootv{"KolNesootv", &shell::Vars};
}  // namespace var

// NazvStr1..9, KolCommVse1..9, KolComm1..9 of summary line n (1..9).
QString NazvStrName(int n);
QString KolCommVseName(int n);
QString KolCommName(int n);

}  // namespace frmrcheck
