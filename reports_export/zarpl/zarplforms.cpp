/*
 * Shows the payroll dialogs and links their buttons to the functions of the zarpl namespace.
 * Zarpl() narrows the session's Zarpl cursor to one worker and runs the list over it; the list
 * opens the editor or deletes the current row, then redraws its grid from that same cursor.
 * Controls are bound by name to shared variables, so these must be filled before a form is built:
 * PrepareEditZarpl does it for the editor, DoVigruzAhd for the choice of month. The editor and the
 * choice of month use the same GodZarpl and MesecZarpl, and the started functions read the values
 * from there, not from the widgets.
 */
#include "reports_export/zarpl/zarplforms.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace zarpl {

namespace {

// Fetched anew at each use rather than kept in a member; the list, the editor and the save all
// work on this one cursor.
data::Cursor& zarplCursor() {
    return shell::Sess().cursor(QStringLiteral("Zarpl"));
}

// The parent owns the label, so the callers that drop the returned pointer leak nothing.
QLabel* label(const QString& text, QWidget* parent, const QRect& g) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(g);
    return l;
}

// Used by the editor and by the choice of month, so both offer the same twelve names in the same
// order.
forms::CodeCombo* monthCombo(QWidget* parent) {
    auto* c = new forms::CodeCombo(parent);
    c->setLabels(MonthNames());
    return c;
}

}  // namespace

// --- The list ------------------------------------------------------------------------------------

