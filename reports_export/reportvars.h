#pragma once
// The public variables of the optional reports, the summaries by post and staffing and the award
// and payroll summaries: the dialogs' choices and the counts and sums the print procedures leave
// for their layouts. Each is declared once in DeclareReportVariables. The choices the shell's
// training reports share (cVidOklFilter, StatusDol) and their count KolRec are the shell's; the
// head counters of a register pass are the register's.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

void DeclareReportVariables(data::Variables& v);

namespace repvar {
using data::Var;
// --- Expired certificates, training and categories ---
inline constexpr Var<int> RegimProsroch{"RegimProsroch", &shell::Vars};
inline constexpr Var<int> Diapazon{"Diapazon", &shell::Vars};
inline constexpr Var<QDate> sDateFilter{"sDateFilter", &shell::Vars};
inline constexpr Var<QDate> eDateFilter{"eDateFilter", &shell::Vars};
inline constexpr Var<QDate> DtNachSledGod{"DtNachSledGod", &shell::Vars};
inline constexpr Var<QString> StrComm{"StrComm", &shell::Vars};
inline constexpr Var<int> KolNeDeystvSert{"KolNeDeystvSert", &shell::Vars};
inline constexpr Var<int> KolNeDeystvUcheb{"KolNeDeystvUcheb", &shell::Vars};
inline constexpr Var<int> KolNeDeystvKateg{"KolNeDeystvKateg", &shell::Vars};
inline constexpr Var<int> KolStatusLrv{"KolStatusLrv", &shell::Vars};
inline constexpr Var<int> KolPlanUcheb{"KolPlanUcheb", &shell::Vars};
// --- Without a certificate, refused one ---
inline constexpr Var<int> KolBezUcheb{"KolBezUcheb", &shell::Vars};
inline constexpr Var<int> RegimOtkaz{"RegimOtkaz", &shell::Vars};
inline constexpr Var<int> Vsego{"Vsego", &shell::Vars};
// --- Training plan ---
inline constexpr Var<int> RegimPorydok{"RegimPorydok", &shell::Vars};
inline constexpr Var<int> KolRabotnikPlanUch{"KolRabotnikPlanUch", &shell::Vars};
inline constexpr Var<int> KolPlanUch{"KolPlanUch", &shell::Vars};
// --- List of certificates ---
inline constexpr Var<int> StatusFilter{"StatusFilter", &shell::Vars};
inline constexpr Var<int> Kol{"Kol", &shell::Vars};
inline constexpr Var<int> KolBezSert{"KolBezSert", &shell::Vars};
// --- List of workers ---
inline constexpr Var<int> cGrupDolFilter{"cGrupDolFilter", &shell::Vars};
inline constexpr Var<QString> GrupDolFilter{"GrupDolFilter", &shell::Vars};
inline constexpr Var<QDate> DateOutLrv{"DateOutLrv", &shell::Vars};
inline constexpr Var<QString> TimeOutLrv{"TimeOutLrv", &shell::Vars};
// --- Lists by additional post attributes ---
inline constexpr Var<int> KolDopRecvDol{"KolDopRecvDol", &shell::Vars};
inline constexpr Var<int> KolSredVmesteVrach{"KolSredVmesteVrach", &shell::Vars};

// --- Summaries by post and staffing ---
inline constexpr Var<int> cVidOtdFilter{"cVidOtdFilter", &shell::Vars};
inline constexpr Var<int> RegimUkompl{"RegimUkompl", &shell::Vars};
inline constexpr Var<bool> OkSovmesh{"OkSovmesh", &shell::Vars};
inline constexpr Var<bool> OkProchDol{"OkProchDol", &shell::Vars};
inline constexpr Var<QString> VidOklFilter{"VidOklFilter", &shell::Vars};
inline constexpr Var<bool> OkStatusLrv{"OkStatusLrv", &shell::Vars};
inline constexpr Var<core::Decimal> SumZanyat{"SumZanyat", &shell::Vars};
inline constexpr Var<core::Decimal> SumPolikl{"SumPolikl", &shell::Vars};
inline constexpr Var<core::Decimal> SumStacionar{"SumStacionar", &shell::Vars};
inline constexpr Var<core::Decimal> SumDrugoe{"SumDrugoe", &shell::Vars};
inline constexpr Var<core::Decimal> SumNeopred{"SumNeopred", &shell::Vars};
inline constexpr Var<int> SumVsego{"SumVsego", &shell::Vars};
inline constexpr Var<int> SumKolKatVish{"SumKolKatVish", &shell::Vars};
inline constexpr Var<int> SumKolKat1{"SumKolKat1", &shell::Vars};
inline constexpr Var<int> SumKolKat2{"SumKolKat2", &shell::Vars};
inline constexpr Var<int> SumKolSertif{"SumKolSertif", &shell::Vars};

// --- Awards and payroll ---
inline constexpr Var<bool> OkVseDate{"OkVseDate", &shell::Vars};
inline constexpr Var<QDate> sDateNagrad{"sDateNagrad", &shell::Vars};
inline constexpr Var<QDate> eDateNagrad{"eDateNagrad", &shell::Vars};
inline constexpr Var<bool> OkNagrDrOrg{"OkNagrDrOrg", &shell::Vars};
inline constexpr Var<bool> OkNoLorvek{"OkNoLorvek", &shell::Vars};
inline constexpr Var<int> cPorydNagrSpis{"cPorydNagrSpis", &shell::Vars};
inline constexpr Var<int> VsegoNagrad{"VsegoNagrad", &shell::Vars};
inline constexpr Var<int> MesecZarplFilter{"MesecZarplFilter", &shell::Vars};
inline constexpr Var<int> GodZarplFilter{"GodZarplFilter", &shell::Vars};
inline constexpr Var<bool> NeNullSumm{"NeNullSumm", &shell::Vars};
inline constexpr Var<core::Decimal> ItSummVsego{"ItSummVsego", &shell::Vars};
inline constexpr Var<core::Decimal> ItSummDop{"ItSummDop", &shell::Vars};
inline constexpr Var<core::Decimal> ItSummNalog{"ItSummNalog", &shell::Vars};

// The suffixes of the post groups 1 to 6.
inline const QStringList kGroupSuffixes = {"Adm", "Vrach", "Sred", "Prov", "Farm", "Proch"};
// The per-group totals, named field + suffix (Decimal sums of rates unless said otherwise):
// StavShtat of the staff schedule; the nine Sum<field><suffix> of the staffing level, with Vse for
// all rows too; Zanyat, Polikl, Stacionar, Drugoe, Neopred of the occupied rates; and the whole
// counts Vsego, KolKatVish, KolKat1, KolKat2, KolSertif of the category summary.
inline const QStringList kUkomplFields = {"StavPolikl", "ZanPolikl",  "StavStac", "ZanStac", "StavShtat",
                                          "ZanStav",    "PhizPolikl", "PhizStac", "PhizLic"};
inline const QStringList kSvodStavFields = {"Zanyat", "Polikl", "Stacionar", "Drugoe", "Neopred"};
inline const QStringList kSvod17Fields = {"Vsego", "KolKatVish", "KolKat1", "KolKat2", "KolSertif"};
// The category summary's refined counts: each of kSvod17Fields + Vrach|Sred|Proch + "Utochn".
inline const QStringList kUtochnGroups = {"Vrach", "Sred", "Proch"};
QString UtochnName(const QString& field, const QString& group);
}  // namespace repvar
