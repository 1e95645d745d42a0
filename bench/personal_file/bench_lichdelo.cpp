// One save of a post record on the synthetic folder (a post record for every main and external
// post of 20 000 register rows): the rule chain with the staff-schedule test over every record,
// then the queued request and the write.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "app/modules.h"
#include "personal_file/lichdelo/rules.h"
#include "personal_file/lichdelo/store.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tools/mkdata/synthetic.h"

namespace {

// Answers Ok to every question without a script, so a save that asks for confirmation goes on
// unattended.
class YesDialogs : public forms::ScriptedDialogs {
  public:
    forms::Button ask(const forms::Question&) override { return forms::Button::Ok; }
};

// The started program, shared by both benchmarks. The scope is declared after the dialogs it
// refers to, so it is destroyed before them.
struct Folder {
    QTemporaryDir dir, drive;
    YesDialogs dialogs;
    std::unique_ptr<forms::DialogsScope> scope;
    shell::MainForm* main = nullptr;
    Folder() {
        qputenv("LORVEK_DRIVE_C", drive.path().toLocal8Bit());
        mkdata::makeSyntheticFolder(dir.path());
        // In place before the start, so that dialogs raised while the program starts are answered
        // too.
        scope = std::make_unique<forms::DialogsScope>(dialogs);
        app::InstallModules(shell::Sess(), shell::Vars());
        main = shell::LrvLpu(dir.path());
        // Only reported here; each benchmark tests main and skips itself when it is null.
        if (!main) std::fprintf(stderr, "the synthetic folder did not start\n");
    }
};

// Made on the first call, which the benchmarks make before their timed loops.
Folder& folder() {
    static Folder f;
    return f;
}

// Builds the input of the rules for the cursor's current row. The stored copy equals the record,
// so whatever the caller changes afterwards is the whole edit. The birth date is a fixed one, not
// looked up for the worker.
lichdelo::Check editOf(data::Cursor& c) {
    lichdelo::Check in;
    in.rec = lichdelo::ReadLichDeloRow(c);
    in.mode = lichdelo::Mode::Edit;
    in.stored = in.rec;
    in.DateOtch = shell::var::DateOtch.get();
    in.today = core::today();
    in.bDate = QDate(1980, 1, 1);
    return in;
}

void BM_SaveOfAPostRecord(benchmark::State& state) {
    if (!folder().main) {
        state.SkipWithError("no folder");
        return;
    }
    data::Session& s = shell::Sess();
    data::Cursor& c = s.cursor(QStringLiteral("FrmrLichDelo"));
    c.goTo(c.recordCount() / 2);
    s.cursor(QStringLiteral("Lorvek")).goTop();
    const lichdelo::TableLookups look(s);
    int blocked = 0;
    for (auto _ : state) {
        c.goTo(c.recordCount() / 2);
        lichdelo::Check in = editOf(c);
        // Flipping the flag gives each save a real change. The next iteration reads the row again
        // and flips it back, so an even number of successful saves leaves the record as it was.
        in.rec.OkCelev = !in.rec.OkCelev;
        const core::Verdict v = lichdelo::CheckLichDelo(in, look);
        // The counter rises on each refusal, but only the first is printed.
        if (v.blocked() && blocked++ == 0)
            std::fprintf(stderr, "refused by %s: %s\n", qPrintable(v.errorRule), qPrintable(v.error));
        lichdelo::UpdateLichDelo(s, in.rec);
        benchmark::DoNotOptimize(v);
    }
    state.counters["records"] = static_cast<double>(c.recordCount());
    // Should be read with the time: the write is made whatever the verdict, so refused iterations
    // are timed too.
    state.counters["refused"] = blocked;
}
BENCHMARK(BM_SaveOfAPostRecord)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StaffScheduleTestAlone(benchmark::State& state) {
    if (!folder().main) {
        state.SkipWithError("no folder");
        return;
    }
    data::Session& s = shell::Sess();
    data::Cursor& c = s.cursor(QStringLiteral("FrmrLichDelo"));
    const lichdelo::TableLookups look(s);
    for (auto _ : state) {
        c.goTo(c.recordCount() / 3);
        // Reading the row in editOf is timed together with the test.
        benchmark::DoNotOptimize(lichdelo::ShttTest(editOf(c), look));
    }
}
BENCHMARK(BM_StaffScheduleTestAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which chooses its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