ZarplForm::ZarplForm() : myform(640, 420), binding_(this, shell::Vars(), shell::RunHandler) {
    // The caller must have set cPrsnl and Fio and narrowed the table already: the form shows the
    // rows the cursor lets through and does no filtering itself.
    setObjectName(QStringLiteral("Zarpl"));
    setWindowTitle(QStringLiteral("Зарплата медперсонала (АХД)"));
    label(QStringLiteral("Ф.И.О. работника"), this, QRect(12, 12, 130, 24));
    Fio = binding_.bind(new QLineEdit(this), QStringLiteral("Fio"));
    Fio->setReadOnly(true);
    // Tab passes over the name, while a click still lets the user select and copy it.
    Fio->setFocusPolicy(Qt::ClickFocus);
    Fio->setGeometry(145, 12, 483, 24);
    // A name longer than the field is shown from its beginning, not from its end.
    Fio->setCursorPosition(0);
    model_ = new forms::CursorModel(zarplCursor(), this);
    // This column is a function call that gives the month's name; the other four are plain fields
    // of the table.
    model_->addColumn(QStringLiteral("Месяц"), QStringLiteral("RusMesecZarplBrow()"));
    model_->addColumn(QStringLiteral("Год"), QStringLiteral("GodZarpl"));
    model_->addColumn(QStringLiteral("Оплата труда"), QStringLiteral("SummVsego"));
    model_->addColumn(QStringLiteral("Доп. выплаты"), QStringLiteral("SummDop"));
    model_->addColumn(QStringLiteral("Начисления на оплату труда"), QStringLiteral("SummNalog"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(12, 46, 616, 230);
    // Tab leaves the grid for the buttons instead of walking from cell to cell.
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    const int widths[] = {100, 60, 130, 130, 170};
    // One width for each column added above, 590 of the grid's 616 pixels together; the last
    // column stretches over what remains. A new column needs its width here and the count in the
    // loop raised.
    for (int i = 0; i < 5; ++i) Grid1->setColumnWidth(i, widths[i]);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    auto* note =
        label(QStringLiteral("Заносится теми медицинскими организациями, которые не предоставляют в ЗЕНТ "
                             "XML-файл по АХД, выгруженный из программы по начислению зарплаты. "
                             "Заносится только для медицинского персонала (медицинская администрация, "
                             "врачи, средний медперсонал)."),
              this, QRect(12, 284, 616, 76));
    note->setWordWrap(true);
    Dobav = binding_.addButton(QStringLiteral("Dobav"), QStringLiteral("Добавить"), QRect(12, 376, 130, 28),
                               [this] {
                                   edit(QStringLiteral("APPEND"));
                                   Grid1->setFocus();
                               });
    Redakt = binding_.addButton(QStringLiteral("Redakt"), QStringLiteral("Редактировать"),
                                QRect(152, 376, 130, 28), [this] {
                                    const data::Cursor& c = zarplCursor();
                                    // On an empty list or a row of another worker the editor is
                                    // not opened, and the focus simply goes back to the grid.
                                    if (!c.eof() && ReadZarplRow(c).cPrsnl == regvar::cPrsnl.get())
                                        edit(QStringLiteral("EDIT"));
                                    Grid1->setFocus();
                                });
    Udal = binding_.addButton(QStringLiteral("Udal"), QStringLiteral("Удалить"), QRect(292, 376, 130, 28),
                              [this] {
                                  // The grid is redrawn only after a real deletion; UdalZarpl has
                                  // by then put the cursor on the first row.
                                  if (UdalZarpl(regvar::cPrsnl.get())) Grid1->refresh();
                                  Grid1->setFocus();
                              });
    Exit->setGeometry(528, 377, 100, 27);
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

// The grid and the model are children of the form, which would otherwise delete them later, in the
// base class destructor. Deleting them here takes them off the form's list of children, so they
// are not deleted twice.
ZarplForm::~ZarplForm() {
    // The grid reads the cursor while it is painted: it goes first.
    delete Grid1;
    delete model_;
}

// Runs the editor and brings the list back to the row it worked on: the edited one, or the one
// just added.
void ZarplForm::edit(const QString& mode) {
    uint32_t last = 0;
    {
        // The editor lives only in this block and is gone before the grid is redrawn, so the
        // record number is copied out of its state first.
        EditZarplForm editor(mode);
        editor.exec();
        last = editor.state.recno;
    }
    data::Cursor& c = zarplCursor();
    c.refresh();
    // The number is still 0 when adding was given up without a save; the cursor then stays where
    // it is.
    if (last != 0) c.goTo(last);
    Grid1->refresh();
}

// Escape closes the list; other keys go to the common list handling. Editing is passed on as a
// click of Redakt, so the keyboard meets the same check of the row's worker as the mouse.
bool ZarplForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return GridListKeys(e, focusWidget(), Grid1, Dobav, [this] { Redakt->click(); });
}

// --- The editor ----------------------------------------------------------------------------------

EditZarplForm::EditZarplForm(const QString& mode)
    : myform(560, 300),
      state(PrepareEditZarpl(mode, zarplCursor())),
      binding_(this, shell::Vars(), shell::RunHandler) {
    // `state` is declared before `binding_` in the class, so PrepareEditZarpl has filled the
    // variables by the time the first control is bound. Swapping the two members would break that
    // order.
    setObjectName(QStringLiteral("EditZarpl"));
    setWindowTitle(QStringLiteral("Редактирование начислений зарплаты (АХД)"));
    label(QStringLiteral("Месяц, за который начислена зарплата"), this, QRect(12, 16, 260, 24));
    // Inside the class this name is the widget, which hides the variable zarpl::MesecZarpl; the
    // string is what ties the two together. The same holds for GodZarpl and the three sums.
    MesecZarpl = binding_.bind(monthCombo(this), QStringLiteral("MesecZarpl"));
    MesecZarpl->setGeometry(275, 16, 120, 24);
    GodZarpl = binding_.bind(new forms::NumberEdit(this, 4, 0), QStringLiteral("GodZarpl"));
    GodZarpl->setGeometry(405, 16, 60, 24);
    label(QStringLiteral("года"), this, QRect(472, 16, 60, 24));
    auto* heading =
        label(QStringLiteral("Суммы, начисленные работнику за месяц (без накоплений с начала года):"), this,
              QRect(12, 60, 536, 24));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Each entry holds the address of the member its control is stored in, so the loop below
    // creates, binds and places the three fields alike. The names must be those declared in
    // DeclareZarplVariables.
    const struct {
        const char* caption;
        const char* name;
        forms::NumberEdit** edit;
    } sums[] = {{"Оплата труда", "SummVsego", &SummVsego},
                {"Дополнительные выплаты", "SummDop", &SummDop},
                {"Начисления на оплату труда", "SummNalog", &SummNalog}};
    int top = 96;
    for (const auto& s : sums) {
        label(QString::fromUtf8(s.caption), this, QRect(12, top, 250, 24));
        *s.edit = binding_.bind(new forms::NumberEdit(this, 12, 2), QString::fromLatin1(s.name));
        (*s.edit)->setGeometry(275, top, 140, 24);
        label(QStringLiteral("руб."), this, QRect(422, top, 50, 24));
        // The three lines stand at 96, 132 and 168.
        top += 36;
    }
    // The qualified name is needed because the button member hides the function. The result is not
    // used: this handler does not close the form, and `state` tells the next press whether to add
    // or to update.
    ZapisZarpl = binding_.addButton(QStringLiteral("ZapisZarpl"), QStringLiteral("Записать"),
                                    QRect(338, 256, 100, 28), [this] { zarpl::ZapisZarpl(state); });
    Exit->setGeometry(448, 256, 100, 28);
}

// --- The import and the XML file -----------------------------------------------------------------

ZagruzVigruzAhdForm::ZagruzVigruzAhdForm()
    : myform(440, 150), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("ZagruzVigruzAhd"));
    setWindowTitle(QStringLiteral("Загрузка-выгрузка АХД (зарплата медперсонала)"));
    auto* note = label(QStringLiteral("Загрузка начислений зарплаты медперсонала из файла АХД.xls "
                                      "и выгрузка XML-файла по АХД за месяц."),
                       this, QRect(15, 12, 410, 48));
    note->setWordWrap(true);
    // The handlers capture nothing; as in the editor, zarpl:: picks the function over the button
    // of the same name.
    DoZagruzAhd = binding_.addButton(QStringLiteral("DoZagruzAhd"), QStringLiteral("Загрузить"),
                                     QRect(15, 100, 120, 28), [] { zarpl::DoZagruzAhd(); });
    DoVigruzAhd = binding_.addButton(QStringLiteral("DoVigruzAhd"), QStringLiteral("Выгрузить"),
                                     QRect(145, 100, 120, 28), [] { zarpl::DoVigruzAhd(); });
    Exit->setGeometry(325, 100, 100, 28);
}

