#pragma once
// The awards section's pure parts: the checks of "Записать", the enabling of the detailed name,
// and which federal-register request a save or a delete queues.
#include <QDate>
#include <QString>

#include "personal_file/framework/sectionrules.h"
#include "personal_file/nagrad/nagradrow.h"
#include "platform/data/variables.h"

namespace pf {

// The kind of award that needs a detailed name.
inline constexpr long long kVidNagrDetailed = 11;

struct NagradContext {
    QDate bDate;
    QDate dateOtch;  // the reporting month
    QDate today;
    QDate DateLpu;  // joining the organisation
    QDate DateDol;  // appointment to the post: stands in for an empty DateLpu
};

struct NagradCheck {
    const NagradRow& row;
    const NagradContext& ctx;
};

const SectionRules<NagradCheck>& NagradRules();

core::Verdict CheckNagrad(const NagradRow& row, const NagradContext& ctx, const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its table columns read once).
core::Verdict CheckNagrad(const data::Record& row, const NagradContext& ctx,
                          const core::RuleHooks& hooks = {});

// The detailed name is open only for kind 11.
bool NagradDetailEnabled(long long cVidNagr);
// The values the kind forces: another kind than 11 keeps the detailed name empty.
void NormaliseNagrad(NagradRow& row);
void NormaliseNagrad(data::Record& row);

// What the editor's detailed name shows: open for kind 11, else closed and emptied in `row`.
struct NagradEnabled {
    bool VidNagrDr = false;
    NagradRow row;
};
NagradEnabled NagradEnabling(const NagradRow& copy);

// Whether the federal register takes the kind (VidNagrFrmr gives it a code).
bool VidNagrFederal(long long cVidNagr);
// The request a save queues: a new row or a stored local kind gets a create, a stored federal kind
// an update; a new kind that is not federal gets none (empty text), whatever the stored kind.
QString NagradSaveKind(bool append, long long newKind, long long storedKind);
// A delete queues its request whatever the kind.
QString NagradDeleteKind();

}  // namespace pf
