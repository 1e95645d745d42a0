#pragma once
// The batch check and head counts: the pass over the whole register that the acceptance act, the
// export check report and the summary by posts run. Every row is counted into the post counters,
// every person once into the person counters (a person: consecutive rows in the order Fio with
// the same trimmed names and birth date), a second main or external post of a person is flagged,
// and each row is checked by the register's rule sets; every suspect post assignment becomes a
// row of the temporary cursor ErrorOut.
//
// The pass works on the typed row and the pure rule sets and keeps its state in a PassState; the
// counters, the pass state, KolError and ErrorVigruz are published into the declared variables
// (register/variables.h) when the pass ends, for the layouts that print them.
#include <QDate>
#include <QString>
#include <functional>

#include "register/lorvekrow.h"
#include "register/rules/context.h"
#include "register/rules/verdict.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

// Makes the work area of Lorvek the current one.
void SelectLorvekTmp();

// Counts the current row of Lorvek into the post counters of the variables, with the post's
// group read from rDol's current row (the caller relates Lorvek to rDol by cDol).
void ItogLorvek();

namespace lorvekbatch {

// The fifteen counters, as regvar::kCounters lists them.
struct HeadCounts {
    int ItogoChislNas = 0;  // declared for the layouts; nothing adds to it
    int KolDol = 0;
    int KolAdmDol = 0, KolVrachDol = 0, KolSredDol = 0, KolProvDol = 0, KolFarmDol = 0, KolPrchDol = 0;
    int KolChel = 0;
    int KolAdmChel = 0, KolVrachChel = 0, KolSredChel = 0, KolProvChel = 0, KolFarmChel = 0, KolPrchChel = 0;
    bool operator==(const HeadCounts&) const = default;
};

// What one pass carries from row to row, in its initial values.
struct PassState {
    HeadCounts counts;
    QString FioPred;
    QDate bDatePred;
    bool OsnVneshFlag = false;
    int StatusPred = 0;
    bool OkErrorUchebPred = false;
    bool ProsrochUchebPred = false;
    int KolErrorUcheb = 0;
    int KolProsrochUcheb = 0;
    int KolError = 0;
    bool ErrorVigruz = false;
};

// Adds a row that is not excluded to KolDol and to the post counter of the post's group
// (`status` 1 to 6); an excluded row changes nothing.
void ItogLorvek(HeadCounts& counts, const LorvekRow& row, int status);

// "Fam Im Otch", each trimmed, joined by single blanks.
QString FullName(const LorvekRow& row);

// The text of the clash of a second main or external post of one person.
QString ClashText(const QString& fio);

// Appends one row to ErrorOut for a row that is not excluded, or is excluded and `OkErrorOtch`
// (the rule set wants it listed), and counts it in KolError; every text is cut by characters to
// its column's width. `Dol` gets the label of the kind of holding for kinds 2 to 4.
void AppErrorOut(data::Cursor& errorOut, PassState& state, int cLpu, const LorvekRow& row, const QString& Dol,
                 const QString& Otd, const QString& StrText, bool OkErrorOtch);

// The check of one row as a pass runs it (the personal details, the education and qualification
// rules, the post-assignment table).
using RowCheck = std::function<lorvekrules::RegisterVerdict(const lorvekrules::RuleInput&)>;

// The per-row step of a pass: the same-person test and the clash, the person count and, unless
// `OkRegimRegion`, the check of the row into ErrorOut. `OkShowErrorMes` shows the clarification
// requests of the check at once through OkMes. `Otd` is the department's name where the report
// shows it.
void BlockTestLrv(PassState& state, data::Cursor& errorOut, const lorvekrules::RuleInput& in,
                  const QString& Otd, bool OkShowErrorMes, bool OkRegimRegion, const RowCheck& check);

// One row as a pass hands it to its report.
struct PassRow {
    const LorvekRow& row;
    const lorvekrules::PostValues& post;  // CodPosVse among the post's values
    const QString& Otd;
};

// What the report procedures add to the pass.
struct PassOptions {
    // Otd is the department's name from rOtd (the export check report); else empty.
    bool departments = false;
    // The rows the report takes (its dialog's filter); empty: every row.
    std::function<bool(const LorvekRow&, const lorvekrules::PostValues&)> condition;
    // Called for every row taken, after its check (the summary by posts adds up its posts by
    // CodPosVse here).
    std::function<void(const PassRow&)> onRow;
    // The check of a row; empty: the register's (lorvekrules::BlockTestVerdict).
    RowCheck check;
};

// The pass: the pass state, KolError and ErrorVigruz to their initial values and OkTestPensInn
// false; ErrorOut made anew (UseTempPrg) and the counters reset (ItogLorvekVar); every row of
// Lorvek in its order Fio (deleted rows hidden, the list's filter not applied) counted and
// checked with BlockTestLrv(true, false); then the counters, the pass state, KolError and
// ErrorVigruz published. Lorvek, rDol and rOtd are given back as they stood, Lorvek selected.
// Returns ErrorOut, open for the report, which closes it. The rules read `ctx` (made a pass's
// context: no messages but the clarification requests, OkTestPensInn false) and `lookups`.
data::Cursor& LorvekPass(data::Session& session, const lorvekrules::Lookups& lookups,
                         const lorvekrules::Context& ctx, const PassOptions& options = {});
// The same over the run's session, its tables and its context (the reporting month, today, the
// organisation and its lists). Each personnel list, speciality, staff rate and organisation list
// is read once for the pass rather than once per row.
data::Cursor& LorvekPass(const PassOptions& options = {});

// The context of the run as a pass reads it (the organisation's lists remembered once asked).
lorvekrules::Context PassContext();

}  // namespace lorvekbatch
