/*
 * Builds the windows of the staff schedule and ties them to the shared cursor Shtat and the run's
 * variables. Control goes from the entry dialog, which sets the filters, to the list and from
 * there to the row editor with its post picker. Values pass between windows through variables
 * bound by name, so a picker fills the editor without knowing it. BrowShtat must set relations,
 * order and filter before it creates the list form, and the list drops the relations while an
 * editor is open. Saving and deleting are done by ZapisShtat and DeleteShtat.
 */
#include "register/shtat/shtatforms.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/pickers/selectors.h"
#include "register/shtat/shtatvars.h"
#include "register/variables.h"
#include "shell/errorv.h"
#include "shell/globals.h"

namespace shtat {

namespace {

const QString kCaption = QStringLiteral("Штатное расписание (\"Реквизиты должности\")");

data::Cursor& shtatCursor() {
    return shell::Sess().cursor(QStringLiteral("Shtat"));
}

// Tab passes over such a box, while a click still lets the user select and copy its text. Its
// content changes through the bound variable, not by typing.
QLineEdit* readOnlyBox(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QLabel* label(const QString& text, QWidget* parent, const QRect& g) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(g);
    return l;
}

}  // namespace

// --- Entry dialog ------------------------------------------------------------------------------

RegimOrderShtatForm::RegimOrderShtatForm()
    : myform(560, 200), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("RegimOrderShtat"));
    setWindowTitle(kCaption);
    label(QStringLiteral("Фильтр по отделению"), this, QRect(12, 12, 300, 20));
    // This box holds the name alone. The list is filtered by the codes cOtdFilter and cDolFilter,
    // so code and name have to be set and cleared together.
    OtdFilter = binding_.bind(readOnlyBox(this), QStringLiteral("OtdFilter"));
    OtdFilter->setGeometry(12, 34, 420, 24);
    // A filter is emptied first, so leaving the picker without a choice removes it.
    SelectOtdFilter = binding_.addButton(QStringLiteral("SelectOtdFilter"), QStringLiteral("Выбрать"),
                                         QRect(444, 33, 104, 26), [] { pickers::SelectOtd(true); });
    label(QStringLiteral("Фильтр по должности"), this, QRect(12, 70, 300, 20));
    DolFilter = binding_.bind(readOnlyBox(this), QStringLiteral("DolFilter"));
    DolFilter->setGeometry(12, 92, 420, 24);
    SelectDolFilter = binding_.addButton(QStringLiteral("SelectDolFilter"), QStringLiteral("Выбрать"),
                                         QRect(444, 91, 104, 26), [] { pickers::SelectDol(true); });
    // Inside the class the plain name BrowShtat means this button, hence the namespace in the
    // call. The same holds for ZapisShtat and SelectDolShtat in the editor.
    BrowShtat = binding_.addButton(QStringLiteral("BrowShtat"), QStringLiteral("Ввод\\Просмотр"),
                                   QRect(12, 150, 150, 28), [] { shtat::BrowShtat(); });
    Exit->setGeometry(458, 151, 90, 27);
}

// --- List ----------------------------------------------------------------------------------------

