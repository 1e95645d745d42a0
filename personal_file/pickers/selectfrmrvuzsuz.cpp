/*
 * Lets the user choose an educational institution among those valid on a given date. The section
 * is made anew for each call, because it carries the date to show and the fields to search.
 * SelectFrmrVuzSuz joins the validity test with the caller's own condition and hands both to the
 * picker as one predicate.
 */
#include "personal_file/pickers/selectfrmrvuzsuz.h"

#include <QLabel>
#include <QLineEdit>

#include "personal_file/framework/stpcontacts.h"
#include "platform/data/cursor.h"

namespace pf {

// Both ends are inclusive and an empty end is open: a row from 01.09.2010 without an end date is
// valid on 01.09.2010 and on any later day.
bool VuzSuzValidOn(const data::Cursor& row, const QDate& date) {
    const QDate s = row.date(row.field(QStringLiteral("sDateVzSz")));
    const QDate e = row.date(row.field(QStringLiteral("eDateVzSz")));
    return (!s.isValid() || s <= date) && (!e.isValid() || e >= date);
}

pickers::PickerSection SelectFrmrVuzSuzSection(const QDate& date, VuzSuzSearch by) {
    pickers::PickerSection p = pickers::RecordSection(
        QStringLiteral("SelectFrmrVuzSuz"), QStringLiteral("Выбор образовательного учреждения (ФРМР)"),
        QStringLiteral("FrmrVuzSuz"), QStringLiteral("cVuzSuz"), QStringLiteral("VuzSuz"),
        {{QStringLiteral("Сокращение"), QStringLiteral("VuzSuzSokr"), 160},
         {QStringLiteral("Наименование"), QStringLiteral("VuzSuz"), 420},
         {QStringLiteral("Нач. дата"), QStringLiteral("sDateVzSz"), 85},
         {QStringLiteral("Кон. дата"), QStringLiteral("eDateVzSz"), 85},
         {QStringLiteral("Регион"), QStringLiteral("cRegion"), 60}},
        {900, 560});
    // The search in the name comes with the section; this adds the short name as a second field,
    // and NameOnly leaves it out.
    if (by == VuzSuzSearch::NameOrShortName) p.alsoSearched = QStringLiteral("VuzSuzSokr");
    p.gridTop = 72;
    // The date is captured by value because the form is decorated later, when the picker is shown.
    p.decorate = [date](pickers::PickerForm& f) {
        auto* label = new QLabel(QStringLiteral("Учреждения образования отображаются на дату"), &f);
        label->setGeometry(10, 42, 330, 22);
        auto* d = new QLineEdit(date.toString(QStringLiteral("dd.MM.yyyy")), &f);
        d->setObjectName(QStringLiteral("DateDok"));
        // The field only shows the date; the rows are limited by the predicate in
        // SelectFrmrVuzSuz, so editing it would change nothing.
        d->setReadOnly(true);
        d->setGeometry(345, 40, 100, 24);
        auto* stp = new QLabel(
            QStringLiteral("В случае отсутствия в справочнике образовательного учреждения необходимо "
                           "обратится в службу технической поддержки Единой государственной "
                           "информационной системы здравоохранения") +
                StpContacts(),
            &f);
        stp->setObjectName(QStringLiteral("Stp"));
        stp->setWordWrap(true);
        stp->setGeometry(10, 516, 660, 40);
        // The grid ends at 72 + 436 = 508, which leaves the note its place from 516 to 556 in a
        // form 560 high.
        f.grid()->setGeometry(10, 72, 880, 436);
    };
    return p;
}

data::Record SelectFrmrVuzSuz(const QDate& date, data::Cursor::Predicate extra, VuzSuzSearch by) {
    pickers::PickOptions o;
    o.extra = [date, extra = std::move(extra)](const data::Cursor& c) {
        // The caller's condition is asked only for rows already valid on the date, and an empty
        // one is tested first because it can't be called.
        return VuzSuzValidOn(c, date) && (!extra || extra(c));
    };
    return pickers::PickFrom(SelectFrmrVuzSuzSection(date, by), o);
}

}  // namespace pf
