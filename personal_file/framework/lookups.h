#pragma once
// The dictionary look-ups of the sections' checks and prefills. Each reads one dictionary of the
// run with its filter off and gives the cursor back as it stood (order, filter, row) and the
// selected work area as it was, so a look-up made from an open list or picker leaves them be.
//
//   // FrmrSpecObr's end of validity of a speciality, nullopt when the code is not there
//   SeekByCode<QDate>("FrmrSpecObr", "cSpecObr", code,
//                     [](const data::Cursor& c) { return c.date(c.field(QStringLiteral("eDtSpcObr"))); });
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/value.h"
#include "platform/data/cursor.h"

namespace pf {

namespace detail {
// Runs `f` on the alias's cursor with its filter off, under the cursor-state guard, the selected
// area kept.
void WithUnfiltered(const QString& alias, const std::function<void(data::Cursor&)>& f);
}  // namespace detail

// The row of `alias` whose `order` key equals `code`, handed to `read`; nullopt when no row has it.
template <class T, class Read>
std::optional<T> SeekByCode(const QString& alias, const QString& order, const core::Value& code, Read&& read) {
    std::optional<T> out;
    detail::WithUnfiltered(alias, [&](data::Cursor& c) {
        c.setOrder(order);
        if (c.seek(code)) out = read(static_cast<const data::Cursor&>(c));
    });
    return out;
}

// A register's code mapping through a dictionary (rSpec.cSpec -> cSpecFrmr, rDol.cDol ->
// cDolFrmr): the mapped code, 0 when the code is not there.
long long MapCode(const QString& alias, const QString& order, long long code, const QString& mappedField);

// Whether FrmrVuzSuz holds the institution valid on the date / FrmrSpecDop the speciality still
// current, read with the dictionary's filter off (a picker may have left one).
bool VuzSuzValidUnfiltered(long long cVuzSuz, const QDate& date);
bool SpecDopCurrentUnfiltered(long long cSpecDop);

}  // namespace pf
