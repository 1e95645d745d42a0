/*
 * Turns the filter variables into a list of terms and tests rows against it. BuildLorvekCondition
 * decides from one set of values which terms apply and joins their texts; LorvekPredicate takes
 * such a list, loads the row fields its terms need and leaves the verdict to RowPasses. The choice
 * of terms is fixed when the predicate is made, while the values compared are fetched again at
 * each row. A new term has to be handled in TermText, BuildLorvekCondition, RowPasses and the
 * field loading of LorvekPredicate alike, or text and row test drift apart.
 */
#include "register/list/filter.h"

#include <iterator>
#include <memory>

#include "platform/data/variables.h"
#include "shell/globals.h"

namespace reglist {

namespace {

// The position in this array is the index that FilterSlots::read passes to its accessors, for
// example 6 for cDolFilter, so a name inserted or moved here must be matched there.
const char* const kNames[] = {"VseStartDateLrv", "sDateLrvFilter1", "sDateLrvFilter2", "VseEndDateLrv",
                              "eDateLrvFilter1", "eDateLrvFilter2", "cDolFilter",      "cOtdFilter",
                              "cVidOklFilter",   "cSpecFilter",     "OkStatusFilter"};
constexpr int kCount = int(std::size(kNames));

// The filter variables of one store, read through their slots (looked up once), since the
// predicate reads them at every row.
class FilterSlots {
  public:
    explicit FilterSlots(data::Variables& vars) : vars_(vars) {
        for (int i = 0; i < kCount; ++i) slots_[i] = vars.slot(QString::fromLatin1(kNames[i]));
    }
    FilterValues read() const {
        FilterValues v;
        v.VseStartDateLrv = logical(0);
        v.sDateLrvFilter1 = date(1);
        v.sDateLrvFilter2 = date(2);
        v.VseEndDateLrv = logical(3);
        v.eDateLrvFilter1 = date(4);
        v.eDateLrvFilter2 = date(5);
        v.cDolFilter = static_cast<int>(number(6));
        v.cOtdFilter = static_cast<int>(number(7));
        v.cVidOklFilter = static_cast<int>(number(8));
        v.cSpecFilter = number(9);
        v.OkStatusFilter = logical(10);
        return v;
    }

