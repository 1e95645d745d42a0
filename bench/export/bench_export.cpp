// The monthly export file over a large register: the program started on a synthetic folder
// (offscreen, its dialogs scripted), then OutFileLorvek writing every section of the file, the
// queue's documents among them, each iteration anew.
//
//   bench_export [--rows N] [--seed S] [--benchmark_...] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder and kept for the next run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "app/modules.h"
#include "bench/support/synthetic.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "reports_export/exportfile.h"
#include "reports_export/variables.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"

namespace {

void BM_OutFileLorvek(benchmark::State& state) {
    QTemporaryDir out;
    expvar::FileName = out.filePath(QStringLiteral("r101.txt"));
    lrvexport::OutFileResult r;
    for (auto _ : state) {
        r = lrvexport::OutFileLorvek();
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.reason));
            break;
        }
    }
    state.counters["register rows"] =
        static_cast<double>(shell::Sess().cursor(QStringLiteral("Lorvek")).count());
    state.counters["queue rows"] =
        static_cast<double>(shell::Sess().cursor(QStringLiteral("ZaprosFrmr")).count());
    state.counters["payroll rows"] =
        static_cast<double>(shell::Sess().cursor(QStringLiteral("Zarpl")).count());
    state.counters["long documents"] = r.longDocuments;
    state.counters["MB"] = static_cast<double>(QFileInfo(expvar::FileName.get()).size()) / 1e6;
}
BENCHMARK(BM_OutFileLorvek)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::SyntheticFolder("export");
    if (dir.isEmpty()) return 1;
    QTemporaryDir drive;  // the program's C: drive, so that nothing outside the bench is touched
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());

    shell::RunState run;
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    shell::MainForm* main = shell::LrvLpu(dir);
    if (!main) {
        std::fprintf(stderr, "the start ended without a main window\n");
        return 1;
    }
    std::printf("folder %s\n", qPrintable(dir));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: the file under 1000 ms\n");
    delete main;
    return 0;
}
