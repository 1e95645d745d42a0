#include "shell/sharedtables.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <cerrno>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/dbf/filesystem.h"
#include "platform/dbf/table.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/runstate.h"
#include "shell/variables.h"

namespace shell {

namespace {

// Keeps the selected area across a procedure that must leave it as it found it.
class KeepSelected {
  public:
    KeepSelected() : area_(Sess().selectedArea()) {}
    ~KeepSelected() { Sess().select(area_); }

  private:
    int area_;
};

// Waits about ms milliseconds with the event loop running; a key press that ends the wait window
// ends the wait early.
void waitWithWindow(int ms) {
    QElapsedTimer t;
    t.start();
    forms::Dialogs& d = forms::dialogs();
    while (t.elapsed() < ms) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!d.waitShown()) break;
        QThread::msleep(20);
    }
}

// Net.dbf in its own work area, without tags and without selecting it.
data::Cursor& useNet(dbf::OpenMode mode) {
    data::UseOptions o;
    o.area = kAreaNet;
    o.alias = QStringLiteral("Net");
    o.mode = mode;
    o.tags = std::vector<data::TagDef>{};
    o.select = false;
    return Sess().use(DataFile(QStringLiteral("Net.dbf")), o);
}

}  // namespace

void OpenTables() {
    data::Session& s = Sess();
    for (const WorkArea& a : SharedWorkAreas()) {
        data::UseOptions o;
        o.area = a.area;
        o.alias = a.table;
        const QString path = DataFile(a.table + QStringLiteral(".dbf"));
        // A table already open here as this would open it is taken as it stands, reset to a
        // fresh open: its tags are current, so the start after a reindex reads it only once.
        data::Cursor* c = s.reuse(path, o);
        if (!c) c = &s.use(path, o);
        c->setOrder(a.order);
    }
}

namespace {

// Every shared table opened in its area as OpenTables would, but without its tags: the open
// repairs the file (exclusively, inside the reindex); the tags are built by the next OpenTables.
// The delivered dictionaries are left out: they are only ever opened read-only, and a read-only
// open repairs nothing.
void OpenTablesForRepair() {
    data::Session& s = Sess();
    for (const WorkArea& a : SharedWorkAreas()) {
        const data::TableDef* def = data::Catalogue::instance().find(a.table);
        if (def && def->readOnly) continue;
        data::UseOptions o;
        o.area = a.area;
        o.alias = a.table;
        o.tags = std::vector<data::TagDef>{};
        s.use(DataFile(a.table + QStringLiteral(".dbf")), o);
    }
}

}  // namespace

void CloseTables() {
    data::Session& s = Sess();
    bool any = false;
    for (int a = 1; a <= 5; ++a) any = any || s.cursorIn(a) != nullptr;
    if (any) s.closeRange(1, kLastSharedArea);
}

bool NetOpen() {
    return Sess().cursorIn(kAreaNet) != nullptr;
}

data::Cursor& OpenNet() {
    return useNet(dbf::OpenMode::Shared);
}

void ChangeNet(const std::function<void(data::Cursor& net)>& change) {
    data::Cursor* net = Sess().cursorIn(kAreaNet);
    if (!net) net = &OpenNet();
    net->goTo(1);
    dbf::Table* t = net->table();
    if (t && !t->exclusive()) t->lockRecord(1);
    try {
        net->refresh();
        net->goTo(1);
        change(*net);
        net->commit();
    } catch (...) {
        if (t && !t->exclusive()) t->unlockRecord(1);
        throw;
    }
    if (t && !t->exclusive()) t->unlockRecord(1);
}

namespace {
bool& countedIn() {
    return Run().countedIn;
}
}  // namespace

bool CountedIn() {
    return countedIn();
}

void LockProg(int mode) {
    if (mode == 1) {
        ChangeNet([](data::Cursor& net) {
            net.setValue(QStringLiteral("Users"),
                         core::Value(net.number(net.field(QStringLiteral("Users"))) + 1));
        });
        countedIn() = true;
        if (var::Error.get() || var::NoCorrect.get()) {
            Reind();
        } else {
            ChangeNet(
                [](data::Cursor& net) { net.setValue(QStringLiteral("NoCorrect"), core::Value(true)); });
        }
        return;
    }
    ChangeNet([](data::Cursor& net) {
        core::Decimal users = net.number(net.field(QStringLiteral("Users")));
        if (users == core::Decimal(1)) net.setValue(QStringLiteral("NoCorrect"), core::Value(false));
        core::Decimal left = users - 1;
        if (left < core::Decimal(0)) left = core::Decimal(0);
        net.setValue(QStringLiteral("Users"), core::Value(left));
    });
    countedIn() = false;
    CloseTables();
}

namespace {
bool gSoleUse = false;
}  // namespace

bool SoleUseHeld() {
    return gSoleUse;
}

SoleUse::SoleUse() {
    if (gSoleUse) return;
    data::Session& s = Sess();
    s.close(kAreaNet);
    try {
        useNet(dbf::OpenMode::Exclusive);
        held_ = true;
        gSoleUse = true;
    } catch (const std::exception&) {
        OpenNet();
    }
    s.select(kAreaNet);
}

