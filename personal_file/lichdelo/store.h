#pragma once
// Writing post records (FrmrLichDelo) and queueing what the federal register must learn of it.
//
// A new record's number is the largest in the table plus one, read and written under the
// table's file lock, so two workstations never draw one number; the federal per-worker load
// takes the same lock when it replaces a worker's records.
#include <cstdint>

#include "personal_file/lichdelo/lichdelorow.h"

namespace data {
class Session;
}

namespace lichdelo {

// Takes a new number under the table's lock, queues "PersonCardCreate" for the record under that
// number, then appends it (every value as given, the number and an unsent mark set) and leaves
// the table on it. When the request cannot be queued nothing is written (shell::FrmrNotQueued);
// when the row cannot be written its request is taken back (the table's error reaches the
// caller); so no record stands that the federal register will never hear of, and a save cut
// between the two and repeated creates the record once. Returns the row as stored (its number
// and record set).
LichDeloRow AppendLichDelo(data::Session& session, const LichDeloRow& rec);

// Queues "PersonCardUpdate" while the stored row, re-read under its lock, still holds the old
// values that key the request, then rewrites the row with every value of `rec`. When the request
// cannot be queued nothing is written (shell::FrmrNotQueued); when the row cannot be written the
// request is taken back and the table's error reaches the caller. The table stays on the row.
void UpdateLichDelo(data::Session& session, const LichDeloRow& rec);

enum class DelOutcome {
    Linked,    // a combined or internal part-time record depends on it; each one named
    Sent,      // already sent: refused
    Declined,  // the user said no
    Deleted,
};

// Deletes the record `recno` of FrmrLichDelo with the messages and the question the user sees.
// The record's queued requests are withdrawn first, then its periods go, the record last, so a
// failure midway can simply be repeated; nothing is queued. Afterwards the table stands on its
// first row (in the order and filter it had).
DelOutcome DelLichDelo(data::Session& session, uint32_t recno);

}  // namespace lichdelo
