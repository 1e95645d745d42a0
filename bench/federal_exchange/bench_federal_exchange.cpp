// The exchange with the federal registers over a large register: the program started on a
// synthetic folder (offscreen, its dialogs scripted), then
//   SinhronFrmr: the comparison of the register with the portal's export Person.xls of every
//   worker of the register (read, the organisation counted, compared, the date stamped).
//   FullLoad: the yearly full load of the personal files from a FrmrLorvek.txt written from the
//   folder's own section rows (read, staged, checked, every section table and the queue
//   replaced, the codes checked, the date stamped); each run loads the same file again.
//
//   bench_federal_exchange [--rows N] [--seed S] [--benchmark_...] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of N register rows
// (default 20000) is made under the temporary folder and kept for the next run. The workbook is
// written from the folder's register by person_from_register.py beside this file (python3-xlwt).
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
#include "federal_exchange/fullload.h"
#include "federal_exchange/sinhronfrmr.h"
#include "federal_exchange/variables.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tools/mkdata/samples.h"

namespace {

forms::ScriptedDialogs* script = nullptr;
int portalRows = 0;  // the register rows the workbook is written from

void BM_SinhronFrmr(benchmark::State& state) {
    bool agreed = false;
    for (auto _ : state) {
        script->clear();
        script->answer(forms::Button::Ok, QStringLiteral("Person.xls"));
        fxvar::OkVseDlgn = true;
        fxvar::OkSinhrNoFrmr = true;
        DoSinhronFrmr();
        agreed = script->messages().value(0) == QStringLiteral("Синхронизация УСПЕШНО проведена.");
    }
    state.counters["register rows"] = portalRows;
    state.counters["agreed"] = agreed ? 1 : 0;
    state.counters["differences"] = fxvar::KolNoSinhronFrmr.get();
}
BENCHMARK(BM_SinhronFrmr)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int fileRows = 0;

void BM_FullLoad(benchmark::State& state) {
    bool loaded = false;
    for (auto _ : state) {
        script->clear();
        script->answer(forms::Button::Ok, QStringLiteral("загрузить файл "));
        script->answer(forms::Button::Ok, QStringLiteral("загрузить файл ?"));
        fullload::OkZagruzFrmr();
        loaded =
            script->messages().join(QLatin1Char('|')).contains(QStringLiteral("Данные из ФРМР перенесены."));
    }
    state.counters["file rows"] = fileRows;
    state.counters["loaded"] = loaded ? 1 : 0;
    state.counters["workers"] = fxvar::KolFrmrOk.get();
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = benchsupport::SyntheticFolder("fx");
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
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedChannels);
    writer.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(LORVEK_SOURCE_DIR "/bench/federal_exchange/person_from_register.py"), dir,
                  drive.filePath(QStringLiteral("Person.xls")), shell::var::Lpu.get().trimmed()});
    if (!writer.waitForFinished(600000) || writer.exitCode() != 0) {
        std::fprintf(stderr, "Person.xls was not written\n");
        return 1;
    }
    portalRows = static_cast<int>(shell::Sess().cursor(QStringLiteral("Lorvek")).recordCount());
    {
        const QString vigruz = drive.filePath(QStringLiteral("MyTemp/FrmrXmlTmp/Vigruz"));
        const QString file = mkdata::writeFrmrLorvek(dir, vigruz, QDate::currentDate());
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) fileRows = static_cast<int>(f.readAll().count('\n'));
    }
    std::printf("folder %s\n", qPrintable(dir));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: SinhronFrmr under 2000 ms, FullLoad under 5000 ms\n");
    delete main;
    return 0;
}
