#include "personal_file/pickers/selectfrmrregion.h"

#include "register/pickers/selectors.h"
#include "shell/globals.h"

namespace pf {

namespace {
data::Record resultOf(const char* code, const char* name) {
    data::Record r;
    r.set(QString::fromLatin1(code), shell::Var(QString::fromLatin1(code)));
    r.set(QString::fromLatin1(name), core::Value(shell::VarText(QString::fromLatin1(name)).trimmed()));
    return r;
}
}  // namespace

const pickers::PickerSection& SelectFrmrRegionSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectFrmrRegion");
        p.caption = QStringLiteral("Выбор региона (ФРМР)");
        p.alias = QStringLiteral("FrmrRegion");
        p.nameField = QStringLiteral("Region");
        p.codeField = QStringLiteral("cRegion");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("Region"), 500}};
        p.design = {560, 460};
        p.hasFilterMode = false;
        p.result = [](bool) {
            return pickers::PickerResult{QStringLiteral("cRegion"), QStringLiteral("Region")};
        };
        return p;
    }();
    return s;
}

data::Record SelectFrmrRegion() {
    pickers::PickFrom(SelectFrmrRegionSection());
    return resultOf("cRegion", "Region");
}

data::Record SelectStranaFrmr() {
    pickers::SelectStrana();
    return resultOf("cStrana", "Strana");
}

}  // namespace pf
