/*
 * Runs dictionary look-ups as callbacks inside WithUnfiltered, which lifts the filter beforehand
 * and restores the cursor and work area afterwards.
 */
#include "personal_file/framework/lookups.h"

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "shell/globals.h"

namespace pf {

namespace detail {

void WithUnfiltered(const QString& alias, const std::function<void(data::Cursor&)>& f) {
    data::Session& s = shell::Sess();
    const int area = s.selectedArea();
    {
        // The inner block makes the guard restore the cursor before the work area is selected
        // again.
        data::Cursor& c = s.cursor(alias);
        data::CursorState keep(c);
        c.clearFilter();
        f(c);
    }
    s.select(area);
}

}  // namespace detail

// A result of 0 stands both for a missing code and for a row whose mapped field is 0.
long long MapCode(const QString& alias, const QString& order, long long code, const QString& mappedField) {
    return SeekByCode<long long>(alias, order, core::Value(code),
                                 [&](const data::Cursor& c) { return c.number(c.field(mappedField)).toInt64(); })
        .value_or(0);
}

bool VuzSuzValidUnfiltered(long long cVuzSuz, const QDate& date) {
    bool valid = false;
    // The test takes no cursor, so the callback ignores its argument; what matters is that it runs
    // while the filter is off.
    detail::WithUnfiltered(QStringLiteral("FrmrVuzSuz"), [&](data::Cursor&) { valid = TestVuzSuz(cVuzSuz, date); });
    return valid;
}

bool SpecDopCurrentUnfiltered(long long cSpecDop) {
    bool current = false;
    detail::WithUnfiltered(QStringLiteral("FrmrSpecDop"), [&](data::Cursor&) { current = TestSpecDop(cSpecDop); });
    return current;
}

}  // namespace pf
