/*
 * Removes a worker completely: the rows in the personal lists first, then what the shell hook
 * deletes for cShttLrv, and the Lorvek row last. FullDeleteLorvek checks and asks before it
 * changes anything, then calls DeleteTableDel for each table of PersonLists. Deletions are
 * committed row by row with no transaction around them, so a failure midway leaves the earlier
 * ones in place. Because the Lorvek row goes last, it is still there to start the deletion from
 * again.
 */
#include "register/list/fulldelete.h"

#include <vector>

#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/frmrhooks.h"
#include "shell/messages.h"

namespace reglist {

namespace deltext {
QString ChangeMonth() {
    return QStringLiteral("Скорее всего отчетный месяц необходимо изменить.");
}
QString Confirm() {
    return QStringLiteral("полность удалить работника из базы ?");
}
QString Done() {
    return QStringLiteral("Удаление произведено.");
}
QString Unfinished() {
    return QStringLiteral("Удаление не завершено. Повторите удаление.");
}
QString SentExcluded() {
    return QStringLiteral("На данный момент полностью удалить работника из Лорвека невозможно.") +
           QChar('\r') + QStringLiteral("Работник может быть полностью удален из Лорвека после обновления.");
}
QString SentOther() {
    const QChar cr('\r');
    return QStringLiteral("На данный момент полностью удалить работника из базы невозможно, ") +
           QStringLiteral("его можно только исключить из Лорвека.") + cr +
           QStringLiteral("Чтобы исключить работника из Лорвека необходимо:") + cr +
           QStringLiteral(" 1. Нажать кнопку <Реквизиты должности>.") + cr +
           QStringLiteral(" 2. Выбрать вкладку <Включение/исключение)>") + cr +
           QStringLiteral(" 3. Поставить галочку в поле <Исключить из Лорвека>.");
}
}  // namespace deltext

// Tables cleared for the worker, in this order. Each name must be open in the session and have a
// cPrsnl field, since DeleteTableDel looks for both.
const QStringList& PersonLists() {
    static const QStringList lists{
        QStringLiteral("Nagrad"),         QStringLiteral("Diplom"),       QStringLiteral("PosleVuz"),
        QStringLiteral("Sertif"),         QStringLiteral("Povish"),       QStringLiteral("Kateg"),
        QStringLiteral("PerePodg"),       QStringLiteral("LichDelo"),     QStringLiteral("Zarpl"),
        QStringLiteral("FrmrAkkred"),     QStringLiteral("FrmrAdres"),    QStringLiteral("FrmrObshObraz"),
        QStringLiteral("FrmrProfObr"),    QStringLiteral("FrmrPosleVuz"), QStringLiteral("FrmrSertif"),
        QStringLiteral("FrmrDopProfObr"), QStringLiteral("FrmrKateg"),    QStringLiteral("FrmrLichDelo"),
        QStringLiteral("FrmrNeIspol"),
    };
    return lists;
}

void DeleteTableDel(data::Session& session, const QString& table, int cPrsnl) {
    data::Cursor* c = session.find(table);
    // FullDeleteLorvek catches this error and reports the deletion as unfinished, so a table that
    // is not open stops the run before the Lorvek row is touched.
    if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(table));
    data::CursorState keep(*c);
    // A filter left on the table would hide some of the worker's rows from the search below, and
    // they would stay behind.
    c->clearFilter();
    const int owner = c->field(QStringLiteral("cPrsnl"));
    // The rows are noted first and marked after, so marking does not disturb the walk.
    std::vector<uint32_t> rows;
    if (c->tagNames().contains(QStringLiteral("cPrsnl"), Qt::CaseInsensitive)) {
        c->setOrder(QStringLiteral("cPrsnl"));
        // In cPrsnl order the worker's rows stand together, so the walk begins at the first match
        // and ends at the first other owner. Without that tag the branch below has to read the
        // whole table.
        if (c->seek(core::Value(cPrsnl)))
            for (; !c->eof() && c->value(owner).toInt() == cPrsnl; c->skip()) rows.push_back(c->recno());
    } else {
        c->setOrder(QString());
        for (c->goTop(); !c->eof(); c->skip())
            if (c->value(owner).toInt() == cPrsnl) rows.push_back(c->recno());
    }
    for (uint32_t r : rows) {
        c->goTo(r);
        if (c->deleted()) continue;  // another workstation was first
        c->deleteRecord();
        c->commit();
    }
}

DeleteOutcome FullDeleteLorvek(data::Session& session, const QDate& today, const QDate& dateOtch) {
    data::Cursor& lorvek = session.cursor(QStringLiteral("Lorvek"));
    session.select(QStringLiteral("Lorvek"));
    // Only a reminder, which does not stop the deletion. With dateOtch 1 March it appears from 16
    // March on (15 days) and not on 15 March (14 days).
    if (dateOtch.isValid() && dateOtch.daysTo(today) >= 15) OkMes(deltext::ChangeMonth());

    // The row as it stands now in the table, not as the grid last showed it.
    const bool atRow = !lorvek.eof();
    const uint32_t recno = atRow ? lorvek.recno() : 0;
    QString fam;
    bool okBaza = false, noLorvek = false;
    int cPrsnl = 0, cShttLrv = 0;
    if (atRow) {
        lorvek.refresh();
        // If the refreshed row is gone, deleted or no longer the same record, fam stays empty and
        // the test below refuses the deletion.
        if (!lorvek.eof() && lorvek.recno() == recno && !lorvek.deleted()) {
            fam = lorvek.value(QStringLiteral("Fam")).text().trimmed();
            okBaza = lorvek.value(QStringLiteral("OkBaza")).logical();
            noLorvek = lorvek.value(QStringLiteral("NoLorvek")).logical();
            cPrsnl = lorvek.value(QStringLiteral("cPrsnl")).toInt();
            cShttLrv = lorvek.value(QStringLiteral("cShttLrv")).toInt();
        }
    }
    // A blank surname or a set OkBaza refuses; noLorvek has no say in that and only picks the
    // message.
    if (fam.isEmpty() || okBaza) {
        ErrorMes(noLorvek ? deltext::SentExcluded() : deltext::SentOther());
        return DeleteOutcome::Refused;
    }
    if (!Continue(deltext::Confirm())) return DeleteOutcome::Cancelled;
    try {
        // A row without an owner number owns no list rows (the unowned ones are not his).
        if (cPrsnl > 0)
            for (const QString& list : PersonLists()) DeleteTableDel(session, list, cPrsnl);
        session.select(QStringLiteral("Lorvek"));
        shell::DelZaprosShttLrv(cShttLrv);
        // Selected again after the hook, so that the work on the row does not depend on which area
        // the hook leaves current.
        session.select(QStringLiteral("Lorvek"));
        data::RecordLock lock(lorvek, recno);
        // A row already marked by someone else is left as it is, and the outcome is still Deleted.
        if (!lorvek.deleted()) lorvek.deleteRecord();
        lock.commit();
    } catch (const core::Error&) {
        session.select(QStringLiteral("Lorvek"));
        // Back to the worker's row, so that a repeated deletion starts from the same record. recno
        // is a real record here, because without a row the function has already returned Refused.
        lorvek.goTo(recno);
        ErrorMes(deltext::Unfinished());
        return DeleteOutcome::Failed;
    }
    session.select(QStringLiteral("Lorvek"));
    // Moves off the record just deleted, so the caller finds the cursor at the top of the list.
    lorvek.goTop();
    forms::dialogs().showWait(deltext::Done());
    return DeleteOutcome::Deleted;
}

}  // namespace reglist
