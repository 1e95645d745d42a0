/*
 * Writes the transport's files with owner-only rights and names the work folders, creating them
 * when they are missing.
 */
#include "federal_exchange/frmrfiles.h"

#include <QDir>
#include <QFile>

#include "platform/core/drive.h"

bool WriteFrmrFile(const QString& path, const QByteArray& bytes) {
    // The rights given to open apply when the file is created, so an earlier file is removed
    // first; NewOnly makes the open fail if one is still there.
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return f.write(bytes) == bytes.size() && f.flush();
}

bool FrmrPlainSubfolder(const QString& sub) {
    return !sub.contains(QLatin1Char('/')) && !sub.contains(QLatin1Char('\\')) &&
           !sub.contains(QStringLiteral(".."));
}

QString FrmrWorkFolder(const QString& sub) {
    if (!FrmrPlainSubfolder(sub)) return QString();
    QString dir = core::mapPath(QStringLiteral("C:\\MyTemp\\FrmrXmlTmp\\"));
    if (!sub.trimmed().isEmpty()) dir = core::joinPath(dir, sub.trimmed());
    QDir().mkpath(dir);
    return dir;
}

QString FrmrMyTemp() {
    const QString dir = core::mapPath(QStringLiteral("C:\\MyTemp\\"));
    QDir().mkpath(dir);
    return dir;
}
