#pragma once
// Brings an existing program folder to this program's version: the version column of every row
// of its settings table Complect takes the program's version text; nothing else changes. What
// run.sh does to a demo folder made by an earlier release, so that its data stays usable.
#include <QString>

namespace mkdata {

struct VersionChange {
    QString before;  // the version the folder's current row held ("" when empty)
    QString after;   // the program's version
    int rowsChanged = 0;
};

// Throws core::Error, naming the file, when the folder has no Complect table or the table has no
// version column; nothing is written then.
VersionChange setFolderVersion(const QString& dir);

}  // namespace mkdata
