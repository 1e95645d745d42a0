#pragma once
// The shared tables of the data folder: opened once for the run in fixed work areas, the count of
// running copies in the control table Net, the reindex, the sole-use test and the operation lock.
#include <QString>
#include <functional>
#include <vector>

#include "shell/workareas.h"

namespace data {
class Cursor;
}

namespace shell {

// The work areas of the settings tables and of the shared tables are in workareas.h.
void OpenTables();
void CloseTables();
// 1: count this copy in (reindexing when the flags found at start say so); 2: count it out.
void LockProg(int mode);
// Whether this copy is counted in Net now (between LockProg(1) and LockProg(2)).
bool CountedIn();
void Reind();
bool OkExclusive();
// 1: wait for the operation lock and take it; 2: release it.
void LockOper(int mode);

// Changes the first row of Net under its record lock: lock, re-read, change, write, unlock, so
// two copies changing it at the same moment cannot lose each other's change. The selected area
// is kept.
void ChangeNet(const std::function<void(data::Cursor& net)>& change);
// Opens Net.dbf of the data folder shared in its area (closing what was there).
data::Cursor& OpenNet();
bool NetOpen();

}  // namespace shell
