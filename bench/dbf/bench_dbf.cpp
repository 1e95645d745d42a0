// Full typed scans of a generated 1,000,000-row table of version 0x30 (eleven mixed fields),
// and the shared write path (appends and updates of a small table with a memo).
// The table is made once under $LORVEK_BENCH_DIR (default /tmp/lorvek-bench) and reused, so the
// runs are hot-cache. Run by hand: build with -DLORVEK_BENCH=ON, then build/bench/dbf/bench_dbf.
// The same file serves python3-dbfread's figure: bench/dbf/dbfread_scan.py <file>.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/dbf/table.h"

namespace {

// Doubles as the test for reuse: a kept table with another row count is made again.
constexpr uint32_t kRows = 1000000;

// Returns the path of the big table, generating it when it is absent, cannot be opened or has the
// wrong row count. Nothing but the count is compared, so after a change to the fields or the row
// formulas the kept file must be deleted by hand.
QString benchTable() {
    QString dir = qEnvironmentVariable("LORVEK_BENCH_DIR", QStringLiteral("/tmp/lorvek-bench"));
    QDir().mkpath(dir);
    QString path = dir + QStringLiteral("/Register.dbf");
    if (QFileInfo::exists(path)) {
        try {
            // The opened table is a temporary that ends with this condition, so the file is no
            // longer held when it is removed below.
            if (dbf::Table::open(path)->recordCount() == kRows) return path;
        } catch (const dbf::Error&) {
        }
        QFile::remove(path);
    }
    std::fprintf(stderr, "generating %s ...\n", qPrintable(path));
    // The order of this list is a contract: append passes its values in it, and the scans address
    // fields by position, from 0 for FAM to 10 for DATEPR.
    dbf::Table::create(path, {{QStringLiteral("FAM"), 'C', 25, 0},
                              {QStringLiteral("IM"), 'C', 20, 0},
                              {QStringLiteral("OTCH"), 'C', 20, 0},
                              {QStringLiteral("DATER"), 'D', 8, 0},
                              {QStringLiteral("STAV"), 'N', 5, 2},
                              {QStringLiteral("CDOL"), 'N', 6, 0},
                              {QStringLiteral("COTD"), 'N', 4, 0},
                              {QStringLiteral("SUMMA"), 'N', 12, 2},
                              {QStringLiteral("PRIZ"), 'L', 1, 0},
                              {QStringLiteral("CPRSNL"), 'I', 4, 0},
                              {QStringLiteral("DATEPR"), 'D', 8, 0}});
    dbf::OpenOptions ex;
    // The bulk load has the table to itself; shared writing is measured apart, in
    // BM_SharedAppendUpdate.
    ex.mode = dbf::OpenMode::Exclusive;
    auto t = dbf::Table::open(path, ex);
    const QStringList fam = {QString::fromUtf8("Иванов"), QString::fromUtf8("Петрова"),
                             QString::fromUtf8("Сидоренко"), QString::fromUtf8("Ёлкина"),
                             QStringLiteral("Smith")};
    const QStringList im = {QString::fromUtf8("Анна"), QString::fromUtf8("Пётр"), QString::fromUtf8("Мария")};
    const QStringList ot = {QString::fromUtf8("Ивановна"), QString::fromUtf8("Сергеевич"), QString()};
    const QDate base(1950, 1, 1);
    for (uint32_t i = 0; i < kRows; ++i) {
        // All values follow from i, so a rebuilt table has the same rows. For i = 8: "Ёлкина8",
        // "Мария", no patronymic, 1950-01-09, 2.00, 8, 8, 2.96, false, 8 and an empty DATEPR,
        // which every fourth row has. SUMMA peaks at 369999.63, well inside its width.
        t->append({fam[int(i % 5)] + QString::number(i % 977), im[int(i % 3)], ot[int(i % 3)],
                   base.addDays(int(i % 20000)), core::Decimal::fromMantissa(25 * (i % 9), 2), int(i % 4000),
                   int(i % 300), core::Decimal::fromMantissa(int64_t(i) * 37 % 100000000, 2), (i % 7) == 0,
                   int(i), i % 4 ? core::Value(base.addDays(int(i % 27000))) : core::Value(QDate())});
    }
    t->close();
    return path;
}

// The path is settled once per process, so the file is checked or generated at the first call
// only; each benchmark still gets its own open table.
std::unique_ptr<dbf::Table> openBench() {
    static QString path = benchTable();
    return dbf::Table::open(path);
}

// Numbers, dates, the logical and the integer of every row; no text.
void BM_ScanNumericDate(benchmark::State& state) {
    auto t = openBench();
    // Positions in the field list of benchTable(), fixed here so that the loop does no lookup by
    // name.
    const int dater = 3, stav = 4, cdol = 5, cotd = 6, summa = 7, priz = 8, cprsnl = 9, datepr = 10;
    for (auto _ : state) {
        core::Decimal sum;
        int64_t days = 0, flags = 0;
        const uint32_t n = t->recordCount();
        // Record numbers start at 1, hence the inclusive upper bound.
        for (uint32_t r = 1; r <= n; ++r) {
            t->goTo(r);
            sum += t->number(stav);
            days += t->date(dater).toJulianDay() + t->date(datepr).toJulianDay();
            days += t->number(cdol).mantissa() + t->number(cotd).mantissa() + t->number(cprsnl).mantissa();
            // SUMMA enters no total, so this keeps the compiler from dropping the read.
            benchmark::DoNotOptimize(t->number(summa));
            flags += t->logical(priz);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(days);
        benchmark::DoNotOptimize(flags);
        // SetItemsProcessed replaces the total, so each pass adds its rows to the earlier ones.
        state.SetItemsProcessed(state.items_processed() + n);
    }
}
BENCHMARK(BM_ScanNumericDate)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every field as core::Value, texts decoded to QString.
void BM_ScanAllValues(benchmark::State& state) {
    auto t = openBench();
    const int nf = t->fieldCount();
    for (auto _ : state) {
        int64_t chars = 0;
        const uint32_t n = t->recordCount();
        for (uint32_t r = 1; r <= n; ++r) {
            t->goTo(r);
            for (int i = 0; i < nf; ++i) {
                core::Value v = t->value(i);
                // Adding up the lengths makes use of the decoded text; numbers, dates and logicals
                // only pass through the value.
                if (v.isText()) chars += v.text().size();
                benchmark::DoNotOptimize(v);
            }
        }
        benchmark::DoNotOptimize(chars);
        state.SetItemsProcessed(state.items_processed() + n);
    }
}
BENCHMARK(BM_ScanAllValues)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every field typed, texts decoded into reused strings.
void BM_ScanAllTypedReuse(benchmark::State& state) {
    auto t = openBench();
    // Declared outside the loops so that every row decodes into the same three strings instead of
    // constructing new ones.
    QString fam, im, otch;
    for (auto _ : state) {
        int64_t acc = 0;
        const uint32_t n = t->recordCount();
        for (uint32_t r = 1; r <= n; ++r) {
            t->goTo(r);
            t->text(0, fam);
            t->text(1, im);
            t->text(2, otch);
            acc += fam.size() + im.size() + otch.size();
            acc += t->date(3).toJulianDay() + t->date(10).toJulianDay();
            acc += t->number(4).mantissa() + t->number(5).mantissa() + t->number(6).mantissa() +
                   t->number(7).mantissa() + t->number(9).mantissa() + t->logical(8);
        }
        benchmark::DoNotOptimize(acc);
        state.SetItemsProcessed(state.items_processed() + n);
    }
}
BENCHMARK(BM_ScanAllTypedReuse)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shared appends and in-place updates of a small table: the write path (header lock, record,
// header, journal entry) rather than decoding.
void BM_SharedAppendUpdate(benchmark::State& state) {
    QString dir = qEnvironmentVariable("LORVEK_BENCH_DIR", QStringLiteral("/tmp/lorvek-bench"));
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/Writes.dbf");
    for (auto _ : state) {
        // Creating and opening the table is left out of the time. Every iteration starts from an
        // empty table, so the file does not grow from one to the next.
        state.PauseTiming();
        dbf::CreateOptions co;
        co.overwrite = true;
        dbf::Table::create(path,
                           {{QStringLiteral("FAM"), 'C', 25, 0},
                            {QStringLiteral("SUMMA"), 'N', 12, 2},
                            {QStringLiteral("DATER"), 'D', 8, 0},
                            {QStringLiteral("NOTE"), 'M', 4, 0}},
                           co);
        auto t = dbf::Table::open(path);
        state.ResumeTiming();
        // NOTE is filled in every tenth row, so 200 of the 2000 appends also carry a memo text.
        for (int i = 0; i < 2000; ++i)
            t->append({QString::fromUtf8("Иванова"), core::Decimal::fromMantissa(i * 37, 2),
                       QDate(1970, 1, 1),
                       i % 10 ? core::Value() : core::Value(QString::fromUtf8("примечание"))});
        // Updates SUMMA in the odd records 1 to 1999, a thousand in all. The commit inside the
        // loop makes each update a write of its own.
        for (uint32_t r = 1; r <= 2000; r += 2) {
            t->goTo(r);
            t->setValue(1, core::Decimal::fromMantissa(r, 2));
            t->commit();
        }
        // Closed while the clock runs, so whatever closing costs counts as part of the writing.
        t->close();
        // 2000 appends and 1000 updates.
        state.SetItemsProcessed(state.items_processed() + 3000);
    }
}
// Measured by the wall clock, as time spent waiting on the file system would not show as processor
// time.
BENCHMARK(BM_SharedAppendUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
