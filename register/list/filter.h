#pragma once
// The condition of the register list: which of the filter dialog's seven terms are chosen, the
// condition's text (kept in StrFilter, which the add dialog reads) and the predicate the list's
// cursor is filtered by. The builder is pure: it looks at the values only to decide which terms
// are chosen. The predicate reads the bounds and codes again whenever a row is visited, so the
// list follows a variable changed while it is open, as a filter text over m.variables would.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "platform/data/cursor.h"

namespace reglist {

// The filter variables of the list, as one value.
struct FilterValues {
    bool VseStartDateLrv = true;
    QDate sDateLrvFilter1, sDateLrvFilter2;
    bool VseEndDateLrv = true;
    QDate eDateLrvFilter1, eDateLrvFilter2;
    int cDolFilter = 0;
    int cOtdFilter = 0;
    int cVidOklFilter = 0;
    long long cSpecFilter = 0;
    bool OkStatusFilter = false;

    // The run's variables now.
    static FilterValues fromVariables();
};

// The terms in the order they are joined.
enum class Term { InclusionDates, ExclusionDates, Post, Department, KindOfHolding, Speciality, Status };

struct LorvekCondition {
    std::vector<Term> terms;
    QString text;  // the terms joined by .AND.; empty when none is chosen
    bool empty() const { return terms.empty(); }
};

// A code 0 (a kind of holding not above 0) and a ticked box of all dates choose nothing.
LorvekCondition BuildLorvekCondition(const FilterValues& v);

// The values of a row the terms look at.
struct RowKeys {
    QDate sDateLrv, eDateLrv;
    int cDol = 0, cOtd = 0, cVidOkl = 0;
    long long cSpec = 0;
    int cStatusLrv = 0;
};

// Whether the row passes the chosen terms with these values. Dates compare as the table's
// expressions compare them: an empty date lies before every date and equals an empty bound, so
// a row never excluded falls outside any exclusion range that has a lower bound.
bool RowPasses(const std::vector<Term>& terms, const FilterValues& v, const RowKeys& row);

// The predicate over Lorvek's current row; `values` is asked at every row (the run's variables
// unless given).
data::Cursor::Predicate LorvekPredicate(std::vector<Term> terms, std::function<FilterValues()> values = {});

}  // namespace reglist
