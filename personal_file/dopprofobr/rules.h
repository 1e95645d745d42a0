#pragma once
// The checks of an additional-professional-education row, the normal form of its subject and
// the prefill of a new row. All pure: the row is the working copy, the dictionaries come in as
// functions.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "personal_file/dopprofobr/dopprofobrrow.h"
#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "platform/data/variables.h"

namespace pf {

// The subject as it is kept: blanks collapsed, none around "-", one after ",", "." and ")", one
// before "(", none just inside the parentheses; trimmed.
QString NormTema(const QString& text);

struct DopProfObrLookups {
    // Whether the institution is valid on the date (TestVuzSuz).
    std::function<bool(long long cVuzSuz, const QDate& date)> vuzValid;
    // Whether the speciality is current (TestSpecDop).
    std::function<bool(long long cSpecDop)> specValid;
};

struct DopProfObrCheck {
    const DopProfObrRow& row;
    const EduContext& ctx;
    const DopProfObrLookups& look;
};

const SectionRules<DopProfObrCheck>& DopProfObrRules();

// Runs a section's rules and shows what does not block in the order the checks failed: an
// advisory through hooks.advise (OkMes), a warning through hooks.warning (OkMesAlarm, the stop
// icon). Nothing of it blocks, also when a later check does.
template <class Ctx>
core::Verdict RunShowing(const SectionRules<Ctx>& rules, const Ctx& ctx, const core::RuleHooks& hooks) {
    const core::Verdict v = rules.run(ctx);
    for (const core::RuleFailure& f : v.failures) {
        if (f.kind == core::RuleKind::Advises && hooks.advise) hooks.advise(f.text);
        if (f.kind == core::RuleKind::Warning && hooks.warning) hooks.warning(f.text);
    }
    return v;
}

// Runs the rules; the advisory on a joined serial and number goes to hooks.warning (the stop
// icon) the moment its check fails.
core::Verdict CheckDopProfObr(const DopProfObrRow& row, const EduContext& ctx, const DopProfObrLookups& look,
                              const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its table columns read once).
core::Verdict CheckDopProfObr(const data::Record& row, const EduContext& ctx, const DopProfObrLookups& look,
                              const core::RuleHooks& hooks = {});

// A federal speciality as the prefill finds it.
struct SpecDopRow {
    QString name, grup;
    bool withdrawn = false;  // DateOut filled
};
struct PrefillLookups {
    // rSpec.cSpecFrmr of a local speciality (0 when it has none).
    std::function<long long(long long cSpec)> specFrmr;
    // The FrmrSpecDop row of a code; nullopt when the dictionary lacks it.
    std::function<std::optional<SpecDopRow>(long long cSpecDop)> specDop;
};

// Fills a new row (already blank, cVidDopObr 1) and the speciality's display text in add mode 1
// or 2 from the register row's date of the last qualification upgrade and local speciality. A
// withdrawn federal speciality is kept: the save refuses it. Mode 3 fills nothing.
void PrefillDopProfObr(DopProfObrRow& row, DopProfObrTexts& texts, int mode, const QDate& dtPovKv,
                       long long cSpec, const PrefillLookups& look);
// The same over a working copy held as a record.
void PrefillDopProfObr(data::Record& row, int mode, const QDate& dtPovKv, long long cSpec,
                       const PrefillLookups& look);

// What the edit form's inputs allow: the institution is chosen for the document's date, so only
// once there is one; its name shows whole in the hint of its box.
struct DopProfObrEnabled {
    bool VibratVuzSuz = false;
    QString VuzSuzToolTip;
};
DopProfObrEnabled DopProfObrEnabling(const DopProfObrRow& copy, const DopProfObrTexts& texts);

// The lookups over the run's dictionaries.
DopProfObrLookups DopProfObrTableLookups();
PrefillLookups PrefillTableLookups();

}  // namespace pf
