#pragma once
// Two small actions over two tables of one folder (a row in Rows.dbf and its request in
// Queue.dbf) for the tests of the fault walk itself: one that a cut leaves half-done, one that
// undoes a failure and that its repeat completes. The walk peer runs them in another process.
#include <QDir>
#include <QString>

#include "platform/dbf/table.h"

namespace walktest {

inline QString rowsPath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("Rows.dbf"));
}
inline QString queuePath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("Queue.dbf"));
}

inline void makeTables(const QString& dir) {
    dbf::Table::create(rowsPath(dir),
                       {{QStringLiteral("KEY"), 'C', 8, 0}, {QStringLiteral("NOTE"), 'M', 4, 0}});
    dbf::Table::create(queuePath(dir),
                       {{QStringLiteral("KEY"), 'C', 8, 0}, {QStringLiteral("KIND"), 'C', 10, 0}});
    auto r = dbf::Table::open(rowsPath(dir));
    r->append({QStringLiteral("old"), QStringLiteral("a row of before")});
    r->close();
}

// The live record holding key in the first field, 0 when none.
inline uint32_t findKey(dbf::Table& t, const QString& key) {
    t.refreshCount();
    for (uint32_t n = 1; n <= t.recordCount(); ++n)
        if (t.goTo(n) && !t.deleted() && t.value(0).text() == key) return n;
    return 0;
}

// The row, then its request; a failure or a cut between them leaves a row that is never queued.
inline void naive(const QString& dir, const QString& key) {
    dbf::Table::open(rowsPath(dir))->append({key, QStringLiteral("the new row's memo")});
    dbf::Table::open(queuePath(dir))->append({key, QStringLiteral("Create")});
}

// The request first (unless one for the key is there: a repeat after a cut), then the row (unless
// it is there); when the row cannot be written the request queued for it is taken back.
// Returns false when it failed and undid itself.
inline bool careful(const QString& dir, const QString& key) {
    auto q = dbf::Table::open(queuePath(dir));
    uint32_t queued = 0;
    if (!findKey(*q, key)) queued = q->append({key, QStringLiteral("Create")});
    try {
        auto r = dbf::Table::open(rowsPath(dir));
        if (!findKey(*r, key)) r->append({key, QStringLiteral("the new row's memo")});
        r->close();
    } catch (const dbf::Error&) {
        if (queued && q->goTo(queued)) q->deleteRecord();
        return false;
    }
    return true;
}

}  // namespace walktest
