/*
 * Lists a worker's general education records, edits one of them, and can request the same data
 * from the federal register. The section definition supplies the table, the columns and the
 * request names to both the list and the form. The framework's base classes carry the common work;
 * the code here adds the load button, the choice of the edit form, the controls and the check.
 * List and loading share the session's FrmrObshObraz cursor, so the list has to be put back in
 * order after a load.
 */
#include "personal_file/obshobraz/frmrobshobraz.h"

#include <QLabel>
#include <QRegularExpressionValidator>

#include "personal_file/framework/formlayout.h"
#include "personal_file/obshobraz/obshobrazrules.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf {

const SectionDef& ObshObrazSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrObshObraz");
        d.listTag = QStringLiteral("DateDok");
        d.columns = {{QStringLiteral("Дата выдачи аттестата"), QStringLiteral("DateDok")},
                     {QStringLiteral("Профессиональные курсы"), QStringLiteral("BrowProfKursFrmr()")},
                     {QStringLiteral("Образовательное учреждение"), QStringLiteral("ObrazovUch")}};
        // Unlike a section that is part of a larger card, this one has a request name of its own
        // for each kind of change.
        d.kindCreate = QStringLiteral("PersonEducationCommonCreate");
        d.kindUpdate = QStringLiteral("PersonEducationCommonUpdate");
        d.kindDelete = QStringLiteral("PersonEducationCommonDelete");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrObshObrazList::FrmrObshObrazList(data::Cursor& table)
    : SectionList(ObshObrazSection(), table, QStringLiteral("Среднее (общее) образование"), 860, 420) {
    setObjectName(QStringLiteral("FrmrObshObraz"));
    // The indexes follow the order of the columns in ObshObrazSection: date, courses, institution.
    grid()->setColumnWidth(0, 140);
    grid()->setColumnWidth(1, 330);
    grid()->setColumnWidth(2, 350);
    ZagruzFrmr = new QPushButton(QStringLiteral("Загрузить данные с ФРМР"), this);
    ZagruzFrmr->setObjectName(QStringLiteral("ZagruzFrmr"));
    ZagruzFrmr->setGeometry(430, 340, 210, 28);
    connect(ZagruzFrmr, &QPushButton::clicked, this, &FrmrObshObrazList::Zagruz);
}

void FrmrObshObrazList::Zagruz() {
    if (!Continue(QStringLiteral("отправить запрос на данные о среднем (общем) образовании ФРМР ?"))) return;
    // The hook may be unset. It is tested before the request is made, and the user gets a message
    // that the function is not available instead of one saying that the load has finished.
    if (!shell::frmrHooks().zaprosZagruzDataFrmr) {
        OkMes(shell::notAvailableText(QStringLiteral("Загрузить данные с ФРМР")));
        return;
    }
    shell::ZaprosZagruzDataFrmr(QStringLiteral("FrmrObshObraz"));
    // The load may leave another table selected.
    shell::Sess().select(QStringLiteral("FrmrObshObraz"));
    // The load can change the rows under the list, so the old position is given up and the grid is
    // drawn again from the first row.
    table().goTop();
    grid()->refresh();
    OkMes(QStringLiteral("Процесс загрузки данных о среднем (общем) образовании с ФРМР завершен."));
}

void FrmrObshObrazList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    // Names the edit form as a template argument, while editorOpener is passed along so that a
    // replacement for the form can be used.
    ShowEditor<EditFrmrObshObraz>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

void OpenFrmrObshObraz() {
    // The list is a local object over the session's own cursor, so Show is relied on to return
    // only after the list is closed.
    FrmrObshObrazList list(shell::Sess().cursor(QStringLiteral("FrmrObshObraz")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrObshObraz::EditFrmrObshObraz(data::Cursor& table, data::Record row, const QString& tipKnopki,
                                     uint32_t recno)
    : SectionEditor(ObshObrazSection(), table, std::move(row), tipKnopki, recno, 720, 330) {
    setObjectName(QStringLiteral("EditFrmrObshObraz"));
    setWindowTitle(QStringLiteral("Редактирование среднего (общего) образования"));
    forms::Binding& b = binding();
    // The vertical position comes before x and the width, so a field's label needs only its text
    // and row. The defaults end at 20 + 300 = 320, just left of the controls at 330; the two
    // headings pass their own values.
    auto label = [this](const char* text, int y, int x = 20, int w = 300) {
        return FieldLabel(this, text, x, y, w);
    };
    const int x = 330;
    QLabel* h1 = label("Среднее (общее) образование", 8, 10, 400);
    h1->setStyleSheet(QStringLiteral("font-weight: bold"));
    label("Образовательное учреждение", 36);
    ObrazovUch = b.bind(new QLineEdit(this), QStringLiteral("ObrazovUch"));
    // The longest controls end at 330 + 380 = 710, inside the form's 720; a wider one needs a
    // wider form.
    ObrazovUch->setMaxLength(200);
    ObrazovUch->setGeometry(x, 36, 380, 24);
    label("Дата выдачи аттестата", 70);
    DateDok = b.bind(new forms::DateEdit(this), QStringLiteral("DateDok"));
    DateDok->setGeometry(x, 70, 100, 24);
    label("Серия аттестата", 104);
    SeriaDok = b.bind(new QLineEdit(this), QStringLiteral("SeriaDok"));
    SeriaDok->setMaxLength(5);
    SeriaDok->setGeometry(x, 104, 70, 24);
    label("Номер аттестата", 138);
    NomerDok = b.bind(new QLineEdit(this), QStringLiteral("NomerDok"));
    NomerDok->setMaxLength(14);
    // The pattern lets digits only through and sets no length, which is why setMaxLength is needed
    // beside it. It also matches an empty text, so the field can be cleared. NomerDok is the
    // validator's parent and deletes it.
    NomerDok->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NomerDok));
    NomerDok->setGeometry(x, 138, 150, 24);
    QLabel* h2 = label("Профессиональные курсы", 176, 10, 400);
    h2->setStyleSheet(QStringLiteral("font-weight: bold"));
    label("Профессия", 204);
    cProfKurs = new forms::CodeCombo(this);
    cProfKurs->setLabels(aProfKursFrmr.labels());
    b.bind(cProfKurs, QStringLiteral("cProfKurs"))->setGeometry(x, 204, 380, 24);
    label("Дата выдачи документа о прохождении курсов", 238);
    DtProfKurs = b.bind(new forms::DateEdit(this), QStringLiteral("DtProfKurs"));
    DtProfKurs->setGeometry(x, 238, 100, 24);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(510, 294, 100, 27);
    // Save comes from the base class, unlike in the form for periods of non-performance, which has
    // a save of its own.
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });
}

core::Verdict EditFrmrObshObraz::check(const core::RuleHooks& hooks) {
    // The record is converted anew on each call, so the rules see its present values. The typed
    // row is a temporary that ends with this statement, so nothing may keep a reference to it. The
    // hooks are passed on to the rules unchanged.
    return CheckObshObraz(ObshObrazColumns().fromRecord(row()), eduContext(), hooks);
}

}  // namespace pf
