/*
 * Classifies posts by the code cDol. The Dol predicates combine two fixed exclusion lists with a
 * few single codes. The record, cursor and expression forms of StrVrach fetch the status through
 * StatusRDol and end in the three-argument form, which alone holds the rule.
 */
#include "shell/dolfilters.h"

#include <algorithm>
#include <iterator>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "shell/globals.h"

namespace {

constexpr int kProch[] = {4279, 4285, 4302, 4248, 4295, 4325, 4326, 4327, 4330};
constexpr int kNoProverki[] = {4284, 4293, 4350, 4286, 4287, 4324, 4328, 4346, 4299, 4281, 4283, 4322, 4323};

template <std::size_t N>
bool inList(const int (&list)[N], int code) {
    return std::find(std::begin(list), std::end(list), code) != std::end(list);
}

}  // namespace

bool DolProch(int cDol) {
    return inList(kProch, cDol);
}

bool DolProverki(int cDol) {
    return !DolProch(cDol) && !inList(kNoProverki, cDol);
}

// Code 4284 passes here but fails DolProverki, because of the second list only 4323 is excluded.
bool DolFrmr(int cDol) {
    return cDol != 4323 && !DolProch(cDol);
}

bool DolProverkiFrmr(int cDol) {
    return DolProverki(cDol) && cDol != 4274 && cDol != 4301;
}

namespace shell {

// Status 2 is overruled by a cUtochDol above 1: 2 with 3 gives false unless cDol is 4049 or 4051.
// Status 6 with cUtochDol 1 gives true.
bool StrVrach(int cDol, int cUtochDol, int status) {
    return (status == 2 && (cUtochDol == 0 || cUtochDol == 1)) || cDol == 4049 || cDol == 4051 ||
           cUtochDol == 1;
}

bool StrVrach(const data::Record& worker) {
    const int cDol = worker.get(QStringLiteral("cDol")).toInt();
    return StrVrach(cDol, worker.get(QStringLiteral("cUtochDol")).toInt(), StatusRDol(cDol));
}

bool StrVrach(const data::Cursor& row) {
    const int cDol = row.value(QStringLiteral("cDol")).toInt();
    return StrVrach(cDol, row.value(QStringLiteral("cUtochDol")).toInt(), StatusRDol(cDol));
}

int StatusRDol(int cDol) {
    data::Cursor* rdol = Sess().find(QStringLiteral("rDol"));
    if (!rdol) return 0;
    data::CursorState keep(*rdol);
    // A filter could hide the row, and the seek by cDol relies on that order; keep is created
    // before either changes.
    rdol->clearFilter();
    rdol->setOrder(QStringLiteral("cDol"));
    if (!rdol->seek(core::Value(cDol))) return 0;
    return rdol->value(QStringLiteral("Status")).toInt();
}

QString StrVrachText() {
    // The name and the two arguments have to match what RegisterStrVrach adds.
    return QStringLiteral("StrVrach(m.cDol,m.cUtochDol)");
}

void RegisterStrVrach(expr::Functions& functions) {
    functions.add(QStringLiteral("StrVrach"), 2, 2, [](const std::vector<core::Value>& a, expr::Context&) {
        const int cDol = a[0].toInt();
        return core::Value(StrVrach(cDol, a[1].toInt(), StatusRDol(cDol)));
    });
}

}  // namespace shell
