// The data session over a large register: opening a 100,000-row table with three tags (a
// 50-character text key, a composite numeric key, a date), random seeks, and a scan in tag
// order under a filter. Run by hand: bench_data [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <random>

#include "platform/data/session.h"

namespace {

// Also the bound for the random key picks and the number of hits seekBench expects from each
// iteration.
constexpr int kRows = 100000;

// OtdDol packs three numbers into one key: cDol 12, cOtd 34, cVidOtd 5 give 1200345. Four digits
// of cOtd and one of cVidOtd stay below 100000, so non-negative parts cannot run into each other.
data::TableDef benchDef() {
    data::TableDef d;
    d.name = "BigLrv";
    d.fields = {{"Fio", 'C', 50, 0},    {"cDol", 'N', 4, 0},      {"cOtd", 'N', 4, 0},
                {"cVidOtd", 'N', 1, 0}, {"bDate", 'D', 8, 0},     {"Stav", 'N', 5, 2},
                {"PensN", 'C', 14, 0},  {"Primech", 'C', 100, 0}, {"cUtochDol", 'N', 2, 0},
                {"OkBaza", 'L', 1, 0},  {"DateDol", 'D', 8, 0},   {"cSpec", 'N', 10, 0}};
    d.tags = {{"Fio", "Fio"}, {"OtdDol", "100000*cDol+10*cOtd+cVidOtd"}, {"bDate", "bDate"}};
    return d;
}

// Owns the generated table and the keys written to it. The three vectors run parallel: index i
// holds the text, composite and date key of the i-th appended row, which is how the seek
// benchmarks pick keys that exist. The temporary folder goes with the fixture at exit.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::vector<QString> fios;
    std::vector<long long> otdDol;
    std::vector<QDate> dates;

    Fixture() {
        data::TableDef def = benchDef();
        data::create(def, dir.path());
        path = data::tablePath(def, dir.path());
        const QStringList fam = {"Иванов",  "Петров",  "Сидоров",  "Кузнецов", "Ёлкин",
                                 "Смирнов", "Попов",   "Васильев", "Соколов",  "Михайлов",
                                 "Новиков", "Фёдоров", "Морозов",  "Волков"};
        const QStringList im = {"Иван", "Пётр", "Анна", "Мария", "Олег", "Елена", "Сергей", "Ольга"};
        const QStringList ot = {"Иванович", "Петровна", "Сергеевич", "Олеговна", "Юрьевич", "Андреевна"};
        // A fixed seed, so the same program builds the same table on each run and timings can be
        // compared.
        std::mt19937 rng(12345);
        data::Session s;
        data::UseOptions o;
        o.mode = dbf::OpenMode::Exclusive;
        // The load passes an empty tag list; the benchmarks name the three tags when they open the
        // table.
        o.tags = std::vector<data::TagDef>{};
        data::Cursor& c = s.use(path, o);
        int dol = c.field("cDol"), otd = c.field("cOtd"), vid = c.field("cVidOtd"), bd = c.field("bDate");
        (void)dol, (void)otd, (void)vid, (void)bd;
        for (int i = 0; i < kRows; ++i) {
            // The lists alone give 14*8*6 = 672 names; the number at the end makes the keys mostly
            // distinct. A repeated name does no harm, as the seeks only count hits.
            QString f = fam[rng() % fam.size()] + " " + im[rng() % im.size()] + " " + ot[rng() % ot.size()] +
                        " " + QString::number(rng() % 100000);
            // The ranges 1..5000, 1..400 and 1..7 fit the widths declared in benchDef().
            int cDol = 1 + rng() % 5000, cOtd = 1 + rng() % 400, cVid = 1 + rng() % 7;
            QDate d = QDate(1940, 1, 1).addDays(rng() % 25000);
            data::Record r;
            r.set("Fio", f);
            r.set("cDol", cDol);
            r.set("cOtd", cOtd);
            r.set("cVidOtd", cVid);
            r.set("bDate", d);
            r.set("Stav", core::Value(core::Decimal::fromMantissa(100, 2)));
            // Padded to two digits: row 7 gives "123-456-789 07", 14 characters, the full width of
            // PensN.
            r.set("PensN", QString("123-456-789 %1").arg(i % 100, 2, 10, QChar('0')));
            r.set("Primech", QString("Примечание %1").arg(i));
            c.appendRecord(r);
            fios.push_back(f);
            // Must stay the same formula as the OtdDol tag in benchDef(), or the composite seeks
            // miss and the benchmark reports an error.
            otdDol.push_back(100000LL * cDol + 10 * cOtd + cVid);
            dates.push_back(d);
        }
        // The load holds the table exclusively, so it is closed before any benchmark opens the
        // same path.
        s.closeAll();
    }
};

