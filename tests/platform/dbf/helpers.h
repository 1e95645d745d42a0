#pragma once
// Shared helpers of the table-engine tests: a temporary folder, the python oracles, byte patching.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/dbf/table.h"

namespace dbftest {

// Runs an inline python script with /usr/bin/python3 (the Debian python that sees python3-dbf and
// python3-dbfread); the arguments follow the script as sys.argv[1:]. Returns stdout; fails the test
// on a non-zero exit.
inline QString runPython(const QString& script, const QStringList& args = {}) {
    QProcess p;
    p.setProgram(QStringLiteral("/usr/bin/python3"));
    p.setArguments(QStringList{QStringLiteral("-c"), script} + args);
    p.start();
    EXPECT_TRUE(p.waitForFinished(60000));
    QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& b) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

inline void patch(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

inline QByteArray le32(uint32_t v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// Calls f and returns the kind of the dbf::Error it throws; fails when it throws nothing.
template <class F>
dbf::ErrorKind errorKind(F&& f) {
    try {
        f();
    } catch (const dbf::Error& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no dbf::Error thrown";
    return dbf::ErrorKind::Io;
}

}  // namespace dbftest
