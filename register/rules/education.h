#pragma once
// The education and qualification rules of a post assignment, which the post-assignment rule
// set runs before its own table:
//
//   - OkErrLrvMedFarm, the qualification rules Q1 to Q49: internship or residency, the
//     specialities, further and planned training, the certificate, the category and the post's
//     clarification for feldsher and nurse posts (only for the posts DolProverki accepts);
//   - TestObraz, the education rules E1 to E17: the diploma, its speciality and the institution
//     (every post but 4279);
//   - SpecDipl, the diploma specialities the register accepts.
//
// Both run into the register verdict (register/rules/verdict.h): a blocking message set here
// survives only when no later blocking rule fails; advisories go into StrDopError in the order
// the rules ran; notices and warnings are shown only where messages are shown, and recorded
// nowhere else.
#include <QDate>
#include <optional>

#include "platform/core/rules.h"
#include "register/rules/context.h"
#include "register/rules/lorvek.h"
#include "register/rules/verdict.h"

namespace lorvekrules {

// The qualification rules Q1 to Q49, in their order.
const core::RuleSet<RuleInput>& QualificationRules();
// The education rules E1 to E17, in their order (E6 to E17 only for a given institution).
const core::RuleSet<RuleInput>& ObrazRules();

// Runs the qualification rules into the verdict and raises the training flags: ProsrochUcheb
// when the further training is more than five years old, OkErrorUcheb when besides nothing is
// planned and the worker has no status; both stay false for an excluded row.
void OkErrLrvMedFarm(const RuleInput& in, RegisterVerdict& v);
// Runs the education rules into the verdict.
void TestObraz(const RuleInput& in, RegisterVerdict& v);
// Both, as the post-assignment rule set takes them.
EducationRules EducationRuleSets();

// The speciality test X of the rules Q11 to Q13: true when the speciality of the training does
// not fit the post (all eight conditions hold); false when no speciality is given.
bool SpecialityMismatch(const RuleInput& in);

// The further training is more than five years old: measured from DtPovKv, or without it from
// the end of the internship, or without that from the diploma (not computed with no such date).
bool TrainingOverdue(const RuleInput& in);

// The allowed diploma specialities (exact comparison).
bool SpecDipl(long long code);

}  // namespace lorvekrules
