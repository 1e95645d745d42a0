#pragma once
// The terms the register's rule sets are written in: a blank text, a given date, the order of two
// dates where an empty date comes first, a code among a list, the date as a message shows it,
// and the worker facts several rule sets ask.
#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/core/dates.h"
#include "register/rules/context.h"
#include "shell/dolfilters.h"

namespace lorvekrules::terms {

inline bool Blank(const QString& s) {
    return s.trimmed().isEmpty();
}
inline bool Given(const QDate& d) {
    return d.isValid();
}
// An empty date is earlier than every date.
inline bool Before(const QDate& a, const QDate& b) {
    if (!a.isValid()) return b.isValid();
    if (!b.isValid()) return false;
    return a < b;
}
inline bool After(const QDate& a, const QDate& b) {
    return Before(b, a);
}
inline bool OnOrAfter(const QDate& a, const QDate& b) {
    return !Before(a, b);
}

template <class T, std::size_t N>
constexpr bool In(const std::array<T, N>& set, T code) {
    return std::find(set.begin(), set.end(), code) != set.end();
}

// A date in a message, dd.mm.yyyy ("  .  .    " when empty).
inline QString D(const QDate& d) {
    return core::dtoc(d);
}

// The main and the external holdings: the kinds of holding that own the person.
inline constexpr std::array<int, 2> kOsnVnesh = {1, 3};
inline bool OsnVnesh(const LorvekRow& r) {
    return In(kOsnVnesh, r.cVidOkl);
}
// The worker's post is a doctor's.
inline bool Vrach(const RuleInput& in) {
    return shell::StrVrach(in.row.cDol, in.row.cUtochDol, in.post.Status);
}

}  // namespace lorvekrules::terms
