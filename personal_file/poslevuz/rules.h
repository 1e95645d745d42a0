#pragma once
// The postgraduate section's pure parts: the checks of a row, the enabling rules of its edit
// form (state in, controls and cleared values out), the institution filter of a course still in
// progress and the prefill of a new row.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "personal_file/dopprofobr/rules.h"
#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "platform/data/variables.h"

namespace pf {

struct PosleVuzLookups {
    // Whether the institution is valid on the date (TestVuzSuz).
    std::function<bool(long long cVuzSuz, const QDate& date)> vuzValid;
    // Whether FrmrVuzSuz holds a row of the code open for an entry in the year (VuzSuzOpenForEntry).
    std::function<bool(long long cVuzSuz, int year)> vuzOpenForEntry;
    // Whether the speciality is current (TestSpecDop).
    std::function<bool(long long cSpecDop)> specValid;
};

struct PosleVuzCheck {
    const data::Record& row;
    const EduContext& ctx;
    const PosleVuzLookups& look;
};

const SectionRules<PosleVuzCheck>& PosleVuzRules();

// Runs the rules; the duration advisories go to hooks.warning, the target-region advisory to
// hooks.advise, each in its turn; neither blocks.
core::Verdict CheckPosleVuz(const data::Record& row, const EduContext& ctx, const PosleVuzLookups& look,
                            const core::RuleHooks& hooks = {});

// Forces what the place, kind, progress and target training allow; for places 2 and 3 the typed
// name VuzSuz becomes InostrVuz.
void NormalisePosleVuz(data::Record& row);

// The enabled state of the edit form's controls that the rules set.
struct PosleVuzControls {
    bool Zapisat = true;
    bool VuzSuzReadOnly = true;
    QString VuzSuzToolTip;
    bool VibratVuzSuz = true;
    bool cRespubObr = true;
    bool OkUchNast = true;
    bool VibratStrana = true;
    bool Dokument = true;
    bool VibratSpecDop = true;
    bool UchStep = true;
    bool SeriaDok = true;
    bool NomerDok = true;
    bool DateDok = true;
    bool OkCelev = true;
    bool VibratRegion = true;
    bool Celev = true;
    bool operator==(const PosleVuzControls&) const = default;
};

// The enabling rules 1 to 8 in their order over the working copy (values they clear are cleared
// in `row`). `before`: the controls as they stand; kind 0 leaves the speciality's "Выбрать" and
// the degree button as they are.
PosleVuzControls EnablePosleVuz(data::Record& row, bool gate, const PosleVuzControls& before);

// A FrmrVuzSuz row offered for a course still in progress: opened no later than the year of
// entry (an empty start counts as year 0) and not closed.
bool VuzSuzOpenForEntry(const QDate& sDateVzSz, const QDate& eDateVzSz, int sGodPosle);

// A new row: everything empty, place 1, kind 1; in add mode 1 or 2 the date of the internship and
// the federal counterpart of the local speciality, dropped when it has been withdrawn.
void PrefillPosleVuz(data::Record& row, int mode, const QDate& dateDopObr, long long cSpcDopObr,
                     const PrefillLookups& look);

PosleVuzLookups PosleVuzTableLookups();

}  // namespace pf
