/*
 * Offers the federal specialities through a shared picker section and returns the choice with its
 * group in the text. SelectFrmrSpecDopCurrent is the general picker with SpecDopCurrent as its row
 * condition. SpecDopDisplay gives the form in which the name is handed over, and pfvar::SpecDop
 * carries that text from the dialog to the returned record.
 */
#include "personal_file/pickers/selectfrmrspecdop.h"

#include "personal_file/variables.h"
#include "platform/data/cursor.h"

namespace pf {

// "Хирургия " with " Врачи" gives "Хирургия (Врачи)". The parentheses are added even for an empty
// group, which gives "Хирургия ()".
QString SpecDopDisplay(const QString& name, const QString& grup) {
    return name.trimmed() + QStringLiteral(" (") + grup.trimmed() + QStringLiteral(")");
}

bool SpecDopCurrent(const data::Cursor& row) {
    // The date is only tested for being filled in, not compared with today, so a DateOut in the
    // future already makes the row not current.
    return row.text(row.field(QStringLiteral("DateOut"))).trimmed().isEmpty();
}

const pickers::PickerSection& SelectFrmrSpecDopSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectFrmrSpecDop");
        p.caption = QStringLiteral("Выбор специальности (ФРМР)");
        p.alias = QStringLiteral("FrmrSpecDop");
        p.nameField = QStringLiteral("SpecDop");
        p.codeField = QStringLiteral("cSpecDop");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("SpecDop"), 440},
                     {QStringLiteral("Группа"), QStringLiteral("Grup"), 260}};
        p.design = {760, 500};
        p.hasFilterMode = false;
        p.result = [](bool) { return pickers::PickerResult{pfvar::cSpecDop.name(), pfvar::SpecDop.name()}; };
        // Builds the chosen text from two fields, so that it carries the group too and not just
        // nameField.
        p.nameText = [](const data::Cursor& row) {
            return SpecDopDisplay(row.text(row.field(QStringLiteral("SpecDop"))),
                                  row.text(row.field(QStringLiteral("Grup"))));
        };
        return p;
    }();
    return s;
}

data::Record SelectFrmrSpecDop(data::Cursor::Predicate extra) {
    pickers::PickOptions o;
    o.extra = std::move(extra);
    data::Record r = pickers::PickFrom(SelectFrmrSpecDopSection(), o);
    // The display form as it was left, untrimmed.
    r.set(pfvar::SpecDop.name(), pfvar::SpecDop.get());
    return r;
}

data::Record SelectFrmrSpecDopCurrent() {
    return SelectFrmrSpecDop([](const data::Cursor& c) { return SpecDopCurrent(c); });
}

}  // namespace pf
