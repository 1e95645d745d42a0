#pragma once
// The check of one row in the batch pass: the personal-details rules of a person row, then the
// post-assignment rule set with its qualification and education rules, into one verdict. A
// blocking rule of the later sets replaces a personal-details one; the advisories follow one
// another in the order they ran, the personal details' first.
#include "register/rules/context.h"
#include "register/rules/verdict.h"

namespace lorvekrules {

// The verdict of one row as a pass checks it. A pass shows nothing but the clarification
// request, so the rules run with messages off and no editor mode, whatever `in.ctx` says; the
// personal-details rules run only for a main or external holding whose post is not 4279 or whose
// worker is already in the federal register.
RegisterVerdict BlockTestVerdict(const RuleInput& in);

}  // namespace lorvekrules
