// The address editor over a synthetic regional FIAS table of 300,000 objects: the editor made
// ready on a stored address (the file opened, the tags Id and FiasOid built, the settlement and
// the street found by their identifiers, the path text built), and the settlement picker's first
// paint for a two-letter search (the filter over the stored order and the rows a grid shows
// first). Run by hand: bench_fias_adres [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <random>

#include "personal_file/adres/frmradres.h"
#include "personal_file/fias/fiastable.h"
#include "platform/data/session.h"
#include "platform/forms/grid.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace {

// An exact total, not only a lower bound: both loops that add objects stop on it, so the last
// settlement may get fewer streets than it drew.
constexpr int kObjects = 300000;

// Builds the table once and keeps what the benchmarks need: the temporary folder, which lasts as
// long as this object, and the identifiers of one settlement and one of its streets, to serve as
// the stored address.
struct Fixture {
    QTemporaryDir drive;
    QString settlementOid, streetOid;

    Fixture() {
        // Set before the table is written and first opened: the benchmarks hand FiasTable::open
        // only the region code, never a path.
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        QDir(drive.path()).mkpath(QStringLiteral("FiasFrmr"));
        data::TableDef def = pf::fias::FiasTableDef();
        def.name = QStringLiteral("Adres35");
        // Without tags the rows are appended with no index to keep up, and building Id and FiasOid
        // is left to the opening of the table.
        def.tags.clear();
        const QString folder = QDir(drive.path()).filePath(QStringLiteral("FiasFrmr"));
        data::create(def, folder);
        const QStringList syll = {"ко", "ва", "ли", "но", "ро", "се", "ту", "ма", "ны", "де",
                                  "бо", "ка", "ре", "зи", "по", "хо", "лу", "ми", "го", "ша"};
        const QStringList settleKinds = {"г", "д", "с", "п", "д", "с/п", "х", "д"};
        const QStringList streetKinds = {"ул", "пер", "пр-кт", "проезд", "ул", "ул"};
        // A fixed seed, so that repeated runs of one build work on the same table and their
        // timings can be compared.
        std::mt19937 rng(27);
        // Two to four syllables with a capital first letter; a draw of 7 gives 7 % 3 = 1, so three
        // syllables.
        auto name = [&] {
            QString n;
            const int k = 2 + int(rng() % 3);
            for (int i = 0; i < k; ++i) n += syll[int(rng() % syll.size())];
            n[0] = n[0].toUpper();
            return n;
        };
        data::Session s;
        data::UseOptions o;
        // The exclusive opening belongs to a session local to this constructor, which is gone
        // before a benchmark opens the table through a session of its own.
        o.mode = dbf::OpenMode::Exclusive;
        o.tags = std::vector<data::TagDef>{};
        data::Cursor& c = s.use(data::tablePath(def, folder), o);
        int id = 0;
        // Appends one object and returns its Id. Ids count up from 1 in a table that starts empty,
        // so an Id is also the record number, which the goTo calls below rely on. The Id also ends
        // the FiasOid (28 gives 000000000028), which keeps identifiers unique even if the random
        // first part repeats.
        auto add = [&](int father, const QString& n, const QString& kind, int level, bool actual) {
            ++id;
            data::Record r;
            r.set(QStringLiteral("FiasOid"), QStringLiteral("%1-0000-4000-8000-%2")
                                                 .arg(quint32(rng()), 8, 16, QLatin1Char('0'))
                                                 .arg(id, 12, 10, QLatin1Char('0')));
            r.set(QStringLiteral("Id"), id);
            r.set(QStringLiteral("Father"), father);
            r.set(QStringLiteral("Name"), n);
            r.set(QStringLiteral("ShortName"), kind);
            r.set(QStringLiteral("Level"), level);
            r.set(QStringLiteral("Actual"), actual);
            c.appendRecord(r);
            return id;
        };
        // The tree starts here with father 0. The region takes Id 1 and the 26 districts 2 to 27,
        // so the first settlement is 28.
        const int region = add(0, QStringLiteral("Вологодская"), QStringLiteral("обл"), 1, true);
        std::vector<int> districts;
        for (int i = 0; i < 26; ++i) districts.push_back(add(region, name(), QStringLiteral("р-н"), 3, true));
        // Settlements, each with up to twenty streets, until the table holds 300,000 objects.
        while (id < kObjects) {
            const int d = districts[rng() % districts.size()];
            // Settlements get level 4, 5 or 6, between the districts at 3 and the streets at 7;
            // about one in ten is marked as not actual.
            const int level = 4 + int(rng() % 3);
            const int settlement =
                add(d, name(), settleKinds[int(rng() % settleKinds.size())], level, rng() % 10 != 0);
            // 0 to 20 streets, ten on average, which makes roughly 27,000 settlements in the full
            // table. Some have no street at all.
            const int streets = int(rng() % 21);
            for (int k = 0; k < streets && id < kObjects; ++k) {
                const int street =
                    add(settlement, name(), streetKinds[int(rng() % streetKinds.size())], 7, rng() % 10 != 0);
                // Picks the first street past Id 225,000, once only, so that the stored address
                // lies deep in the table and not among its first rows. Both identifiers are read
                // back from the written rows, trimmed of field padding.
                if (id > kObjects * 3 / 4 && streetOid.isEmpty()) {
                    c.goTo(uint32_t(street));
                    streetOid = c.text(c.field(QStringLiteral("FiasOid"))).trimmed();
                    c.goTo(uint32_t(settlement));
                    settlementOid = c.text(c.field(QStringLiteral("FiasOid"))).trimmed();
                    c.goBottom();
                }
            }
        }
        // One commit after the last row, not one for each object.
        c.commit();
    }
};

