#pragma once
// The checks of a professional-education row, the values its edit form forces and the controls
// it opens. All pure: the row and the names the form shows come in typed, the dictionary lookups
// as functions.
#include <QDate>
#include <functional>
#include <optional>

#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "personal_file/profobr/profobrrow.h"
#include "platform/data/variables.h"

namespace pf {

struct ProfObrLookups {
    // Whether the institution is valid on the date (TestVuzSuz).
    std::function<bool(long long cVuzSuz, const QDate& date)> vuzValid;
    // The speciality's end of validity (an empty date: still valid); nullopt: not in FrmrSpecObr.
    std::function<std::optional<QDate>(long long cSpecObr)> specEnd;
};

struct ProfObrCheck {
    const ProfObrRow& row;
    const QString& VuzSuz;  // the institution as the form shows it (typed for places 2 and 3)
    const EduContext& ctx;
    const ProfObrLookups& look;
};

const SectionRules<ProfObrCheck>& ProfObrRules();

core::Verdict CheckProfObr(const ProfObrRow& row, const QString& vuzSuz, const EduContext& ctx,
                           const ProfObrLookups& look, const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its columns and the name VuzSuz read once).
core::Verdict CheckProfObr(const data::Record& row, const EduContext& ctx, const ProfObrLookups& look,
                           const core::RuleHooks& hooks = {});

// Forces what the place, the level, target training and the recognition certificate allow. With
// the form's texts (nullptr: a row without them) the names of emptied codes go too, and for
// places 2 and 3 the typed name VuzSuz becomes InostrVuz.
void NormaliseProfObr(ProfObrRow& row, ProfObrTexts* texts);
// The same over a working copy held as a record; it has the form's texts when it holds VuzSuz.
void NormaliseProfObr(data::Record& row);

// The edit form's enabling rules 1 to 5 in their order: which controls are open, and the copy
// with what a closed input loses (the form writes `row` and `texts` back into its copy).
struct ProfObrEnabled {
    bool VuzSuzReadOnly = true;  // chosen from the dictionary, not typed
    QString VuzSuzToolTip;
    bool VibratVuzSuz = false;
    bool OkCelev = false;
    bool cRespubObr = false;
    bool VibratStrana = false;
    bool Dokument = false;
    bool VibratSpecObr = false;
    bool VibratKvalifObr = false;
    bool VibratRegion = false;
    bool Celev = false;
    ProfObrRow row;
    ProfObrTexts texts;
};
ProfObrEnabled ProfObrEnabling(const ProfObrRow& copy, const ProfObrTexts& texts);

// The lookups over the run's dictionaries.
ProfObrLookups ProfObrTableLookups();

}  // namespace pf
