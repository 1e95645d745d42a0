// Start-up cost on a large data folder: the time from starting the program to its main window
// (offscreen), after a clean exit and after a killed run (the control table's flags make the
// start reindex), the opening of the shared tables alone (OpenTables), the peak memory, and what
// building every other tag of every shared table adds (each is built when first used).
//
//   bench_startup [--rows N] [--runs R] [--seed S] [--killed-only] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder and kept for the next run. Each start is a
// process of its own, so that nothing is warm but the operating system's file cache.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/modules.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/sharedtables.h"
#include "shell/startup.h"
#include "shell/workareas.h"

namespace {

double realtimeMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// Peak resident memory of this program. getrusage's figure carries over the peak of the process
// that started it (Linux keeps it across exec), so the kernel's own high-water mark of this
// address space is read where there is one.
long maxRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One start of the program in this process: prints the moment the main window is up, the peak
// memory then, and the time of OpenTables over the tables that the start opened.
int child(const QString& dir) {
    const auto t0 = std::chrono::steady_clock::now();
    static int argc = 1;
    static char name[] = "bench_startup";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    shell::RunState run;  // as the program starts
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;  // start-up notices are recorded, never waited on
    forms::DialogsScope scope(dialogs);
    shell::MainForm* main = shell::LrvLpu(dir);
    if (!main) {
        std::fprintf(stderr, "the start ended without a main window\n");
        return 1;
    }
    QCoreApplication::processEvents();
    const double shown = realtimeMs();
    const double inProcess =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const long rss = maxRssKb();
    std::vector<double> open;
    for (int i = 0; i < 7; ++i) {
        shell::CloseTables();
        QElapsedTimer t;
        t.start();
        shell::OpenTables();
        open.push_back(t.nsecsElapsed() / 1e6);
    }
    // What the tags not used at start cost when each is first used: all of them at once.
    QElapsedTimer t;
    t.start();
    for (const WorkArea& a : SharedWorkAreas()) {
        data::Cursor& c = *shell::Sess().cursorIn(a.area);
        for (const QString& tag : c.tagNames()) c.setOrder(tag);
        c.setOrder(a.order);
    }
    const double allTags = t.nsecsElapsed() / 1e6;
    std::printf("%.3f %.3f %ld %.3f %.3f %ld\n", shown, inProcess, rss, median(open), allTags, maxRssKb());
    std::fflush(stdout);
    delete main;
    return 0;
}

// The control table as a clean exit or a killed run leaves it.
void setNet(const QString& dir, bool killed) {
    dbf::OpenOptions o;
    o.mode = dbf::OpenMode::Exclusive;
    auto net = dbf::Table::open(QDir(dir).filePath(QStringLiteral("Net.dbf")), o);
    net->goTo(1);
    net->setValue(net->fieldIndex(QStringLiteral("Users")), core::Value(killed ? 1 : 0));
    net->setValue(net->fieldIndex(QStringLiteral("NoCorrect")), core::Value(killed));
    net->setValue(net->fieldIndex(QStringLiteral("Error")), core::Value(false));
    net->setValue(net->fieldIndex(QStringLiteral("LockOper")), core::Value(false));
    net->commit();
    net->close();
}

struct Figures {
    std::vector<double> window, inProcess, open, allTags;
    std::vector<long> rss, rssAll;
};

bool runOnce(const QString& self, const QString& dir, Figures& f) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double start = realtimeMs();
    p.start(self, {QStringLiteral("--child"), dir});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "a start failed (exit %d)\n", p.exitCode());
        return false;
    }
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 6) return false;
    f.window.push_back(parts[0].toDouble() - start);
    f.inProcess.push_back(parts[1].toDouble());
    f.rss.push_back(parts[2].toLong());
    f.open.push_back(parts[3].toDouble());
    f.allTags.push_back(parts[4].toDouble());
    f.rssAll.push_back(parts[5].toLong());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--child") return child(QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    struct {
        int registerRows = 20000;
        unsigned long long seed = 1;
    } syn;
    int runs = 7;
    bool onlyKilled = false;
    QString dir;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == "--rows" && i + 1 < args.size())
            syn.registerRows = args[++i].toInt();
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--killed-only")  // for profiling the start that reindexes
            onlyKilled = true;
        else if (args[i] == "--seed" && i + 1 < args.size())
            syn.seed = args[++i].toULongLong();
        else
            dir = args[i];
    }
    if (dir.isEmpty()) {
        dir = QDir::temp().filePath(
            QStringLiteral("lorvek-bench-synthetic-%1-%2").arg(syn.registerRows).arg(syn.seed));
        if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("Lorvek.dbf")))) {
            std::printf("making the synthetic folder %s\n", qPrintable(dir));
            // In a process of its own: the peak memory of a process survives into the programs it
            // starts, and making the rows takes more than starting on them.
            const int made = QProcess::execute(
                QStringLiteral("%1/../../tools/mkdata/mkdata").arg(QCoreApplication::applicationDirPath()),
                {QStringLiteral("--synthetic"), QString::number(syn.registerRows), dir,
                 QStringLiteral("--seed"), QString::number(syn.seed)});
            if (made != 0) return 1;
        }
    }
    QTemporaryDir drive;  // the program's C: drive, so that nothing outside the bench is touched
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    const QString self = QCoreApplication::applicationFilePath();
    std::printf("folder %s, %d starts each\n", qPrintable(dir), runs);
    std::printf("%-28s %10s %10s %14s %10s %14s %14s\n", "start", "window ms", "in-proc ms", "OpenTables ms",
                "peak MB", "+all tags ms", "peak then MB");
    double clean = 0, ratio = 0;
    for (bool killed : {false, true}) {
        if (onlyKilled && !killed) continue;
        Figures f;
        runOnce(self, (setNet(dir, false), dir), f);  // warms the file cache
        f = {};
        for (int r = 0; r < runs; ++r) {
            setNet(dir, killed);
            if (!runOnce(self, dir, f)) return 1;
        }
        const double w = median(f.window);
        if (!killed)
            clean = w;
        else
            ratio = w / clean;
        std::printf("%-28s %10.1f %10.1f %14.1f %10.1f %14.1f %14.1f\n",
                    killed ? "after a killed run (reindex)" : "clean", w, median(f.inProcess), median(f.open),
                    *std::max_element(f.rss.begin(), f.rss.end()) / 1024.0, median(f.allTags),
                    *std::max_element(f.rssAll.begin(), f.rssAll.end()) / 1024.0);
    }
    setNet(dir, false);
    std::printf("killed / clean: %.2f\n", ratio);
    std::printf("targets: window < 500 ms, OpenTables < 40 ms, killed/clean <= 1.2, peak < 200 MB\n");
    return 0;
}
