#pragma once
// Scope guards over a cursor, so that a procedure cannot leave a lock held or a shared cursor
// changed behind it, whichever way it ends (a return, an error of the table, an error of its own).
//
//   {   // write some columns of a shared row, keeping what other copies wrote meanwhile
//       data::RecordLock lock(recv, 1);   // locked, then re-read
//       recv.gather(edited);
//       lock.commit();                    // written; the lock goes with the guard
//   }
//
//   {   // relate and filter a shared cursor for the time of one print
//       data::CursorState keepLorvek(lorvek);
//       lorvek.setRelation("cDol", rdol);
//       lorvek.setFilter("...");
//       PrintRep(...);
//   }   // order, filter, relations and record as the caller had them
//
// The cursor must outlive its guard.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/variables.h"

namespace data {

// Locks one record of a cursor's table, re-reads it and positions the cursor on it. What is
// written to the record while the guard lives becomes permanent with commit(); when the guard
// goes without commit() (an error thrown by a setValue, by a check, by anything), the record's
// columns are put back as they were re-read, so nothing half-written stays. The lock is released
// in every case. Temporary cursors and exclusive tables take no lock; the rest is the same.
class RecordLock {
  public:
    // dbf::Error RecordLocked when another copy holds the record beyond the lock timeout, NoRecord
    // when there is no such record.
    RecordLock(Cursor& cursor, uint32_t recno);
    // The cursor's current record.
    explicit RecordLock(Cursor& cursor);
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    Cursor& cursor() const { return cursor_; }
    uint32_t recno() const { return recno_; }
    // The record as it was re-read under the lock.
    const Record& before() const { return before_; }
    // Writes the pending changes (dbf errors reach the caller; the guard then puts the record back).
    void commit();

  private:
    void rollBack();
    Cursor& cursor_;
    uint32_t recno_;
    bool locked_ = false;
    bool committed_ = false;
    Record before_;
};

// Notes a cursor's order, filter, relations and record, and puts them back when it goes (or at
// restore()). The record is the same record number, or end of file when the cursor stood there;
// the relations' children are positioned anew from the restored record (found() is not kept).
// Guard a parent before its children, so that the parent's relations settle them last.
class CursorState {
  public:
    explicit CursorState(Cursor& cursor);
    // Restores; an error while restoring is swallowed here (call restore() to see it).
    ~CursorState();
    CursorState(const CursorState&) = delete;
    CursorState& operator=(const CursorState&) = delete;

    // Puts the state back now (the guard restores once more when it goes).
    void restore();

  private:
    Cursor& cursor_;
    QString order_;
    Cursor::FilterState filter_;
    QStringList relationKeys_;
    std::vector<Cursor*> relationChildren_;
    uint32_t recno_ = 0;
    bool eof_ = false;
};

}  // namespace data
