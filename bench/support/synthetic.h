#pragma once
// The folder a benchmark runs on: `[--rows N] [--seed S] [DIR]` after the benchmark's own flags.
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder, named after the benchmark, and kept for the
// next run. Empty when the folder could not be made.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <cstdio>

namespace benchsupport {

inline QString SyntheticFolder(const char* stem) {
    int rows = 20000;
    QString seed = QStringLiteral("1");
    QString dir;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i];
        else
            dir = args[i];
    }
    if (!dir.isEmpty()) return dir;
    dir = QDir::temp().filePath(
        QStringLiteral("lorvek-bench-%1-%2-%3").arg(QLatin1String(stem)).arg(rows).arg(seed));
    if (QFileInfo::exists(QDir(dir).filePath(QStringLiteral("Lorvek.dbf")))) return dir;
    std::printf("making the synthetic folder %s\n", qPrintable(dir));
    const int made = QProcess::execute(
        QStringLiteral("%1/../../tools/mkdata/mkdata").arg(QCoreApplication::applicationDirPath()),
        {QStringLiteral("--synthetic"), QString::number(rows), dir, QStringLiteral("--seed"), seed});
    return made == 0 ? dir : QString();
}

}  // namespace benchsupport
