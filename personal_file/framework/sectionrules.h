#pragma once
// A section's checks as a rule table over core::Rule. A lettered check names its numbered check
// as parent and runs only when that one ran and passed ("otherwise ..."), so the chains of the
// checks stay rows of one table. The set runs into a core::Verdict: advisories are shown through
// the hooks the moment they fail, the last failing blocking check is the verdict's error.
#include <QSet>
#include <initializer_list>
#include <vector>

#include "platform/core/rules.h"

namespace pf {

template <class Ctx>
struct SectionRule {
    SectionRule(core::Rule<Ctx> rule) : rule(std::move(rule)) {}
    SectionRule(const char* parent, core::Rule<Ctx> rule)
        : rule(std::move(rule)), parent(QString::fromUtf8(parent)) {}
    core::Rule<Ctx> rule;
    QString parent;  // empty: a numbered check
};

template <class Ctx>
class SectionRules {
  public:
    SectionRules(std::initializer_list<SectionRule<Ctx>> rules)
        : SectionRules(std::vector<SectionRule<Ctx>>(rules)) {}
    // A table put together from pieces shared between sections.
    explicit SectionRules(std::vector<SectionRule<Ctx>> rules) : rules_(std::move(rules)) {
        QStringList ids;
        for (const SectionRule<Ctx>& r : rules_) ids << r.rule.id;
        core::detail::refuseDuplicateIds(ids);
    }

    void run(const Ctx& ctx, core::Verdict& v, const core::RuleHooks& hooks = {}) const {
        QSet<QString> passed;
        for (const SectionRule<Ctx>& r : rules_) {
            if (!r.parent.isEmpty() && !passed.contains(r.parent)) continue;
            if (!r.rule.when(ctx)) {
                passed.insert(r.rule.id);
                continue;
            }
            const QString text = r.rule.message(ctx);
            v.record(r.rule.id, r.rule.kind, text, r.rule.focus);
            v.effects |= r.rule.effects;
            if (r.rule.kind == core::RuleKind::Advises) {
                if (hooks.advise) hooks.advise(text);
                // An advisory lets the chain go on.
                passed.insert(r.rule.id);
            } else if (r.rule.kind == core::RuleKind::Notice && hooks.notice) {
                hooks.notice(text);
                passed.insert(r.rule.id);
            }
        }
    }
    core::Verdict run(const Ctx& ctx, const core::RuleHooks& hooks = {}) const {
        core::Verdict v;
        run(ctx, v, hooks);
        return v;
    }
    const std::vector<SectionRule<Ctx>>& rules() const { return rules_; }

  private:
    std::vector<SectionRule<Ctx>> rules_;
};

}  // namespace pf
