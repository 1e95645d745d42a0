#pragma once
// The department picker of the post records in its two modes (the departments of the federal
// register of organisations, or the hospital subdivisions of one department) and the dismissal
// reason picker, on the register's picker dialog.
#include <utility>

#include "platform/data/variables.h"
#include "register/pickers/picker.h"
#include "shell/globals.h"

namespace pf {

// "Выбор структурного подразделения (ФРМР)": FrmrOtd rows without FatherOid; leaves OtdOid,
// OtdFrmr and FatherOid.
const pickers::PickerSection& SelectFrmrOtdSection();
// "Выбор отделения стационара (ФРМР)": the subdivisions of a department; leaves SubOtdOid and
// SubOtd.
const pickers::PickerSection& SelectFrmrSubOtdSection();
// "Причины увольнения (ФРМР)": leaves cPrichUvol and the trimmed PrichUvol.
const pickers::PickerSection& SelectFrmrPrichUvolSection();

// The caller's steps; the chosen values (code 0 and empty texts when none was chosen).
data::Record SelectFrmrOtd();
data::Record SelectFrmrSubOtd(const QString& otdOid);
data::Record SelectFrmrPrichUvol();

// How many subdivisions the department has (FatherOid equal to its OID, both trimmed).
int SubOtdCount(const QString& otdOid);
// The name and FatherOid of the FrmrOtd row with that OID (trimmed); empty when none.
std::pair<QString, QString> FrmrOtdRow(const QString& oid);

// The variables the pickers leave, besides the post record's fields.
void DeclarePickerVariables(data::Variables& v);

}  // namespace pf

namespace pfvar {
// The department's and the subdivision's OIDs hold the picker's "nothing chosen" (0) as well as
// a text.
inline constexpr data::Var<core::Value> OtdOid{"OtdOid", &shell::Vars};
inline constexpr data::Var<QString> OtdFrmr{"OtdFrmr", &shell::Vars};
inline constexpr data::Var<QString> FatherOid{"FatherOid", &shell::Vars};
inline constexpr data::Var<core::Value> SubOtdOid{"SubOtdOid", &shell::Vars};
inline constexpr data::Var<QString> SubOtd{"SubOtd", &shell::Vars};
inline constexpr data::Var<int> cPrichUvol{"cPrichUvol", &shell::Vars};
inline constexpr data::Var<QString> PrichUvol{"PrichUvol", &shell::Vars};
}  // namespace pfvar
