// The doctor test over a register of 20,000 rows: the filter of the report of doctors without
// residency, once with the test reading the related dictionary row (the register related to rDol)
// and once through StrVrach(cDol, cUtochDol), which looks up each row's own post and gives the
// dictionary back as it stood. Run by hand: bench_shell [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <random>

#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "shell/dolfilters.h"
#include "shell/globals.h"
#include "shell/utils.h"

namespace {

constexpr int kRows = 20000;

struct Register {
    data::Cursor* lorvek = nullptr;
    data::Cursor* rdol = nullptr;
    Register() {
        RegisterShellFunctions(expr::Functions::global());
        data::Session& s = shell::Sess();
        data::TableDef dol;
        dol.name = "rDol";
        dol.fields = {{"cDol", 'N', 4, 0}, {"Status", 'N', 1, 0}};
        dol.tags = {{"cDol", "cDol"}};
        rdol = &s.useTemp(dol);
        std::vector<int> codes;
        for (int g = 1; g <= 6; ++g)
            for (int i = 0; i < 50; ++i) {
                const int code = 4000 + g * 50 + i;
                codes.push_back(code);
                data::Record r;
                r.set("cDol", code);
                r.set("Status", g);
                rdol->appendRecord(r);
            }
        data::TableDef lrv;
        lrv.name = "Lorvek";
        lrv.fields = {{"Fam", 'C', 30, 0}, {"cDol", 'N', 4, 0}, {"cUtochDol", 'N', 2, 0}};
        lrv.tags = {{"Fio", "Fam"}};
        lorvek = &s.useTemp(lrv);
        std::mt19937 rng(7);
        for (int i = 0; i < kRows; ++i) {
            data::Record r;
            r.set("Fam", QString::number(rng()));
            r.set("cDol", codes[rng() % codes.size()]);
            r.set("cUtochDol", static_cast<int>(rng() % 4));
            lorvek->appendRecord(r);
        }
        rdol->setOrder("cDol");
        lorvek->setOrder("Fio");
    }
};

Register& reg() {
    static Register r;
    return r;
}

void BM_DoctorsThroughTheRelation(benchmark::State& state) {
    Register& r = reg();
    r.lorvek->setRelation("cDol", *r.rdol);
    r.lorvek->setFilter(
        "(rDol.Status=2 .and. INLIST(cUtochDol,0,1)) .or. INLIST(cDol,4049,4051) .or. cUtochDol=1");
    long long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = r.lorvek->count());
    state.counters["doctors"] = static_cast<double>(n);
    r.lorvek->clearFilter();
    r.lorvek->clearRelations();
}
BENCHMARK(BM_DoctorsThroughTheRelation)->Unit(benchmark::kMillisecond);

void BM_DoctorsThroughStrVrach(benchmark::State& state) {
    Register& r = reg();
    r.lorvek->setRelation("cDol", *r.rdol);
    r.lorvek->setFilter("StrVrach(cDol,cUtochDol)");
    long long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = r.lorvek->count());
    state.counters["doctors"] = static_cast<double>(n);
    r.lorvek->clearFilter();
    r.lorvek->clearRelations();
}
BENCHMARK(BM_DoctorsThroughStrVrach)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
