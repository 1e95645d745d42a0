// mkdata --demo DIR | --empty DIR [--content DIR]: writes a program folder with its data folder.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/core/error.h"
#include "shell/manual.h"
#include "tools/mkdata/mkdata.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: mkdata --demo DIR | --empty DIR [--content DIR]\n"
                 "  --demo DIR     program folder with the dictionaries and the demo organisation\n"
                 "  --empty DIR    program folder with the dictionaries only\n"
                 "  --content DIR  folder of the delivered content (default: the source tree's data/demo)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    mkdata::FolderOptions options;
    QString dir;
    bool modeGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == "--demo" || a == "--empty") && i + 1 < args.size() && !modeGiven) {
            options.demo = a == "--demo";
            dir = args[++i];
            modeGiven = true;
        } else if (a == "--content" && i + 1 < args.size()) {
            options.contentDir = args[++i];
        } else {
            return usage();
        }
    }
    if (!modeGiven || dir.isEmpty()) return usage();
    try {
        mkdata::makeProgramFolder(dir, options);
        // The user manual, when the delivered content has its text.
        const QString content =
            options.contentDir.isEmpty() ? mkdata::defaultContentDir() : options.contentDir;
        const QString manual = QDir(content).filePath(QStringLiteral("manual/Instruct.txt"));
        if (QFileInfo::exists(manual))
            shell::WriteInstruct(manual, QDir(dir).filePath(QStringLiteral("Instruct.docx")));
    } catch (const core::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n",
                QStringLiteral("mkdata: program folder written to %1").arg(dir).toLocal8Bit().constData());
    return 0;
}