// The chosen month is not handed over as an argument: the bound fields put it into MesecZarpl and
// GodZarpl, where OkVigruzAhd takes it from.
MesecVigruzAhdForm::MesecVigruzAhdForm()
    : myform(500, 130), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("MesecVigruzAhd"));
    setWindowTitle(QStringLiteral("Выбор месяца для выгрузки файла"));
    label(QStringLiteral("Месяц, за который начислена зарплата"), this, QRect(12, 20, 260, 24));
    MesecZarpl = binding_.bind(monthCombo(this), QStringLiteral("MesecZarpl"));
    MesecZarpl->setGeometry(275, 20, 120, 24);
    GodZarpl = binding_.bind(new forms::NumberEdit(this, 4, 0), QStringLiteral("GodZarpl"));
    GodZarpl->setGeometry(405, 20, 50, 24);
    label(QStringLiteral("года"), this, QRect(460, 20, 40, 24));
    OkVigruzAhd = binding_.addButton(QStringLiteral("OkVigruzAhd"), QStringLiteral("Выгрузить АХД"),
                                     QRect(240, 84, 140, 28), [] { zarpl::OkVigruzAhd(); });
    Exit->setGeometry(390, 84, 100, 28);
}

// --- Entries -------------------------------------------------------------------------------------

void ZagruzVigruzAhd() {
    ZagruzVigruzAhdForm form;
    form.exec();
}

void DoVigruzAhd() {
    // The proposal is set before the form is built, so its fields open with it: for a reporting
    // date in January 2024 that is December 2023. A month left over from the editor is
    // overwritten.
    const Month m = PayrollMonth(shell::var::DateOtch.get());
    GodZarpl = m.year;
    MesecZarpl = m.month;
    MesecVigruzAhdForm form;
    form.exec();
}

void Zarpl() {
    data::Session& s = shell::Sess();
    data::Cursor& c = zarplCursor();
    // The selected area is remembered apart from the cursor's state, since the guard below covers
    // only the cursor.
    const int selected = s.selectedArea();
    {
        // Only the worker's rows, in the order of their month; the table goes back as it was.
        data::CursorState keep(c);
        // Worker and field position are read once and captured by value: the filter is run row
        // after row, and it must keep to the same worker even though the editor writes to the
        // shared cPrsnl.
        const int owner = regvar::cPrsnl.get();
        const int fPrsnl = c.field(QStringLiteral("cPrsnl"));
        c.clearRelations();
        c.setOrder(QStringLiteral("GodMesec"));
        c.setFilter(
            [owner, fPrsnl](const data::Cursor& row) { return row.number(fPrsnl).toInt64() == owner; });
        s.select(QStringLiteral("Zarpl"));
        // Comes after the filter and the order are set, so it lands on the first row of this
        // worker and not of the whole table.
        c.goTop();
        ZarplForm form;
        form.exec();
    }
    // Done after the block, when the form is gone and the guard has given the cursor its former
    // state.
    s.select(selected);
}

}  // namespace zarpl
