/*
 * A modal chooser over the shared Lorvek cursor, which its grid walks row by row. Each row change
 * copies a fixed set of fields into a record, so the result is ready before the dialog closes and
 * no step at closing collects it. ChoosePost runs the form inside the register's FrmrSelectRecvDol
 * and hands the last copy to the caller.
 */
#include "personal_file/pickers/frmrselectrecvdol.h"

#include <QKeyEvent>
#include <QLabel>

#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace pf {

// take() copies exactly these fields, so a caller can read from the result only what is listed
// here. Each name is looked up in Lorvek.
QStringList PostChooserFields() {
    return {QStringLiteral("DateDopObr"), QStringLiteral("cSpcDopObr"), QStringLiteral("cSpec"),
            QStringLiteral("DtPovKv"),    QStringLiteral("DtVidProdl"), QStringLiteral("SeriaSert"),
            QStringLiteral("NomerSert"),  QStringLiteral("cKateg"),     QStringLiteral("DateKateg"),
            QStringLiteral("DateDol"),    QStringLiteral("Stav"),       QStringLiteral("cDol"),
            QStringLiteral("cVidOkl")};
}

FrmrSelectRecvDolForm::FrmrSelectRecvDolForm() : myform(720, 360) {
    setObjectName(QStringLiteral("FrmrSelectRecvDol"));
    setWindowTitle(QStringLiteral("Выбор занятых должностей, форма \"Реквизиты должности\""));
    auto* label = new QLabel(QStringLiteral("Ф.И.О. работника"), this);
    label->setGeometry(10, 12, 120, 22);
    Fio = new QLineEdit(this);
    Fio->setObjectName(QStringLiteral("Fio"));
    Fio->setReadOnly(true);
    Fio->setText(regvar::Fio.get());
    Fio->setGeometry(135, 10, 575, 24);

    data::Session& s = shell::Sess();
    data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    // The names come through the register's links; the register list keeps them while it is open,
    // and the chooser's frame puts Lorvek's links back after.
    if (lorvek.relationKeys().isEmpty()) {
        // Links are added only when Lorvek has none at all; if any exist, they are used as they
        // stand. A dictionary that is not found is skipped, and its link is simply not set. The
        // grid's first two columns read through rDol and rOtd.
        if (data::Cursor* d = s.find(QStringLiteral("rDol"))) lorvek.setRelation(QStringLiteral("cDol"), *d);
        if (data::Cursor* o = s.find(QStringLiteral("rOtd"))) lorvek.setRelation(QStringLiteral("cOtd"), *o);
    }
    grid_ = new forms::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(lorvek, grid_);
    model->addColumn(QStringLiteral("Должность"), QStringLiteral("rDol.Dol"));
    model->addColumn(QStringLiteral("Отделение"), QStringLiteral("rOtd.Otd"));
    model->addColumn(QStringLiteral("Вид оклада"), QStringLiteral("VidOklBrow()"));
    model->addColumn(QStringLiteral("Ставка"), QStringLiteral("Stav"));
    grid_->setCursorModel(model);
    grid_->setGeometry(10, 42, 700, 270);
    grid_->setColumnWidth(0, 280);
    grid_->setColumnWidth(1, 220);
    grid_->setColumnWidth(2, 110);
    grid_->setColumnWidth(3, 60);
    // Keeps values in step with the grid: whichever row was entered last is the one returned.
    connect(grid_, &forms::Grid::rowChanged, this, [this](int) { take(); });
    Vibrat = new QPushButton(QStringLiteral("Выбрать"), this);
    Vibrat->setObjectName(QStringLiteral("Vibrat"));
    Vibrat->setGeometry(520, 324, 90, 27);
    // The button only closes the dialog; the row has already been copied by then.
    connect(Vibrat, &QPushButton::clicked, this, &QDialog::accept);
    // The first row needs its own copy, because a list where the user never moves may give no row
    // change.
    take();
}

void FrmrSelectRecvDolForm::Init() {
    myform::Init();
    grid_->syncToCursor();
    grid_->setFocus();
}

void FrmrSelectRecvDolForm::take() {
    data::Cursor& lorvek = shell::Sess().cursor(QStringLiteral("Lorvek"));
    // Emptied before the end-of-table test, so that with no current row the record is empty and
    // does not keep the fields of an earlier one.
    values = data::Record();
    if (lorvek.eof()) return;
    for (const QString& f : PostChooserFields()) values.set(f, lorvek.value(f));
}

bool FrmrSelectRecvDolForm::KeyPress(QKeyEvent* e) {
    // Tab and Enter get their special meaning only while the grid has the focus: Tab goes to the
    // button, Enter chooses the current row. Elsewhere, and for other keys, the base form decides.
    if (focusWidget() == grid_) {
        if (e->key() == Qt::Key_Tab) {
            Vibrat->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return myform::KeyPress(e);
}

// The result of Show is not looked at, so closing without the button also returns the last row.
// The form lives inside the callback and is destroyed before it ends, so its grid no longer uses
// Lorvek when the register puts the cursor back.
data::Record ChoosePost() {
    data::Record out;
    FrmrSelectRecvDol([&out] {
        FrmrSelectRecvDolForm form;
        form.Show();
        out = form.values;
    });
    return out;
}

}  // namespace pf
