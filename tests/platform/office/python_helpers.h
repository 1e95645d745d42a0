#pragma once
// Python oracles for the document tests: the files written are read back by /usr/bin/python3.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace officetest {

// Runs a Python oracle with /usr/bin/python3; returns its standard output.
inline QString python(const QString& script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace officetest
