// The export gate over a large register: the program started on a synthetic folder (offscreen,
// its dialogs scripted, prints swallowed) on the maker's site, so that no refusal stops it and
// every step and the chain run; each iteration goes from the menu bar to the final form, which
// is closed as it opens. The reindex and the summary of the personal-file checks in mode ITOG,
// the two largest parts, are timed apart.
//
//   bench_gate [--rows N] [--seed S] [--benchmark_...] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder and kept for the next run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "app/modules.h"
#include "bench/support/synthetic.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "reports_export/frmrcheck/frmrcheck.h"
#include "reports_export/gate/gate.h"
#include "reports_export/variables.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/menu.h"
#include "shell/printrep.h"
#include "shell/runstate.h"
#include "shell/sharedtables.h"
#include "shell/startup.h"

namespace {

void BM_GateToFinalForm(benchmark::State& state) {
    bool reached = false;
    gate::SetFinalFormHook([&](gate::PrtOutLorvekForm& f) {
        reached = true;
        f.Exit->click();
    });
    for (auto _ : state) {
        reached = false;
        shell::runMenuProcedure(QStringLiteral("PrtOutLorvek"));
        if (!reached) {
            state.SkipWithError("the gate did not reach its final form");
            break;
        }
    }
    gate::SetFinalFormHook({});
    state.counters["register rows"] =
        static_cast<double>(shell::Sess().cursor(QStringLiteral("Lorvek")).count());
    state.counters["post records"] =
        static_cast<double>(shell::Sess().cursor(QStringLiteral("FrmrLichDelo")).count());
    state.counters["KolRabSrav"] = expvar::KolRabSrav.get();
    state.counters["KolNotFrmo"] = expvar::KolNotFrmo.get();
}
BENCHMARK(BM_GateToFinalForm)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_Reind(benchmark::State& state) {
    shell::SoleUse sole;
    if (!sole.held()) {
        state.SkipWithError("sole use not held");
        return;
    }
    for (auto _ : state) shell::Reind();
}
BENCHMARK(BM_Reind)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SvodOtchetFrmrItog(benchmark::State& state) {
    int comments = 0;
    for (auto _ : state) comments = frmrcheck::SvodOtchetFrmr(frmrcheck::Regim::ITOG).VsegoKolComm;
    state.counters["VsegoKolComm"] = comments;
}
BENCHMARK(BM_SvodOtchetFrmrItog)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::SyntheticFolder("export");
    if (dir.isEmpty()) return 1;
    QTemporaryDir drive;  // the program's C: drive, so that nothing outside the bench is touched
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
    // The maker's site: its marker file on the mapped C: drive.
    const QString marker = core::mapPath(QStringLiteral("C:\\LrvLpu.Dir\\LrvLpu50\\Lorvek.dbf"));
    QDir().mkpath(QFileInfo(marker).path());
    QFile m(marker);
    if (!m.open(QIODevice::WriteOnly)) return 1;
    m.close();

    shell::RunState run;
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    SetAskRepHook([] {});  // the lists of steps 9 and 11 are not printed here
    shell::MainForm* main = shell::LrvLpu(dir);
    if (!main) {
        std::fprintf(stderr, "the start ended without a main window\n");
        return 1;
    }
    std::printf("folder %s, maker's site %s\n", qPrintable(dir), shell::OkLrvLpuDir() ? "on" : "off");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: the gate to its final form under 5000 ms\n");
    SetAskRepHook({});
    delete main;
    return 0;
}
