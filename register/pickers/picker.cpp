#include "register/pickers/picker.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <memory>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/data/variables.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pickers {

namespace {

const QString kStrPoisk = QStringLiteral("StrPoisk");

}  // namespace

bool NameContains(const QString& name, const QString& search) {
    const QString s = search.trimmed();
    return s.isEmpty() || name.contains(s, Qt::CaseInsensitive);
}

data::Cursor::Predicate SearchFilter(const data::Cursor& cursor, const QString& nameField,
                                     data::Cursor::Predicate extra) {
    const int field = cursor.field(nameField);
    data::Variables* vars = &shell::Vars();
    const int slot = vars->slot(kStrPoisk);
    // The trimmed text is kept with the text it came from, so that a list of thousands of rows
    // trims it once, not once a row.
    struct Search {
        QString typed;
        QString trimmed;
        QString name;
    };
    auto search = std::make_shared<Search>();
    return [=](const data::Cursor& row) {
        const core::Value* v = vars->at(slot);
        const QString typed = v && v->isText() ? v->text() : QString();
        if (typed != search->typed) {
            search->typed = typed;
            search->trimmed = typed.trimmed();
        }
        if (!search->trimmed.isEmpty()) {
            row.text(field, search->name);
            if (!search->name.contains(search->trimmed, Qt::CaseInsensitive)) return false;
        }
        return !extra || extra(row);
    };
}

void ClearResults(const PickerSection& section, bool filterMode) {
    if (!section.result) return;
    const PickerResult r = section.result(filterMode);
    if (!r.codeVar.isEmpty()) shell::SetVar(r.codeVar, core::Value(0));
    if (!r.nameVar.isEmpty()) shell::SetVar(r.nameVar, core::Value(QString()));
}

void SearchEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit left(e->reason());
}

PickerForm::PickerForm(const PickerSection& section, data::Cursor& cursor, QWidget* parent)
    : myform(section.design.width(), section.design.height(), parent),
      section_(section),
      cursor_(cursor),
      filterMode_(section.hasFilterMode && shell::VarBool(QStringLiteral("Filter"))),
      binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(section.form);
    setWindowTitle(section.caption);
    const int W = section.design.width();
    const int H = section.design.height();
    const bool search = !section.nameField.isEmpty();
    const int hintHeight = section.hint.isEmpty() ? 0 : 44;
    const int buttonsTop = H - 38;
    const int searchTop = buttonsTop - 12 - hintHeight - (search ? 34 : 0);

    model_ = new forms::CursorModel(cursor_, this);
    for (const PickerColumn& c : section.columns) model_->addColumn(c.header, c.expression);
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, W - 20, searchTop - 10 - (search ? 0 : 2));
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    // One line a row, as a list of names is read.
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    for (int i = 0; i < int(section.columns.size()); ++i)
        Grid1->setColumnWidth(i, section.columns[size_t(i)].width);
    Grid1->horizontalHeader()->setStretchLastSection(true);

    if (search) {
        auto* l = new QLabel(QStringLiteral("Строка поиска"), this);
        l->setGeometry(10, searchTop + 6, 110, 24);
        StrPoisk = binding_.bind(new SearchEdit(this), kStrPoisk);
        StrPoisk->setGeometry(125, searchTop + 6, W - 135, 24);
        l->setBuddy(StrPoisk);
        connect(StrPoisk, &SearchEdit::left, this, &PickerForm::onSearchLeft);
    }
    if (!section.hint.isEmpty()) {
        Hint = new QLabel(section.hint, this);
        Hint->setObjectName(QStringLiteral("Hint"));
        Hint->setWordWrap(true);
        Hint->setGeometry(10, buttonsTop - 6 - hintHeight, W - 20, hintHeight);
    }
    OkSelect = binding_.addButton(QStringLiteral("OkSelect"), QStringLiteral("Выбрать"),
                                  QRect(W - 220, buttonsTop, 100, 28), [this] { Choose(); });
    Exit->setGeometry(W - 110, buttonsTop, 100, 28);
    // Tab goes round: the grid, "Выбрать", "Выйти", the search box and the grid again.
    setTabOrder(Grid1, OkSelect);
    setTabOrder(OkSelect, Exit);
    if (StrPoisk) setTabOrder(Exit, StrPoisk);
}

