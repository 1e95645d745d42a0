#pragma once
// The checks of a period of non-performance before it is saved, as one rule table: no overlap
// with the post record's other periods, a reason and a start, the period inside its post record
// and its length bounded by its reason. The last failing rule is the one reported.
#include <QDate>
#include <vector>

#include "personal_file/lichdelo/lichdelorow.h"
#include "platform/core/rules.h"

namespace neispol {

struct Check {
    lichdelo::NeIspolRow period;               // the values being saved
    std::vector<lichdelo::NeIspolRow> others;  // the record's other periods, start-date order
    QDate sDate;                               // the post record's start
    QDate eDate;                               // and its end
    QDate today;
};

const core::RuleSet<Check>& NeIspolRules();
inline core::Verdict CheckNeIspol(const Check& c) {
    return NeIspolRules().run(c);
}

}  // namespace neispol
