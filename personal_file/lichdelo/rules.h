#pragma once
// The checks of a post record before it is saved, as one rule table: the overlaps with the
// worker's other records, the dates against the reporting month, the birth date, today and the
// record's periods of non-performance, the rate, the education the post needs, the federal staff
// schedule and the department. The last failing rule is the one reported.
//
// The rules are pure functions of what they are given: the values being saved, the stored row
// in edit mode, the run's dates, and the lookups into other tables. The table-backed lookups
// move no record pointer, order or filter a caller sees; tests give a fake.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "personal_file/lichdelo/edufacts.h"
#include "personal_file/lichdelo/lichdelorow.h"
#include "platform/core/rules.h"

namespace data {
class Session;
class Cursor;
}  // namespace data

namespace lichdelo {

class Lookups {
  public:
    virtual ~Lookups() = default;
    // The worker's post records in start-date order.
    virtual std::vector<LichDeloRow> workerRecords(int cPrsnl) const = 0;
    // The periods of non-performance of one post record in start-date order.
    virtual std::vector<NeIspolRow> periods(long long cLichDelo) const = 0;
    // Whether one period of the post record has no end.
    virtual bool hasOpenPeriod(long long cLichDelo) const = 0;
    // The worker's rows of the education sections.
    virtual WorkerEducation education(int cPrsnl) const = 0;
    // The group of a federal post (FrmrDol.Grup, trimmed; empty when the post is not there).
    virtual QString postGroup(int cDolFrmr) const = 0;
    // Whether the federal staff schedule holds any row.
    virtual bool shttHasRows() const = 0;
    // The rate of the first staff-schedule row of the position (trimmed OIDs, exactly).
    virtual std::optional<core::Decimal> shttRate(const QString& otdOid, const QString& subOtdOid,
                                                  int cDolFrmr) const = 0;
    // Every worker's post records on the position.
    virtual std::vector<LichDeloRow> recordsOnPosition(const QString& otdOid, const QString& subOtdOid,
                                                       int cDolFrmr) const = 0;
};

enum class Mode { Append, Edit };

// What the editor hands over.
struct Check {
    LichDeloRow rec;  // the values being saved
    Mode mode = Mode::Append;
    std::optional<LichDeloRow> stored;  // edit mode: the row as it is stored
    bool OkSubOtd = false;              // the department has hospital subdivisions
    QDate DateOtch;                     // the reporting month
    QDate today;
    QDate bDate;            // the worker's birth date
    bool freeRate = false;  // the organisation may use any rate from 0.1 to 1
};

// What the rules read, gathered once before they run.
struct Prepared {
    const Check& in;
    EduFacts facts;
    QString grup;                     // the post's group
    std::vector<LichDeloRow> others;  // the worker's other records, start-date order
    std::vector<NeIspolRow> periods;  // the record's periods (edit mode)
    std::optional<QString> shtt;      // the staff-schedule test's refusal
};

// One exemption of the certificate rule: a fact of the worker's data and the posts it frees.
enum class Basis {
    Profession,        // the general education's profession is `value`
    StandPrimary,      // the primary accreditation's standard is `value`
    StandSpecialised,  // the primary specialised accreditation's standard is `value`
    NonMedicalHigher,  // the first qualification is 11 or 35 ... 44
    KvalOrIncomplete,  // a first qualification, or incomplete higher medical education
};
struct Exemption {
    Basis basis;
    int value;
    std::vector<int> posts;
};
const std::vector<Exemption>& SertifExemptions();
bool Exempt(const EduFacts& facts, int cDolFrmr);

// The staff-schedule test: its refusal, or nothing (also when the schedule is empty).
std::optional<QString> ShttTest(const Check& in, const Lookups& look);

const core::RuleSet<Prepared>& LichDeloRules();
core::Verdict CheckLichDelo(const Check& in, const Lookups& look);

// The lookups over the session's tables.
class TableLookups : public Lookups {
  public:
    explicit TableLookups(data::Session& session) : session_(session) {}
    std::vector<LichDeloRow> workerRecords(int cPrsnl) const override;
    std::vector<NeIspolRow> periods(long long cLichDelo) const override;
    bool hasOpenPeriod(long long cLichDelo) const override;
    WorkerEducation education(int cPrsnl) const override;
    QString postGroup(int cDolFrmr) const override;
    bool shttHasRows() const override;
    std::optional<core::Decimal> shttRate(const QString& otdOid, const QString& subOtdOid,
                                          int cDolFrmr) const override;
    std::vector<LichDeloRow> recordsOnPosition(const QString& otdOid, const QString& subOtdOid,
                                               int cDolFrmr) const override;

  private:
    data::Cursor& cursor(const char* alias) const;
    data::Session& session_;
};

}  // namespace lichdelo
