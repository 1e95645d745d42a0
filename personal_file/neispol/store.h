#pragma once
// Writing periods of non-performance (FrmrNeIspol). The federal register keeps them inside the
// post record's card, so every change queues exactly one "PersonCardUpdate" of the post record,
// keyed by and carrying the record's stored row (the periods travel in a section of their own,
// so the document does not depend on them). It is queued before the change: when it cannot be
// queued nothing is written and shell::FrmrNotQueued reaches the caller; when the change cannot
// be written the request is taken back and the table's error reaches the caller; a change cut
// after the request and repeated does not queue it twice. The card and its periods never drift
// apart.
#include <cstdint>

#include "personal_file/lichdelo/lichdelorow.h"

namespace data {
class Session;
}

namespace neispol {

// Appends the period (recno 0) or rewrites the row `recno` with its values, the owner and the
// number taken from the post record at `lichDeloRecno` of FrmrLichDelo. Returns the period's
// record. FrmrLichDelo is left on the post record.
uint32_t SaveNeIspol(data::Session& session, const lichdelo::NeIspolRow& period, uint32_t recno,
                     uint32_t lichDeloRecno);

// After Continue "удалить запись ?": deletes the period and queues the update. False when the
// user declined. The periods' table then stands on its first row.
bool DelNeIspol(data::Session& session, uint32_t recno, uint32_t lichDeloRecno);

}  // namespace neispol
