#pragma once
// The verdict of the register's rule sets over one post assignment: every failing rule in the
// order it ran, the blocking message StrError (the last blocking rule's), the advisories
// StrDopError, the flags the callers read and what is to be shown at once. The personal-details
// rules, the education and qualification rules and the post-assignment table run into one
// verdict, one after another, so a later blocking rule wins over an earlier one.
//
// Forms replay `shown` through the message procedures; a batch pass writes StrError and
// StrDopError into its check cursor; PublishVerdict puts it all into the public variables for
// callers that read those.
#include <QList>
#include <QString>
#include <vector>

#include "platform/core/rules.h"
#include "platform/data/variables.h"
#include "register/rules/context.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace lorvekrules {

// Effects of a failing rule (core::RuleEffects bits).
enum Effect : unsigned {
    kErrorVigruz = 1u << 0,    // the export file must not be written
    kOkErrorOtch = 1u << 1,    // list the row in the check although it is excluded
    kOkErrorUcheb = 1u << 2,   // further training overdue with nothing planned
    kProsrochUcheb = 1u << 3,  // further training older than five years
};
inline constexpr core::RuleEffects SetsErrorVigruz{kErrorVigruz};
inline constexpr core::RuleEffects SetsErrorVigruzOkErrorOtch{kErrorVigruz | kOkErrorOtch};
inline constexpr core::RuleEffects SetsOkErrorOtch{kOkErrorOtch};

// The message procedure that shows a text at once.
enum class Show { OkMes, OkMesAlarm, ErrorMes };
struct Shown {
    Show how;
    QString text;
    bool operator==(const Shown&) const = default;
};

struct RegisterVerdict {
    core::Verdict rules;  // failures in order, the blocking message, the advice, the effects
    QList<Shown> shown;   // what the messages procedures show, in order

    QString StrError() const { return rules.error; }
    // Advisories and clarification requests following one another without a separator.
    QString StrDopError() const { return rules.adviceText(); }
    bool ErrorVigruz() const { return rules.effects & kErrorVigruz; }
    bool OkErrorOtch() const { return rules.effects & kOkErrorOtch; }
    bool OkErrorUcheb() const { return rules.effects & kOkErrorUcheb; }
    bool ProsrochUcheb() const { return rules.effects & kProsrochUcheb; }
    const std::vector<core::RuleFailure>& failures() const { return rules.failures; }
};

// The hooks through which a run of a rule table records what is shown at once: advisories,
// notices, warnings and refusals only where messages are shown (the editors), the clarification
// request of a worker everywhere, as a box naming the worker.
core::RuleHooks VerdictHooks(const RuleInput& in, RegisterVerdict& v);

// Runs one rule table over the input into the verdict.
void RunRules(const core::RuleSet<RuleInput>& rules, const RuleInput& in, RegisterVerdict& v);

// Records an advisory of a check written outside a table: appended to StrDopError and, where
// messages are shown, shown at once through OkMes.
void OkMesDop(const QString& id, const QString& text, const Context& ctx, RegisterVerdict& v);
// A loss of the worker's person-level data: shown through ErrorMes as "Работник " + text where
// messages are shown; nothing is recorded.
void OkErrorMesDop(const QString& text, const Context& ctx, RegisterVerdict& v);

// Shows what the verdict holds to be shown, in order, through OkMes, OkMesAlarm and ErrorMes.
void ReplayVerdict(const RegisterVerdict& v);

// The public variables of a verdict (OkErrorOtch is the shell's).
namespace var {
// The register's own handles; OkErrorOtch is the shell's.
using regvar::ErrorVigruz;
using regvar::OkErrorUcheb;
using regvar::ProsrochUcheb;
using regvar::StrDopError;
using regvar::StrError;
using shell::var::OkErrorOtch;
}  // namespace var

// Puts the verdict into the variables: StrError, StrDopError, OkErrorOtch, OkErrorUcheb and
// ProsrochUcheb as it has them; ErrorVigruz is only ever raised here, the export driver clears it.
void PublishVerdict(const RegisterVerdict& v, data::Variables& into);

}  // namespace lorvekrules
