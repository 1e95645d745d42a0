/*
 * Runs the correction of outdated status control dates, from the filtered list to the write of one
 * row. OpenNeAktStatus prepares Lorvek and shows the list; its button calls EditNeAktStatus, which
 * copies the current row into the register's variables and opens the editor bound to them.
 * SaveDataStatus takes the date back from those variables and writes it to the row Lorvek stands
 * on. The cursor's position is therefore shared state: it must stay on the edited row until the
 * editor closes.
 */
#include "register/statusdates/statusforms.h"

#include <QKeyEvent>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "register/commonlorvek.h"
#include "register/editor/shttdolsave.h"
#include "register/statusdates/statusdates.h"
#include "register/variables.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace statusdates {

namespace {
data::Session& S() {
    return shell::Sess();
}
data::Cursor& Lorvek() {
    return S().cursor(QStringLiteral("Lorvek"));
}
}  // namespace

void OpenNeAktStatus() {
    data::Cursor& lorvek = Lorvek();
    // Declared before the list form, so the form is destroyed first and Lorvek gets its former
    // state back only when no grid reads it any more. This covers the early return without rows
    // too.
    data::CursorState keepLorvek(lorvek);
    S().select(QStringLiteral("Lorvek"));
    lorvek.clearRelations();
    std::vector<std::unique_ptr<data::CursorState>> keepDictionaries;
    // Each dictionary is ordered by the code that links it to Lorvek, and its own filter is
    // cleared so that it cannot hide the row a code refers to. A dictionary that is not open is
    // skipped, and its name then shows as empty.
    for (const auto& [key, alias] : {std::pair{"cOtd", "rOtd"}, std::pair{"cDol", "rDol"}}) {
        data::Cursor* dict = S().find(QString::fromLatin1(alias));
        if (!dict) continue;
        keepDictionaries.push_back(std::make_unique<data::CursorState>(*dict));
        dict->clearFilter();
        dict->setOrder(QString::fromLatin1(key));
        lorvek.setRelation(QString::fromLatin1(key), *dict);
    }
    lorvek.setFilter(NeAktStatusPredicate());
    if (lorvek.count() == 0) {
        OkMes(text::NoRows());
        return;
    }
    // Lorvek may stand on a row the new filter excludes, so the list starts from the first row
    // that passes.
    lorvek.goTop();
    BrowNeAktStatusForm list;
    list.exec();
    S().select(QStringLiteral("Lorvek"));
}

void EditNeAktStatus() {
    data::Cursor& lorvek = Lorvek();
    // Every row corrected while the list was open: nothing to edit.
    if (lorvek.eof()) return;
    // The variables must be filled before the editor is built: its constructor binds the fields to
    // them by name and reads cStatusLrv for the hint.
    regvar::Fam = lorvek.value(QStringLiteral("Fam")).text();
    regvar::Im = lorvek.value(QStringLiteral("Im")).text();
    regvar::Otch = lorvek.value(QStringLiteral("Otch")).text();
    const int status = lorvek.value(QStringLiteral("cStatusLrv")).toInt();
    regvar::cStatusLrv = status;
    regvar::DateStatus = lorvek.value(QStringLiteral("DateStatus")).date();
    // The names come from the rows the relations of OpenNeAktStatus have positioned, so they
    // belong to Lorvek's current row.
    const data::Cursor* rDol = S().find(QStringLiteral("rDol"));
    const data::Cursor* rOtd = S().find(QStringLiteral("rOtd"));
    regvar::Dol = rDol ? rDol->value(QStringLiteral("Dol")).text() : QString();
    regvar::Otd = rOtd ? rOtd->value(QStringLiteral("Otd")).text() : QString();
    regvar::StatusLrv = StatusLrv(status);
    {
        EditDataStatusForm editor;
        editor.exec();
    }
    // A corrected row no longer passes the filter, so the cursor moves to the first remaining row,
    // or to the end when none is left. This happens after a cancelled edit as well.
    lorvek.goTop();
}