BrowShtatForm::BrowShtatForm() : myform(1000, 540) {
    setObjectName(QStringLiteral("BrowShtat"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    model_ = new forms::CursorModel(shtatCursor(), this);
    // The first two columns read the dictionaries through the relations from Shtat, which must be
    // in place before the grid paints.
    model_->addColumn(QStringLiteral("Наименование должности"), QStringLiteral("rDol.Dol"));
    model_->addColumn(QStringLiteral("Наименование отделения"), QStringLiteral("rOtd.Otd"));
    model_->addColumn(QStringLiteral("Ставок"), QStringLiteral("StavShtat"));
    // The range test guards the array index: code 3 shows aVidOtd[3], while 0, a row without
    // conditions, shows an empty cell.
    model_->addColumn(QStringLiteral("Условия медицинской помощи"),
                      QStringLiteral("IIF(BETWEEN(cVidOtd, 1, 7), aVidOtd[cVidOtd], \"\")"));
    model_->addColumn(QStringLiteral("Комментарий"), QStringLiteral("Komment"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, 980, 470);
    // Tab leaves the grid for the buttons instead of going from cell to cell.
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    // One line a row, as a list of names is read.
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    // One width for each column added above, in the same order; a new column needs a width here
    // and a higher loop limit. They add up to 960 of the grid's 980, and the last column takes
    // what is left.
    const int widths[] = {300, 220, 60, 230, 150};
    for (int i = 0; i < 5; ++i) Grid1->setColumnWidth(i, widths[i]);
    Grid1->horizontalHeader()->setStretchLastSection(true);

    // Wraps a button's work so that it runs through RunHandler under a name such as
    // "BrowShtat.Redakt". The pointer name is kept, not the text, so pass string literals.
    auto run = [](const char* name, std::function<void()> f) {
        return [name, f] { shell::RunHandler(QStringLiteral("BrowShtat.") + QString::fromLatin1(name), f); };
    };
    Redakt = new QPushButton(QStringLiteral("Редактировать"), this);
    Redakt->setObjectName(QStringLiteral("Redakt"));
    Redakt->setGeometry(10, 496, 130, 28);
    connect(Redakt, &QPushButton::clicked, this, run("Redakt", [this] {
                const data::Cursor& c = shtatCursor();
                // An empty list or a row without a post opens no editor; DeleteShtat refuses the
                // same two cases. Adding has no such test, as it needs no current row.
                if (!c.eof() && c.value(QStringLiteral("cDol")).toInt() != 0)
                    EditShtat(QStringLiteral("EDIT"));
                Grid1->setFocus();
            }));
    Dobav = new QPushButton(QStringLiteral("Добавить"), this);
    Dobav->setObjectName(QStringLiteral("Dobav"));
    Dobav->setGeometry(150, 496, 130, 28);
    connect(Dobav, &QPushButton::clicked, this, run("Dobav", [this] {
                EditShtat(QStringLiteral("APPEND"));
                Grid1->setFocus();
            }));
    Udal = new QPushButton(QStringLiteral("Удалить"), this);
    Udal->setObjectName(QStringLiteral("Udal"));
    Udal->setGeometry(290, 496, 130, 28);
    connect(Udal, &QPushButton::clicked, this, run("Udal", [this] {
                // DeleteShtat has already moved the cursor to the top, so the grid is redrawn from
                // there. A declined question leaves it untouched.
                if (DeleteShtat()) Grid1->refresh();
                Grid1->setFocus();
            }));
    Exit->setGeometry(890, 497, 100, 27);
    // The list opens with the keyboard in the grid, on the first row.
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

BrowShtatForm::~BrowShtatForm() {
    // The grid reads the cursor while it is painted: it goes first.
    delete Grid1;
    // Both objects are also Qt children of the form. Deleting a child takes it off its parent's
    // list, so the base class does not free it a second time.
    delete model_;
}

// Sets the same two relations as BrowShtat; a change to one place belongs in the other too.
void BrowShtatForm::relate() {
    data::Session& s = shell::Sess();
    data::Cursor& c = shtatCursor();
    c.setRelation(QStringLiteral("cDol"), s.cursor(QStringLiteral("rDol")));
    c.setRelation(QStringLiteral("cOtd"), s.cursor(QStringLiteral("rOtd")));
}

// Runs the editor as a modal window over the list's own cursor, then puts the cursor on the edited
// or added row and redraws the grid.
void BrowShtatForm::EditShtat(const QString& tipKnopki) {
    data::Cursor& c = shtatCursor();
    // The editor's pickers move rDol and rOtd; the relations would move them back meanwhile.
    c.clearRelations();
    uint32_t last = 0;
    try {
        EditShtatForm editor(tipKnopki);
        editor.exec();
        // Taken before the editor is destroyed at the end of the block. It is 0 when an addition
        // was closed without being written.
        last = editor.state.recno;
    } catch (...) {
        // The list stays open after a failure, and its name columns still need the relations.
        relate();
        throw;
    }
    // An added row becomes the current one: if it was written as record 57, the list returns to
    // 57. With 0 no move is made.
    if (last != 0) c.goTo(last);
    relate();
    Grid1->refresh();
}

bool BrowShtatForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // The edit key clicks Redakt rather than calling EditShtat, so it goes through the same test
    // and the same handler as the mouse.
    return GridListKeys(e, focusWidget(), Grid1, Dobav, [this] { Redakt->click(); });
}

// --- Editor --------------------------------------------------------------------------------------

EditShtatForm::EditShtatForm(const QString& tipKnopki)
    : myform(620, 330), state(PrepareEditShtat(tipKnopki)), binding_(this, shell::Vars(), shell::RunHandler) {
    // PrepareEditShtat has already run in the initialiser list, so the variables hold the row's
    // values, or the empty ones of a new row, when the controls are bound below.
    setObjectName(QStringLiteral("EditShtat"));
    setWindowTitle(QStringLiteral("Редактирование записи штатного расписания (\"Реквизиты должности\")"));
    label(QStringLiteral("Должность"), this, QRect(12, 12, 300, 20));
    // Shown for the user only: the save takes the code cDol from the variables and never reads
    // this name. The same goes for Otd and cOtd.
    Dol = binding_.bind(readOnlyBox(this), QStringLiteral("Dol"));
    Dol->setGeometry(12, 34, 480, 24);
    SelectDolShtat = binding_.addButton(QStringLiteral("SelectDolShtat"), QStringLiteral("Выбрать"),
                                        QRect(504, 33, 104, 26), [] { shtat::SelectDolShtat(); });
    label(QStringLiteral("Всего ставок по штатному расписанию"), this, QRect(12, 72, 300, 24));
    StavShtat = binding_.bind(new forms::NumberEdit(this, 5, 2), QStringLiteral("StavShtat"));
    StavShtat->setGeometry(312, 72, 80, 24);
    label(QStringLiteral("Отделение"), this, QRect(12, 108, 300, 20));
    Otd = binding_.bind(readOnlyBox(this), QStringLiteral("Otd"));
    Otd->setGeometry(12, 130, 480, 24);
    SelectOtd = binding_.addButton(QStringLiteral("SelectOtd"), QStringLiteral("Выбрать"),
                                   QRect(504, 129, 104, 26), [] { pickers::SelectOtd(false); });
    label(QStringLiteral("Условия медицинской помощи"), this, QRect(12, 166, 300, 20));
    cVidOtd = new forms::CodeCombo(this);
    // The labels are given without codes, so keep their order; the list's column accepts the codes
    // 1 to 7. A new row starts with 0, which TestShtat rejects until a choice is made.
    cVidOtd->setLabels({QStringLiteral("Амбулаторная медицинская помощь"),
                        QStringLiteral("Стационарная медицинская помощь"),
                        QStringLiteral("Скорая медицинская помощь"),
                        QStringLiteral("Дневные стационары: в амбулаторно-поликлиническом учреждении"),
                        QStringLiteral("Дневные стационары: в больничном учреждении"),
                        QStringLiteral("Дневные стационары: на дому"), QStringLiteral("не определено")});
    cVidOtd->setColumnWidths(QStringLiteral("480,0"));
    binding_.bind(cVidOtd, QStringLiteral("cVidOtd"));
    cVidOtd->setGeometry(12, 188, 480, 24);
    label(QStringLiteral("Комментарий"), this, QRect(12, 224, 300, 20));
    Komment = binding_.bind(new QLineEdit(this), QStringLiteral("Komment"));
    Komment->setMaxLength(100);
    Komment->setGeometry(12, 246, 596, 24);
    // The state goes in by reference and is updated by the save. After an added row is written, it
    // holds the row's number and the mode becomes EDIT, so a second press updates that row instead
    // of adding another. The handler itself does not close the editor.
    ZapisShtat = binding_.addButton(QStringLiteral("ZapisShtat"), QStringLiteral("Записать"),
                                    QRect(398, 292, 100, 28), [this] { shtat::ZapisShtat(state); });
    Exit->setGeometry(508, 292, 100, 28);
}

// --- Post picker ---------------------------------------------------------------------------------

const pickers::PickerSection& SelectDolShtatSection() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectDolShtat");
        p.caption = QStringLiteral("Выбор должности");
        p.alias = QStringLiteral("rDol");
        p.nameField = QStringLiteral("Dol");
        p.codeField = QStringLiteral("cDol");
        // Status 0 gives an empty comment, since aStatusDol is indexed from 1 up.
        p.columns = {
            {QStringLiteral("Наименование"), QStringLiteral("Dol"), 380},
            {QStringLiteral("Комментарий"), QStringLiteral("IIF(Status > 0, aStatusDol[Status], \"\")"), 160},
            {QStringLiteral("Код позиции"), QStringLiteral("CodPosVse"), 85},
            {QStringLiteral("Внутр. код"), QStringLiteral("cDol"), 75}};
        p.design = QSize(740, 440);
        p.hasFilterMode = false;
        // The names of the variables that receive the choice. The flag is ignored because this
        // picker has no filter mode.
        p.result = [](bool) { return pickers::PickerResult{QStringLiteral("cDol"), QStringLiteral("Dol")}; };
        p.nameText = [](const data::Cursor& row) {
            return pickers::NameWithGroup(
                row.value(QStringLiteral("Dol")).text(),
                pickers::StatusDolText(row.value(QStringLiteral("Status")).toInt()));
        };
        // The position code comes with the post, as the editor has no control for it. It is saved
        // with the row and orders the list. With no current row the former code stays.
        p.chooseMore = [](const data::Cursor& row, bool) {
            if (!row.eof()) shtatvar::CodPosVse.set(row.value(QStringLiteral("CodPosVse")).toInt());
        };
        return p;
    }();
    return s;
}

void SelectDolShtat() {
    pickers::PickFrom(SelectDolShtatSection());
}

// --- Procedures ----------------------------------------------------------------------------------

void Shtat(const QString&) {
    // Codes and names are cleared before the form exists, so its boxes open empty and the list is
    // unfiltered until something is picked.
    regvar::cOtdFilter.set(0);
    regvar::cDolFilter.set(0);
    regvar::OtdFilter.set(QString());
    regvar::DolFilter.set(QString());
    RegimOrderShtatForm form;
    form.exec();
}

void BrowShtat() {
    data::Session& s = shell::Sess();
    data::Cursor& c = shtatCursor();
    const int selected = s.selectedArea();
    s.select(QStringLiteral("Shtat"));
    {
        // Relations, order and filter go with the list; the dictionaries keep their orders.
        data::CursorState keep(c);
        // Set ahead of the form, whose columns read rDol and rOtd from the first painting on.
        c.setRelation(QStringLiteral("cDol"), s.cursor(QStringLiteral("rDol")));
        c.setRelation(QStringLiteral("cOtd"), s.cursor(QStringLiteral("rOtd")));
        c.setOrder(QStringLiteral("CodPosVse"));
        // The filter keeps copies of the codes and field numbers, so it stays the same while the
        // list is open and looks up no field name per row. A code of 0 places no limit: with otd 5
        // and dol 0, the rows of department 5 pass whatever their post.
        const int otd = regvar::cOtdFilter.get();
        const int dol = regvar::cDolFilter.get();
        if (otd > 0 || dol > 0) {
            const int fOtd = c.field(QStringLiteral("cOtd"));
            const int fDol = c.field(QStringLiteral("cDol"));
            c.setFilter([otd, dol, fOtd, fDol](const data::Cursor& row) {
                return (otd <= 0 || row.value(fOtd).toInt() == otd) &&
                       (dol <= 0 || row.value(fDol).toInt() == dol);
            });
        }
        // Comes after order and filter, so the list starts on the first row that passes, in the
        // order of CodPosVse.
        c.goTop();
        // Declared after keep and therefore destroyed before it: the grid and model are gone by
        // the time the cursor's state is put back.
        BrowShtatForm form;
        form.exec();
    }
    // Natural order, no filter, no relation, as the table stands outside the list.
    c.clearRelations();
    c.clearFilter();
    c.setOrder(QString());
    s.select(selected);
}

}  // namespace shtat
