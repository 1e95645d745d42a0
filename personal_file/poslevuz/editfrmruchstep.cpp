/*
 * Edits the degree, the branch of science and up to two specialities directly in the row passed in
 * by the edit form. The names are read-only and change through the pickers alone, so a code and
 * its name are set together. Each pick runs in a fixed order: store the controls into the row,
 * change the row through its typed copy, then load it back into the controls. The branch comes
 * first, since its code limits the specialities offered and a new branch clears them.
 */
#include "personal_file/poslevuz/editfrmruchstep.h"

#include <QLabel>

#include "personal_file/framework/formlayout.h"
#include "personal_file/pickers/selectfrmrnauka.h"
#include "personal_file/poslevuz/poslevuzrow.h"
#include "shell/dictionaries.h"

namespace pf {

// The row is held by reference, not copied, so it must outlive the dialog, and what is stored here
// is seen by the caller at once.
EditFrmrUchStep::EditFrmrUchStep(data::Record& row) : EduSubDialog(row, 640, 190) {
    setObjectName(QStringLiteral("EditFrmrUchStep"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 150); };
    // Binds a field under its column name but keeps it read-only: a name typed by hand would no
    // longer match the code stored beside it.
    auto box = [&b, this](const char* name, int y) {
        auto* e = b.bind(new QLineEdit(this), QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setGeometry(165, y, 360, 24);
        return e;
    };
    auto button = [this](const char* name, int y) {
        auto* p = new QPushButton(QStringLiteral("Выбрать"), this);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(535, y, 90, 24);
        return p;
    };
    label("Ученая степень", 12);
    cVidUchStp = new forms::CodeCombo(this);
    // The labels are set before the combo is bound, so the list exists by the time a value is
    // shown in it.
    cVidUchStp->setLabels(aVidUchStpFrmr.labels());
    b.bind(cVidUchStp, QStringLiteral("cVidUchStp"))->setGeometry(165, 12, 200, 24);
    label("Отрасль науки", 46);
    NaukaOtr = box("NaukaOtr", 46);
    VibratNaukaOtr = button("VibratNaukaOtr", 46);
    label("Специальность (1)", 80);
    NaukaSpc1 = box("NaukaSpc1", 80);
    VibratNaukaSpc1 = button("VibratNaukaSpc1", 80);
    label("Специальность (2)", 114);
    NaukaSpc2 = box("NaukaSpc2", 114);
    VibratNaukaSpc2 = button("VibratNaukaSpc2", 114);
    connect(VibratNaukaOtr, &QPushButton::clicked, this, &EditFrmrUchStep::PickNaukaOtr);
    connect(VibratNaukaSpc1, &QPushButton::clicked, this, [this] { PickNaukaSpc(1); });
    connect(VibratNaukaSpc2, &QPushButton::clicked, this, [this] { PickNaukaSpc(2); });
}

void EditFrmrUchStep::PickNaukaOtr() {
    // Keeps a degree chosen in the combo but not yet stored; without this the load at the end
    // would put the old one back.
    binding().store();
    PosleVuzCopy(row()).update([](PosleVuzRow& r, PosleVuzTexts& t) {
        // A new branch makes the specialities of the old one meaningless.
        r.cNaukaOtr = r.cNaukaSpc1 = r.cNaukaSpc2 = 0;
        t.NaukaOtr = t.NaukaSpc1 = t.NaukaSpc2 = QString();
        // The picker runs after the clearing, so closing it without a choice leaves the branch and
        // both specialities empty.
        const data::Record chosen = SelectFrmrNaukaOtr();
        // The presence of the code column is what tells a choice from a closed picker.
        if (chosen.has(QStringLiteral("cNaukaOtr"))) {
            r.cNaukaOtr = chosen.get(QStringLiteral("cNaukaOtr")).toInt();
            t.NaukaOtr = chosen.get(QStringLiteral("NaukaOtr")).text().trimmed();
        }
    });
    // The row was changed behind the controls, so they have to be refreshed from it.
    binding().load();
}

void EditFrmrUchStep::PickNaukaSpc(int n) {
    binding().store();
    PosleVuzCopy(row()).update([n](PosleVuzRow& r, PosleVuzTexts& t) {
        // The references select the pair to work on, so the rest is written once; any n other than
        // 1 means the second speciality.
        int& code = n == 1 ? r.cNaukaSpc1 : r.cNaukaSpc2;
        QString& name = n == 1 ? t.NaukaSpc1 : t.NaukaSpc2;
        // Closing the picker without a choice empties the speciality.
        code = 0;
        name = QString();
        // The branch stored in the row limits the list, which is why changing it in PickNaukaOtr
        // has to drop both specialities.
        const data::Record chosen = SelectFrmrNaukaSpec(r.cNaukaOtr);
        if (chosen.has(QStringLiteral("cNaukaSpec"))) {
            code = chosen.get(QStringLiteral("cNaukaSpec")).toInt();
            name = chosen.get(QStringLiteral("NaukaSpec")).text().trimmed();
        }
    });
    binding().load();
}

}  // namespace pf
