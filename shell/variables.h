#pragma once
// The shell's public variables, each declared once in DeclareShellVariables with its type and
// initial value. The columns of the settings rows (Complect, CompuOpt) and of the
// organisation's details (RecvLpu) are variables of the same names, declared from the tables'
// definitions; the handles below name those the code reads or writes itself.
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace shell {

// Every variable below, every column of Complect, CompuOpt (except the rescaling settings,
// which are common's) and RecvLpu, and the print job's four values.
void DeclareShellVariables(data::Variables& v);

namespace var {
using data::Var;
// Folders and versions of the run.
inline constexpr Var<QString> CurDir{"CurDir", &Vars};
inline constexpr Var<QString> PathDbf{"PathDbf", &Vars};
inline constexpr Var<QString> PathTempDbf{"PathTempDbf", &Vars};
inline constexpr Var<QString> NomerVers{"NomerVers", &Vars};
inline constexpr Var<QString> MyVersion{"MyVersion", &Vars};
inline constexpr Var<QDate> DateProg{"DateProg", &Vars};
inline constexpr Var<QDate> CurDate{"CurDate", &Vars};
inline constexpr Var<QDate> DateOtch{"DateOtch", &Vars};
// The control table's state when this copy started.
inline constexpr Var<bool> Error{"Error", &Vars};
inline constexpr Var<bool> NoCorrect{"NoCorrect", &Vars};
// Local settings (CompuOpt).
inline constexpr Var<bool> SetParol{"SetParol", &Vars};
inline constexpr Var<QString> ParolHash{"ParolHash", &Vars};
inline constexpr Var<QString> PathBak{"PathBak", &Vars};
inline constexpr Var<QString> PathWinRar{"PathWinRar", &Vars};
inline constexpr Var<bool> DoError{"DoError", &Vars};
// The editing right of the run; true unless the local settings say otherwise.
inline constexpr Var<bool> Modify{"Modify", &Vars};
// The request line of the main window (Complect) and its switch in the common dialog.
inline constexpr Var<bool> OkStrZapr{"OkStrZapr", &Vars};
inline constexpr Var<QString> StrZapr{"StrZapr", &Vars};
inline constexpr Var<bool> NotOkStrZapr{"NotOkStrZapr", &Vars};
inline constexpr Var<QString> TelefKons{"TelefKons", &Vars};
inline constexpr Var<QString> DobTelKons{"DobTelKons", &Vars};
inline constexpr Var<QString> EmailKons{"EmailKons", &Vars};
// The regional centre's closed-network e-mail (Complect).
inline constexpr Var<QString> EmailZent{"EmailZent", &Vars};
// Its ordinary e-mail (Complect).
inline constexpr Var<QString> EmailZent2{"EmailZent2", &Vars};
// The organisation's details (RecvLpu) the shell reads itself.
inline constexpr Var<QString> Lpu{"Lpu", &Vars};
inline constexpr Var<QString> Ogrn{"Ogrn", &Vars};
inline constexpr Var<QString> InnLpu{"InnLpu", &Vars};
inline constexpr Var<core::Decimal> Index{"Index", &Vars};
inline constexpr Var<core::Decimal> rKoef{"rKoef", &Vars};
inline constexpr Var<QString> Raion{"Raion", &Vars};
inline constexpr Var<QString> Gorod{"Gorod", &Vars};
inline constexpr Var<QString> NasPunkt{"NasPunkt", &Vars};
inline constexpr Var<QString> Ulica{"Ulica", &Vars};
inline constexpr Var<QString> Dom{"Dom", &Vars};
inline constexpr Var<QDate> DateOsnOrg{"DateOsnOrg", &Vars};
inline constexpr Var<QDate> DateRar{"DateRar", &Vars};
inline constexpr Var<QDate> DtSinhFrmr{"DtSinhFrmr", &Vars};
// The settings the subsystems read: the organisation's code and kind (RecvLpu), its region
// (Complect), the days of the last load of the organisation's data and of its departments from
// the federal register (RecvLpu), and the regional centre's programs page (Complect).
inline constexpr Var<int> cLpu{"cLpu", &Vars};
inline constexpr Var<int> cTypeUcher{"cTypeUcher", &Vars};
inline constexpr Var<int> cRegionLpu{"cRegionLpu", &Vars};
inline constexpr Var<QString> RegionLpu{"RegionLpu", &Vars};
inline constexpr Var<QDate> DtIntegrMo{"DtIntegrMo", &Vars};
inline constexpr Var<QDate> DtOtdShtt{"DtOtdShtt", &Vars};
inline constexpr Var<QString> UrlProgZen{"UrlProgZen", &Vars};
// The federal support service's contacts (Complect): portal, web address, e-mail, phone.
inline constexpr Var<QString> StpPortal{"StpPortal", &Vars};
inline constexpr Var<QString> StpUrl{"StpUrl", &Vars};
inline constexpr Var<QString> StpEmail{"StpEmail", &Vars};
inline constexpr Var<QString> StpTelef{"StpTelef", &Vars};
// Built at start from the details.
inline constexpr Var<QString> Adres{"Adres", &Vars};
inline constexpr Var<bool> OkErrorOtch{"OkErrorOtch", &Vars};
// The doctor test as an expression text.
inline constexpr Var<QString> StrVrach{"StrVrach", &Vars};
inline constexpr Var<int> DniIntegrFrmr{"DniIntegrFrmr", &Vars};
inline constexpr Var<int> XmlSdvig{"XmlSdvig", &Vars};
inline constexpr Var<int> CurGetKeyboardLayout{"CurGetKeyboardLayout", &Vars};
// The user named in the error log (set by the subsystem that knows who works).
inline constexpr Var<QString> User{"User", &Vars};
// The training reports' conditions and counts.
inline constexpr Var<int> cVidOklFilter{"cVidOklFilter", &Vars};
inline constexpr Var<int> StatusDol{"StatusDol", &Vars};
inline constexpr Var<QDate> DateUchebTemp1{"DateUchebTemp1", &Vars};
inline constexpr Var<QDate> DateUchebTemp2{"DateUchebTemp2", &Vars};
inline constexpr Var<int> KolBezDopObr{"KolBezDopObr", &Vars};
inline constexpr Var<int> KolRec{"KolRec", &Vars};
}  // namespace var

}  // namespace shell
