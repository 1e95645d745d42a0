// The summary of the personal-file checks as the export gate runs it (silently, counting only)
// over a large register: the program started on a synthetic folder (offscreen, its dialogs
// scripted), then one summary per iteration, every table read afresh.
//
//   bench_frmrcheck [--rows N] [--seed S] [--benchmark_...] [DIR]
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
#include "platform/forms/dialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "reports_export/frmrcheck/frmrcheck.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"

namespace {

forms::ScriptedDialogs* script = nullptr;

void BM_SvodOtchetFrmrItog(benchmark::State& state) {
    frmrcheck::SvodResult r;
    for (auto _ : state) {
        script->clear();
        r = frmrcheck::SvodOtchetFrmr(frmrcheck::Regim::ITOG);
    }
    state.counters["rows"] = r.VsegoKolCommVse;
    state.counters["comments"] = r.VsegoKolComm;
    state.counters["line 8"] = r.KolDateDokVuzSuz;
    state.counters["line 9"] = r.KolFrmrLichDelo;
    state.counters["messages"] = static_cast<double>(script->messages().size());
}
BENCHMARK(BM_SvodOtchetFrmrItog)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::SyntheticFolder("frmrcheck");
    if (dir.isEmpty()) return 1;
    QTemporaryDir drive;  // the program's C: drive, so that nothing outside the bench is touched
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());

    shell::RunState run;
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    script = &dialogs;
    shell::MainForm* main = shell::LrvLpu(dir);
    if (!main) {
        std::fprintf(stderr, "the start ended without a main window\n");
        return 1;
    }
    std::printf("folder %s\n", qPrintable(dir));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: the summary in mode ITOG under 2000 ms\n");
    delete main;
    return 0;
}
