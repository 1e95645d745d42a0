/*
 * Opens the folder's Complect.dbf, whatever the case of its name, and brings NomerVers to
 * core::versionTail() row by row. Both checks, for the file and for the column, come before the
 * first write.
 */
#include "tools/mkdata/setversion.h"

#include <QDir>

#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/core/version.h"
#include "platform/dbf/table.h"

namespace mkdata {

VersionChange setFolderVersion(const QString& dir) {
    const QString path = core::findCaseInsensitive(QDir(dir).filePath(QStringLiteral("Complect.dbf")));
    if (path.isEmpty())
        throw core::Error(QStringLiteral("%1: no Complect.dbf in this folder")
                              .arg(QDir::toNativeSeparators(QDir(dir).absolutePath())));
    auto t = dbf::Table::open(path);
    const int nomer = t->fieldIndex(QStringLiteral("NomerVers"));
    if (nomer < 0) {
        t->close();
        throw core::Error(QStringLiteral("%1: no column NomerVers").arg(QDir::toNativeSeparators(path)));
    }
    const int current = t->fieldIndex(QStringLiteral("Current"));
    VersionChange change;
    change.after = core::versionTail();
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->goTo(n);
        const core::Value v = t->value(nomer);
        const QString was = v.isText() ? v.text().trimmed() : QString();
        const bool isCurrent = current >= 0 && t->value(current).isLogical() && t->value(current).logical();
        // A row marked Current overrides what earlier rows gave; with none marked, the first
        // non-empty text stays: "", "5.1", "5.2" give "5.1".
        if (isCurrent || change.before.isEmpty()) change.before = was;
        // Rows that already match are neither written nor counted, so a second run reports 0
        // changes.
        if (was == change.after) continue;
        t->setValue(nomer, core::Value(change.after));
        t->commit();
        ++change.rowsChanged;
    }
    t->close();
    return change;
}

}  // namespace mkdata
