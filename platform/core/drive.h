#pragma once
// The system's fixed Windows paths ("C:\MyTemp\", "C:\OutForm.Txt") keep their spelling in stored
// settings and in files written for other programs, and are mapped to real folders here (and
// shown as those folders in messages): drive X: is $LORVEK_DRIVE_X, C: defaults to
// $XDG_DATA_HOME/lorvek/drive_c. Backslashes become slashes, and a name missing in its exact
// spelling is found case-insensitively ("LORVEK.DBF" for "Lorvek.dbf").
#include <QString>

namespace core {

// Real folder of a drive letter (without trailing slash).
QString driveRoot(QChar letter);
// Maps a Windows-style or native path to a native one; existing components are matched
// case-insensitively when the exact spelling is missing.
QString mapPath(const QString& path);
// The path of an existing file or folder, matched case-insensitively component by component;
// empty when there is none.
QString findCaseInsensitive(const QString& nativePath);
bool fileExists(const QString& path);  // mapped, case-insensitive
// A path as a message names it: one with a drive letter is shown as the real path it maps to
// (a trailing separator kept), any other text as given. "C:\OutForm.Txt" reads
// "/home/u/.local/share/lorvek/drive_c/OutForm.Txt".
QString shownPath(const QString& path);
// Joins a folder and a name with exactly one separator.
QString joinPath(const QString& dir, const QString& name);

}  // namespace core
