// A 10,000-row cursor through a two-group layout, to the recording sink and to PDF.
// Run by hand: build with -DLORVEK_BENCH=ON, then QT_QPA_PLATFORM=offscreen build/bench/report/bench_report
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/data/session.h"
#include "platform/report/cursorsource.h"
#include "platform/report/layout.h"
#include "platform/report/paintersink.h"
#include "platform/report/recordingsink.h"
#include "platform/report/walker.h"
#include "tests/platform/report/memory_source.h"

using namespace report;
using core::Value;

namespace {

// Builds the layout shared by the four benchmarks. The cOtd header stands outside the cDol one,
// and the footers come in the reverse order: the first prints nKolDol, reset with the inner group,
// the second nSumOtd, reset with the outer. With the rows below, an inner group counts 50, and the
// first outer group sums 10000 to 10499, which is 5,124,750. The expressions name columns
// directly, so both row sources must keep these field names.
Layout twoGroupLayout() {
    return parseLayout(R"({
      "bands": [
        {"kind":"pageHeader","height":2500,"objects":[
          {"type":"label","text":"Фамилия","x":1000,"y":300,"w":30000,"h":1700},
          {"type":"label","text":"Оклад","x":50000,"y":300,"w":10000,"h":1700,"align":"right"},
          {"type":"line","x":1000,"y":2300,"w":60000,"h":104.167,"pen":{"size":1,"pattern":8}}]},
        {"kind":"groupHeader","expr":"cOtd","height":2000,"objects":[
          {"type":"field","expr":"\"Отделение \" + Otd","x":1000,"y":200,"w":40000,"h":1700,
           "font":{"face":"Liberation Sans","size":10,"style":1}}]},
        {"kind":"groupHeader","expr":"cDol","height":2000,"objects":[
          {"type":"field","expr":"\"Должность \" + Dol","x":3000,"y":200,"w":40000,"h":1700}]},
        {"kind":"detail","height":1900,"objects":[
          {"type":"field","expr":"Fam","x":5000,"y":100,"w":30000,"h":1700},
          {"type":"field","expr":"Oklad","x":50000,"y":100,"w":10000,"h":1700,"picture":"@Z"}]},
        {"kind":"groupFooter","height":2000,"objects":[
          {"type":"field","expr":"nKolDol","x":50000,"y":200,"w":10000,"h":1700,"picture":"@J"}]},
        {"kind":"groupFooter","height":2000,"objects":[
          {"type":"field","expr":"nSumOtd","x":50000,"y":200,"w":10000,"h":1700,"picture":"@J"}]},
        {"kind":"pageFooter","height":2000,"objects":[
          {"type":"label","text":"Страница _pageno","x":50000,"y":200,"w":10000,"h":1700}]}
      ],
      "variables": [
        {"name":"nSumOtd","value":"nSumOtd + Oklad","initial":"0","reset":"outer"},
        {"name":"nKolDol","value":"nKolDol + 1","initial":"0","reset":"inner"}
      ]})",
                       "Bench");
}

// Rows come out already grouped, as the group bands need: i / 500 gives 20 outer groups and (i /
// 50) % 10 gives ten inner ones in each, 50 rows apiece. Row 1234 falls in cOtd 2, cDol 4.
// SessionRows repeats these formulas, so a change here belongs there too, or the two sources no
// longer compare.
reporttest::MemorySource rows10k() {
    std::vector<reporttest::Row> rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.push_back({i / 500, QStringLiteral("Отделение %1").arg(i / 500), (i / 50) % 10,
                        QStringLiteral("Должность %1").arg((i / 50) % 10),
                        QStringLiteral("Работник %1").arg(i), Value(core::Decimal(10000 + i))});
    return reporttest::MemorySource({"cOtd", "Otd", "cDol", "Dol", "Fam", "Oklad"}, {0, "", 0, "", "", 0},
                                    rows);
}

// The same rows in a temporary cursor of a data session, read through the cursor adapter.
struct SessionRows {
    data::Session session;
    // Points at the temporary cursor that session hands out; it is not owned here.
    data::Cursor* cursor = nullptr;
    SessionRows() {
        data::TableDef def;
        def.name = "BenchTmp";
        def.fields = {{"cOtd", 'N', 4, 0}, {"Otd", 'C', 40, 0}, {"cDol", 'N', 4, 0},
                      {"Dol", 'C', 40, 0}, {"Fam", 'C', 40, 0}, {"Oklad", 'N', 10, 2}};
        // One numeric key orders by both groups: cOtd 2 with cDol 4 gives 20004. The factor
        // exceeds the largest four-digit cDol, so the keys of different cOtd values cannot
        // overlap.
        def.tags = {data::TagDef{"Grp", "10000*cOtd+cDol", "", false, false}};
        cursor = &session.useTemp(def);
        for (int i = 0; i < 10000; ++i) {
            data::Record r;
            r.set("cOtd", i / 500);
            r.set("Otd", QStringLiteral("Отделение %1").arg(i / 500));
            r.set("cDol", (i / 50) % 10);
            r.set("Dol", QStringLiteral("Должность %1").arg((i / 50) % 10));
            r.set("Fam", QStringLiteral("Работник %1").arg(i));
            r.set("Oklad", 10000 + i);
            cursor->appendRecord(r);
        }
        // Reading then follows the Grp key, which keeps the rows of a group together; a group
        // split in two would print its header and footer twice.
        cursor->setOrder("Grp");
    }
};

// Parsing the layout and filling the table stay outside the timed loop; making the adapter and the
// sink is timed with the walk.
void BM_RecordingSinkCursor(benchmark::State& state) {
    Layout l = twoGroupLayout();
    SessionRows rows;
    for (auto _ : state) {
        report::CursorSource src(rows.session, *rows.cursor);
        RecordingSink sink;
        WalkResult r = walkReport(l, src, sink);
        // Assigned, not added up, so the figure shown is the page count of the last iteration.
        state.counters["pages"] = r.pages;
    }
}
BENCHMARK(BM_RecordingSinkCursor)->Unit(benchmark::kMillisecond);

void BM_PdfCursor(benchmark::State& state) {
    Layout l = twoGroupLayout();
    SessionRows rows;
    // Outlives the loop and removes its contents when destroyed; every iteration writes to the
    // same file name.
    QTemporaryDir dir;
    for (auto _ : state) {
        report::CursorSource src(rows.session, *rows.cursor);
        WalkResult r = writePdf(l, src, dir.filePath("bench.pdf"));
        state.counters["pages"] = r.pages;
    }
}
// A fixed count replaces the library's own choice of how many iterations to run.
BENCHMARK(BM_PdfCursor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordingSink(benchmark::State& state) {
    Layout l = twoGroupLayout();
    // Filled once and walked again by every iteration, whereas the cursor benchmarks make a new
    // source each time.
    auto src = rows10k();
    for (auto _ : state) {
        RecordingSink sink;
        WalkResult r = walkReport(l, src, sink);
        state.counters["pages"] = r.pages;
        // Uses the recorded events, so that the compiler cannot drop the recording as unused work.
        benchmark::DoNotOptimize(sink.events().size());
    }
}
BENCHMARK(BM_RecordingSink)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) {
    Layout l = twoGroupLayout();
    auto src = rows10k();
    QTemporaryDir dir;
    for (auto _ : state) {
        WalkResult r = writePdf(l, src, dir.filePath("bench.pdf"));
        state.counters["pages"] = r.pages;
    }
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any benchmark runs, since Qt needs an application object to paint text
    // with fonts. It also takes Qt's own options out of argv before the benchmark library reads
    // the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
