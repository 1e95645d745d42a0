#include "tools/mkdata/samples.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <map>

#include "federal_exchange/staging.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/dbf/table.h"
#include "tools/mkdata/mkdata.h"

namespace mkdata {
namespace {

QString text(const Row& row, const char* name, int decimals = -1) {
    for (const auto& [n, v] : row) {
        if (n.compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
        if (v.isNumber()) return v.num().toString(decimals);
        return v.text().trimmed();
    }
    return QString();
}

// A stored value as the federal register's file writes it.
QString fileText(const core::Value& v) {
    if (v.isNumber()) return v.num().toString();
    if (v.isDate()) return v.date().isValid() ? core::dtoc(v.date()) : QString();
    if (v.isLogical()) return v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    return v.text().trimmed();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw core::Error(QStringLiteral("mkdata: cannot write %1").arg(path));
}

}  // namespace

QByteArray frmrLorvek(const QString& dataDir, const QDate& date) {
    const QDir dir(dataDir);
    auto open = [&](const char* table) {
        return dbf::Table::open(dir.filePath(QLatin1String(table) + QStringLiteral(".dbf")));
    };
    QStringList lines;
    lines << QStringLiteral("Дата файла ФРМР") + core::dtoc(date);
    // The workers: one SNILS each, in the register's row order; the owners' SNILS.
    std::map<qint64, QString> snilsOf;
    lines << QString::fromUtf8(staging::SectionOf(1)->title);
    {
        auto t = open("Lorvek");
        QSet<QString> listed;
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            const QString pensN = t->value(QStringLiteral("PensN")).text().trimmed();
            snilsOf[t->value(QStringLiteral("cPrsnl")).num().toInt64()] = pensN;
            const int vid = t->value(QStringLiteral("cVidOkl")).toInt();
            if (pensN.isEmpty() || (vid != 1 && vid != 3) || listed.contains(pensN)) continue;
            listed.insert(pensN);
            lines << QStringList({pensN, t->value(QStringLiteral("Fam")).text().trimmed(),
                                  t->value(QStringLiteral("Im")).text().trimmed(),
                                  t->value(QStringLiteral("Otch")).text().trimmed()})
                         .join(QLatin1Char('\t'));
        }
        t->close();
    }
    for (const staging::Section& s : staging::Sections()) {
        if (s.number == 1) continue;
        lines << QString::fromUtf8(s.title);
        if (!s.table) continue;
        auto t = open(s.table);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            const auto owner = snilsOf.find(t->value(QStringLiteral("cPrsnl")).num().toInt64());
            if (owner == snilsOf.end()) continue;
            QStringList fields{owner->second};
            for (const staging::Field& f : s.fields)
                fields << fileText(t->value(QString::fromLatin1(f.name)));
            lines << fields.join(QLatin1Char('\t'));
        }
        t->close();
    }
    return core::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), core::CodePage::Cp1251);
}

QString writeFrmrLorvek(const QString& dataDir, const QString& outDir, const QDate& date) {
    if (!QDir().mkpath(outDir))
        throw core::Error(QStringLiteral("mkdata: cannot make the folder %1").arg(outDir));
    const QString path = QDir(outDir).filePath(QStringLiteral("FrmrLorvek.txt"));
    writeFile(path, frmrLorvek(dataDir, date));
    return path;
}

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
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(frmrOtd) != frmrOtd.size() || !f.commit())
        throw core::Error(QStringLiteral("mkdata: cannot write %1").arg(path));
    // The personal-data file of the demo workers, made from a demo folder of its own.
    FolderOptions o;
    o.demo = true;
    o.contentDir = contentDir;
    const TempProgramFolder demo(o);
    return {path, writeFrmrLorvek(demo.path(), dir, QDate::currentDate())};
}

}  // namespace mkdata
