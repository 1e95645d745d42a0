#pragma once
// The checks of a general-education row ("Записать" of EditFrmrObshObraz). Pure over the
// working copy and the worker's dates.
#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "personal_file/obshobraz/obshobrazrow.h"
#include "platform/data/variables.h"

namespace pf {

struct ObshObrazCheck {
    const ObshObrazRow& row;
    const EduContext& ctx;
};

const SectionRules<ObshObrazCheck>& ObshObrazRules();

core::Verdict CheckObshObraz(const ObshObrazRow& row, const EduContext& ctx,
                             const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its table columns read once).
core::Verdict CheckObshObraz(const data::Record& row, const EduContext& ctx,
                             const core::RuleHooks& hooks = {});

}  // namespace pf
