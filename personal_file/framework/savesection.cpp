#include "personal_file/framework/savesection.h"

#include <memory>

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/dbf/error.h"
#include "shell/frmrhooks.h"
#include "shell/messages.h"

namespace pf {

namespace {

// The lock of the record, or nothing after the message that says why it cannot be had.
std::unique_ptr<data::RecordLock> lockRow(data::Cursor& c, uint32_t recno) {
    try {
        auto lock = std::make_unique<data::RecordLock>(c, recno);
        if (c.eof() || c.recno() != recno || c.deleted()) {
            lock.reset();
            ErrorMes(kTextDeleted);
            return nullptr;
        }
        return lock;
    } catch (const dbf::Error& e) {
        if (e.kind() == dbf::ErrorKind::RecordLocked) {
            ErrorMes(kTextLocked);
            return nullptr;
        }
        if (e.kind() == dbf::ErrorKind::NoRecord) {
            ErrorMes(kTextDeleted);
            return nullptr;
        }
        throw;
    }
}

}  // namespace

bool QueueReady() {
    if (shell::frmrHooks().frmrXml) return true;
    ErrorMes(kTextNotQueued);
    return false;
}

uint32_t AppendSectionRow(data::Cursor& c, const data::Record& values, const QString& kind) {
    c.appendRecord(values);
    const uint32_t recno = c.recno();
    if (kind.isEmpty()) return recno;
    try {
        shell::FrmrXml(kind, values);
    } catch (const shell::FrmrNotQueued&) {
        c.goTo(recno);
        c.deleteRecord();
        c.commit();
        ErrorMes(kTextNotQueued);
        return 0;
    }
    return recno;
}

bool UpdateSectionRow(data::Cursor& c, uint32_t recno, const data::Record& original,
                      const data::Record& values, const QString& kind) {
    std::unique_ptr<data::RecordLock> lock = lockRow(c, recno);
    if (!lock) return false;
    // The row as it will stand: as re-read under the lock, with this editor's changes over it.
    data::Record after = lock->before();
    QStringList changed;
    for (int i = 0; i < values.size(); ++i) {
        const QString& name = values.nameAt(i);
        const core::Value* before = original.find(name);
        if (before && *before == values.valueAt(i)) continue;
        changed << name;
        after.set(name, values.valueAt(i));
    }
    try {
        if (!kind.isEmpty()) shell::FrmrXml(kind, after);
    } catch (const shell::FrmrNotQueued&) {
        lock.reset();
        ErrorMes(kTextNotQueued);
        return false;
    }
    for (const QString& name : changed) c.setValue(name, after.get(name));
    lock->commit();
    return true;
}

bool DeleteSectionRow(data::Cursor& c, uint32_t recno, const QString& kind) {
    std::unique_ptr<data::RecordLock> lock = lockRow(c, recno);
    if (!lock) return false;
    try {
        const data::Record stored = c.scatter();
        shell::FrmrXml(kind, stored);
    } catch (const shell::FrmrNotQueued&) {
        lock.reset();
        ErrorMes(kTextNotQueued);
        return false;
    }
    c.deleteRecord();
    lock->commit();
    return true;
}

}  // namespace pf
