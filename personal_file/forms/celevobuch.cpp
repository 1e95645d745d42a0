/*
 * Edits the terms of targeted training directly in the record passed in, through controls bound to
 * its fields. Ticking or clearing the termination box calls rerun(), and rule() keeps the reason
 * consistent with the box.
 */
#include "personal_file/forms/celevobuch.h"

#include <QLabel>

#include "shell/dictionaries.h"

namespace pf {

CelevObuch::CelevObuch(data::Record& row) : EduSubDialog(row, 620, 200) {
    setObjectName(QStringLiteral("CelevObuch"));
    setWindowTitle(QStringLiteral("Целевое обучение"));
    auto* l1 = new QLabel(QStringLiteral("Срок исполнения обязательств"), this);
    l1->setGeometry(10, 14, 230, 24);
    MesCelev = binding().bind(new forms::NumberEdit(this, 3, 0), QStringLiteral("MesCelev"));
    MesCelev->setGeometry(245, 14, 50, 24);
    auto* l2 = new QLabel(QStringLiteral("месяцев"), this);
    l2->setGeometry(302, 14, 80, 24);
    OkRastorg = binding().bind(
        new forms::CheckBox(QStringLiteral("Обязательства по целевому обучению расторгнуты"), this),
        QStringLiteral("OkRastorg"));
    OkRastorg->setGeometry(10, 54, 420, 24);
    auto* l3 = new QLabel(QStringLiteral("Причина расторжения"), this);
    l3->setGeometry(10, 94, 170, 24);
    cPrichRast = new forms::CodeCombo(this);
    cPrichRast->setLabels(aPrichRastorgFrmr.labels());
    cPrichRast->setMaxVisibleItems(8);
    binding().bind(cPrichRast, QStringLiteral("cPrichRast"))->setGeometry(185, 94, 425, 24);
    // toggled also fires when code changes the box, not just on a click.
    connect(OkRastorg, &QCheckBox::toggled, this, [this](bool) { rerun(); });
}

// A reason exists only together with termination. Clearing the box writes 0 over the code, so
// ticking it again does not bring the earlier reason back.
void CelevObuch::rule() {
    const bool on = row().get(QStringLiteral("OkRastorg")).logical();
    if (!on) row().set(QStringLiteral("cPrichRast"), 0);
    cPrichRast->setEnabled(on);
}

}  // namespace pf
