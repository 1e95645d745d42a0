#include "personal_file/pickers/selectfrmrspecobr.h"

#include "personal_file/framework/codetables.h"
#include "platform/data/cursor.h"
#include "shell/messages.h"

namespace pf {

SelectFrmrSpecObrForm::SelectFrmrSpecObrForm(data::Cursor& dict, const QDate& date, int level)
    : DictionaryPicker(
          dict, QStringLiteral("Выбор специальности профессионального образования (ФРМР)"), 760, 480,
          QStringLiteral("cSpecObr"), QStringLiteral("SpecObr"),
          [date, level](const data::Cursor& c, const QString&) {
              const QDate end = c.date(c.field(QStringLiteral("eDtSpcObr")));
              return (!end.isValid() || end >= date) &&
                     SpecObrAllowed(level, int(c.number(c.field(QStringLiteral("cSpecObr"))).toInt64()));
          },
          false,
          {{QStringLiteral("Наименование"), QStringLiteral("SpecObr"), 480},
           {QStringLiteral("Группа"), QStringLiteral("StrLevel"), 240}},
          10) {
    setObjectName(QStringLiteral("SelectFrmrSpecObr"));
}

bool SelectFrmrSpecObrForm::Choose() {
    data::Cursor& d = dict();
    if (d.eof()) return false;
    const core::Decimal code = d.number(d.field(QStringLiteral("cSpecObr")));
    const uint32_t recno = d.recno();
    // A group is the parent of some row of the whole dictionary.
    const data::Cursor::FilterState filter = d.filterState();
    d.clearFilter();
    const int fParent = d.field(QStringLiteral("Parent"));
    const bool group =
        d.count([fParent, code](const data::Cursor& c) { return c.number(fParent) == code; }) > 0;
    d.setFilterState(filter);
    d.goTo(recno);
    if (group) {
        ErrorMes(kTextGroupChosen);
        chosen = data::Record();
        grid()->syncToCursor();
        return false;
    }
    return DictionaryPicker::Choose();
}

data::Record SelectFrmrSpecObr(const QDate& date, int level) {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrSpecObr"), QStringLiteral("StrPos"), [&](data::Cursor& dict) {
        SelectFrmrSpecObrForm form(dict, date, level);
        form.Show();
        out = form.chosen;
    });
    return out;
}

}  // namespace pf
