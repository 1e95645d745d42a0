#pragma once
// The checks of a professional-education row and the values its edit form forces. Both are pure:
// the row is the working copy (the table's columns and the typed name VuzSuz), the dictionary
// lookups come in as functions.
#include <QDate>
#include <functional>
#include <optional>

#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "platform/data/variables.h"

namespace pf {

struct ProfObrLookups {
    // Whether the institution is valid on the date (TestVuzSuz).
    std::function<bool(long long cVuzSuz, const QDate& date)> vuzValid;
    // The speciality's end of validity (an empty date: still valid); nullopt: not in FrmrSpecObr.
    std::function<std::optional<QDate>(long long cSpecObr)> specEnd;
};

struct ProfObrCheck {
    const data::Record& row;
    const EduContext& ctx;
    const ProfObrLookups& look;
};

const SectionRules<ProfObrCheck>& ProfObrRules();

core::Verdict CheckProfObr(const data::Record& row, const EduContext& ctx, const ProfObrLookups& look,
                           const core::RuleHooks& hooks = {});

// Forces what the place, the level, target training and the recognition certificate allow;
// for places 2 and 3 the typed name VuzSuz becomes InostrVuz.
void NormaliseProfObr(data::Record& row);

// The lookups over the run's dictionaries.
ProfObrLookups ProfObrTableLookups();

}  // namespace pf
