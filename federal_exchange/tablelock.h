#pragma once
// A shared table of this subsystem held under its file lock for one change. Taking the lock
// waits for every other workstation's write to the table to finish; the cursor then reads what
// they wrote (no filter, no order, refreshed), so the rows seen are all the rows there are until
// the lock goes. The cursor's order, filter and record are put back afterwards.
#include <functional>
#include <optional>

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/dbf/table.h"

class TableFileLock {
  public:
    // dbf::Error RecordLocked when the lock is not got in time.
    explicit TableFileLock(data::Cursor& c) : c_(c), table_(c.table()) {
        if (table_) table_->lockFile();
        try {
            state_.emplace(c);
            c.clearFilter();
            c.setOrder(QString());
            c.refresh();
        } catch (...) {
            state_.reset();
            if (table_) table_->unlockFile();
            throw;
        }
    }
    ~TableFileLock() {
        state_.reset();
        if (!table_) return;
        try {
            table_->unlockFile();
        } catch (...) {
            // The changes were committed before; a failure here cannot lose them.
        }
    }
    TableFileLock(const TableFileLock&) = delete;
    TableFileLock& operator=(const TableFileLock&) = delete;

    // Every row present (deleted rows are no part of the table).
    void forEachRow(const std::function<void(data::Cursor&)>& f) {
        for (c_.goTop(); !c_.eof(); c_.skip()) {
            if (c_.deleted()) continue;
            f(c_);
        }
        c_.commit();
    }

  private:
    data::Cursor& c_;
    dbf::Table* table_;
    std::optional<data::CursorState> state_;
};
