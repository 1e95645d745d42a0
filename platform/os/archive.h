#pragma once
// Zip archives through libarchive: the archive copy of the program writes one, the tests read
// one back. No program is run and no command line is built from the paths.
#include <QString>
#include <QStringList>
#include <vector>

namespace os {

// One member of an archive: a file or a folder of the disk and the name it has inside the
// archive ('/' separated; a folder's name ends with '/').
struct ArchiveItem {
    QString source;  // native path
    QString name;
};

// Writes the items, in order, into a new zip archive (deflate, best compression), replacing a
// file of that name. On failure the partial file is removed and core::Error names the cause.
void writeZip(const QString& archivePath, const std::vector<ArchiveItem>& items);

// The names of the members of an archive, in order; core::Error when it cannot be read.
QStringList archiveNames(const QString& archivePath);

// Every file and folder under a folder as items named prefix + the relative path ('/'), folders
// before their content, names sorted.
std::vector<ArchiveItem> folderItems(const QString& folder, const QString& prefix);

}  // namespace os
