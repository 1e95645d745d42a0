#pragma once
// The rule sets' lookups over the tables of the data session. Every lookup leaves the tables as
// it found them: the selected work area, each cursor's order, filter, relations and current
// record. The register's own rows are read past any filter a list has set, so a row hidden
// from the list is still found; deleted rows are seen by nobody.
#include "register/rules/context.h"

namespace data {
class Session;
class Cursor;
}  // namespace data

namespace lorvekrules {

class TableLookups : public Lookups {
  public:
    explicit TableLookups(data::Session& session) : session_(session) {}

    bool listHasRows(const QString& table, int cPrsnl) const override;
    std::optional<core::Decimal> shtatRate(int cDol, int cOtd, int cVidOtd) const override;
    std::optional<LorvekRow> storedRow(unsigned recno) const override;
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow& row, unsigned recno) const override;
    bool hasOpenPostRecord(int cPrsnl) const override;
    bool hasOpenPostRecordFrom(int cPrsnl, QDate sDate, int cVidOkl) const override;
    bool hasAcademicDegree(int cPrsnl) const override;
    std::optional<Spec> spec(long long cSpec) const override;

  private:
    // The table's cursor by alias; core::Error naming it when no area holds it.
    data::Cursor& cursor(const char* alias) const;
    data::Session& session_;
};

}  // namespace lorvekrules
