#include "personal_file/neispol/store.h"

#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/frmrhooks.h"
#include "shell/messages.h"

namespace neispol {

namespace {

data::Cursor& cursorOf(data::Session& s, const char* alias) {
    data::Cursor* c = s.find(QString::fromLatin1(alias));
    if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(QString::fromLatin1(alias)));
    return *c;
}

// Queues the card's update with the post record current.
void queueCard(data::Session& s, uint32_t lichDeloRecno) {
    data::Cursor& c = cursorOf(s, "FrmrLichDelo");
    c.goTo(lichDeloRecno);
    shell::FrmrXmlOnce(QStringLiteral("PersonCardUpdate"), lichdelo::ToRecord(lichdelo::ReadLichDeloRow(c)));
}

}  // namespace

uint32_t SaveNeIspol(data::Session& s, const lichdelo::NeIspolRow& period, uint32_t recno,
                     uint32_t lichDeloRecno) {
    data::Cursor& card = cursorOf(s, "FrmrLichDelo");
    card.goTo(lichDeloRecno);
    const lichdelo::LichDeloRow owner = lichdelo::ReadLichDeloRow(card);
    lichdelo::NeIspolRow row = period;
    row.cPrsnl = owner.cPrsnl;
    row.cLichDelo = owner.cLichDelo;

    // The card's update carries the post record only (its periods travel apart), so it goes
    // first: a change that then fails takes it back, and a change cut after it and repeated does
    // not queue it again.
    shell::FrmrUndo undo;
    queueCard(s, lichDeloRecno);
    data::Cursor& n = cursorOf(s, "FrmrNeIspol");
    try {
        if (recno == 0) {
            n.appendRecord(lichdelo::ToRecord(row));
            n.commit();
            recno = n.recno();
        } else {
            data::RecordLock lock(n, recno);
            n.gather(lichdelo::ToRecord(row));
            lock.commit();
        }
    } catch (...) {
        undo.undo();
        throw;
    }
    n.goTo(recno);
    return recno;
}

bool DelNeIspol(data::Session& s, uint32_t recno, uint32_t lichDeloRecno) {
    if (!Continue(QStringLiteral("удалить запись ?"))) return false;
    shell::FrmrUndo undo;
    queueCard(s, lichDeloRecno);
    data::Cursor& n = cursorOf(s, "FrmrNeIspol");
    try {
        n.goTo(recno);
        n.deleteRecord();
    } catch (...) {
        undo.undo();
        throw;
    }
    n.goTop();
    forms::dialogs().showWait(QStringLiteral("Удаление произведено"));
    return true;
}

}  // namespace neispol
