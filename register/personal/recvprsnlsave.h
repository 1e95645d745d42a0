#pragma once
// SaveRecvPrsnl, the "Записать" of the personal-details editor, without a form: the rule set,
// the confirmation, then the requests to the federal register and the write, in the order the
// queue relies on.
//
// The row is locked and re-read before the first request is queued and stays locked until the
// last one is: a person creation is never queued for a row that cannot then be written, and no
// other workstation writes the row between the requests and the write. Only the columns this
// editor changed since it read (or last wrote) the row are written, and the registration flag,
// so what another workstation wrote meanwhile to other columns stays.
//
// On failure: a row deleted meanwhile or a lock not got in time refuses before anything is
// queued or written; a person creation that cannot be queued leaves nothing written; an update or
// the document marker that cannot be queued comes after a write that already registered the row,
// so the next save queues both again and never a second creation.
#include <QString>
#include <functional>

#include "register/editor/shttdolsave.h"
#include "register/personal/recvprsnlcopy.h"

namespace data {
class Cursor;
}

namespace recvprsnl {

// The editor's state from one save to the next.
struct PrsnlEditor {
    PrsnlCopy copy;
    LorvekRow stored;                  // the row as this editor last read or wrote it
    uint32_t recno = 0;                // its record in Lorvek
    bool registeredAtOpening = false;  // OkPrsnFrmr when the editor opened
    LorvekRow guessed;                 // the copy as the opening steps left it (their guesses)

    // The editor for the cursor's current row (the opening steps applied to the copy).
    static PrsnlEditor open(const data::Cursor& lorvek, const PrsnlNames& names);
};

// The personal-details rule set over the copy: shows its notices and warnings as it runs and
// returns the blocking message, empty when none.
using PrsnlRulesRunner = std::function<QString(const PrsnlCopy& copy)>;
// ErrorRecvPrsnl over the run's tables and reporting month, interactive; its advisory goes into
// StrDopError.
PrsnlRulesRunner TablePrsnlRules();

// The messages of the save: those of the post-assignment editor's.
namespace msg {
using shttdol::msg::NotQueued;
using shttdol::msg::RowDeleted;
using shttdol::msg::RowLocked;
using shttdol::msg::Written;
}  // namespace msg

// The post for which the rules are skipped while the worker is not registered.
inline constexpr int kDolBezProverki = 4279;

enum class SaveResult { Written, Refused, Cancelled };

// The save over the Lorvek cursor. Written: the row holds the copy's edits, ed.stored what it now
// holds, ModiKarta false. Refused after a write (an update not queued): ed.stored is what was
// written and ModiKarta stays set.
SaveResult SaveRecvPrsnl(PrsnlEditor& ed, data::Cursor& lorvek, const PrsnlRulesRunner& rules);

}  // namespace recvprsnl
