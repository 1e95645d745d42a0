#pragma once
// Sample input files made from the demo data, for trying the program's loads by hand: each is
// written into a folder, dated the day it is made.
#include <QDate>
#include <QString>
#include <QStringList>

namespace mkdata {

// The departments file FrmrOtd.txt (Windows-1251, TAB-separated, CR LF) of the demo
// organisation's tables FrmrOtd and FrmrShtt: first every department, then every position.
QByteArray demoFrmrOtd(const QString& contentDir = QString());

// The federal register's personal-data file FrmrLorvek.txt (Windows-1251, TAB-separated, CR LF)
// of the data folder `dataDir`: its first line dated `date`, section 1 with every worker of a main
// or external post, and the rows of the ten section tables under their worker's SNILS, each
// section in the layout the full load reads.
QByteArray frmrLorvek(const QString& dataDir, const QDate& date);
// Writes it as FrmrLorvek.txt into `outDir` (made when missing); the path written.
QString writeFrmrLorvek(const QString& dataDir, const QString& outDir, const QDate& date);

// Writes the sample files into `dir` (made when missing); the paths written.
QStringList writeSamples(const QString& dir, const QString& contentDir = QString());

}  // namespace mkdata
