/*
 * Lets the user choose a region or a country from a dictionary and returns the chosen code and
 * name as a record. Both functions open the dictionary through WithDictionary, run a picker over
 * the cursor it lends and copy the choice out. The region has a form class of its own, while the
 * country uses DictionaryPicker directly.
 */
#include "personal_file/selectfrmrregion.h"

#include "platform/data/cursor.h"

namespace pf {

SelectFrmrRegionForm::SelectFrmrRegionForm(data::Cursor& dict)
    : DictionaryPicker(dict, QStringLiteral("Выбор региона (ФРМР)"), 560, 460, QStringLiteral("cRegion"),
                       QStringLiteral("Region"),
                       [](const data::Cursor& c, const QString& search) {
                           return MatchesSearch(search, c.text(c.field(QStringLiteral("Region"))));
                       },
                       true, {{QStringLiteral("Наименование"), QStringLiteral("Region"), 510}}) {
    setObjectName(QStringLiteral("SelectFrmrRegion"));
}

data::Record SelectFrmrRegion() {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrRegion"), QStringLiteral("Region"), [&](data::Cursor& dict) {
        SelectFrmrRegionForm form(dict);
        form.Show();
        // Copied out here because the form, and `chosen` with it, is destroyed when the lambda
        // ends.
        out = form.chosen;
    });
    return out;
}

data::Record SelectStranaFrmr() {
    data::Record out;
    WithDictionary(QStringLiteral("Strana"), QStringLiteral("Strana"), [&](data::Cursor& dict) {
        DictionaryPicker form(dict, QStringLiteral("Выбор страны"), 520, 420, QStringLiteral("cStrana"),
                              QStringLiteral("Strana"),
                              [](const data::Cursor& c, const QString& search) {
                                  return MatchesSearch(search, c.text(c.field(QStringLiteral("Strana"))));
                              },
                              true, {{QStringLiteral("Наименование"), QStringLiteral("Strana"), 470}});
        form.setObjectName(QStringLiteral("SelectStrana"));
        form.Show();
        out = form.chosen;
    });
    return out;
}

}  // namespace pf
