#pragma once
// Files of the report outputs in "C:\MyTemp\".
#include <QByteArray>
#include <QString>

#include "platform/report/sink.h"

namespace data {
class Session;
}

// "C:\MyTemp\" + the output name (RepFileName) + the date as yyyymmdd and the time as hhmmss +
// the extension, in the spelling the messages show.
QString OutputFileName(const QString& extension);
// Writes the whole file or nothing: under a temporary name, then renamed over the old file.
// False when the file cannot be written or an old one cannot be replaced.
bool WriteOutputFile(const QString& windowsPath, const QByteArray& bytes);

// The sheet of the Word and RTF outputs: A4 (595.3 by 841.9 points) in the orientation, with
// top and bottom margins of 20 points, so the usable height is 801.9 points or 555.3 in landscape.
report::PageFormat OutputPage(report::Orientation o);

// Opens a written output file with the desktop's program for it; a failure is told, the file
// stays.
void OpenOutputFile(const QString& windowsPath);

// Registers the Word, RTF and the two Excel outputs with the second destination dialog; the
// Excel outputs work in the run's data session. Called once at start-up.
void InstallOfficeOutputs(data::Session& session);
