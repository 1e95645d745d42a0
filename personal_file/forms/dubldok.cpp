/*
 * Builds a dialog with one check box bound to OkDubl; storing and loading it is left to
 * EduSubDialog.
 */
#include "personal_file/forms/dubldok.h"

namespace pf {

DublDok::DublDok(data::Record& row) : EduSubDialog(row, 300, 110) {
    setObjectName(QStringLiteral("DublDok"));
    setWindowTitle(QStringLiteral("Дубликат документа"));
    OkDubl = binding().bind(new forms::CheckBox(QStringLiteral("Дубликат"), this), QStringLiteral("OkDubl"));
    OkDubl->setGeometry(20, 20, 200, 24);
}

}  // namespace pf