SoleUse::~SoleUse() {
    if (!held_) return;
    gSoleUse = false;
    data::Session& s = Sess();
    s.close(kAreaNet);
    try {
        OpenNet();
    } catch (const std::exception&) {
        // Net gone meanwhile: the next use of it reports the folder as unreachable.
    }
}

bool OkExclusive() {
    data::Session& s = Sess();
    if (gSoleUse && s.cursorIn(kAreaNet)) {
        s.select(kAreaNet);
        return true;
    }
    bool ok = true;
    s.close(kAreaNet);
    try {
        useNet(dbf::OpenMode::Exclusive);
        s.close(kAreaNet);
    } catch (const std::exception&) {
        ok = false;
    }
    try {
        OpenNet();
        // Callers go on with the control table selected.
        s.select(kAreaNet);
    } catch (const std::exception&) {
        ok = false;
    }
    return ok;
}

void Reind() {
    KeepSelected keep;
    if (!OkExclusive()) return;
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral(" Идет переиндексация "));
    data::Session& s = Sess();
    // Our indexes live in memory: reopening a table exclusively repairs its file (a header count
    // behind the file, a pack left half done), and the shared reopening below builds every tag
    // anew from the records, once.
    s.setOpenMode(dbf::OpenMode::Exclusive);
    try {
        CloseTables();
        OpenTablesForRepair();
    } catch (...) {
        s.setOpenMode(dbf::OpenMode::Shared);
        CloseTables();
        throw;
    }
    s.setOpenMode(dbf::OpenMode::Shared);
    CloseTables();
    OpenTables();
    ChangeNet([](data::Cursor& net) {
        net.setValue(QStringLiteral("Error"), core::Value(false));
        net.setValue(QStringLiteral("NoCorrect"), core::Value(true));
        net.setValue(QStringLiteral("LockOper"), core::Value(false));
        net.setValue(QStringLiteral("Users"), core::Value(1));
    });
    d.showWait(QStringLiteral("Переиндексация завершена"));
}

namespace {

constexpr int kLockOperDefaultMs = 60000;
int gLockOperLimitMs = kLockOperDefaultMs;
// The descriptor of the lock file while this copy holds the lock; -1 otherwise.
int gLockOperFd = -1;

// One attempt at the lock file's byte; true when it is ours now.
bool tryLockOperFile() {
    dbf::FileSystem& fs = dbf::fileSystem();
    const QString path = DataFile(QStringLiteral("LockOper.lck"));
    const int fd = fs.open(path, O_RDWR | O_CREAT, 0666);
    if (fd < 0)
        throw core::Error(
            QStringLiteral("Не удалось открыть файл %1: %2").arg(path, dbf::io::errnoText(errno)));
    if (fs.tryLock(fd, 0, 1, dbf::LockType::Write)) {
        gLockOperFd = fd;
        return true;
    }
    const int err = errno;
    fs.close(fd);
    if (err != EAGAIN && err != EACCES)
        throw core::Error(
            QStringLiteral("Не удалось заблокировать файл %1: %2").arg(path, dbf::io::errnoText(err)));
    return false;
}

void releaseLockOperFile() {
    if (gLockOperFd < 0) return;
    dbf::FileSystem& fs = dbf::fileSystem();
    fs.unlock(gLockOperFd, 0, 1);
    fs.close(gLockOperFd);
    gLockOperFd = -1;
}

}  // namespace

bool LockOperHeld() {
    return gLockOperFd >= 0;
}

int LockOperLimitMs() {
    return gLockOperLimitMs;
}

void SetLockOperLimitMs(int ms) {
    gLockOperLimitMs = ms > 0 ? ms : kLockOperDefaultMs;
}

bool LockOper(int mode) {
    KeepSelected keep;
    if (mode != 1) {
        releaseLockOperFile();
        ChangeNet([](data::Cursor& net) { net.setValue(QStringLiteral("LockOper"), core::Value(false)); });
        return true;
    }
    if (LockOperHeld()) return true;
    forms::Dialogs& d = forms::dialogs();
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    while (!tryLockOperFile()) {
        // A copy that keeps the lock past the bound has hung or waits for its user: the save
        // gives up instead of freezing this workstation as well.
        if (waited.elapsed() >= gLockOperLimitMs) {
            if (shown) d.clearWait();
            ErrorMes(QStringLiteral("Операция блокирована другим рабочим местом. Повторите запись позже."));
            return false;
        }
        d.showWait(QStringLiteral("Операция блокирована"), 1000);
        shown = true;
        waitWithWindow(1000);
    }
    if (shown) d.clearWait();
    try {
        ChangeNet([](data::Cursor& net) { net.setValue(QStringLiteral("LockOper"), core::Value(true)); });
    } catch (...) {
        releaseLockOperFile();
        throw;
    }
    return true;
}

}  // namespace shell
