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

// Appends the record under a new number (every value as given, the number and an unsent mark
// set) and leaves the table on it; then queues "PersonCardCreate" with it current. When the
// request cannot be queued the row is taken out again and shell::FrmrNotQueued reaches the
// caller, so no record stands that the federal register will never hear of. Returns the row as
// stored (its number and record set).
LichDeloRow AppendLichDelo(data::Session& session, const LichDeloRow& rec);

// Queues "PersonCardUpdate" while the stored row, re-read under its lock, still holds the old
// values that key the request, then rewrites the row with every value of `rec`. When the request
// cannot be queued nothing is written (shell::FrmrNotQueued). The table stays on the row.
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
