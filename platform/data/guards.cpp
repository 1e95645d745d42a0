/*
 * Both guards copy state out of a cursor when built and write it back through the cursor's
 * ordinary calls when destroyed. RecordLock takes the lock first, then re-reads the row and keeps
 * its values; a successful commit() sets the flag that stops the destructor from putting them
 * back. Both destructors swallow errors, since an exception leaving them would end the program.
 */
#include "platform/data/guards.h"

#include "platform/dbf/table.h"

namespace data {

// --- RecordLock --------------------------------------------------------------------------------------

RecordLock::RecordLock(Cursor& cursor) : RecordLock(cursor, cursor.recno()) {}

RecordLock::RecordLock(Cursor& cursor, uint32_t recno) : cursor_(cursor), recno_(recno) {
    dbf::Table* t = cursor_.table();
    if (t && !cursor_.exclusive()) {
        t->lockRecord(recno_);
        locked_ = true;
    }
    try {
        // What others wrote up to the lock is the base of this write.
        cursor_.refresh();
        cursor_.goTo(recno_);
        before_ = cursor_.scatter();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the lock is
        // released here.
        if (locked_) t->unlockRecord(recno_);
        throw;
    }
}

void RecordLock::commit() {
    cursor_.commit();
    // Reached only when the write succeeded; after an error the flag stays false and the
    // destructor rolls back.
    committed_ = true;
}

void RecordLock::rollBack() {
    if (cursor_.eof() || cursor_.recno() != recno_) cursor_.goTo(recno_);
    for (int i = 0; i < before_.size(); ++i) {
        const int f = cursor_.field(before_.nameAt(i));
        if (!(cursor_.value(f) == before_.valueAt(i))) cursor_.setValue(f, before_.valueAt(i));
    }
}

RecordLock::~RecordLock() {
    if (!committed_) {
        try {
            rollBack();
            cursor_.commit();
        } catch (...) {
            // Nothing more can be done here; the lock is still released below.
        }
    }
    if (locked_) {
        try {
            if (dbf::Table* t = cursor_.table()) t->unlockRecord(recno_);
        } catch (...) {
        }
    }
}

// --- CursorState -------------------------------------------------------------------------------------

CursorState::CursorState(Cursor& cursor)
    : cursor_(cursor),
      order_(cursor.order()),
      filter_(cursor.filterState()),
      relationKeys_(cursor.relationKeys()),
      relationChildren_(cursor.relationChildren()),
      recno_(cursor.eof() ? 0 : cursor.recno()),
      eof_(cursor.eof()) {}

CursorState::~CursorState() {
    try {
        restore();
    } catch (...) {
    }
}

void CursorState::restore() {
    Cursor& c = cursor_;
    const bool sameRelations = c.relationKeys() == relationKeys_ && c.relationChildren() == relationChildren_;
    // Relations that differ go first and return after the final move, so setRelation() positions
    // each child from the restored record.
    if (!sameRelations) c.clearRelations();
    if (c.order().compare(order_, Qt::CaseInsensitive) != 0) c.setOrder(order_);
    c.setFilterState(filter_);
    if (eof_) {
        c.goBottom();
        // With no visible record goBottom() already ends at eof, and a further skip is not wanted.
        if (!c.eof()) c.skip(1);
    } else {
        c.goTo(recno_);
    }
    if (!sameRelations)
        for (size_t i = 0; i < relationChildren_.size(); ++i)
            c.setRelation(relationKeys_[static_cast<int>(i)], *relationChildren_[i]);
}

}  // namespace data
