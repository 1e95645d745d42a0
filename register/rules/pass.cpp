/*
 * Builds a message-free copy of the caller's input and passes it, with one shared verdict, first
 * to ErrorRecvPrsnl when the row qualifies and then, unconditionally, to OkErrorLorvek.
 */
#include "register/rules/pass.h"

#include "register/rules/education.h"
#include "register/rules/lorvek.h"
#include "register/rules/personal.h"

namespace lorvekrules {

RegisterVerdict BlockTestVerdict(const RuleInput& in) {
    Context ctx = in.ctx;
    ctx.interactive = false;
    ctx.mode = Mode::Pass;
    const RuleInput pass{in.row, in.post, ctx, in.lookups};

    RegisterVerdict v;
    const LorvekRow& r = in.row;
    if ((r.cVidOkl == 1 || r.cVidOkl == 3) && (r.cDol != 4279 || r.OkPrsnFrmr)) ErrorRecvPrsnl(pass, v);
    OkErrorLorvek(pass, v, EducationRuleSets());
    return v;
}

}  // namespace lorvekrules
