// mkdata --demo DIR | --empty DIR | --synthetic [N] DIR [--seed S] [--content DIR]: writes a program
// folder with its data folder.
// mkdata --fias DIR [--content DIR]: writes the demo's regional FIAS tables into DIR.
// mkdata --hr DIR [--content DIR]: writes the demo's HR files Lorvek.xml, Shtat.xml and Синхрон.xml into DIR.
// mkdata --samples DIR [--content DIR]: writes sample input files made from the demo data into DIR.
// mkdata --set-version DIR: brings an existing program folder to this program's version.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/core/error.h"
#include "shell/manual.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/samples.h"
#include "tools/mkdata/setversion.h"
#include "tools/mkdata/synthetic.h"

namespace {

// Returns 2, which main hands straight back as the exit code, so a script can tell a wrong command
// line (2) from a run that failed (1).
int usage() {
    std::fprintf(
        stderr,
        "usage: mkdata --demo DIR | --empty DIR | --synthetic [N] DIR [--seed S] [--content DIR]\n"
        "       mkdata --set-version DIR | --fias DIR [--content DIR] | --hr DIR [--content DIR]\n"
        "       mkdata --samples DIR [--content DIR]\n"
        "  --demo DIR           program folder with the dictionaries and the demo organisation\n"
        "  --empty DIR          program folder with the dictionaries only\n"
        "  --synthetic [N] DIR  program folder with a synthetic organisation of N register rows\n"
        "                       (default 20000) for benchmarks\n"
        "  --seed S             seed of the synthetic rows (default 1); one seed, one folder\n"
        "  --content DIR        folder of the delivered content (default: the source tree's data/demo)\n"
        "  --fias DIR           the demo's regional FIAS tables (AdresNN.dbf), written into DIR\n"
        "  --samples DIR        sample input files of the demo organisation (FrmrOtd.txt, FrmrLorvek.txt), "
        "dated today\n"
        "  --set-version DIR    an existing program folder takes this program's version, its data kept\n"
        "  --hr DIR             the demo organisation's HR files Lorvek.xml and Shtat.xml and the КЛИВ file "
        "Синхрон.xml (Windows-1251), written into DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--set-version")) {
        // This mode takes the folder and nothing else: a further option, even --content, gets the
        // usage text, and so does an empty folder name.
        if (args.size() != 2 || args[1].isEmpty()) return usage();
        try {
            const mkdata::VersionChange c = mkdata::setFolderVersion(args[1]);
            std::printf("%s\n",
                        QStringLiteral("mkdata: %1 at version %2 (was %3, %4 rows changed)")
                            .arg(args[1], c.after, c.before.isEmpty() ? QStringLiteral("empty") : c.before)
                            .arg(c.rowsChanged)
                            .toLocal8Bit()
                            .constData());
        } catch (const core::Error& e) {
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    // --samples, --hr and --fias: files of the delivered content written into a folder.
    using Writer = QStringList (*)(const QString& dir, const QString& content);
    // Each row pairs a flag with a writer that takes the target and content folders and returns
    // the paths it wrote. A further mode of that shape needs a row here and its words in usage().
    const std::pair<const char*, Writer> writers[] = {{"--samples", &mkdata::writeSamples},
                                                      {"--hr", &mkdata::writeHrFiles},
                                                      {"--fias", &mkdata::writeFiasTables}};
    for (const auto& [flag, write] : writers) {
        // The flag counts only as the first argument. When no row matches, control falls through
        // to the folder modes below, which parse the arguments afresh.
        if (args.isEmpty() || args[0] != QLatin1String(flag)) continue;
        QString content;
        // Two forms pass: "--hr out" and "--hr out --content src". Three arguments, or four with
        // another third word, miss the first test and end in the usage text.
        if (args.size() == 4 && args[2] == QLatin1String("--content"))
            content = args[3];
        else if (args.size() != 2)
            return usage();
        if (args[1].isEmpty()) return usage();
        try {
            // The names are printed once the writer has returned its whole list, so a writer that
            // throws prints none of them, even if it had already put some files on disk.
            for (const QString& path : write(args[1], content))
                std::printf("%s\n", QStringLiteral("mkdata: %1 written").arg(path).toLocal8Bit().constData());
        } catch (const core::Error& e) {
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    // From here on the options may stand in any order, and their effects wait until the whole line
    // has been parsed.
    mkdata::FolderOptions options;
    QString dir;
    bool modeGiven = false;
    bool synthetic = false;
    mkdata::SyntheticOptions syn;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // modeGiven lets one mode through: a second --demo, --empty or --synthetic reaches the
        // last branch and is refused. A flag that ends the line without its value goes the same
        // way, because of the i + 1 test.
        if ((a == "--demo" || a == "--empty") && i + 1 < args.size() && !modeGiven) {
            options.demo = a == "--demo";
            dir = args[++i];
            modeGiven = true;
        } else if (a == "--synthetic" && i + 1 < args.size() && !modeGiven) {
            synthetic = modeGiven = true;
            bool isCount = false;
            const int n = args[i + 1].toInt(&isCount);
            // A number is a row count only when a folder name follows it. "--synthetic 500 out"
            // makes 500 rows in out, while "--synthetic 500" and "--synthetic 500 --seed 3" write
            // to a folder named 500 with the default count.
            if (isCount && i + 2 < args.size() && !args[i + 2].startsWith(QLatin1String("--"))) {
                if (n < 1 || n > 99999) return usage();
                syn.registerRows = n;
                // Steps onto the count, so that the ++i below lands on the folder in both forms.
                ++i;
            }
            dir = args[++i];
        } else if (a == "--seed" && i + 1 < args.size()) {
            bool ok = false;
            syn.seed = args[++i].toULongLong(&ok);
            if (!ok) return usage();
        } else if (a == "--content" && i + 1 < args.size()) {
            options.contentDir = args[++i];
        } else {
            return usage();
        }
    }
    // Catches a line holding just --seed or --content, or no arguments at all, as well as an empty
    // folder name.
    if (!modeGiven || dir.isEmpty()) return usage();
    try {
        if (synthetic) {
            // --content is parsed into options whatever the mode; copying it here, after the loop,
            // lets it stand before or after --synthetic.
            syn.contentDir = options.contentDir;
            mkdata::makeSyntheticFolder(dir, syn);
        } else {
            mkdata::makeProgramFolder(dir, options);
        }
        // The user manual, when the delivered content has its text.
        const QString content =
            options.contentDir.isEmpty() ? mkdata::defaultContentDir() : options.contentDir;
        // Done after the tables, as the document goes into the folder they have just made. Content
        // without this text is no error: the folder then simply gets no manual.
        const QString manual = QDir(content).filePath(QStringLiteral("manual/Instruct.txt"));
        if (QFileInfo::exists(manual))
            shell::WriteInstruct(manual, QDir(dir).filePath(QStringLiteral("Instruct.docx")));
    } catch (const core::Error& e) {
        // The folder may already hold tables when an error arrives here, since the manual step
        // comes after they are written.
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n",
                QStringLiteral("mkdata: program folder written to %1").arg(dir).toLocal8Bit().constData());
    return 0;
}
