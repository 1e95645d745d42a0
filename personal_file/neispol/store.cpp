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
    shell::FrmrXml(QStringLiteral("PersonCardUpdate"), lichdelo::ToRecord(lichdelo::ReadLichDeloRow(c)));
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

    data::Cursor& n = cursorOf(s, "FrmrNeIspol");
    if (recno == 0) {
        n.appendRecord(lichdelo::ToRecord(row));
        n.commit();
        const uint32_t added = n.recno();
        try {
            queueCard(s, lichDeloRecno);
        } catch (const shell::FrmrNotQueued&) {
            n.goTo(added);
            n.deleteRecord();
            n.goTop();
            throw;
        }
        n.goTo(added);
        return added;
    }
    data::Record before;
    {
        data::RecordLock lock(n, recno);
        before = lock.before();
        n.gather(lichdelo::ToRecord(row));
        lock.commit();
    }
    try {
        queueCard(s, lichDeloRecno);
    } catch (const shell::FrmrNotQueued&) {
        data::RecordLock lock(n, recno);
        before.clearImage();
        n.gather(before);
        lock.commit();
        throw;
    }
    n.goTo(recno);
    return recno;
}

bool DelNeIspol(data::Session& s, uint32_t recno, uint32_t lichDeloRecno) {
    if (!Continue(QStringLiteral("удалить запись ?"))) return false;
    data::Cursor& n = cursorOf(s, "FrmrNeIspol");
    n.goTo(recno);
    n.deleteRecord();
    n.goTop();
    try {
        queueCard(s, lichDeloRecno);
    } catch (const shell::FrmrNotQueued&) {
        n.goTo(recno);
        n.recall();
        n.goTop();
        throw;
    }
    forms::dialogs().showWait(QStringLiteral("Удаление произведено"));
    return true;
}

}  // namespace neispol