void SaveDataStatus() {
    data::Cursor& lorvek = Lorvek();
    const QDate date = regvar::DateStatus;
    const QDate dateOtch = shell::var::DateOtch;
    regvar::StrError = QString();
    // The limits are tested before the question, so a date outside them is never offered for
    // confirmation. The message also stays in StrError, which is empty after a passed check.
    regvar::StrError = CheckDataStatus(date, regvar::cStatusLrv, dateOtch);
    if (!regvar::StrError.get().isEmpty()) {
        ErrorMes(regvar::StrError);
        return;
    }
    if (lorvek.eof()) return;
    if (!Continue(text::Confirm())) return;
    WriteOutcome written;
    try {
        written = WriteDataStatus(lorvek, lorvek.recno(), date);
    } catch (const dbf::Error& e) {
        // Only a record held by another workstation is answered with a message here; any other
        // table error goes on to the caller. The variable keeps the entered date, so the save can
        // be tried again from the open editor.
        if (e.kind() != dbf::ErrorKind::RecordLocked) throw;
        ErrorMes(shttdol::msg::RowLocked());
        return;
    }
    if (written == WriteOutcome::Deleted) {
        ErrorMes(text::Deleted());
        return;
    }
    OkMes(text::Written());
}

// Builds the list over Lorvek as it is already filtered and related. The post and department are
// not columns but two read-only fields below the grid, which follow the current row.
BrowNeAktStatusForm::BrowNeAktStatusForm() : myform(640, 460), lorvek_(Lorvek()) {
    setObjectName(QStringLiteral("BrowNeAktStatus"));
    setWindowTitle(QStringLiteral("Неактуальные контрольные даты статуса в Лорвеке"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    Grid = new forms::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setGeometry(8, 8, 624, 330);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model = new forms::CursorModel(lorvek_, this);
    model->addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    model->addColumn(QStringLiteral("Имя"), QStringLiteral("Im"));
    model->addColumn(QStringLiteral("Отчество"), QStringLiteral("Otch"));
    model->addColumn(QStringLiteral("Контрольная дата"), QStringLiteral("DateStatus"));
    model->addColumn(QStringLiteral("Статус в Лорвеке"), QStringLiteral("StatusLrvBrow()"));
    Grid->setCursorModel(model);
    Grid->fitColumns(220);
    auto* l1 = new QLabel(QStringLiteral("Должность"), this);
    l1->setGeometry(8, 346, 90, 24);
    Dol = new QLineEdit(this);
    Dol->setObjectName(QStringLiteral("Dol"));
    Dol->setReadOnly(true);
    Dol->setGeometry(100, 346, 532, 24);
    auto* l2 = new QLabel(QStringLiteral("Отделение"), this);
    l2->setGeometry(8, 376, 90, 24);
    Otd = new QLineEdit(this);
    Otd->setObjectName(QStringLiteral("Otd"));
    Otd->setReadOnly(true);
    Otd->setGeometry(100, 376, 532, 24);
    EditDataStatus = new QPushButton(QStringLiteral("Редактировать"), this);
    EditDataStatus->setObjectName(QStringLiteral("EditDataStatus"));
    EditDataStatus->setGeometry(8, 420, 150, 30);
    connect(EditDataStatus, &QPushButton::clicked, this, [this] {
        shell::RunHandler(QStringLiteral("BrowNeAktStatus.EditDataStatus"), [this] {
            // EditNeAktStatus has moved the cursor and may have dropped a row from the filter, so
            // the rows are refreshed first and the grid is then put on the cursor's row. The two
            // fields below are filled directly and do not depend on a rowChanged signal.
            EditNeAktStatus();
            Grid->refresh();
            Grid->syncToCursor();
            Grid->setFocus();
            showRow();
        });
    });
    Exit->setGeometry(542, 420, 90, 30);
    connect(Grid, &forms::Grid::rowChanged, this, [this] { showRow(); });
    Grid->syncToCursor();
    Grid->setFocus();
    showRow();
}

void BrowNeAktStatusForm::showRow() {
    const data::Cursor* rDol = S().find(QStringLiteral("rDol"));
    const data::Cursor* rOtd = S().find(QStringLiteral("rOtd"));
    // At the end of a list that has become empty there is no current row, so both fields are
    // blanked and do not keep the last row's names.
    const bool row = !lorvek_.eof();
    Dol->setText(row && rDol ? rDol->value(QStringLiteral("Dol")).text() : QString());
    Otd->setText(row && rOtd ? rOtd->value(QStringLiteral("Otd")).text() : QString());
}

bool BrowNeAktStatusForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // In the grid, Tab leaves for the button and Enter presses it, so a row can be edited without
    // the mouse. Elsewhere these keys go to the base form.
    if (focusWidget() == Grid) {
        if (e->key() == Qt::Key_Tab) {
            EditDataStatus->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            EditDataStatus->click();
            return true;
        }
    }
    return myform::KeyPress(e);
}

// Six read-only rows of 30 pixels start at 12, which puts the date at 192 and the hint at 218,
// above the buttons at 260. Another row would need the buttons and the form height moved.
EditDataStatusForm::EditDataStatusForm()
    : myform(560, 300), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("EditDataStatus"));
    setWindowTitle(QStringLiteral("Редактирование контрольной даты статуса работника в Лорвеке"));
    const int status = regvar::cStatusLrv;
    int top = 12;
    auto shown = [&](const QString& caption, const QString& name) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(12, top, 200, 24);
        auto* e = binding_.bind(new QLineEdit(this), name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);  // the keyboard goes to the one input
        e->setGeometry(215, top, 330, 24);
        top += 30;
    };
    shown(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    shown(QStringLiteral("Имя"), QStringLiteral("Im"));
    shown(QStringLiteral("Отчество"), QStringLiteral("Otch"));
    shown(QStringLiteral("Должность"), QStringLiteral("Dol"));
    shown(QStringLiteral("Отделение"), QStringLiteral("Otd"));
    shown(QStringLiteral("Статус работника в Лорвеке"), QStringLiteral("StatusLrv"));
    auto* l = new QLabel(QStringLiteral("Контрольная дата статуса работника в Лорвеке"), this);
    l->setGeometry(12, top, 320, 24);
    DateStatus = binding_.bind(new forms::DateEdit(this), QStringLiteral("DateStatus"));
    DateStatus->setGeometry(335, top, 95, 24);
    l->setBuddy(DateStatus);
    top += 26;
    Hint = new QLabel(text::Hint(status), this);
    Hint->setObjectName(QStringLiteral("Hint"));
    Hint->setGeometry(215, top, 330, 20);
    // Leaving the field stores the typed date in the variable and loads it back, so the field
    // shows the value that a save will use.
    connect(DateStatus, &QLineEdit::editingFinished, this, [this] {
        binding_.store();
        binding_.load();
    });
    MaxDateStatus = binding_.addButton(
        QStringLiteral("MaxDateStatus"), QStringLiteral("Установить максимальную дату"),
        QRect(12, 260, 230, 28),
        [] { regvar::DateStatus = StatusDateLimit(regvar::cStatusLrv, shell::var::DateOtch); });
    // The namespace has to be written out, because inside the class SaveDataStatus names the
    // button and not the function.
    SaveDataStatus = binding_.addButton(QStringLiteral("SaveDataStatus"), QStringLiteral("Записать"),
                                        QRect(250, 260, 120, 28), [] { statusdates::SaveDataStatus(); });
    Exit->setGeometry(455, 260, 90, 28);
    DateStatus->setFocus();
}

}  // namespace statusdates
