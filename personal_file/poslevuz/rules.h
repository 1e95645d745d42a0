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
#include "personal_file/poslevuz/poslevuzrow.h"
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
    const PosleVuzRow& row;
    const QString& VuzSuz;  // the institution as the form shows it (typed for places 2 and 3)
    const EduContext& ctx;
    const PosleVuzLookups& look;
};

const SectionRules<PosleVuzCheck>& PosleVuzRules();

// Runs the rules; the duration advisories go to hooks.warning, the target-region advisory to
// hooks.advise, each in its turn; neither blocks.
core::Verdict CheckPosleVuz(const PosleVuzRow& row, const QString& vuzSuz, const EduContext& ctx,
                            const PosleVuzLookups& look, const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its columns and the name VuzSuz read once).
core::Verdict CheckPosleVuz(const data::Record& row, const EduContext& ctx, const PosleVuzLookups& look,
                            const core::RuleHooks& hooks = {});

// Forces what the place, kind, progress and target training allow. With the form's name of the
// institution (nullptr: a row without it) places 2 and 3 lose the chosen institution and the
// typed name becomes InostrVuz.
void NormalisePosleVuz(PosleVuzRow& row, const QString* vuzSuz);
// The same over a working copy held as a record; it has the form's name when it holds VuzSuz.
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

// The enabling rules 1 to 8 in their order over the working copy: the controls, and the copy
// with the values they clear (the form writes `row` and `texts` back into its copy). `before`:
// the controls as they stand; kind 0 leaves the speciality's "Выбрать" and the degree button as
// they are.
struct PosleVuzEnabled {
    PosleVuzControls controls;
    PosleVuzRow row;
    PosleVuzTexts texts;
};
PosleVuzEnabled PosleVuzEnabling(const PosleVuzRow& copy, const PosleVuzTexts& texts, bool gate,
                                 const PosleVuzControls& before);
// The same over a working copy held as a record, the cleared values written back into it.
PosleVuzControls EnablePosleVuz(data::Record& row, bool gate, const PosleVuzControls& before);

// A FrmrVuzSuz row offered for a course still in progress: opened no later than the year of
// entry (an empty start counts as year 0) and not closed.
bool VuzSuzOpenForEntry(const QDate& sDateVzSz, const QDate& eDateVzSz, int sGodPosle);

// A new row: everything empty, place 1, kind 1; in add mode 1 or 2 the date of the internship and
// the federal counterpart of the local speciality with its display text, dropped when it has
// been withdrawn.
void PrefillPosleVuz(PosleVuzRow& row, PosleVuzTexts& texts, int mode, const QDate& dateDopObr,
                     long long cSpcDopObr, const PrefillLookups& look);
// The same over a working copy held as a record.
void PrefillPosleVuz(data::Record& row, int mode, const QDate& dateDopObr, long long cSpcDopObr,
                     const PrefillLookups& look);

PosleVuzLookups PosleVuzTableLookups();

}  // namespace pf
