#pragma once
// The export gate: before the act is printed and the monthly file written, the user must be
// alone with the data, the tables reindexed, and a fixed sequence of steps over the register, the
// personal files, the staff schedules and the comparison dates must pass. The first step that
// refuses shows its message and ends the gate; warnings are shown and the gate goes on. When all
// pass, the final form PrtOutLorvek opens; its button runs the export driver.
//
// Sole use is held from the exclusive-use test to the end of the gate, so that no other copy can
// start and change the rows the driver marks while the final form is open.
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "common/myform.h"
#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "register/lorvekrow.h"
#include "shell/globals.h"

namespace data {
class Session;
}

namespace gate {

// The gate's public variables, declared by DeclareGateVariables. KolRabSrav and KolNotFrmo, which
// the driver and the act read too, belong to the export's variables.
void DeclareGateVariables(data::Variables& v);
namespace var {
using data::Var;
inline constexpr Var<QString> StrErrorCelev1{"StrErrorCelev1", &shell::Vars};
inline constexpr Var<QString> StrErrorCelev2{"StrErrorCelev2", &shell::Vars};
inline constexpr Var<QString> StrErrorStavka{"StrErrorStavka", &shell::Vars};
inline constexpr Var<bool> OkLichDeloFrmr{"OkLichDeloFrmr", &shell::Vars};
inline constexpr Var<int> KolNeSootv{"KolNeSootv", &shell::Vars};
}  // namespace var

// What one run of the gate decides on: the reporting month, today, the maker-site mode and the
// organisation's place on the region's lists, each taken once when the gate starts.
struct Context {
    data::Session& s;
    QDate DateOtch{};
    QDate today{};
    bool makerSite = false;
    int cLpu = 0;
    bool inBezSinhKlv = false;  // exempt from the age and seal of the КЛИВ comparison
    bool inSinhFrmr = false;    // held to the age and seal of the federal comparison
    bool inBezFrmrVyg = false;  // exempt from the federal registration and institution checks
    bool inBezLichDel = false;  // the register's posts are not tested this month
};
// The context of this run: the session's tables, the reporting month, the clock, OkLrvLpuDir and
// the lists A, C, D and E for the organisation's code.
Context CurrentContext();

// ---- The steps, each over the open tables; false: the gate ends here ----

// Step 2: the details confirmed once per reporting month (skipped on the maker's site).
void ConfirmRecvLpu(const Context& c);
// Step 4: the notice that the reporting month is probably out of date.
void NoticeOldMonth(const Context& c);
// Step 6: every period of non-performance has a start.
bool NeIspolStructure(const Context& c);
// Step 7: StrErrorCelev1 and StrErrorCelev2.
void CollectCelev(const Context& c);
// Step 8: the warning of negative vacancies in the federal staff schedule; StrErrorStavka.
void NegativeVacancies(const Context& c);
// Step 9: open post records without a position; the list printed, KolNotFrmo.
void PostRecordsWithoutPosition(const Context& c);
// Step 10: one error per excluded worker with an open post record; OkLichDeloFrmr.
void ExcludedWithOpenRecords(const Context& c);
// Step 11: occupied rates against the staff schedule; false after the refusal and its list.
bool OccupiedRates(const Context& c);
// Step 12's test: the КЛИВ comparison too old or its seal not matching (the list and the mode
// not considered).
bool SinhStavStale(const Context& c);
bool SinhFrmrStale(const Context& c);

// The position string of the federal staff schedule: trimmed OtdOid, "_", trimmed SubOtdOid, "_"
// and the post code as five digits.
QString StrPos(const QString& otdOid, const QString& subOtdOid, int cDolFrmr);
// "Ставка: -0.50, <post>, <department> (<subdivision>)." without the CR.
QString VacancyLine(const core::Decimal& stavka, const QString& dol, const QString& otd,
                    const QString& subOtd, bool hasSub);

// ---- The chain ----

// What the blocking checks read: the register in its Fio order and the results of the steps.
struct ChainInput {
    const Context& c;
    const std::vector<LorvekRow>& lorvek;  // Fio order
    int VsegoKolComm = 0;
    int KolDateDokVuzSuz = 0;
    int KolFrmrLichDelo = 0;
};

// Which list exempts the organisation from a blocking check.
enum class Skip { None, BezFrmrVyg, BezLichDel };
struct BlockingCheck {
    int n;
    bool runsOnMakerSite;  // every one of the eleven is skipped there
    Skip skip;
    // The alarm when the check fails, empty when it passes.
    QString (*alarm)(const ChainInput&);
};
const std::vector<BlockingCheck>& BlockingChecks();
// The eleven in order: the first failing one's number and alarm (0 and empty when all pass or
// are skipped).
std::pair<int, QString> FirstFailing(const ChainInput& in);

// What the share of comments allows, in whole numbers: over 20 % of the workers refuses, over
// 10 % warns, never with 5 comments or fewer; on the maker's site a refusal becomes the warning.
enum class Share { Pass, Warn, Refuse };
Share JudgeShare(int vsegoKolComm, int kolRabSrav, bool makerSite);
// Workers: rows not excluded whose kind of holding is main or external.
int CountKolRabSrav(const std::vector<LorvekRow>& lorvek);

// The chain: KolRabSrav, the summary of the personal-file checks in mode ITOG, the share, the
// eleven checks. True when the final form may open.
bool Chain(const Context& c);

// The whole gate over a context; the final form opens inside when every step passes.
void RunGate(const Context& c);

// Called with the final form once it is shown (tests drive it there); empty: nothing.
class PrtOutLorvekForm;
void SetFinalFormHook(std::function<void(PrtOutLorvekForm&)> hook);

// The final form "Печать акта приема-передачи и выгрузка файла Лорвека": four notes and
// "Продолжить", which tests sole use again and runs the export driver.
class PrtOutLorvekForm : public myform {
    Q_OBJECT
  public:
    PrtOutLorvekForm();
    QLabel* Note1;
    QLabel* Note2;
    QLabel* Note3;
    QLabel* Note4;
    QPushButton* OkPrtOutLorvek;  // "Продолжить"
};
// Note 2 with the two mailboxes of the settings.
QString Note2Text();
// "Продолжить": exclusive use tested, then the driver.
void Prodolgit();

// The menu bar "Печать акта приема-передачи и выгрузка Лорвека".
void PrtOutLorvek();

}  // namespace gate
