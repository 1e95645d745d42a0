/*
 * Lets the user pick a branch of science and then a degree speciality within it. Both functions
 * open their dictionary, show a form over it and copy the choice out; the specialities depend on
 * the branch code passed in, so the branch has to be known first.
 */
#include "personal_file/selectfrmrnauka.h"

#include "personal_file/poslevuz/rules.h"
#include "platform/data/cursor.h"

namespace pf {

// The empty filter leaves the rows unrestricted.
SelectFrmrNaukaOtrForm::SelectFrmrNaukaOtrForm(data::Cursor& dict)
    : DictionaryPicker(dict, QStringLiteral("Выбор отрасли науки (ФРМР)"), 560, 420,
                       QStringLiteral("cNaukaOtr"), QStringLiteral("NaukaOtr"), {}, false,
                       {{QStringLiteral("Наименование"), QStringLiteral("NaukaOtr"), 510}}, 10) {
    setObjectName(QStringLiteral("SelectFrmrNaukaOtr"));
}

SelectFrmrNaukaSpecForm::SelectFrmrNaukaSpecForm(data::Cursor& dict, int cNaukaOtr)
    : DictionaryPicker(dict, QStringLiteral("Выбор специальности ученой степени (ФРМР)"), 620, 460,
                       QStringLiteral("cNaukaSpec"), QStringLiteral("NaukaSpec"),
                       [cNaukaOtr](const data::Cursor& c, const QString& search) {
                           // A row must pass all three tests: the search text, an end date that is
                           // blank, and the branch. DateEnd is read as text, so any entry in it
                           // hides the row, even a date still to come.
                           return MatchesSearch(search, c.text(c.field(QStringLiteral("NaukaSpec")))) &&
                                  c.text(c.field(QStringLiteral("DateEnd"))).trimmed().isEmpty() &&
                                  NaukaSpecOffered(
                                      cNaukaOtr,
                                      int(c.number(c.field(QStringLiteral("cNaukaSpec"))).toInt64()),
                                      int(c.number(c.field(QStringLiteral("Parent"))).toInt64()));
                       },
                       true, {{QStringLiteral("Наименование"), QStringLiteral("NaukaSpec"), 570}}) {
    setObjectName(QStringLiteral("SelectFrmrNaukaSpec"));
}

data::Record SelectFrmrNaukaOtr() {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrNaukaOtr"), QStringLiteral("NaukaOtr"), [&](data::Cursor& dict) {
        SelectFrmrNaukaOtrForm form(dict);
        form.Show();
        // Copied out because the form is destroyed when the lambda returns.
        out = form.chosen;
    });
    return out;
}

data::Record SelectFrmrNaukaSpec(int cNaukaOtr) {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrNaukaSpec"), QStringLiteral("NaukaSpec"), [&](data::Cursor& dict) {
        // The form's filter keeps its own copy of the branch code, so another branch needs a new
        // form.
        SelectFrmrNaukaSpecForm form(dict, cNaukaOtr);
        form.Show();
        out = form.chosen;
    });
    return out;
}

}  // namespace pf
