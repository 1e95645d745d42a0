/*
 * Turns the demo rows of two tables into one tab-separated text, encodes it as Windows-1251 and
 * saves it as a single file. writeSamples builds all the bytes before it makes the folder, so an
 * error raised while building leaves nothing on disk.
 */
#include "tools/mkdata/samples.h"

#include <QDir>
#include <QSaveFile>

#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "tools/mkdata/mkdata.h"

namespace mkdata {
namespace {

// The first column whose name matches in any case wins; a missing one gives an empty string, which
// keeps the line at its seven fields.
QString text(const Row& row, const char* name, int decimals = -1) {
    for (const auto& [n, v] : row) {
        if (n.compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
        if (v.isNumber()) return v.num().toString(decimals);
        return v.text().trimmed();
    }
    return QString();
}

}  // namespace

QByteArray demoFrmrOtd(const QString& contentDir) {
    FolderOptions o;
    o.demo = true;
    o.contentDir = contentDir;
    QStringList lines;
    for (const Row& r : defaultRows(QStringLiteral("FrmrOtd"), o))
        lines << QStringList({text(r, "OtdOid"), text(r, "FatherOid"), text(r, "OtdFrmr"), QString(),
                              QString(), QStringLiteral("0"), QStringLiteral("0.00")})
                     .join(QLatin1Char('\t'));
    for (const Row& r : defaultRows(QStringLiteral("FrmrShtt"), o))
        lines << QStringList({QString(), QString(), QStringLiteral("Штатное расписание"), text(r, "OtdOid"),
                              text(r, "SubOtdOid"), text(r, "cDolFrmr", 0), text(r, "Stavka", 2)})
                     .join(QLatin1Char('\t'));
    return core::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), core::CodePage::Cp1251);
}

QStringList writeSamples(const QString& dir, const QString& contentDir) {
    const QByteArray frmrOtd = demoFrmrOtd(contentDir);
    if (!QDir().mkpath(dir)) throw core::Error(QStringLiteral("mkdata: cannot make the folder %1").arg(dir));
    const QString path = QDir(dir).filePath(QStringLiteral("FrmrOtd.txt"));
    // QSaveFile writes beside the target and replaces it only on commit, so an earlier file
    // survives a failed open or write.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(frmrOtd) != frmrOtd.size() || !f.commit())
        throw core::Error(QStringLiteral("mkdata: cannot write %1").arg(path));
    return {path};
}

}  // namespace mkdata
