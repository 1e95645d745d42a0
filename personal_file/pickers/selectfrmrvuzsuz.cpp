#include "personal_file/pickers/selectfrmrvuzsuz.h"

#include <QLabel>
#include <QLineEdit>

#include "personal_file/framework/stpcontacts.h"
#include "platform/data/cursor.h"

namespace pf {

bool VuzSuzValidOn(const data::Cursor& row, const QDate& date) {
    const QDate s = row.date(row.field(QStringLiteral("sDateVzSz")));
    const QDate e = row.date(row.field(QStringLiteral("eDateVzSz")));
    return (!s.isValid() || s <= date) && (!e.isValid() || e >= date);
}

SelectFrmrVuzSuzForm::SelectFrmrVuzSuzForm(data::Cursor& dict, const QDate& date, Filter extra,
                                           VuzSuzSearch by)
    : DictionaryPicker(
          dict, QStringLiteral("Выбор образовательного учреждения (ФРМР)"), 900, 560,
          QStringLiteral("cVuzSuz"), QStringLiteral("VuzSuz"),
          [date, extra, by](const data::Cursor& c, const QString& search) {
              const QString sokr =
                  by == VuzSuzSearch::NameOnly ? QString() : c.text(c.field(QStringLiteral("VuzSuzSokr")));
              return MatchesSearch(search, c.text(c.field(QStringLiteral("VuzSuz"))), sokr) &&
                     VuzSuzValidOn(c, date) && (!extra || extra(c, search));
          },
          true,
          {{QStringLiteral("Сокращение"), QStringLiteral("VuzSuzSokr"), 160},
           {QStringLiteral("Наименование"), QStringLiteral("VuzSuz"), 420},
           {QStringLiteral("Нач. дата"), QStringLiteral("sDateVzSz"), 85},
           {QStringLiteral("Кон. дата"), QStringLiteral("eDateVzSz"), 85},
           {QStringLiteral("Регион"), QStringLiteral("cRegion"), 60}},
          72) {
    setObjectName(QStringLiteral("SelectFrmrVuzSuz"));
    auto* label = new QLabel(QStringLiteral("Учреждения образования отображаются на дату"), this);
    label->setGeometry(10, 42, 330, 22);
    auto* d = new QLineEdit(date.toString(QStringLiteral("dd.MM.yyyy")), this);
    d->setObjectName(QStringLiteral("DateDok"));
    d->setReadOnly(true);
    d->setGeometry(345, 40, 100, 24);
    auto* stp =
        new QLabel(QStringLiteral("В случае отсутствия в справочнике образовательного учреждения необходимо "
                                  "обратится в службу технической поддержки Единой государственной "
                                  "информационной системы здравоохранения") +
                       StpContacts(),
                   this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    stp->setGeometry(10, 516, 660, 40);
    grid()->setGeometry(10, 72, 880, 436);
}

data::Record SelectFrmrVuzSuz(const QDate& date, DictionaryPicker::Filter extra, VuzSuzSearch by) {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrVuzSuz"), QStringLiteral("VuzSuz"), [&](data::Cursor& dict) {
        SelectFrmrVuzSuzForm form(dict, date, std::move(extra), by);
        form.Show();
        out = form.chosen;
    });
    return out;
}

}  // namespace pf
