#include "register/appendlorvek.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace {

// The largest cPrsnl of the rows not marked deleted, whatever order, filter or relations the
// caller has set on the cursor; they are put back afterwards. Read from the cPrsnl tag, so an
// append does not walk the register (a table opened without it is walked).
int largestCPrsnl(data::Cursor& lorvek) {
    data::CursorState keep(lorvek);
    lorvek.clearRelations();
    lorvek.clearFilter();
    const int field = lorvek.field(QStringLiteral("cPrsnl"));
    if (lorvek.tagNames().contains(QStringLiteral("cPrsnl"), Qt::CaseInsensitive)) {
        // The register's own tag: its last visible key is the largest number in use.
        lorvek.setOrder(QStringLiteral("cPrsnl"));
        lorvek.goBottom();
        return lorvek.eof() ? 0 : static_cast<int>(std::max<long long>(0, lorvek.number(field).toInt64()));
    }
    lorvek.setOrder(QString());
    long long largest = 0;
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip())
        largest = std::max<long long>(largest, lorvek.number(field).toInt64());
    return static_cast<int>(largest);
}

// After a failed append under Max's lock: Max back to the number before, when no row holds the
// number taken. A failure here leaves the number skipped, never given twice.
void giveBack(data::Cursor& max, int field, long long cShttLrv, data::Cursor& lorvek) {
    try {
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        lorvek.setOrder(QString());
        lorvek.refresh();
        const bool taken = lorvek.locate([cShttLrv](const data::Cursor& c) {
            return c.number(c.field(QStringLiteral("cShttLrv"))).toInt64() == cShttLrv;
        });
        if (taken) return;
        max.goTo(1);
        max.setValue(field, core::Value(cShttLrv - 1));
        max.commit();
    } catch (...) {
    }
}

}  // namespace

bool AppendLorvek(data::Session& session, LorvekRow& row) {
    return AppendLorvek(session, row, AppendCheck());
}

bool AppendLorvek(data::Session& session, LorvekRow& row, const AppendCheck& check) {
    data::Cursor& lorvek = session.cursor(QStringLiteral("Lorvek"));
    data::Cursor& max = session.cursor(QStringLiteral("Max"));
    if (max.recordCount() == 0)
        throw core::Error(QStringLiteral("В таблице Max нет записи счетчика номеров Лорвека."));
    {
        data::RecordLock lock(max, 1);  // re-reads Max
        // Every append of another workstation was made under this same lock, so it is complete.
        lorvek.refresh();
        if (check && !check(lorvek)) return false;
        const int field = max.field(QStringLiteral("cShttLrv"));
        const long long cShttLrv = max.number(field).toInt64() + 1;
        const long long cPrsnl = static_cast<long long>(largestCPrsnl(lorvek)) + 1;
        if (cShttLrv <= kMaxNomerLorvek && cPrsnl <= kMaxNomerLorvek) {
            max.setValue(field, core::Value(cShttLrv));
            lock.commit();
            LorvekRow added = row;
            added.cPrsnl = static_cast<int>(cPrsnl);
            added.cShttLrv = static_cast<int>(cShttLrv);
            try {
                lorvek.appendRecord(added.toRecord());
            } catch (...) {
                // Max is still locked: no other workstation has taken a number since, so the
                // number goes back unless the row did go in after all.
                giveBack(max, field, cShttLrv, lorvek);
                throw;
            }
            row = added;
            return true;
        }
    }
    // Told once the lock is gone, so that no other workstation waits on the message.
    ErrorMes(QStringLiteral("Исчерпаны номера записей Лорвека (не более 99999)."));
    return false;
}

bool AppendLorvek(LorvekRow& row) {
    return AppendLorvek(shell::Sess(), row);
}
