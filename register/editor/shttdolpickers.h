#pragma once
// The "Выбрать" steps of the post-assignment editor: which dictionary, which rows it offers, and
// what the choice puts into the working copy. The picker itself comes in through PickerRunner, so
// the steps are tested with a scripted choice.
#include <QString>
#include <functional>
#include <optional>

#include "platform/data/variables.h"
#include "register/editor/shttdolcopy.h"

namespace data {
class Cursor;
}

namespace shttdol {

struct PickRequest {
    QString dictionary;                               // alias: rOtd, rDol, Ucheb, rSpec
    QString nameField;                                // ordered by it and searched in it
    std::function<bool(const data::Cursor&)> subset;  // rows offered besides the search (empty: all)
    bool uchRegim = false;                            // the speciality picker's training mode
};

struct Pickers {
    // Opens the picker of a dictionary (the search text emptied, name order, the subset, then
    // back to code order without a limit); the chosen row, nullopt when it was closed without one.
    std::function<std::optional<data::Record>(const PickRequest&)> pick;
    // The staff-schedule positions of a post; the chosen position's cOtd and cVidOtd.
    std::function<std::optional<std::pair<int, int>>(int cDol)> pickShtat;
};

// The rows each speciality picker offers (besides the search text).
bool OfferedSpecDipl(long long cSpec, int status, bool obrazov);
bool OfferedSpcDopObr(long long cSpec, int status, bool obrazov);
bool OfferedSpec(long long cSpec, int status, bool obrazov);
bool OfferedSpecUch(long long cSpec, int status, bool obrazov);

// Each step empties its target first, so a picker closed without a choice leaves it empty.
void PickOtd(Copy& c, const Pickers& p);
// The post, then its staff-schedule position (department and conditions of care).
void PickDol(Copy& c, const Pickers& p, const Names& names);
void PickUcheb(Copy& c, const Pickers& p);
// The three pickers of the specialities that are not the certificate's fill cSpec/Spec and move
// them to their own target, putting the certificate speciality back.
void PickSpecDipl(Copy& c, const Pickers& p);
void PickSpcDopObr(Copy& c, const Pickers& p);
void PickSpec(Copy& c, const Pickers& p);
void PickSpecUch(Copy& c, const Pickers& p);

}  // namespace shttdol
