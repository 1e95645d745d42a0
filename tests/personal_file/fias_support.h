#pragma once
// Regional FIAS tables for the tests, written by python3-dbf (the Debian python that sees it)
// into a drive C of a temporary folder, and a snapshot of a folder to show that nothing was
// written into it or beside the table.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <vector>

namespace fiastest {

struct Obj {
    QString oid;
    int id;
    int father;
    QString name;
    QString shortName;
    int level;
    bool actual = true;
};

enum class Mark { Cp1251, Cp866, Unmarked };

// Writes the objects as a FIAS table (the fields a regional extract has) at `path`.
inline void writeFias(const QString& path, const std::vector<Obj>& objects, Mark mark = Mark::Cp1251) {
    QJsonArray rows;
    for (const Obj& o : objects)
        rows.append(QJsonArray{o.oid, o.id, o.father, o.name, o.shortName, o.level, o.actual});
    const char* script = R"PY(
import sys, json, dbf
path, mark = sys.argv[1], sys.argv[2]
rows = json.load(open(sys.argv[3], encoding='utf-8'))
cp = 'cp866' if mark == 'cp866' else 'cp1251'
t = dbf.Table(path, 'FIASOID C(36); ID N(6,0); FATHER N(6,0); NAME C(120); SHORTNAME C(10); LEVEL N(2,0); ACTUAL L',
              codepage=cp, dbf_type='db3')
t.open(dbf.READ_WRITE)
for r in rows:
    t.append(tuple(r))
t.close()
if mark == 'none':
    with open(path, 'r+b') as f:
        f.seek(29); f.write(b'\x00')
)PY";
    QTemporaryDir tmp;
    const QString json = tmp.filePath(QStringLiteral("rows.json"));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    f.close();
    QProcess p;
    p.setProgram(QStringLiteral("/usr/bin/python3"));
    const QString m = mark == Mark::Cp866      ? QStringLiteral("cp866")
                      : mark == Mark::Unmarked ? QStringLiteral("none")
                                               : QStringLiteral("cp1251");
    p.setArguments({QStringLiteral("-c"), QString::fromUtf8(script), path, m, json});
    p.start();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Every file of a folder (recursively) with a digest of its bytes.
inline std::map<QString, QByteArray> snapshot(const QString& dir) {
    std::map<QString, QByteArray> out;
    QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir()) {
            for (const auto& [k, v] : snapshot(fi.filePath())) out[fi.fileName() + QLatin1Char('/') + k] = v;
            out[fi.fileName() + QLatin1Char('/')] = QByteArray();
            continue;
        }
        QFile f(fi.filePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        out[fi.fileName()] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return out;
}

// Drive C in a temporary folder for the life of the object, with its folder FiasFrmr.
class DriveC {
  public:
    DriveC() {
        old_ = qgetenv("LORVEK_DRIVE_C");
        hadOld_ = qEnvironmentVariableIsSet("LORVEK_DRIVE_C");
        qputenv("LORVEK_DRIVE_C", dir_.path().toUtf8());
        QDir(dir_.path()).mkpath(QStringLiteral("FiasFrmr"));
    }
    ~DriveC() {
        if (hadOld_)
            qputenv("LORVEK_DRIVE_C", old_);
        else
            qunsetenv("LORVEK_DRIVE_C");
    }
    QString fias() const { return dir_.filePath(QStringLiteral("FiasFrmr")); }
    QString file(const QString& name) const { return QDir(fias()).filePath(name); }

  private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool hadOld_ = false;
};

// Identifiers of the tests' objects: a fixed pattern with the number at the end.
inline QString oid(int n) {
    return QStringLiteral("0000a000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The Part's example tree: region, district, town, two streets; a village without streets; a
// rural municipality; an object no longer current.
inline std::vector<Obj> exampleTree() {
    return {
        {oid(1), 1, 0, QStringLiteral("Энская"), QStringLiteral("обл"), 1},
        {oid(2), 2, 1, QStringLiteral("Энский"), QStringLiteral("р-н"), 3},
        {oid(3), 3, 2, QStringLiteral("Энск"), QStringLiteral("г"), 4},
        {oid(4), 4, 3, QStringLiteral("Ленина"), QStringLiteral("ул"), 7},
        {oid(5), 5, 3, QStringLiteral("Садовая"), QStringLiteral("ул"), 7, false},
        {oid(6), 6, 2, QStringLiteral("Заречье"), QStringLiteral("д"), 6},
        {oid(7), 7, 2, QStringLiteral("Энское"), QStringLiteral("с/п"), 4},
        {oid(8), 8, 2, QStringLiteral("Старое Энское"), QStringLiteral("с"), 6, false},
        {oid(9), 9, 6, QStringLiteral("Полевая"), QStringLiteral("ул"), 7, false},
    };
}

}  // namespace fiastest
