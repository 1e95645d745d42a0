// One worker's section list opened from the section menu on a large register: the program
// started on a synthetic folder (offscreen, its dialogs scripted), the worker context set from a
// register row as the register list sets it, then the menu's button for professional education
// (the table filtered to the worker, linked, ordered, the list built with its grid filled and
// every cell read as the first paint reads it, the table given back) and, apart, a gated
// button's flags computed from the worker's rows.
//
//   bench_personal_file [--rows N] [--seed S] [--benchmark_...] [DIR]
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
#include "personal_file/framework/workercontext.h"
#include "personal_file/menu/prsnlspis.h"
#include "personal_file/profobr/frmrprofobr.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"

namespace {

long long cells = 0;

void BM_ProfObrListForOneWorker(benchmark::State& state) {
    pf::PrsnlSpisForm menu;
    QPushButton* button = menu.button(QStringLiteral("ProfObr"));
    for (auto _ : state) button->click();
    state.counters["cells read"] = static_cast<double>(cells);
}
BENCHMARK(BM_ProfObrListForOneWorker)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GatesOfOneWorker(benchmark::State& state) {
    const int cPrsnl = pf::WorkerContext::current().cPrsnl;
    bool sertif = false;
    for (auto _ : state) sertif = pf::ReadGates(cPrsnl).OkSertif;
    state.counters["OkSertif"] = sertif ? 1 : 0;
}
BENCHMARK(BM_GatesOfOneWorker)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::SyntheticFolder("personal");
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
    // A worker in the middle of the register with professional education.
    data::Session& s = shell::Sess();
    data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    data::Cursor& prof = s.cursor(QStringLiteral("FrmrProfObr"));
    const int owner = prof.field(QStringLiteral("cPrsnl"));
    prof.goTo(prof.recordCount() / 2);
    const int cPrsnl = static_cast<int>(prof.number(owner).toInt64());
    lorvek.locate(
        [cPrsnl](const data::Cursor& c) { return c.value(QStringLiteral("cPrsnl")).toInt() == cPrsnl; });
    pf::SetWorkerContext(lorvek);
    // The list built and painted once per click, without its modal loop.
    pf::SetSectionListOpener(QStringLiteral("FrmrProfObr"), [&s] {
        pf::FrmrProfObrList list(s.cursor(QStringLiteral("FrmrProfObr")));
        forms::CursorModel* m = list.grid()->cursorModel();
        long long n = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->data(m->index(r, c)).isValid()) ++n;
        cells = n;
    });
    std::printf("folder %s, worker cPrsnl %d, %u professional-education rows in all\n", qPrintable(dir),
                cPrsnl, prof.recordCount());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: the list opened for one worker under 100 ms\n");
    delete main;
    return 0;
}
