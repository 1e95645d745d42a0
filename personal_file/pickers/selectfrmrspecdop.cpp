#include "personal_file/pickers/selectfrmrspecdop.h"

#include "platform/data/cursor.h"
#include "shell/globals.h"

namespace pf {

QString SpecDopDisplay(const QString& name, const QString& grup) {
    return name.trimmed() + QStringLiteral(" (") + grup.trimmed() + QStringLiteral(")");
}

bool SpecDopCurrent(const data::Cursor& row) {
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
        p.result = [](bool) {
            return pickers::PickerResult{QStringLiteral("cSpecDop"), QStringLiteral("SpecDop")};
        };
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
    pickers::PickFrom(SelectFrmrSpecDopSection(), o);
    data::Record r;
    r.set(QStringLiteral("cSpecDop"), shell::Var(QStringLiteral("cSpecDop")));
    r.set(QStringLiteral("SpecDop"), core::Value(shell::VarText(QStringLiteral("SpecDop"))));
    return r;
}

data::Record SelectFrmrSpecDopCurrent() {
    return SelectFrmrSpecDop([](const data::Cursor& c) { return SpecDopCurrent(c); });
}

}  // namespace pf
