#pragma once
// The files of the signed transport. Every one of them holds a signed request or the federal
// service's answer about a worker (personal data), so each is written readable and writable by
// its owner only, replacing any earlier file of its name.
#include <QByteArray>
#include <QString>

// Erases `path` and writes the bytes into a new file of mode 0600; false when it cannot be
// written whole.
bool WriteFrmrFile(const QString& path, const QByteArray& bytes);

// The work folder C:\MyTemp\FrmrXmlTmp\, or its subfolder `sub` (a plain name: empty means the
// folder itself), as a real path, made when missing. Empty when `sub` is not a plain name (it
// holds a separator or ".."), so that no caller's text leads the files anywhere else.
QString FrmrWorkFolder(const QString& sub);
// Whether `sub` is a plain folder name (or empty).
bool FrmrPlainSubfolder(const QString& sub);

// C:\MyTemp\ as a real path, made when missing.
QString FrmrMyTemp();
