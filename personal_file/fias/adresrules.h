#pragma once
// The address section's own logic, pure: the checks of "Записать", the kind a new address takes
// and the limit of two addresses a worker (one of each kind).
#include <QDate>
#include <QString>
#include <functional>

#include "personal_file/framework/sectionrules.h"

namespace pf::fias {

// The working copy of an address as the checks see it.
struct AdresCheck {
    long long cVidAdres = 0;
    QString codRegion;  // as held by the editor; empty or 0 when no region is taken
    QString nasPnktOid;
    QString ulicaOid;
    // Whether the chosen settlement has a current object of a level above 6 (asked only when no
    // street is chosen).
    std::function<bool()> settlementHasStreets;
    QDate dateReg;
    QDate dateOtch;  // first day of the reporting month
    QDate bDate;     // the worker's birth date
    QDate today;
    QString dom;
};

const SectionRules<AdresCheck>& AdresRules();
core::Verdict CheckAdres(const AdresCheck& a);

// A worker keeps at most two addresses, one of each kind.
inline constexpr int kMaxAdres = 2;

enum class AdresMode { Add, Edit, AddSimilar };

// What "Добавить" does for a worker with `kolAdres` addresses.
enum class AddOutcome { Refused, Nothing, Open };
AddOutcome AddOutcomeFor(int kolAdres, bool okAdrFrmr);
QString AddBeforeLoadMessage();
// "Добавить подобную": opens only below the limit.
bool CanAddSimilar(int kolAdres);

// The kind of a new address beside one existing of `otherKind` (1 gives 2, 2 gives 1); 0 when
// the existing one has no kind (the user then chooses).
long long KindBeside(long long otherKind);
// The kind a copy takes in add-similar mode (1 gives 2, any other gives 1).
long long SimilarKind(long long kind);
// The kind can be chosen only for a worker's first address, or for the only one while it is
// being edited.
bool KindEditable(int kolAdres, AdresMode mode);

}  // namespace pf::fias
