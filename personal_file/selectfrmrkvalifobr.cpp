/*
 * Offers the qualifications that fit a document's date, level and speciality, and returns the one
 * picked. SelectFrmrKvalifObr opens the dictionary, shows the form over it and hands back the
 * form's choice, which stays an empty record if nothing was chosen.
 */
#include "personal_file/selectfrmrkvalifobr.h"

#include <algorithm>

#include "personal_file/profobr/codetables.h"
#include "platform/data/cursor.h"

namespace pf {

SelectFrmrKvalifObrForm::SelectFrmrKvalifObrForm(data::Cursor& dict, const QDate& date, int level,
                                                 int cSpecObr)
    : DictionaryPicker(
          dict, QStringLiteral("Квалификация (профессиональное образование ФРМР)"), 640, 420,
          QStringLiteral("cKvalifObr"), QStringLiteral("KvalifObr"),
          [date, allowed = KvalifObrAllowed(level, cSpecObr)](const data::Cursor& c, const QString&) {
              // An end date equal to the document's date still qualifies, and a row without one
              // doesn't expire.
              const QDate end = c.date(c.field(QStringLiteral("eDateKval")));
              if (end.isValid() && end < date) return false;
              // No list means no restriction by code; a list that is present but empty would offer
              // nothing.
              if (!allowed) return true;
              const int code = int(c.number(c.field(QStringLiteral("cKvalifObr"))).toInt64());
              return std::find(allowed->begin(), allowed->end(), code) != allowed->end();
          },
          false, {{QStringLiteral("Наименование"), QStringLiteral("KvalifObr"), 590}}, 10) {
    setObjectName(QStringLiteral("SelectFrmrKvalifObr"));
}

data::Record SelectFrmrKvalifObr(const QDate& date, int level, int cSpecObr) {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrKvalifObr"), QStringLiteral("cKvalifObr"), [&](data::Cursor& dict) {
        SelectFrmrKvalifObrForm form(dict, date, level, cSpecObr);
        form.Show();
        out = form.chosen;
    });
    return out;
}

}  // namespace pf