  private:
    // The accessors below check for null and for the type before they use the value, so a variable
    // that is absent or of another type reads as false, an empty date or 0. For the two boxes of
    // all dates, false means unticked, which chooses the date term.
    const core::Value* at(int i) const { return vars_.at(slots_[i]); }
    bool logical(int i) const { return at(i) && at(i)->isLogical() && at(i)->logical(); }
    QDate date(int i) const { return at(i) && at(i)->isDate() ? at(i)->date() : QDate(); }
    long long number(int i) const { return at(i) && at(i)->isNumber() ? at(i)->num().toInt64() : 0; }
    data::Variables& vars_;
    int slots_[kCount];
};

}  // namespace

// Looks the slots up anew at each call, which suits a single reading; the predicate keeps its own
// FilterSlots instead.
FilterValues FilterValues::fromVariables() {
    return FilterSlots(shell::Vars()).read();
}

namespace {

QString TermText(Term t) {
    switch (t) {
        case Term::InclusionDates:
            return QStringLiteral("sDateLrv >= m.sDateLrvFilter1 .AND. sDateLrv <= m.sDateLrvFilter2");
        case Term::ExclusionDates:
            return QStringLiteral("eDateLrv >= m.eDateLrvFilter1 .AND. eDateLrv <= m.eDateLrvFilter2");
        case Term::Post:
            return QStringLiteral("cDol = m.cDolFilter");
        case Term::Department:
            return QStringLiteral("cOtd = m.cOtdFilter");
        case Term::KindOfHolding:
            return QStringLiteral("cVidOkl = m.cVidOklFilter");
        case Term::Speciality:
            return QStringLiteral("cSpec = m.cSpecFilter");
        case Term::Status:
            return QStringLiteral("cStatusLrv > 0");
    }
    return QString();
}

// d >= from and d <= to, an empty date being the smallest.
bool Between(const QDate& d, const QDate& from, const QDate& to) {
    // Strict order with the empty date first: two empty dates are equal, so neither is less than
    // the other.
    auto less = [](const QDate& a, const QDate& b) {
        if (!a.isValid()) return b.isValid();
        return b.isValid() && a < b;
    };
    // Both bounds are inclusive. With 1 to 31 March, 31 March passes and 1 April fails; an empty d
    // fails because it is less than 1 March. If both bounds are empty, only an empty d passes.
    return !less(d, from) && !less(to, d);
}

}  // namespace

// The terms are pushed in the order of the enum, and the text follows that order. With both date
// boxes ticked, cDolFilter 12 and OkStatusFilter on, the text is "cDol = m.cDolFilter .AND.
// cStatusLrv > 0": it names the variables and never holds the 12 itself.
LorvekCondition BuildLorvekCondition(const FilterValues& v) {
    LorvekCondition c;
    if (!v.VseStartDateLrv) c.terms.push_back(Term::InclusionDates);
    if (!v.VseEndDateLrv) c.terms.push_back(Term::ExclusionDates);
    if (v.cDolFilter != 0) c.terms.push_back(Term::Post);
    if (v.cOtdFilter != 0) c.terms.push_back(Term::Department);
    if (v.cVidOklFilter > 0) c.terms.push_back(Term::KindOfHolding);
    if (v.cSpecFilter != 0) c.terms.push_back(Term::Speciality);
    if (v.OkStatusFilter) c.terms.push_back(Term::Status);
    for (Term t : c.terms) {
        if (!c.text.isEmpty()) c.text += QStringLiteral(" .AND. ");
        c.text += TermText(t);
    }
    return c;
}

// Stops at the first term that fails; an empty list passes every row. Only the chosen terms are
// looked at, so a code of 0 in v is compared literally if its term is in the list.
bool RowPasses(const std::vector<Term>& terms, const FilterValues& v, const RowKeys& r) {
    for (Term t : terms) {
        bool ok = true;
        switch (t) {
            case Term::InclusionDates:
                ok = Between(r.sDateLrv, v.sDateLrvFilter1, v.sDateLrvFilter2);
                break;
            case Term::ExclusionDates:
                ok = Between(r.eDateLrv, v.eDateLrvFilter1, v.eDateLrvFilter2);
                break;
            case Term::Post:
                ok = r.cDol == v.cDolFilter;
                break;
            case Term::Department:
                ok = r.cOtd == v.cOtdFilter;
                break;
            case Term::KindOfHolding:
                ok = r.cVidOkl == v.cVidOklFilter;
                break;
            case Term::Speciality:
                ok = r.cSpec == v.cSpecFilter;
                break;
            case Term::Status:
                ok = r.cStatusLrv > 0;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

data::Cursor::Predicate LorvekPredicate(std::vector<Term> terms, std::function<FilterValues()> values) {
    // The default reader resolves the slots once, here, and copies of the predicate share it. It
    // holds a reference to the run's variables, which must therefore outlive the predicate.
    if (!values) values = [vs = std::make_shared<FilterSlots>(shell::Vars())] { return vs->read(); };
    // Field indexes are resolved once per cursor (the filter stays on one cursor).
    struct Fields {
        const data::Cursor* cursor = nullptr;
        int sDate = -1, eDate = -1, cDol = -1, cOtd = -1, cVidOkl = -1, cSpec = -1, cStatus = -1;
    };
    // Held through a shared pointer because the lambda's captures are const while the field cache
    // has to be filled on first use; copies of the predicate share the cache as well.
    auto fields = std::make_shared<Fields>();
    return [terms = std::move(terms), values = std::move(values), fields](const data::Cursor& c) {
        if (terms.empty()) return true;
        Fields& f = *fields;
        // The cache is keyed by the cursor's address: the first row resolves the indexes, later
        // rows of the same cursor reuse them, and another cursor makes them resolve again.
        if (f.cursor != &c) {
            f.cursor = &c;
            f.sDate = c.field(QStringLiteral("sDateLrv"));
            f.eDate = c.field(QStringLiteral("eDateLrv"));
            f.cDol = c.field(QStringLiteral("cDol"));
            f.cOtd = c.field(QStringLiteral("cOtd"));
            f.cVidOkl = c.field(QStringLiteral("cVidOkl"));
            f.cSpec = c.field(QStringLiteral("cSpec"));
            f.cStatus = c.field(QStringLiteral("cStatusLrv"));
        }
        // Only the fields of chosen terms are read; the others keep their defaults, which is
        // harmless because RowPasses walks the same list.
        RowKeys r;
        for (Term t : terms) switch (t) {
                case Term::InclusionDates:
                    r.sDateLrv = c.date(f.sDate);
                    break;
                case Term::ExclusionDates:
                    r.eDateLrv = c.date(f.eDate);
                    break;
                case Term::Post:
                    r.cDol = static_cast<int>(c.number(f.cDol).toInt64());
                    break;
                case Term::Department:
                    r.cOtd = static_cast<int>(c.number(f.cOtd).toInt64());
                    break;
                case Term::KindOfHolding:
                    r.cVidOkl = static_cast<int>(c.number(f.cVidOkl).toInt64());
                    break;
                case Term::Speciality:
                    r.cSpec = c.number(f.cSpec).toInt64();
                    break;
                case Term::Status:
                    r.cStatusLrv = static_cast<int>(c.number(f.cStatus).toInt64());
                    break;
            }
        return RowPasses(terms, values(), r);
    };
}

}  // namespace reglist
