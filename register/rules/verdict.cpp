/*
 * Carries the outcome of a rule run in two parts: the record in v.rules and the ordered list
 * v.shown of messages. Running rules shows nothing by itself; the hooks only append to v.shown,
 * and a form calls ReplayVerdict afterwards to open the boxes. PublishVerdict is the other way
 * out, copying the record into named variables. A batch pass can therefore run the same rules
 * without any box.
 */
#include "register/rules/verdict.h"

#include "shell/messages.h"

namespace lorvekrules {

namespace {

const QChar kCr(u'\r');

// "Fam Im Otch", each trimmed, joined by single blanks.
QString FioOf(const LorvekRow& r) {
    // An empty part still leaves its blank, so a worker without Otch gets a text ending in a
    // blank.
    return r.Fam.trimmed() + u' ' + r.Im.trimmed() + u' ' + r.Otch.trimmed();
}

}  // namespace

// The hooks keep a reference to v, so they must not be used after the verdict is gone. Without
// interactive, the four hooks in the branch stay unset and only clarify is given.
core::RuleHooks VerdictHooks(const RuleInput& in, RegisterVerdict& v) {
    core::RuleHooks h;
    if (in.ctx.interactive) {
        h.advise = [&v](const QString& t) { v.shown.push_back({Show::OkMes, t}); };
        h.notice = [&v](const QString& t) { v.shown.push_back({Show::OkMes, t}); };
        h.warning = [&v](const QString& t) { v.shown.push_back({Show::OkMesAlarm, t}); };
        h.refuse = [&v](const QString& t) {
            v.shown.push_back({Show::ErrorMes, QStringLiteral("Работник ") + t});
        };
    }
    // The name is built once and copied into the hook, which is called after this function has
    // returned.
    const QString fio = FioOf(in.row);
    h.clarify = [&v, fio](const QString& t) {
        v.shown.push_back({Show::OkMes, QStringLiteral("У работника: ") + fio + kCr + t});
    };
    return h;
}

void RunRules(const core::RuleSet<RuleInput>& rules, const RuleInput& in, RegisterVerdict& v) {
    rules.run(in, v.rules, VerdictHooks(in, v));
}

void OkMesDop(const QString& id, const QString& text, const Context& ctx, RegisterVerdict& v) {
    v.rules.record(id, core::RuleKind::Advises, text);
    if (ctx.interactive) v.shown.push_back({Show::OkMes, text});
}

void OkErrorMesDop(const QString& text, const Context& ctx, RegisterVerdict& v) {
    if (ctx.interactive) v.shown.push_back({Show::ErrorMes, QStringLiteral("Работник ") + text});
}

// Nothing is taken out of v.shown, so a second call shows the same boxes again.
void ReplayVerdict(const RegisterVerdict& v) {
    for (const Shown& s : v.shown) {
        switch (s.how) {
            case Show::OkMes:
                OkMes(s.text);
                break;
            case Show::OkMesAlarm:
                OkMesAlarm(s.text);
                break;
            case Show::ErrorMes:
                ErrorMes(s.text);
                break;
        }
    }
}

void PublishVerdict(const RegisterVerdict& v, data::Variables& into) {
    into.set(var::StrError.name(), core::Value(v.StrError()));
    into.set(var::StrDopError.name(), core::Value(v.StrDopError()));
    if (v.ErrorVigruz()) into.set(var::ErrorVigruz.name(), core::Value(true));
    into.set(var::OkErrorOtch.name(), core::Value(v.OkErrorOtch()));
    into.set(var::OkErrorUcheb.name(), core::Value(v.OkErrorUcheb()));
    into.set(var::ProsrochUcheb.name(), core::Value(v.ProsrochUcheb()));
}

}  // namespace lorvekrules
