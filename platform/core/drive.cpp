/*
 * Turns drive-letter paths into native ones and finds files whose names differ only in case.
 * mapPath does the main work: it normalises the slashes, swaps the letter for the folder from
 * driveRoot and looks the result up with findCaseInsensitive. fileExists and shownPath build on
 * it. Nothing is cached, so a lookup sees the current environment and disk.
 */
#include "platform/core/drive.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace core {

QString driveRoot(QChar letter) {
    QChar up = letter.toUpper();
    QByteArray var = QByteArray("LORVEK_DRIVE_") + char(up.toLatin1());
    QString env = qEnvironmentVariable(var.constData());
    // Trailing slashes go because mapPath adds its own: "/mnt/c/" gives "/mnt/c", while a lone "/"
    // is kept.
    if (!env.isEmpty()) {
        while (env.size() > 1 && env.endsWith(QLatin1Char('/'))) env.chop(1);
        return env;
    }
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/lorvek/drive_") + up.toLower();
}

QString findCaseInsensitive(const QString& nativePath) {
    if (nativePath.isEmpty()) return QString();
    if (QFileInfo::exists(nativePath)) return nativePath;
    QString clean = QDir::cleanPath(nativePath);
    QStringList parts = clean.split(QLatin1Char('/'));
    // A relative path starts from ".", so a match in another case comes back as "./Name".
    QString cur = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& p : parts) {
        if (p.isEmpty()) continue;
        QString cand = cur == QLatin1String("/") ? cur + p : cur + QLatin1Char('/') + p;
        // The exact spelling wins at each level; the folder is listed only when it is missing.
        if (QFileInfo::exists(cand)) {
            cur = cand;
            continue;
        }
        QDir d(cur);
        const QStringList entries =
            d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString found;
        // Among entries that differ only in case, the first one listed is taken.
        for (const QString& e : entries) {
            if (e.compare(p, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        }
        if (found.isEmpty()) return QString();
        cur = cur == QLatin1String("/") ? cur + found : cur + QLatin1Char('/') + found;
    }
    return cur;
}

QString mapPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
        // "C:Temp" and "C:\Temp" map to the same place, as there is no current folder per drive.
        QString rest = p.mid(2);
        while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
        p = driveRoot(p[0]) + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
    }
    // Remembered here because the lookup may drop the slash through cleanPath.
    bool trailing = p.endsWith(QLatin1Char('/')) && p.size() > 1;
    QString found = findCaseInsensitive(p);
    if (!found.isEmpty())
        return trailing && !found.endsWith(QLatin1Char('/')) ? found + QLatin1Char('/') : found;
    // Keep the matched existing prefix's spelling for paths that do not exist yet.
    QFileInfo fi(p);
    // Only the last component may be missing: with "/srv/Data" on disk, "/srv/DATA/new.txt" gives
    // "/srv/Data/new.txt". When the parent is missing too, the path keeps its given spelling.
    QString dir = findCaseInsensitive(fi.path());
    if (!dir.isEmpty() && !fi.fileName().isEmpty())
        return joinPath(dir, fi.fileName()) + (trailing ? QStringLiteral("/") : QString());
    return p;
}

QString shownPath(const QString& path) {
    const bool drive = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
    return drive ? mapPath(path) : path;
}

bool fileExists(const QString& path) {
    return !findCaseInsensitive(mapPath(path)).isEmpty();
}

QString joinPath(const QString& dir, const QString& name) {
    // Without this, a bare name would turn into a path from the root.
    if (dir.isEmpty()) return name;
    QString d = dir;
    d.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (d.endsWith(QLatin1Char('/'))) return d + name;
    return d + QLatin1Char('/') + name;
}

}  // namespace core
