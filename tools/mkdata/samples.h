#pragma once
// Sample input files made from the demo data, for trying the program's loads by hand: each is
// written into a folder, dated the day it is made.
#include <QString>
#include <QStringList>

namespace mkdata {

// The departments file FrmrOtd.txt (Windows-1251, TAB-separated, CR LF) of the demo
// organisation's tables FrmrOtd and FrmrShtt: first every department, then every position.
QByteArray demoFrmrOtd(const QString& contentDir = QString());

// Writes the sample files into `dir` (made when missing); the paths written.
QStringList writeSamples(const QString& dir, const QString& contentDir = QString());

}  // namespace mkdata
