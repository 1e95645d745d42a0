#pragma once
// The register's public variables, in the run's store: the list's and the staff schedule's
// filter, the pickers' protocol, the editors' state, the values handed to a new row, the rule
// set's messages, and the counters and switches of the batch check. Each is declared once in
// DeclareRegisterVariables with its type and initial value.
#include <QDate>
#include <QString>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

// Every variable below.
void DeclareRegisterVariables(data::Variables& v);

// Start hooks: the batch check's switch and counters (OkTestPensInn true, the fifteen counters
// 0), and the days a full load from the federal register may lie behind the reporting month.
void PublicItogLorvekVar();
void PublicDniIntegrFrmr();
// The fifteen counters back to 0, before every pass.
void ItogLorvekVar();

namespace regvar {
using data::Var;
// --- Filter of the register list (the menu handler resets it) and of the staff schedule ---
inline constexpr Var<bool> VseStartDateLrv{"VseStartDateLrv", &shell::Vars};
inline constexpr Var<QDate> sDateLrvFilter1{"sDateLrvFilter1", &shell::Vars};
inline constexpr Var<QDate> sDateLrvFilter2{"sDateLrvFilter2", &shell::Vars};
inline constexpr Var<bool> VseEndDateLrv{"VseEndDateLrv", &shell::Vars};
inline constexpr Var<QDate> eDateLrvFilter1{"eDateLrvFilter1", &shell::Vars};
inline constexpr Var<QDate> eDateLrvFilter2{"eDateLrvFilter2", &shell::Vars};
inline constexpr Var<int> cDolFilter{"cDolFilter", &shell::Vars};
inline constexpr Var<QString> DolFilter{"DolFilter", &shell::Vars};
inline constexpr Var<int> cOtdFilter{"cOtdFilter", &shell::Vars};
inline constexpr Var<QString> OtdFilter{"OtdFilter", &shell::Vars};
// (cVidOklFilter is the shell's: the training reports share it.)
inline constexpr Var<core::Decimal> cSpecFilter{"cSpecFilter", &shell::Vars};
inline constexpr Var<QString> SpecFilter{"SpecFilter", &shell::Vars};
inline constexpr Var<bool> OkStatusFilter{"OkStatusFilter", &shell::Vars};
// The condition the list was opened with; empty: none.
inline constexpr Var<QString> StrFilter{"StrFilter", &shell::Vars};

// --- Pickers and editors ---
inline constexpr Var<QString> StrPoisk{"StrPoisk", &shell::Vars};    // a picker's search text
inline constexpr Var<bool> Filter{"Filter", &shell::Vars};           // picker in filter mode
inline constexpr Var<bool> UchRegim{"UchRegim", &shell::Vars};       // speciality of planned training
inline constexpr Var<bool> ModiKarta{"ModiKarta", &shell::Vars};     // the working copy was changed
inline constexpr Var<QString> TipKnopki{"TipKnopki", &shell::Vars};  // "APPEND", "EDIT"...
// The post of the working copy (StrVrach reads both by name).
inline constexpr Var<int> cDol{"cDol", &shell::Vars};
inline constexpr Var<int> cUtochDol{"cUtochDol", &shell::Vars};
// What the staff-schedule position picker leaves (cOtd -1: not reached), and the speciality
// picker's choice in row mode and in the planned-training mode.
inline constexpr Var<int> cOtd{"cOtd", &shell::Vars};
inline constexpr Var<int> cVidOtd{"cVidOtd", &shell::Vars};
inline constexpr Var<core::Decimal> cSpec{"cSpec", &shell::Vars};
inline constexpr Var<core::Decimal> cSpecUch{"cSpecUch", &shell::Vars};

// --- A new row started from the federal register's data ---
inline constexpr Var<QString> PensNTmp{"PensNTmp", &shell::Vars};
inline constexpr Var<QString> FamTmp{"FamTmp", &shell::Vars};
inline constexpr Var<QString> ImTmp{"ImTmp", &shell::Vars};
inline constexpr Var<QString> OtchTmp{"OtchTmp", &shell::Vars};
inline constexpr Var<QString> InnTmp{"InnTmp", &shell::Vars};
inline constexpr Var<QDate> bDateTmp{"bDateTmp", &shell::Vars};

// --- The worker context of the personal file and the values one form hands to another ---
// Copied from the current register row before the personal file opens (Fio: the three name
// parts trimmed and joined by single blanks); the SNILS query and the status-date editor use
// the name parts too.
inline constexpr Var<int> cPrsnl{"cPrsnl", &shell::Vars};
inline constexpr Var<QString> Fam{"Fam", &shell::Vars};
inline constexpr Var<QString> Im{"Im", &shell::Vars};
inline constexpr Var<QString> Otch{"Otch", &shell::Vars};
inline constexpr Var<QDate> bDate{"bDate", &shell::Vars};
inline constexpr Var<QString> PensN{"PensN", &shell::Vars};
inline constexpr Var<QString> Inn{"Inn", &shell::Vars};
inline constexpr Var<bool> OkPrsnFrmr{"OkPrsnFrmr", &shell::Vars};
inline constexpr Var<QString> Fio{"Fio", &shell::Vars};
// The status-date editor's row: its status with the label, its control date, post and department.
inline constexpr Var<int> cStatusLrv{"cStatusLrv", &shell::Vars};
inline constexpr Var<QDate> DateStatus{"DateStatus", &shell::Vars};
inline constexpr Var<QString> StatusLrv{"StatusLrv", &shell::Vars};
inline constexpr Var<QString> Dol{"Dol", &shell::Vars};
inline constexpr Var<QString> Otd{"Otd", &shell::Vars};

// --- The rule sets' messages ---
inline constexpr Var<QString> StrError{"StrError", &shell::Vars};        // the blocking one
inline constexpr Var<QString> StrDopError{"StrDopError", &shell::Vars};  // advisories
// The last check found faults of education, of which some out of date.
inline constexpr Var<bool> OkErrorUcheb{"OkErrorUcheb", &shell::Vars};
inline constexpr Var<bool> ProsrochUcheb{"ProsrochUcheb", &shell::Vars};

// --- Batch check ---
// Check digits of SNILS and INN and the person-level lists are tested.
inline constexpr Var<bool> OkTestPensInn{"OkTestPensInn", &shell::Vars};
// The fifteen counters, in their fixed order.
inline constexpr Var<int> ItogoChislNas{"ItogoChislNas", &shell::Vars};
inline constexpr Var<int> KolDol{"KolDol", &shell::Vars};
inline constexpr Var<int> KolAdmDol{"KolAdmDol", &shell::Vars};
inline constexpr Var<int> KolVrachDol{"KolVrachDol", &shell::Vars};
inline constexpr Var<int> KolSredDol{"KolSredDol", &shell::Vars};
inline constexpr Var<int> KolProvDol{"KolProvDol", &shell::Vars};
inline constexpr Var<int> KolFarmDol{"KolFarmDol", &shell::Vars};
inline constexpr Var<int> KolPrchDol{"KolPrchDol", &shell::Vars};
inline constexpr Var<int> KolChel{"KolChel", &shell::Vars};
inline constexpr Var<int> KolAdmChel{"KolAdmChel", &shell::Vars};
inline constexpr Var<int> KolVrachChel{"KolVrachChel", &shell::Vars};
inline constexpr Var<int> KolSredChel{"KolSredChel", &shell::Vars};
inline constexpr Var<int> KolProvChel{"KolProvChel", &shell::Vars};
inline constexpr Var<int> KolFarmChel{"KolFarmChel", &shell::Vars};
inline constexpr Var<int> KolPrchChel{"KolPrchChel", &shell::Vars};
inline constexpr const Var<int>* kCounters[] = {
    &ItogoChislNas, &KolDol,      &KolAdmDol,   &KolVrachDol, &KolSredDol,
    &KolProvDol,    &KolFarmDol,  &KolPrchDol,  &KolChel,     &KolAdmChel,
    &KolVrachChel,  &KolSredChel, &KolProvChel, &KolFarmChel, &KolPrchChel,
};
// The state one pass carries from row to row (the report procedure sets it before its first row).
inline constexpr Var<QString> FioPred{"FioPred", &shell::Vars};
inline constexpr Var<QDate> bDatePred{"bDatePred", &shell::Vars};
inline constexpr Var<bool> OsnVneshFlag{"OsnVneshFlag", &shell::Vars};
inline constexpr Var<int> StatusPred{"StatusPred", &shell::Vars};
inline constexpr Var<bool> OkErrorUchebPred{"OkErrorUchebPred", &shell::Vars};
inline constexpr Var<bool> ProsrochUchebPred{"ProsrochUchebPred", &shell::Vars};
inline constexpr Var<int> KolErrorUcheb{"KolErrorUcheb", &shell::Vars};
inline constexpr Var<int> KolProsrochUcheb{"KolProsrochUcheb", &shell::Vars};
inline constexpr Var<int> KolError{"KolError", &shell::Vars};
inline constexpr Var<bool> ErrorVigruz{"ErrorVigruz", &shell::Vars};
}  // namespace regvar
