/*
 * Runs the register's picker over FrmrRegion from a section description built once, and forwards
 * the country choice to the register's own picker.
 */
#include "personal_file/pickers/selectfrmrregion.h"

#include "personal_file/variables.h"
#include "register/pickers/selectors.h"

namespace pf {

const pickers::PickerSection& SelectFrmrRegionSection() {
    // Built on the first call and then shared by reference, so nothing that depends on a single
    // call may go into it.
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
        // The flag is ignored: the same pair of variables, code first, receives the choice in
        // either case.
        p.result = [](bool) { return pickers::PickerResult{pfvar::cRegion.name(), pfvar::Region.name()}; };
        return p;
    }();
    return s;
}

data::Record SelectFrmrRegion() {
    return pickers::PickFrom(SelectFrmrRegionSection());
}

data::Record SelectStranaFrmr() {
    return pickers::SelectStrana();
}

}  // namespace pf
