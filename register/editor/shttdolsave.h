#pragma once
// SaveRecvShttDol, the "Записать" of the post-assignment editor, without a form: the rule sets,
// the duplicate checks over the whole register, the confirmation, then the write.
//
// A new row goes in through AppendLorvek, whose lock keeps other workstations' appends out while
// the person and SNILS/INN checks run once more, so two workstations adding one person at once
// cannot both succeed. An existing row is locked and re-read; the person update is decided
// against the re-read row and queued while the row still holds its stored values (the old SNILS
// is its key); only the columns this editor changed since it read (or last wrote) the row, what
// the normaliser empties and ChgDate are written, so what another workstation wrote meanwhile to
// other columns stays. A request that cannot be queued stops the save before anything is written.
#include <QDate>
#include <QString>
#include <functional>

#include "register/editor/shttdolcopy.h"
#include "register/rules/verdict.h"

namespace data {
class Session;
class Cursor;
}  // namespace data

namespace shttdol {

// The editor's state from one save to the next.
struct Editor {
    Copy copy;
    Mode mode = Mode::Append;      // TipKnopki now
    Mode openedAs = Mode::Append;  // what the editor was opened for
    LorvekRow stored;              // the row as this editor last read or wrote it
    uint32_t recno = 0;            // its record in Lorvek; 0 before a new row's first write
    bool ModiKarta = false;
};

// The editor opened in a mode over the current row of `lorvek` (the row edited, or the row a
// "Добавить подобную" starts from).
Editor StartEditor(Mode mode, const data::Cursor& lorvek, const TmpValues& tmp, const QDate& today,
                   const Names& names);

// The rule sets over the copy, shown as they run; the verdict holds the blocking message.
using RulesRunner = std::function<void(const Editor& ed, lorvekrules::RegisterVerdict& v)>;
// OkErrorLorvek with the education rules over the run's tables, interactive.
RulesRunner TableRules();

// The messages of the save.
namespace msg {
QString PersonPresent();
QString PensNOther();
QString InnOther();
QString PodobKind();
QString RowDeleted();
QString RowLocked();
QString NotQueued();
QString Written();  // the wait window's
}  // namespace msg

// The duplicate checks over every row of `all` (deleted rows unseen, no filter), in their order;
// the last failing one's message, empty when none fails. `recno` is the row under edit (0: none).
QString DuplicateError(data::Cursor& all, const LorvekRow& copy, Mode mode, uint32_t recno);
// Only the checks that another workstation's append can make fail (person, SNILS, INN).
QString AppendDuplicateError(data::Cursor& all, const LorvekRow& copy, Mode mode);

// Whether writing `after` over `stored` queues a person update: the stored row is registered in
// the federal register, citizenship and military duty are given, and the identity changed.
bool NeedPersonUpdate(const LorvekRow& stored, const LorvekRow& after);

enum class SaveResult { Written, Refused, Cancelled };

// The save over the session's Lorvek. Written: the row holds the copy, ed.mode is Edit, ed.recno
// the row, ed.stored what it now holds, ModiKarta false; otherwise nothing is written or queued.
SaveResult SaveRecvShttDol(Editor& ed, data::Session& session, const RulesRunner& rules, const QDate& today,
                           const Names& names);

}  // namespace shttdol
