/*
 * Offers qualifications from FrmrKvalifObr through the register's picker. The dialog's description
 * is fixed and built once; what varies by call is the row filter, made from the document's date,
 * the level and the speciality.
 */
#include "personal_file/pickers/selectfrmrkvalifobr.h"

#include <algorithm>

#include "personal_file/framework/codetables.h"
#include "personal_file/variables.h"
#include "platform/data/cursor.h"

namespace pf {

const pickers::PickerSection& SelectFrmrKvalifObrSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectFrmrKvalifObr");
        p.caption = QStringLiteral("Квалификация (профессиональное образование ФРМР)");
        p.alias = QStringLiteral("FrmrKvalifObr");
        p.codeField = QStringLiteral("cKvalifObr");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("KvalifObr"), 580}};
        p.design = {640, 420};
        p.hasFilterMode = false;
        // Both modes give the same pair of names, so the flag is ignored.
        p.result = [](bool) {
            return pickers::PickerResult{pfvar::cKvalifObr.name(), pfvar::KvalifObr.name()};
        };
        p.nameText = [](const data::Cursor& row) {
            return row.text(row.field(QStringLiteral("KvalifObr"))).trimmed();
        };
        return p;
    }();
    return s;
}

data::Cursor::Predicate KvalifObrFilter(const QDate& date, int level, int cSpecObr) {
    // The allowed codes are worked out once, when the filter is made, and held by value with the
    // date, so the predicate does not depend on the caller's variables.
    return [date, allowed = KvalifObrAllowed(level, cSpecObr)](const data::Cursor& c) {
        const QDate end = c.date(c.field(QStringLiteral("eDateKval")));
        // The end date itself still counts: a row ending on 10 May is offered for 10 May and
        // dropped for 11 May. A row without an end date passes.
        if (end.isValid() && end < date) return false;
        // No list means no restriction by code, which differs from a list that is present but
        // empty: that one rejects every row.
        if (!allowed) return true;
        const int code = int(c.number(c.field(QStringLiteral("cKvalifObr"))).toInt64());
        return std::find(allowed->begin(), allowed->end(), code) != allowed->end();
    };
}

data::Record SelectFrmrKvalifObr(const QDate& date, int level, int cSpecObr) {
    pickers::PickOptions o;
    o.extra = KvalifObrFilter(date, level, cSpecObr);
    return pickers::PickFrom(SelectFrmrKvalifObrSection(), o);
}

}  // namespace pf
