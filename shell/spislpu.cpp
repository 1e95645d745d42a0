/*
 * Answers whether an organisation stands on a named list, from an in-memory copy of SpisLpu.dbf.
 * Both lookups scan the vector that rows() returns; rows() decides whether the copy still serves,
 * first by folder and age, then by path, modification time and size, and otherwise reads the table
 * again.
 */
#include "shell/spislpu.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <vector>

#include "platform/core/drive.h"
#include "platform/dbf/table.h"
#include "shell/variables.h"

namespace {

struct Entry {
    QString list;
    int cLpu = 0;
    QDate date;
};

// The table as last read, with what identifies the file it came from, and when the folder was
// last looked at: a pass over the register asks for every row, and the file is not looked at
// again within the interval.
struct Cache {
    QString folder;
    QString path;
    QDateTime modified;
    qint64 size = -1;
    std::vector<Entry> rows;
    QElapsedTimer checked;
};

int recheckMs = 5;

Cache& cache() {
    static Cache c;
    return c;
}

const std::vector<Entry>& rows() {
    Cache& c = cache();
    const QString folder = shell::var::CurDir.get();
    // With an interval of 0 the file is looked at on each call, yet an unchanged one is still not
    // read again.
    if (recheckMs > 0 && folder == c.folder && c.checked.isValid() && !c.checked.hasExpired(recheckMs))
        return c.rows;
    const QString path = core::findCaseInsensitive(folder + QStringLiteral("SpisLpu.dbf"));
    if (path.isEmpty()) {
        // The path is emptied too: when the file appears later, its path differs from the stored
        // one and the table is read.
        c = Cache{};
        c.folder = folder;
        c.checked.start();
        return c.rows;
    }
    const QFileInfo info(path);
    if (path == c.path && info.lastModified() == c.modified && info.size() == c.size) {
        c.folder = folder;
        c.checked.start();
        return c.rows;
    }
    dbf::OpenOptions o;
    o.readOnly = true;
    auto t = dbf::Table::open(path, o);
    const int fList = t->field(QStringLiteral("NameSpis"));
    const int fLpu = t->field(QStringLiteral("cLpu"));
    const int fDate = t->field(QStringLiteral("DateSpis"));
    std::vector<Entry> read;
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        t->goTo(r);
        if (t->deleted()) continue;
        read.push_back({t->value(fList).text().trimmed(), static_cast<int>(t->value(fLpu).num().toInt64()),
                        t->value(fDate).date()});
    }
    t->close();
    // Assigned after the whole read, so an exception on the way leaves the earlier copy and its
    // stamp as they were.
    c = Cache{folder, path, info.lastModified(), info.size(), std::move(read), {}};
    c.checked.start();
    return c.rows;
}

}  // namespace

namespace spislpu {
void setRecheckIntervalMs(int ms) {
    recheckMs = ms < 0 ? 0 : ms;
    cache().checked.invalidate();
}
}  // namespace spislpu

bool LpuInList(const QString& list, int cLpu, const QDate& month) {
    const QString name = list.trimmed();
    for (const Entry& e : rows()) {
        if (e.cLpu != cLpu || e.list.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!month.isValid()) return true;
        // The comparison is strict: a cut-off of 01.03.2024 matches 29.02.2024 but not 01.03.2024.
        // A row that fails does not end the search, since another may carry a later cut-off.
        if (e.date.isValid() && month < e.date) return true;
    }
    return false;
}

// Compares year and month and ignores the day: 01.03.2024 finds a row dated 15.03.2024, not one
// dated 15.03.2023. Unlike in LpuInList, an invalid month gives false.
bool LpuMonthInList(const QString& list, int cLpu, const QDate& month) {
    if (!month.isValid()) return false;
    const QString name = list.trimmed();
    for (const Entry& e : rows())
        if (e.cLpu == cLpu && e.list.compare(name, Qt::CaseInsensitive) == 0 && e.date.isValid() &&
            e.date.year() == month.year() && e.date.month() == month.month())
            return true;
    return false;
}
