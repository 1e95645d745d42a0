/*
 * Picks a federal speciality and returns its code with a text made of the name and the group. The
 * caller's filter is joined to the form's own search, and Choose then replaces the plain name in
 * the result by the display text. SelectFrmrSpecDopCurrent takes the same path with SpecDopCurrent
 * as the filter.
 */
#include "personal_file/selectfrmrspecdop.h"

#include "platform/data/cursor.h"

namespace pf {

QString SpecDopDisplay(const QString& name, const QString& grup) {
    // Example: " Хирургия " with the group "Врачи " gives "Хирургия (Врачи)".
    return name.trimmed() + QStringLiteral(" (") + grup.trimmed() + QStringLiteral(")");
}

bool SpecDopCurrent(const data::Cursor& row) {
    return row.text(row.field(QStringLiteral("DateOut"))).trimmed().isEmpty();
}

SelectFrmrSpecDopForm::SelectFrmrSpecDopForm(data::Cursor& dict, Filter filter)
    : DictionaryPicker(dict, QStringLiteral("Выбор специальности (ФРМР)"), 760, 500,
                       QStringLiteral("cSpecDop"), QStringLiteral("SpecDop"),
                       [filter](const data::Cursor& c, const QString& search) {
                           return MatchesSearch(search, c.text(c.field(QStringLiteral("SpecDop")))) &&
                                  (!filter || filter(c, search));
                       },
                       true,
                       {{QStringLiteral("Наименование"), QStringLiteral("SpecDop"), 440},
                        {QStringLiteral("Группа"), QStringLiteral("Grup"), 270}}) {
    setObjectName(QStringLiteral("SelectFrmrSpecDop"));
}

bool SelectFrmrSpecDopForm::Choose() {
    // The text is read before the base Choose runs, so it does not depend on where that leaves the
    // cursor. At eof there is no row to read and the text stays empty.
    const bool had = !dict().eof();
    const QString display = had ? SpecDopDisplay(dict().text(dict().field(QStringLiteral("SpecDop"))),
                                                 dict().text(dict().field(QStringLiteral("Grup"))))
                                : QString();
    if (!DictionaryPicker::Choose()) return false;
    chosen.set(QStringLiteral("SpecDop"), core::Value(display));
    return true;
}

data::Record SelectFrmrSpecDop(DictionaryPicker::Filter filter) {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrSpecDop"), QStringLiteral("SpecDop"), [&](data::Cursor& dict) {
        SelectFrmrSpecDopForm form(dict, std::move(filter));
        form.Show();
        out = form.chosen;
    });
    return out;
}

data::Record SelectFrmrSpecDopCurrent() {
    return SelectFrmrSpecDop([](const data::Cursor& c, const QString&) { return SpecDopCurrent(c); });
}

}  // namespace pf
