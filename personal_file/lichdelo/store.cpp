#include "personal_file/lichdelo/store.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "personal_file/lichdelo/rules.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/dialogs.h"
#include "shell/frmrhooks.h"
#include "shell/messages.h"

namespace lichdelo {

namespace {

const QString kTable = QStringLiteral("FrmrLichDelo");

data::Cursor& cursorOf(data::Session& s, const QString& alias) {
    data::Cursor* c = s.find(alias);
    if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(alias));
    return *c;
}

// The table's file lock for the time of one numbering and append. Taking it waits for every
// other workstation's append to finish; the cursor then reads all the rows there are.
class TableLock {
  public:
    explicit TableLock(data::Cursor& c) : table_(c.table()) {
        if (table_) table_->lockFile();  // dbf::Error RecordLocked when not got in time
    }
    ~TableLock() {
        if (!table_) return;
        try {
            table_->unlockFile();
        } catch (...) {
            // The row was committed before; a failure here cannot lose it.
        }
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

  private:
    dbf::Table* table_;
};

}  // namespace

LichDeloRow AppendLichDelo(data::Session& s, const LichDeloRow& rec) {
    data::Cursor& c = cursorOf(s, kTable);
    LichDeloRow row = rec;
    row.OkBaza = false;
    {
        data::CursorState keep(c);
        TableLock lock(c);
        c.clearFilter();
        c.setOrder(QString());
        c.refresh();
        const auto fields = LichDeloColumns().fields(c);
        long long largest = 0;
        for (c.goTop(); !c.eof(); c.skip())
            largest = std::max(largest, LichDeloColumns().read(c, fields).cLichDelo);
        row.cLichDelo = largest + 1;
        // The creation goes first, under the table's lock (the number stays free until the row
        // goes in), and is taken back when the row cannot be written; a cut between the two
        // leaves a creation that the repeated save takes over (same number), never a record the
        // federal register does not hear of.
        shell::FrmrUndo undo;
        shell::FrmrXmlOnce(QStringLiteral("PersonCardCreate"), ToRecord(row));
        try {
            c.appendRecord(ToRecord(row));
            c.commit();
        } catch (...) {
            undo.undo();
            throw;
        }
        row.recno = c.recno();
    }
    c.goTo(row.recno);
    return row;
}

void UpdateLichDelo(data::Session& s, const LichDeloRow& rec) {
    data::Cursor& c = cursorOf(s, kTable);
    data::RecordLock lock(c, rec.recno);  // re-read: the request is keyed by what is stored now
    shell::FrmrUndo undo;
    shell::FrmrXmlOnce(QStringLiteral("PersonCardUpdate"), ToRecord(rec));
    // The sent mark is the stored row's: the editor does not change it.
    LichDeloRow values = rec;
    values.OkBaza = LichDeloFromRecord(lock.before()).OkBaza;
    try {
        c.gather(ToRecord(values));
        lock.commit();
    } catch (...) {
        undo.undo();
        throw;
    }
}

DelOutcome DelLichDelo(data::Session& s, uint32_t recno) {
    data::Cursor& c = cursorOf(s, kTable);
    LichDeloRow rec;
    {
        data::CursorState keep(c);
        c.goTo(recno);
        rec = ReadLichDeloRow(c);
    }
    if (rec.cVidOkl == 1 || rec.cVidOkl == 3) {
        const QString kind = rec.cVidOkl == 1 ? QStringLiteral("основным") : QStringLiteral("внешним");
        int linked = 0;
        for (const LichDeloRow& o : TableLookups(s).workerRecords(rec.cPrsnl)) {
            if (o.recno == rec.recno || (o.cVidOkl != 2 && o.cVidOkl != 4)) continue;
            if (!Overlap(rec.sDate, rec.eDate, o.sDate, o.eDate)) continue;
            ErrorMes(QStringLiteral("Запись с ") + kind +
                     QStringLiteral(" видом оклада удалить нельзя, так как с ней связана запись (") +
                     core::dtoc(o.sDate) + QLatin1Char('-') + core::dtoc(o.eDate) +
                     QStringLiteral(") с видом оклада совмещение или внутреннее совместительство."));
            ++linked;
        }
        if (linked > 0) {
            c.goTo(recno);
            return DelOutcome::Linked;
        }
    }
    if (rec.OkBaza) {
        ErrorMes(QStringLiteral(
                     "Запись не удалить, так как она зафиксирована в ФРМР либо была отправлена в ЗЕНТ.") +
                 QChar(13) +
                 QStringLiteral("Для удаления записи необходимо отправить заявку в СТП ЕГИСЗ и в ЗЕНТ."));
        c.goTo(recno);
        return DelOutcome::Sent;
    }
    if (!Continue(QStringLiteral("удалить запись ?"))) {
        c.goTo(recno);
        return DelOutcome::Declined;
    }
    shell::OtzivZaprosLichDelo(rec.cLichDelo);
    {
        data::Cursor& n = cursorOf(s, QStringLiteral("FrmrNeIspol"));
        data::CursorState keep(n);
        n.clearFilter();
        n.setOrder(QStringLiteral("cLichDelo"));
        // Deleting hides the row, so the seek finds the next one each time.
        while (rec.cLichDelo > 0 && n.seek(core::Value(rec.cLichDelo))) n.deleteRecord();
    }
    c.goTo(recno);
    c.deleteRecord();
    c.goTop();
    forms::dialogs().showWait(QStringLiteral("Удаление произведено"));
    return DelOutcome::Deleted;
}

}  // namespace lichdelo
