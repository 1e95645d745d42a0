#pragma once
// What the register's rule sets read besides the row: the post's dictionary values, the run's
// context and lookups into other tables. The rule sets are pure functions of these; a form or a
// batch pass fills them and replays the verdict.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/core/decimal.h"
#include "platform/core/rules.h"
#include "register/lorvekrow.h"

namespace lorvekrules {

// The post of the row as the dictionary rDol gives it (zero/blank when the post is not found).
struct PostValues {
    int cDol = 0;
    QString Dol;
    int Status = 0;
    int cGrupDol = 0;
    int CodPosVse = 0;
    long long cSpec1 = 0, cSpec2 = 0, cSpec3 = 0, cSpec4 = 0, cSpec5 = 0;
    int cDolFrmr = 0;
};

// Who runs the rules.
enum class Mode {
    Pass,    // the batch check (nothing shown but rule 57's box; notices and warnings skipped)
    Append,  // the editor's TipKnopki "APPEND" (also APPENDPODOB, APPENDFRMR)
    Edit,    // "EDIT"
};

struct Context {
    QDate DateOtch;  // the reporting month (its first day)
    QDate today;     // from the injectable clock
    int cLpu = 0;
    int cTypeUcher = 0;
    bool interactive = false;  // OkMes: messages are shown as the rules run
    Mode mode = Mode::Pass;
    bool OkTestPensInn = true;
    bool makerSite = false;  // the shell's OkLrvLpuDir
    // The record of the row being checked in Lorvek (the stored row under edit, the pass's
    // current row); 0 for a row not stored yet.
    unsigned recno = 0;
    // Whether the organisation `cLpu` is on one of the region's lists (SpisLpu), for the month
    // given (an empty date: the list's undated rows).
    std::function<bool(const QString& list, QDate month)> inList;
};

// Lookups into other tables. The table-backed implementation moves no record pointer, order,
// filter or relation that a caller sees; tests use a fake. Each rule-set file adds what it needs
// in its own block below.
class Lookups {
  public:
    virtual ~Lookups() = default;

    // --- post assignment (OkErrorLorvek) ---
    // Whether the named personnel list holds rows of the worker.
    virtual bool listHasRows(const QString& table, int cPrsnl) const = 0;
    // The staff-schedule rates of a post in a department (`Shtat` by OtdDol); nullopt: no row.
    virtual std::optional<core::Decimal> shtatRate(int cDol, int cOtd, int cVidOtd) const = 0;
    // The stored row under edit (by record number); nullopt for a new row.
    virtual std::optional<LorvekRow> storedRow(unsigned recno) const = 0;
    // Another non-deleted active row of kind 1 or 3 of the same person (same names, birth date),
    // other than the record `recno`; nullopt when there is none.
    virtual std::optional<LorvekRow> otherActiveMainRow(const LorvekRow& row, unsigned recno) const = 0;
    // Whether the worker's post records (FrmrLichDelo) hold one not closed (an empty eDate).
    virtual bool hasOpenPostRecord(int cPrsnl) const = 0;
    // Whether they hold one not closed that began on `sDate` with the kind of holding `cVidOkl`.
    virtual bool hasOpenPostRecordFrom(int cPrsnl, QDate sDate, int cVidOkl) const = 0;
    // Whether the worker's postgraduate education (FrmrPosleVuz) holds an academic degree.
    virtual bool hasAcademicDegree(int cPrsnl) const = 0;

    // --- education and qualification (OkErrLrvMedFarm, TestObraz) ---
    // The speciality's name and status in rSpec; nullopt when the code is not there.
    struct Spec {
        QString Spec;
        int Status = 0;
        bool Obrazov = false;
        int cSpecFrmr = 0;
    };
    virtual std::optional<Spec> spec(long long cSpec) const = 0;

    // --- personal details (ErrorRecvPrsnl) ---
};

// What every rule of the register reads: the row, its post, the run and the lookups.
struct RuleInput {
    const LorvekRow& row;
    const PostValues& post;
    const Context& ctx;
    const Lookups& lookups;
};

}  // namespace lorvekrules
