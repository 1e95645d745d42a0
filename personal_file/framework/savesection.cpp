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
    // The request goes first and is taken back when the row cannot be written: a cut between
    // the two leaves a request that the repeated save does not queue again, never a row that
    // is never queued.
    shell::FrmrUndo undo;
    try {
        if (!kind.isEmpty()) shell::FrmrXmlOnce(kind, values);
    } catch (const shell::FrmrNotQueued&) {
        ErrorMes(kTextNotQueued);
        return 0;
    }
    try {
        c.appendRecord(values);
    } catch (const dbf::Error& e) {
        undo.undo();
        ErrorMes(e.message());
        return 0;
    }
    return c.recno();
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
    shell::FrmrUndo undo;
    try {
        if (!kind.isEmpty()) shell::FrmrXmlOnce(kind, after);
    } catch (const shell::FrmrNotQueued&) {
        lock.reset();
        ErrorMes(kTextNotQueued);
        return false;
    }
    try {
        for (const QString& name : changed) c.setValue(name, after.get(name));
        lock->commit();
    } catch (const dbf::Error& e) {
        lock.reset();  // the row as it was re-read
        undo.undo();
        ErrorMes(e.message());
        return false;
    }
    return true;
}

bool DeleteSectionRow(data::Cursor& c, uint32_t recno, const QString& kind) {
    std::unique_ptr<data::RecordLock> lock = lockRow(c, recno);
    if (!lock) return false;
    shell::FrmrUndo undo;
    try {
        const data::Record stored = c.scatter();
        shell::FrmrXmlOnce(kind, stored);
    } catch (const shell::FrmrNotQueued&) {
        lock.reset();
        ErrorMes(kTextNotQueued);
        return false;
    }
    try {
        c.deleteRecord();
        lock->commit();
    } catch (const dbf::Error& e) {
        lock.reset();
        undo.undo();
        ErrorMes(e.message());
        return false;
    }
    return true;
}

}  // namespace pf