// Built at the first call. The benchmarks call it ahead of their timing loops, so making the table
// is not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Opening and using every tag: each is built once, whenever that happens.
void BM_OpenWithThreeTags(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new session in each iteration makes every pass a fresh open; its destruction at the
        // end of the body is timed too.
        data::Session s;
        data::UseOptions o;
        o.tags = benchDef().tags;
        data::Cursor& c = s.use(f.path, o);
        for (const auto& t : benchDef().tags) c.setOrder(t.name);
        benchmark::DoNotOptimize(c.recordCount());
    }
}
BENCHMARK(BM_OpenWithThreeTags)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening in the order of one tag, as the shared tables are opened at start.
void BM_OpenInOneTagOrder(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        data::Session s;
        data::UseOptions o;
        o.tags = benchDef().tags;
        data::Cursor& c = s.use(f.path, o);
        c.setOrder("Fio");
        benchmark::DoNotOptimize(c.recordCount());
    }
}
BENCHMARK(BM_OpenInOneTagOrder)->Unit(benchmark::kMillisecond)->Iterations(5);

// Shared body of the seek benchmarks: keyOf turns a row index into the key for the given tag, and
// refreshMs is the session's refresh interval.
void seekBench(benchmark::State& state, const char* tag, auto keyOf, int refreshMs = 5) {
    Fixture& f = fixture();
    data::Session s;
    s.setRefreshIntervalMs(refreshMs);
    data::UseOptions o;
    o.tags = benchDef().tags;
    data::Cursor& c = s.use(f.path, o);
    c.setOrder(tag);
    std::mt19937 rng(7);
    std::vector<core::Value> keys;
    keys.reserve(kRows);
    // Keys are drawn before the timing starts, so the loop measures seeks alone. Rows are drawn
    // with repetition: some come up several times, others not at all.
    for (int i = 0; i < kRows; ++i) keys.push_back(keyOf(f, rng() % kRows));
    long long found = 0;
    for (auto _ : state) {
        for (const auto& k : keys) found += c.seek(k);
    }
    // Each key was taken from a written row, so every seek has to hit: 3 iterations must give
    // 300,000.
    if (found != static_cast<long long>(state.iterations()) * kRows)
        state.SkipWithError("a key was not found");
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Seek100kText50(benchmark::State& state) {
    seekBench(state, "Fio", [](Fixture& f, int i) { return core::Value(f.fios[i]); });
}
BENCHMARK(BM_Seek100kText50)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with the journal read at every seek.
void BM_Seek100kText50PollEvery(benchmark::State& state) {
    seekBench(
        state, "Fio", [](Fixture& f, int i) { return core::Value(f.fios[i]); }, 0);
}
BENCHMARK(BM_Seek100kText50PollEvery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Seek100kComposite(benchmark::State& state) {
    seekBench(state, "OtdDol", [](Fixture& f, int i) { return core::Value(f.otdDol[i]); });
}
BENCHMARK(BM_Seek100kComposite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Seek100kDate(benchmark::State& state) {
    seekBench(state, "bDate", [](Fixture& f, int i) { return core::Value(f.dates[i]); });
}
BENCHMARK(BM_Seek100kDate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScanInTagOrderWithFilter(benchmark::State& state) {
    Fixture& f = fixture();
    data::Session s;
    data::UseOptions o;
    o.tags = benchDef().tags;
    data::Cursor& c = s.use(f.path, o);
    c.setOrder("Fio");
    // With the even spread of the generated values about 1/2 * 6/7 of the rows pass, some 43,000
    // of the 100,000.
    c.setFilter("cDol > 2500 .and. cVidOtd <> 3");
    long long n = 0;
    for (auto _ : state) {
        int dol = c.field("cDol");
        // The filter lets through only cDol above 2500, so the comparison adds 1 for each visited
        // row while making the loop read a field.
        for (c.goTop(); !c.eof(); c.skip(1)) n += c.number(dol).toInt64() > 0;
    }
    benchmark::DoNotOptimize(n);
    // n runs on over all iterations; the division gives the visible rows of one pass.
    state.counters["visible"] = static_cast<double>(n) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScanInTagOrderWithFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
