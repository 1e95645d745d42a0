/*
 * Offers the specialities of professional education that are valid on a date and allowed for a
 * level, and refuses a row that only heads a group. SpecObrFilter decides which rows are seen,
 * while the section's refusal decides whether the row chosen among them may be taken. The two work
 * on the same cursor, so the refusal has to lift the filter for its own check and put it back.
 */
#include "personal_file/pickers/selectfrmrspecobr.h"

#include "personal_file/framework/codetables.h"
#include "platform/data/cursor.h"

namespace pf {

const pickers::PickerSection& SelectFrmrSpecObrSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p = pickers::RecordSection(
            QStringLiteral("SelectFrmrSpecObr"),
            QStringLiteral("Выбор специальности профессионального образования (ФРМР)"),
            QStringLiteral("FrmrSpecObr"), QStringLiteral("cSpecObr"), QStringLiteral("SpecObr"),
            {{QStringLiteral("Наименование"), QStringLiteral("SpecObr"), 480},
             {QStringLiteral("Группа"), QStringLiteral("StrLevel"), 240}},
            {760, 480});
        p.order = QStringLiteral("StrPos");
        p.searchBox = false;
        p.gridTop = 10;
        // A group is the parent of some row of the whole dictionary.
        p.refusal = [](data::Cursor& d) {
            // The code is read before anything moves the cursor, because the count below visits
            // other rows.
            const core::Decimal code = d.number(d.field(QStringLiteral("cSpecObr")));
            const uint32_t recno = d.recno();
            const data::Cursor::FilterState filter = d.filterState();
            // The children of a group may be expired or not allowed for the level; with the filter
            // left on, such a group would pass for a speciality.
            d.clearFilter();
            const int fParent = d.field(QStringLiteral("Parent"));
            const bool group =
                d.count([fParent, code](const data::Cursor& c) { return c.number(fParent) == code; }) > 0;
            // The filter returns before the position, so the picker gets back both its limited
            // rows and the row the user stood on.
            d.setFilterState(filter);
            d.goTo(recno);
            return group ? kTextGroupChosen : QString();
        };
        return p;
    }();
    return s;
}

data::Cursor::Predicate SpecObrFilter(const QDate& date, int level) {
    // Date and level are captured by value, as the predicate is used after this function has
    // returned.
    return [date, level](const data::Cursor& c) {
        const QDate end = c.date(c.field(QStringLiteral("eDtSpcObr")));
        // The end date is inclusive and an empty one means no end: a row ending on 31.08.2024 is
        // offered for that day but not for 01.09.2024.
        return (!end.isValid() || end >= date) &&
               SpecObrAllowed(level, int(c.number(c.field(QStringLiteral("cSpecObr"))).toInt64()));
    };
}

data::Record SelectFrmrSpecObr(const QDate& date, int level) {
    pickers::PickOptions o;
    o.extra = SpecObrFilter(date, level);
    return pickers::PickFrom(SelectFrmrSpecObrSection(), o);
}

}  // namespace pf
