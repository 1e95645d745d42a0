#pragma once
// The category section's pure parts: the prefill of a new category from a register row (the two
// add modes read the same four values) and the checks of "Записать". A category is tied to a
// post when the worker has non-medical professional education (OkKategNeMed), else to a speciality.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "personal_file/framework/dictentries.h"
#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "personal_file/kateg/kategrow.h"
#include "personal_file/pickers/selectfrmrdol.h"
#include "platform/data/variables.h"

namespace pf {

// The local speciality of doctors in general medicine: it has no federal speciality of its own.
inline constexpr long long kSpecLechDeloVrachi = 40100;

struct KategLookups {
    std::function<long long(long long cSpec)> specFrmr;  // rSpec.cSpecFrmr
    std::function<std::optional<SpecDopInfo>(long long cSpecDop)> specDop;
    std::function<long long(long long cDol)> dolFrmr;  // rDol.cDolFrmr
    std::function<std::optional<DolFrmrInfo>(long long cDolFrmr)> dol;
};

// What the prefill reads from the register row.
struct KategSource {
    QDate DateKateg;
    int cKateg = 0;
    long long cSpec = 0;
    long long cDol = 0;
};

struct KategPrefill {
    QDate DateKateg;
    int cKateg = 0;
    long long cSpec = 0, cSpecDop = 0;
    QString SpecDop;
    long long cDol = 0, cDolFrmr = 0;
    QString DolFrmr;
};

KategPrefill PrefillKateg(const KategSource& src, bool okKategNeMed, const KategLookups& look);

struct KategCheck {
    const KategRow& row;
    const EduContext& ctx;
    bool okKategNeMed = false;
    const KategLookups& look;
};

const SectionRules<KategCheck>& KategRules();

core::Verdict CheckKateg(const KategRow& row, const EduContext& ctx, bool okKategNeMed,
                         const KategLookups& look, const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its table columns read once).
core::Verdict CheckKateg(const data::Record& row, const EduContext& ctx, bool okKategNeMed,
                         const KategLookups& look, const core::RuleHooks& hooks = {});

// Whether the category section may be changed: one of its three gates holds.
bool KategAllowed(bool okObshObraz, bool okKategNeMed, bool okKateg);

// What the editor opens, decided once when it opens: a worker with non-medical professional
// education chooses a post, any other a speciality; "Записать" only while the section may be
// changed.
struct KategEnabled {
    bool VibratSpecDop = true;
    bool VibratDol = true;
    bool Zapisat = true;
};
KategEnabled KategEnabling(bool okKategNeMed, bool allowed);

KategLookups KategTableLookups();

}  // namespace pf