PickerForm::~PickerForm() {
    // The grid reads the cursor while it is painted: it goes first.
    delete Grid1;
    delete model_;
}

bool PickerForm::LeaveSearch() {
    if (!StrPoisk) return true;
    binding_.store();
    cursor_.goTop();
    Grid1->refresh();
    if (!cursor_.eof()) return true;
    checking_ = true;
    ErrorMes(QStringLiteral("Элементы отсутствуют."));
    checking_ = false;
    StrPoisk->setFocus(Qt::OtherFocusReason);
    return false;
}

void PickerForm::onSearchLeft(Qt::FocusReason reason) {
    // A message box or another window taking the keyboard is not the user leaving the box.
    if (checking_ || !isVisible() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    LeaveSearch();
}

void PickerForm::Choose() {
    if (section_.marksChange) shell::SetVar(QStringLiteral("ModiKarta"), core::Value(true));
    if (cursor_.eof()) {
        // No current row: nothing is chosen.
        ClearResults(section_, filterMode_);
    } else if (section_.result) {
        const PickerResult r = section_.result(filterMode_);
        if (!r.codeVar.isEmpty()) shell::SetVar(r.codeVar, cursor_.value(section_.codeField));
        if (!r.nameVar.isEmpty())
            shell::SetVar(r.nameVar, section_.nameText ? core::Value(section_.nameText(cursor_))
                                                       : cursor_.value(section_.nameField));
    }
    if (section_.chooseMore) section_.chooseMore(cursor_, filterMode_);
    if (section_.afterChoose) section_.afterChoose(cursor_, filterMode_);
    accept();
}

bool PickerForm::KeyPress(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Escape) {
        checking_ = true;  // leaving without a choice applies no search text
        reject();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    QWidget* f = focusWidget();
    if (f == Grid1) {
        if (tab && key == Qt::Key_Tab) {
            OkSelect->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (enter) {
            OkSelect->click();
            return true;
        }
        // A name typed in the list is typed into the search box.
        const QString t = e->text();
        if (StrPoisk && t.size() == 1 && t[0].isPrint() && !t[0].isSpace() &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            StrPoisk->setFocus(Qt::OtherFocusReason);
            StrPoisk->deselect();
            StrPoisk->setCursorPosition(int(StrPoisk->text().size()));
            StrPoisk->insert(t);
            return true;
        }
        return false;
    }
    if (StrPoisk && f == StrPoisk && (enter || tab)) {
        checking_ = true;  // the box is checked here, not once more as the keyboard leaves it
        const bool ok = LeaveSearch();
        if (ok) {
            if (key == Qt::Key_Backtab)
                focusNextPrevChild(false);
            else if (enter)
                Grid1->setFocus(Qt::TabFocusReason);
            else
                focusNextPrevChild(true);
        }
        checking_ = false;
        return true;
    }
    return false;
}

void PickFrom(const PickerSection& section, const PickOptions& options) {
    data::Session& s = shell::Sess();
    data::Cursor& c = s.cursor(section.alias);
    const bool filterMode = section.hasFilterMode && options.filterMode;
    ClearResults(section, filterMode);
    shell::SetVar(kStrPoisk, core::Value(QString()));
    const int selected = s.selectedArea();
    {
        data::CursorState keep(c);
        s.select(section.alias);
        if (!section.nameField.isEmpty()) {
            c.setOrder(section.nameField);
            c.setFilter(SearchFilter(c, section.nameField, options.extra));
        } else if (options.extra) {
            c.setFilter(options.extra);
        }
        c.goTop();
        if (section.hasFilterMode) shell::SetVar(QStringLiteral("Filter"), core::Value(filterMode));
        PickerForm form(section, c);
        form.exec();
    }
    s.select(selected);
}

}  // namespace pickers
