// The batch check as the acceptance act runs it over a large register: the program started on a
// synthetic folder (offscreen, its dialogs scripted), then the act's pass over every row — the
// export driver's reset, the pass with the head counts and the check of every row, the empty row
// the act adds when nothing was found — each iteration from the start. One row in 200 asks for a
// clarification, so the pass shows its boxes as it does at an organisation, to the script.
//
//   bench_register [--rows N] [--seed S] [--benchmark_...] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder and kept for the next run. The
// clarifications are written into the folder's register before the start (idempotent).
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
#include "platform/dbf/table.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "register/batch/batchcheck.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"

namespace {

constexpr int kClarifyEvery = 200;

forms::ScriptedDialogs* script = nullptr;

// Every kClarifyEvery-th row of the register asks for its passport to be confirmed.
void writeClarifications(const QString& dir) {
    dbf::OpenOptions o;
    o.mode = dbf::OpenMode::Exclusive;
    auto lorvek = dbf::Table::open(QDir(dir).filePath(QStringLiteral("Lorvek.dbf")), o);
    const int f = lorvek->fieldIndex(QStringLiteral("StrUtochn"));
    for (uint32_t n = kClarifyEvery; n <= lorvek->recordCount(); n += kClarifyEvery) {
        lorvek->goTo(n);
        lorvek->setValue(f, core::Value(QStringLiteral("паспорт")));
        lorvek->commit();
    }
    lorvek->close();
}

// The acceptance act's pass, as its export driver starts it.
void BM_AcceptanceActPass(benchmark::State& state) {
    long long rows = 0, listed = 0, boxes = 0;
    for (auto _ : state) {
        script->clear();
        regvar::ErrorVigruz = false;
        regvar::KolError = 0;
        data::Cursor& errorOut = lorvekbatch::LorvekPass();
        if (errorOut.recordCount() == 0) errorOut.appendBlank();
        listed = errorOut.recordCount();
        boxes = script->messages().size();
        shell::Sess().close(QStringLiteral("ErrorOut"));
        rows = regvar::KolDol;
    }
    state.counters["active rows"] = static_cast<double>(rows);
    state.counters["persons"] = regvar::KolChel.get();
    state.counters["ErrorOut rows"] = static_cast<double>(listed);
    state.counters["boxes"] = static_cast<double>(boxes);
}
BENCHMARK(BM_AcceptanceActPass)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::SyntheticFolder("register");
    if (dir.isEmpty()) return 1;
    writeClarifications(dir);
    QTemporaryDir drive;  // the program's C: drive, so that nothing outside the bench is touched
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());

    shell::RunState run;
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;  // the clarification boxes are messages: recorded, never waited on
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
    std::printf("target: the pass under 1000 ms\n");
    delete main;
    return 0;
}
