#include "personal_file/poslevuz/editfrmruchstep.h"

#include <QLabel>

#include "personal_file/framework/formlayout.h"
#include "personal_file/pickers/selectfrmrnauka.h"
#include "shell/dictionaries.h"

namespace pf {

EditFrmrUchStep::EditFrmrUchStep(data::Record& row) : EduSubDialog(row, 640, 190) {
    setObjectName(QStringLiteral("EditFrmrUchStep"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 150); };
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
    binding().store();
    data::Record& r = row();
    // A new branch makes the specialities of the old one meaningless.
    for (const char* f : {"cNaukaOtr", "cNaukaSpc1", "cNaukaSpc2"}) r.set(QString::fromLatin1(f), 0);
    for (const char* f : {"NaukaOtr", "NaukaSpc1", "NaukaSpc2"}) r.set(QString::fromLatin1(f), QString());
    const data::Record chosen = SelectFrmrNaukaOtr();
    if (chosen.has(QStringLiteral("cNaukaOtr"))) {
        r.set(QStringLiteral("cNaukaOtr"), chosen.get(QStringLiteral("cNaukaOtr")));
        r.set(QStringLiteral("NaukaOtr"),
              core::Value(chosen.get(QStringLiteral("NaukaOtr")).text().trimmed()));
    }
    binding().load();
}

void EditFrmrUchStep::PickNaukaSpc(int n) {
    binding().store();
    data::Record& r = row();
    const QString code = QStringLiteral("cNaukaSpc") + QString::number(n);
    const QString name = QStringLiteral("NaukaSpc") + QString::number(n);
    // Closing the picker without a choice empties the speciality.
    r.set(code, 0);
    r.set(name, QString());
    const data::Record chosen = SelectFrmrNaukaSpec(r.get(QStringLiteral("cNaukaOtr")).toInt());
    if (chosen.has(QStringLiteral("cNaukaSpec"))) {
        r.set(code, chosen.get(QStringLiteral("cNaukaSpec")));
        r.set(name, core::Value(chosen.get(QStringLiteral("NaukaSpec")).text().trimmed()));
    }
    binding().load();
}

}  // namespace pf
