/*
 * Edits the certificate recognising a foreign education, with controls bound to the fields of the
 * record passed in. The choice in the cPrizn list governs the rest: picking an item calls rerun(),
 * and rule() opens or empties series, number and date.
 */
#include "personal_file/forms/dokprizninostrobr.h"

#include <QLabel>

#include "personal_file/framework/formlayout.h"
#include "shell/dictionaries.h"

namespace pf {

DokPriznInostrObr::DokPriznInostrObr(data::Record& row) : EduSubDialog(row, 560, 220) {
    setObjectName(QStringLiteral("DokPriznInostrObr"));
    setWindowTitle(QStringLiteral("Реквизиты документа признания иностранного образования"));
    // Fixes the left edge and width of the captions, ending at 340, just short of the controls at
    // 345.
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 330); };
    label("Наличие свидетельства о признании иностранного образования", 14);
    cPrizn = new forms::CodeCombo(this);
    cPrizn->setLabels(aVidPriznInostrObrFrmr.labels());
    binding().bind(cPrizn, QStringLiteral("cPrizn"))->setGeometry(345, 14, 200, 24);
    label("Серия бланка свидетельства", 54);
    SeriaPrizn = binding().bind(new QLineEdit(this), QStringLiteral("SeriaPrizn"));
    SeriaPrizn->setMaxLength(2);
    SeriaPrizn->setGeometry(345, 54, 60, 24);
    label("Номер бланка свидетельства", 94);
    // The field holds 9 characters; the box takes no more than it can keep.
    NomerPrizn = binding().bind(new QLineEdit(this), QStringLiteral("NomerPrizn"));
    NomerPrizn->setMaxLength(9);
    NomerPrizn->setGeometry(345, 94, 120, 24);
    label("Дата выдачи свидетельства", 134);
    DatePrizn = binding().bind(new forms::DateEdit(this), QStringLiteral("DatePrizn"));
    DatePrizn->setGeometry(345, 134, 100, 24);
    // activated fires on the user's choice only, so setting the list from code does not trigger
    // this.
    connect(cPrizn, qOverload<int>(&QComboBox::activated), this, [this](int) { rerun(); });
}

// Only code 1 opens the certificate's fields. With any other code, 0 included, the three values
// are wiped from the record, so going from 1 to 2 and back to 1 leaves them blank.
void DokPriznInostrObr::rule() {
    const bool on = row().get(QStringLiteral("cPrizn")).toInt() == 1;
    if (!on) {
        row().set(QStringLiteral("SeriaPrizn"), QString());
        row().set(QStringLiteral("NomerPrizn"), QString());
        row().set(QStringLiteral("DatePrizn"), QDate());
    }
    SeriaPrizn->setEnabled(on);
    NomerPrizn->setEnabled(on);
    DatePrizn->setEnabled(on);
}

}  // namespace pf
