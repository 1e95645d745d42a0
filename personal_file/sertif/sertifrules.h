#pragma once
// The certificate section's pure parts: the prefill of a new certificate from a register row
// (the add modes "from the main post" and "from a chosen post" read the same four values, so one
// function serves both) and the checks of "Записать". Dictionary lookups come in as functions.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "personal_file/framework/dictentries.h"
#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/sectionrules.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "personal_file/sertif/sertifrow.h"
#include "platform/data/variables.h"

namespace pf {

struct SertifLookups {
    // rSpec.cSpecFrmr of a local speciality (0 when it has none or is not found).
    std::function<long long(long long cSpec)> specFrmr;
    // The federal speciality; nullopt when FrmrSpecDop does not hold it.
    std::function<std::optional<SpecDopInfo>(long long cSpecDop)> specDop;
    // Whether the institution is valid on the date (TestVuzSuz).
    std::function<bool(long long cVuzSuz, const QDate& date)> vuzValid;
};

// What the prefill reads from the register row.
struct SertifSource {
    QDate DtVidProdl;
    QString SeriaSert;
    QString NomerSert;
    long long cSpec = 0;
};

struct SertifPrefill {
    QDate DateExamen;
    QString SeriaDok;
    QString NomerDok;
    long long cSpecDop = 0;
    QString SpecDop;       // display text
    QStringList messages;  // the information messages, in the order they are shown
};

// Every run of 12 down to 2 blanks removed, the longest first (single blanks stay), trimmed.
QString RemoveBlankRuns(const QString& text);

SertifPrefill PrefillSertif(const SertifSource& src, const SertifLookups& look);

struct SertifCheck {
    const SertifRow& row;
    const EduContext& ctx;
    const SertifLookups& look;
};

const SectionRules<SertifCheck>& SertifRules();

// The checks of the working copy. The advisory on a number written together with its serial goes
// through hooks.advise (the editor shows it with the stop icon).
core::Verdict CheckSertif(const SertifRow& row, const EduContext& ctx, const SertifLookups& look,
                          const core::RuleHooks& hooks = {});
// The same over a working copy held as a record (its table columns read once).
core::Verdict CheckSertif(const data::Record& row, const EduContext& ctx, const SertifLookups& look,
                          const core::RuleHooks& hooks = {});

// What the editor's inputs show: the institution can be chosen only once the examination date is
// given; the institution's name shows whole in its hint.
struct SertifEnabled {
    bool VibratVuzSuz = false;
    QString VuzSuzTip;
};
SertifEnabled SertifEnabling(const SertifRow& copy, const SertifTexts& texts);

// The lookups over the run's dictionaries.
SertifLookups SertifTableLookups();

}  // namespace pf
