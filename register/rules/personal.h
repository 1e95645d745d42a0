#pragma once
// The personal-details rule set ErrorRecvPrsnl: whether the identity document, the citizenship,
// the military duty, the sex and the date of joining of a worker's main or external post
// assignment are fit to be stored and exported. The personal-details editor runs it before a
// save, the batch check on every person row; both read the verdict (register/rules/verdict.h).
//
// The rule ids are "P1" to "P35". The notices (P1 to P4) and the warning on the phone (P13) are
// only for the editor: where nothing is shown (a pass) they do not run. The one advisory, P35
// (an identity document that looks out of date), is recorded everywhere and shown at once only
// where messages are shown.
#include <QString>

#include "platform/core/rules.h"
#include "register/rules/context.h"
#include "register/rules/verdict.h"

namespace lorvekrules {

// The rules P1 to P35, in their order.
const core::RuleSet<RuleInput>& PrsnlRules();

// Runs the rules into the verdict (which may already hold another rule set's), so that a later
// set's blocking rule replaces a personal-details one. Returns the message of the last of these
// rules that blocks; empty when none does.
QString ErrorRecvPrsnl(const RuleInput& in, RegisterVerdict& v);
// The same into a verdict of its own.
RegisterVerdict ErrorRecvPrsnl(const RuleInput& in);

}  // namespace lorvekrules
