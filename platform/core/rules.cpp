/*
 * Records failing rules in a verdict and refuses rule sets with empty or repeated ids.
 */
#include "platform/core/rules.h"

#include <QSet>

#include "platform/core/error.h"

namespace core {

void Verdict::record(const QString& id, RuleKind kind, const QString& message, const QString& focusField) {
    failed << id;
    failures.push_back({id, kind, message});
    switch (kind) {
        case RuleKind::Blocks:
            // The three are replaced together, so they describe one rule; a later blocking rule
            // without a field clears the earlier focus.
            error = message;
            errorRule = id;
            focus = focusField;
            break;
        case RuleKind::Advises:
        case RuleKind::Clarification:
            advice << message;
            break;
        case RuleKind::Notice:
        case RuleKind::Warning:
        case RuleKind::Refusal:
            break;
    }
}

namespace detail {

void refuseDuplicateIds(const QStringList& ids) {
    QSet<QString> seen;
    for (const QString& id : ids) {
        // Verdict::blocked() tests errorRule, so a blocking rule with an empty id would go
        // unnoticed.
        if (id.isEmpty()) throw Error(QStringLiteral("Правило без номера в наборе правил"));
        if (seen.contains(id)) throw Error(QStringLiteral("Правило %1 повторяется в наборе правил").arg(id));
        seen.insert(id);
    }
}

}  // namespace detail
}  // namespace core
