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
// Whether no other copy has the data folder open: Net reopened exclusively for a moment, then
// shared again and selected. Inside a SoleUse it is true at once and Net stays as held.
bool OkExclusive();

// Sole use held, not only tested: from a successful start until the guard goes, this copy keeps
// Net open exclusively, so no other copy can start on the folder ("Файловый ресурс не доступен.")
// while the monthly export reindexes, writes its file and marks its rows. OkExclusive and Reind
// inside it use the held table. When another copy has the folder open, the guard holds nothing
// (held() false) and Net stays shared. Guards do not nest: an inner one holds nothing.
class SoleUse {
  public:
    SoleUse();
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;
    bool held() const { return held_; }

  private:
    bool held_ = false;
};
// Whether a SoleUse holds Net now.
bool SoleUseHeld();
// 1: wait for the operation lock and take it; 2: release it. The lock is a write lock on the
// lock file LockOper.lck of the data folder, so the system drops it when its holder ends in any
// way (a crash, kill -9). While another copy holds it the wait window "Операция блокирована" is
// shown and the lock tried again once a second, for at most LockOperLimitMs(); then ErrorMes
// says so and mode 1 returns false: the caller writes nothing. Net.LockOper is still set and
// cleared beside it, for whoever looks at Net, but nobody waits on the flag any more.
bool LockOper(int mode);
// Whether this copy holds the operation lock now.
bool LockOperHeld();
// The bound of the wait (60 seconds); tests shorten it.
int LockOperLimitMs();
void SetLockOperLimitMs(int ms);

// Changes the first row of Net under its record lock: lock, re-read, change, write, unlock, so
// two copies changing it at the same moment cannot lose each other's change. The selected area
// is kept.
void ChangeNet(const std::function<void(data::Cursor& net)>& change);
// Opens Net.dbf of the data folder shared in its area (closing what was there).
data::Cursor& OpenNet();
bool NetOpen();

}  // namespace shell