// Built on the first call and kept until the program ends, so later calls cost nothing.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_EditorReadyOnAStoredAddress(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new session in each iteration, so the opening of the table is part of the measured
        // time.
        data::Session s;
        auto t = pf::fias::FiasTable::open(s, QStringLiteral("35"));
        const auto settlement = t->byOid(f.settlementOid);
        const auto street = t->byOid(f.streetOid);
        if (!settlement || !street) state.SkipWithError("the stored objects are missing");
        const QString path = t->pathText(*street);
        const bool hasStreets = t->hasCurrentStreets(settlement->id);
        benchmark::DoNotOptimize(path);
        benchmark::DoNotOptimize(hasStreets);
    }
}
BENCHMARK(BM_EditorReadyOnAStoredAddress)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SettlementPickerFirstPaint(benchmark::State& state) {
    data::Session s;
    // Opened outside the loop: only the filter, the model and the reading of the first cells are
    // timed here.
    auto t = pf::fias::FiasTable::open(s, QStringLiteral("35"));
    for (auto _ : state) {
        t->filterSettlements(QStringLiteral("ко"));
        t->cursor().goTop();
        forms::CursorModel model(t->cursor());
        model.addColumn(QStringLiteral("Наименование"), QStringLiteral("Name"));
        model.addColumn(QStringLiteral("Вид"), QStringLiteral("ShortName"));
        // The rows a picker's grid shows at once.
        for (int r = 0; r < std::min(model.rowCount(), 20); ++r)
            for (int col = 0; col < 2; ++col) benchmark::DoNotOptimize(model.data(model.index(r, col)));
        // Counts all rows the filter let through, not just the twenty read above.
        state.counters["rows"] = model.rowCount();
        // Each iteration has to start from the unfiltered table.
        t->clearFilter();
    }
}
BENCHMARK(BM_SettlementPickerFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// The picker itself: made with the search text given, shown and painted once.
void BM_SettlementPickerDialogFirstPaint(benchmark::State& state) {
    data::Session s;
    auto t = pf::fias::FiasTable::open(s, QStringLiteral("35"));
    for (auto _ : state) {
        // The picker takes its search text from this variable, so it is set before the form is
        // made, and again in each iteration because the picker may write to it.
        regvar::StrPoisk = QStringLiteral("ко");
        pf::FiasNaselPunktForm form(*t);
        form.show();
        // repaint() paints at once, where update() would only queue a paint; processEvents() then
        // handles what showing the form left waiting.
        form.grid()->viewport()->repaint();
        QApplication::processEvents();
        state.counters["rows"] = form.grid()->cursorModel()->rowCount();
        form.close();
        t->clearFilter();
    }
}
BENCHMARK(BM_SettlementPickerDialogFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // No platform is forced here, so the environment decides where the picker's window is shown.
    QApplication app(argc, argv);
    // The variables the picker reads and sets, as the program declares them.
    shell::Vars().declare(QStringLiteral("StrPoisk"), core::ValueType::Text, core::Value(QString()), "bench");
    shell::Vars().declare(QStringLiteral("ModiKarta"), core::ValueType::Logical, core::Value(false), "bench");
    benchmark::Initialize(&argc, argv);
    // Needed before the run: the picker benchmarks open region 35 without calling fixture()
    // themselves. It also keeps the making of the table out of the timings.
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
