#pragma once
// The post-assignment rule set OkErrorLorvek: whether one row of Lorvek is fit to be stored and
// exported. The post-assignment editor runs it before every save, the batch check on every row;
// both read the verdict (register/rules/verdict.h).
#include <QString>
#include <functional>

#include "platform/core/rules.h"
#include "register/rules/context.h"
#include "register/rules/verdict.h"

namespace lorvekrules {

// The organisation lists the rule set asks Context::inList about.
inline constexpr const char* kSpisBezFrmr = "BezFrmr";    // exempt from the personal-file rules
inline constexpr const char* kSpisSvobStav = "SvobStav";  // any rate from 0.1 to 2

// The education and qualification rules that run before the table (empty: not run).
struct EducationRules {
    std::function<void(const RuleInput&, RegisterVerdict&)> OkErrLrvMedFarm;
    std::function<void(const RuleInput&, RegisterVerdict&)> TestObraz;
};

// The rules 1 to 71 of a post assignment, in their order.
const core::RuleSet<RuleInput>& LorvekRules();

// Clears the row's flags OkErrorOtch, OkErrorUcheb and ProsrochUcheb, runs the qualification
// rules (posts that DolProverki accepts), the education rules (every post but 4279) and the
// table into the verdict. The caller starts with an empty verdict, or with the personal-details
// rules' one.
void OkErrorLorvek(const RuleInput& in, RegisterVerdict& v, const EducationRules& education = {});

// One person-level list of the worker (alias and Russian name), as rule 47 tests it.
struct SpisPrsnl {
    const char* table;
    const char* label;
};
// The eleven lists in the order they are tested.
const std::vector<SpisPrsnl>& SpisPrsnlLists();
// The person-level list test for one list: a loss of the list's rows by an exclusion (shown,
// OkErrorOtch set, not blocking) and a kind of holding that cannot own the list (blocking).
// Returns whether either failed; the failures are recorded in the verdict.
bool TestSpisPrsnl(const SpisPrsnl& list, const RuleInput& in, RegisterVerdict& v);

// The allowed diploma specialities (exact comparison); the list lives with the education rules.
bool SpecDipl(long long code);

// "Reads as the number 0": the number at the start of the text (blanks, a sign, digits and a
// point, as VAL reads them) is zero, so "", "000-000-000 00" and "abc" all read as 0.
bool ReadsAsZero(const QString& text);

}  // namespace lorvekrules
