#pragma once
// Rule sets as tables. A rule is {id, condition, message, kind, field to focus}; a set runs its
// rules in their order over one context (the values being checked) and leaves a Verdict:
//
//   - a rule that blocks replaces the verdict's error, so the last failing blocking rule in the
//     order is the one reported, with its id and the field the caller puts the focus on;
//   - a rule that advises adds its message to the advice, in the order the rules ran;
//   - a notice or a warning is only shown (through the hooks, which a caller leaves empty where
//     nothing may be shown, as in a batch pass) and recorded nowhere but among the failed ids.
//   - a clarification request is kept with the advice and shown through its own hook, which is
//     set wherever the set runs; a refusal is only shown, through hooks.refuse;
//   - a rule's effects are bits its caller gives meaning to ("this one also stops the export");
//     the verdict collects those of every failing rule.
//
// Every failing rule's id is listed, so a caller can raise its own flags for particular rules
// ("this one also stops the export") without side effects inside the table. Several sets may run
// into one verdict, one after another: the later set's blocking rules then win over the earlier's.
//
//   struct Row { QString fam; int cDol; };
//   const core::RuleSet<Row> kRules = {
//       {"22", [](const Row& r) { return r.fam.isEmpty(); }, "Фамилия работника не указана.", "Fam"},
//       {"27", [](const Row& r) { return r.cDol == 0; }, "Должность не указана.", "cDol"},
//       {"43", cond, [](const Row& r) { return "... (" + QString::number(r.n) + ")"; },
//        core::RuleKind::Advises},
//   };
//   core::Verdict v = kRules.run(row);   // v.error, v.focus, v.adviceText()
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace core {

enum class RuleKind {
    Blocks,   // the message becomes the verdict's error, replacing an earlier one
    Advises,  // the message is added to the advice (and given to hooks.advise)
    Notice,   // shown through hooks.notice only
    Warning,  // shown through hooks.warning only
    // A request to the user that is also kept: added to the advice like an advisory, and shown
    // through hooks.clarify, which callers set even where nothing else is shown.
    Clarification,
    // A refused change the user must know of: shown through hooks.refuse only, recorded
    // nowhere but among the failures.
    Refusal,
};

// What a failing rule sets besides its message: bits that a caller defines for its own flags
// ("this one also stops the export"); a verdict collects those of every failing rule.
struct RuleEffects {
    unsigned bits = 0;
};

// One failing rule as it ran.
struct RuleFailure {
    QString id;
    RuleKind kind;
    QString text;
};

// What a run leaves.
struct Verdict {
    QString error;       // the message of the last failing blocking rule; empty when none failed
    QString errorRule;   // that rule's id
    QString focus;       // that rule's field to focus (may be empty)
    QStringList advice;  // the messages of the failing advisory rules, in the order they ran
    QStringList failed;  // the ids of every failing rule, in the order they ran
    std::vector<RuleFailure> failures;  // the same with their kinds and messages
    unsigned effects = 0;               // the effects of every failing rule, together

    bool blocked() const { return !errorRule.isEmpty(); }
    bool failedRule(const QString& id) const { return failed.contains(id); }
    // The advice as one text, the messages following one another without a separator.
    QString adviceText() const { return advice.join(QString()); }
    // Records one failure of a rule of the given kind (for checks written out of a table that
    // must still take part in the order).
    void record(const QString& id, RuleKind kind, const QString& message, const QString& focus = QString());
};

// Where the messages that are shown at once go; an empty hook shows nothing.
struct RuleHooks {
    std::function<void(const QString&)> advise;   // each advisory, at the moment its rule fails
    std::function<void(const QString&)> notice;   // OkMes
    std::function<void(const QString&)> warning;  // OkMesAlarm
    std::function<void(const QString&)> clarify;  // a clarification request, wherever it runs
    std::function<void(const QString&)> refuse;   // ErrorMes
};

// A rule's message: a fixed text, or a text made from the context (pieces with values).
template <class Ctx>
class RuleText {
  public:
    RuleText(const char* utf8) : fixed_(QString::fromUtf8(utf8)) {}
    RuleText(const QString& text) : fixed_(text) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<QString, const F&, const Ctx&>>>
    RuleText(F f) : make_(std::move(f)) {}
    QString operator()(const Ctx& ctx) const { return make_ ? make_(ctx) : fixed_; }

  private:
    QString fixed_;
    std::function<QString(const Ctx&)> make_;
};

template <class Ctx>
struct Rule {
    // `when` is true when the rule fails.
    Rule(const char* id, std::function<bool(const Ctx&)> when, RuleText<Ctx> message,
         RuleKind kind = RuleKind::Blocks, const char* focus = "")
        : id(QString::fromUtf8(id)),
          when(std::move(when)),
          message(std::move(message)),
          kind(kind),
          focus(QString::fromUtf8(focus)) {}
    // With effects and no field to focus.
    Rule(const char* id, std::function<bool(const Ctx&)> when, RuleText<Ctx> message, RuleKind kind,
         RuleEffects effects)
        : id(QString::fromUtf8(id)),
          when(std::move(when)),
          message(std::move(message)),
          kind(kind),
          effects(effects.bits) {}
    // Blocking, with its field to focus.
    Rule(const char* id, std::function<bool(const Ctx&)> when, RuleText<Ctx> message, const char* focus)
        : Rule(id, std::move(when), std::move(message), RuleKind::Blocks, focus) {}

    QString id;
    std::function<bool(const Ctx&)> when;
    RuleText<Ctx> message;
    RuleKind kind;
    QString focus;
    unsigned effects = 0;
};

namespace detail {
// core::Error when two rules of one set share an id (a copied line that was meant to change).
void refuseDuplicateIds(const QStringList& ids);
}  // namespace detail

template <class Ctx>
class RuleSet {
  public:
    RuleSet(std::initializer_list<Rule<Ctx>> rules) : rules_(rules) {
        QStringList ids;
        for (const Rule<Ctx>& r : rules_) ids << r.id;
        detail::refuseDuplicateIds(ids);
    }

    // Runs every rule in order into `v` (which may hold the verdict of an earlier set).
    void run(const Ctx& ctx, Verdict& v, const RuleHooks& hooks = {}) const {
        for (const Rule<Ctx>& r : rules_) {
            if (!r.when(ctx)) continue;
            const QString text = r.message(ctx);
            v.record(r.id, r.kind, text, r.focus);
            v.effects |= r.effects;
            switch (r.kind) {
                case RuleKind::Blocks:
                    break;
                case RuleKind::Advises:
                    if (hooks.advise) hooks.advise(text);
                    break;
                case RuleKind::Notice:
                    if (hooks.notice) hooks.notice(text);
                    break;
                case RuleKind::Warning:
                    if (hooks.warning) hooks.warning(text);
                    break;
                case RuleKind::Clarification:
                    if (hooks.clarify) hooks.clarify(text);
                    break;
                case RuleKind::Refusal:
                    if (hooks.refuse) hooks.refuse(text);
                    break;
            }
        }
    }
    Verdict run(const Ctx& ctx, const RuleHooks& hooks = {}) const {
        Verdict v;
        run(ctx, v, hooks);
        return v;
    }

    const std::vector<Rule<Ctx>>& rules() const { return rules_; }

  private:
    std::vector<Rule<Ctx>> rules_;
};

}  // namespace core
