/*
 * Lets the user pick one row of a prepared cursor in a modal dialog and hands the choice back to
 * the caller. PickFrom clears the old results and the search text, orders the cursor, then runs a
 * PickerForm, whose constructor restricts the cursor with SectionFilter and lays out the controls.
 * The run's StrPoisk variable joins the search box to the list: the filter reads it for each row
 * tested, so Search stores the text and moves the cursor to the top to apply it. Choose writes the
 * choice to variables or to a record, and PickFrom reads it after the dialog has closed.
 */
#include "register/pickers/picker.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <memory>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/data/variables.h"
#include "register/variables.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pickers {

bool NameContains(const QString& name, const QString& search) {
    const QString s = search.trimmed();
    return s.isEmpty() || name.contains(s, Qt::CaseInsensitive);
}

// Column numbers and the variable's slot are resolved once here, so the returned predicate does no
// lookup by name per row. The numbers come from this cursor, so the predicate must be run on rows
// with the same column layout.
data::Cursor::Predicate SearchFilter(const data::Cursor& cursor, const QString& nameField,
                                     data::Cursor::Predicate extra, const QString& alsoSearched) {
    const int field = cursor.field(nameField);
    // -1 stands for no second column and is tested before the second lookup.
    const int also = alsoSearched.isEmpty() ? -1 : cursor.field(alsoSearched);
    data::Variables* vars = &shell::Vars();
    const int slot = vars->slot(regvar::StrPoisk.name());
    // The trimmed text is kept with the text it came from, so that a list of thousands of rows
    // trims it once, not once a row.
    struct Search {
        QString typed;
        QString trimmed;
        QString name;
    };
    // The predicate's copies share this one cache, and the pointer lets a lambda that is not
    // mutable update it. Both texts start empty, which already agree, so the first row needs no
    // special case.
    auto search = std::make_shared<Search>();
    return [=](const data::Cursor& row) {
        const core::Value* v = vars->at(slot);
        // A missing value or one that is not text counts as an empty search, which lets each row
        // through to the caller's condition.
        const QString typed = v && v->isText() ? v->text() : QString();
        if (typed != search->typed) {
            search->typed = typed;
            search->trimmed = typed.trimmed();
        }
        if (!search->trimmed.isEmpty()) {
            row.text(field, search->name);
            bool found = search->name.contains(search->trimmed, Qt::CaseInsensitive);
            if (!found && also >= 0) {
                row.text(also, search->name);
                found = search->name.contains(search->trimmed, Qt::CaseInsensitive);
            }
            if (!found) return false;
        }
        // The caller's condition runs after the text test, so it is not evaluated for rows the
        // search has already dropped.
        return !extra || extra(row);
    };
}

namespace {

bool HasSearchBox(const PickerSection& section) {
    return section.searchBox && (!section.nameField.isEmpty() || section.matches);
}

}  // namespace

// Without a search box the result is the caller's condition as given, which may be an empty
// predicate; the constructor tests for that before setting a filter. A section with its own
// matching rule takes precedence over the search by name column.
data::Cursor::Predicate SectionFilter(const PickerSection& section, const data::Cursor& cursor,
                                      data::Cursor::Predicate extra) {
    if (!HasSearchBox(section)) return extra;
    if (!section.matches)
        return SearchFilter(cursor, section.nameField, std::move(extra), section.alsoSearched);
    data::Variables* vars = &shell::Vars();
    const int slot = vars->slot(regvar::StrPoisk.name());
    // The matching rule receives the text as typed, with surrounding blanks, unlike the search by
    // name. It is copied into the lambda, so the predicate does not depend on the section object
    // staying alive.
    return [vars, slot, matches = section.matches, extra = std::move(extra)](const data::Cursor& row) {
        const core::Value* v = vars->at(slot);
        return matches(row, v && v->isText() ? v->text() : QString()) && (!extra || extra(row));
    };
}

// The result function is left unset, so ClearResults does nothing for such a section and the
// choice travels in the record alone. The default marksChange stays on, so choosing a row still
// sets ModiKarta.
PickerSection RecordSection(const QString& form, const QString& caption, const QString& alias,
                            const QString& codeField, const QString& nameField,
                            std::vector<PickerColumn> columns, QSize design) {
    PickerSection p;
    p.form = form;
    p.caption = caption;
    p.alias = alias;
    p.codeField = codeField;
    p.nameField = nameField;
    p.columns = std::move(columns);
    p.design = design;
    p.target = Target::Record;
    p.layout = Layout::SearchAbove;
    p.hasFilterMode = false;
    return p;
}

void ClearResults(const PickerSection& section, bool filterMode) {
    if (!section.result) return;
    const PickerResult r = section.result(filterMode);
    if (!r.codeVar.isEmpty()) shell::SetVar(r.codeVar, core::Value(0));
    if (!r.nameVar.isEmpty()) shell::SetVar(r.nameVar, core::Value(QString()));
}

void SearchEdit::focusOutEvent(QFocusEvent* e) {
    // The base class finishes its own handling first, because the slot behind the signal may open
    // a message box or move the focus again.
    QLineEdit::focusOutEvent(e);
    emit left(e->reason());
}

// The section is copied but the cursor is held by reference, so the cursor must outlive the form.
// Filter is read here, once, so it has to be set before the form is constructed.
PickerForm::PickerForm(const PickerSection& section, data::Cursor& cursor, data::Cursor::Predicate extra,
                       QWidget* parent)
    : myform(section.design.width(), section.design.height(), parent),
      section_(section),
      cursor_(cursor),
      filterMode_(section.hasFilterMode && regvar::Filter.get()),
      binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(section.form);
    setWindowTitle(section.caption);
    if (data::Cursor::Predicate f = SectionFilter(section, cursor_, std::move(extra))) cursor_.setFilter(f);
    // This has to follow the filter, so that the cursor lands on the first row that passes it.
    cursor_.goTop();
    const int W = section.design.width();
    const int H = section.design.height();
    const bool search = HasSearchBox(section);

    if (section.layout == Layout::SearchAbove) {
        if (search) {
            auto* l = new QLabel(QStringLiteral("Строка поиска"), this);
            l->setGeometry(10, 12, 110, 22);
            StrPoisk = new SearchEdit(this);
            StrPoisk->setObjectName(regvar::StrPoisk.name());
            // This layout copies the variable by hand instead of binding the box. setText also
            // clears the modified flag, so LeaveSearch sees an edit only after the user types.
            StrPoisk->setText(regvar::StrPoisk.get());
            StrPoisk->setGeometry(125, 10, W - 135, 24);
            connect(StrPoisk, &SearchEdit::left, this, &PickerForm::onSearchLeft);
        }
        model_ = new forms::CursorModel(cursor_, this);
        for (const PickerColumn& c : section.columns) model_->addColumn(c.header, c.expression);
        Grid1 = new forms::Grid(this);
        Grid1->setObjectName(QStringLiteral("Grid1"));
        Grid1->setCursorModel(model_);
        Grid1->setGeometry(10, section.gridTop, W - 20, H - section.gridTop - 48);
        for (int i = 0; i < int(section.columns.size()); ++i)
            Grid1->setColumnWidth(i, section.columns[size_t(i)].width);
        OkSelect = new QPushButton(QStringLiteral("Выбрать"), this);
        OkSelect->setObjectName(QStringLiteral("OkSelect"));
        OkSelect->setGeometry(W - 200, H - 36, 90, 27);
        connect(OkSelect, &QPushButton::clicked, this, [this] { Choose(); });
        Grid1->refresh();
        if (section.decorate) section.decorate(*this);
        return;
    }

    const int hintHeight = section.hint.isEmpty() ? 0 : 44;
    const int buttonsTop = H - 38;
    // The layout is computed from the bottom up. With a height of 420, a hint and a search box,
    // buttonsTop is 382 and searchTop is 382 - 12 - 44 - 34 = 292; the grid then spans 10 to 292,
    // the box starts at 298 and the hint at 332.
    const int searchTop = buttonsTop - 12 - hintHeight - (search ? 34 : 0);

    model_ = new forms::CursorModel(cursor_, this);
    for (const PickerColumn& c : section.columns) model_->addColumn(c.header, c.expression);
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, W - 20, searchTop - 10 - (search ? 0 : 2));
    // Otherwise the table would use Tab to move between cells, and the round of controls set below
    // would not be followed.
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
        StrPoisk = binding_.bind(new SearchEdit(this), regvar::StrPoisk.name());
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
    if (section.decorate) section.decorate(*this);
}

PickerForm::~PickerForm() {
    // The grid reads the cursor while it is painted: it goes first.
    delete Grid1;
    // Deleting a child takes it off its parent's list, so the base destructor does not delete
    // these two again.
    delete model_;
}

void PickerForm::Init() {
    myform::Init();
    if (section_.layout != Layout::SearchAbove) return;
    Grid1->syncToCursor();
    Grid1->setFocus();
}

// Returns true when there is no search box or at least one row is left. On an empty result the
// text stays in StrPoisk, so the list remains empty until another text is applied.
bool PickerForm::Search() {
    if (!StrPoisk) return true;
    if (section_.layout == Layout::SearchAbove)
        regvar::StrPoisk = StrPoisk->text();
    else
        binding_.store();
    cursor_.goTop();
    Grid1->refresh();
    if (!cursor_.eof()) return true;
    // The message takes the keyboard from the box; the flag keeps onSearchLeft from starting a
    // second search while it is shown.
    checking_ = true;
    ErrorMes(QStringLiteral("Элементы отсутствуют."));
    checking_ = false;
    StrPoisk->setFocus(Qt::OtherFocusReason);
    return false;
}

bool PickerForm::LeaveSearch() {
    if (!StrPoisk) return true;
    if (section_.layout == Layout::SearchAbove) {
        if (!StrPoisk->isModified()) return true;
        // Cleared before the search, so a text that found nothing is reported once: leaving the
        // box again without editing it returns true and lets the keyboard go.
        StrPoisk->setModified(false);
    }
    return Search();
}

void PickerForm::onSearchLeft(Qt::FocusReason reason) {
    // A message box or another window taking the keyboard is not the user leaving the box.
    if (checking_ || !isVisible() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    LeaveSearch();
}

// True means the row may not be taken and the user has been told why. The callers test for the end
// of the cursor first, so the section's refusal function is asked about an actual row.
bool PickerForm::refused() {
    if (!section_.refusal) return false;
    const QString why = section_.refusal(cursor_);
    if (why.isEmpty()) return false;
    ErrorMes(why);
    chosen = data::Record();
    Grid1->syncToCursor();
    return true;
}

bool PickerForm::Choose() {
    if (section_.target == Target::Record) {
        if (cursor_.eof() || refused()) return false;
        chosen = data::Record();
        chosen.set(section_.codeField, cursor_.value(section_.codeField));
        chosen.set(section_.nameField, section_.nameText ? core::Value(section_.nameText(cursor_))
                                                         : cursor_.value(section_.nameField));
        if (section_.marksChange) regvar::ModiKarta = true;
        accept();
        return true;
    }
    if (!cursor_.eof() && refused()) return false;
    // Set even when there is no current row, since emptying the variables below is a change too.
    if (section_.marksChange) regvar::ModiKarta = true;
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
    // Both hooks also run when the cursor is at its end, so they must cope with having no row.
    // They run before accept, while the dialog is still open.
    if (section_.chooseMore) section_.chooseMore(cursor_, filterMode_);
    if (section_.afterChoose) section_.afterChoose(cursor_, filterMode_);
    accept();
    return true;
}

// Returns true when the key was dealt with here. With the search box above, the remaining keys go
// to the base dialog; with it below, they are reported as not handled.
bool PickerForm::KeyPress(QKeyEvent* e) {
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QWidget* f = focusWidget();
    if (section_.layout == Layout::SearchAbove) {
        // The search box is applied as the keyboard leaves it; the rest are the dialog's keys.
        if (f == Grid1 && key == Qt::Key_Tab) {
            OkSelect->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (f == Grid1 && enter) {
            Choose();
            return true;
        }
        return myform::KeyPress(e);
    }
    if (key == Qt::Key_Escape) {
        checking_ = true;  // leaving without a choice applies no search text
        reject();
        return true;
    }
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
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
            // The selection is dropped and the caret put at the end so that the letter extends the
            // text instead of replacing it: "ив" and a typed "а" give "ива". The list is not
            // searched again at this point.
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
        // On failure Search has already returned the keyboard to the box, so the focus moves on
        // only after success. The flag is still set during that move, which keeps onSearchLeft
        // from repeating the search.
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

// The results are cleared before the dialog opens, so leaving without a choice gives code 0 and an
// empty name in the variables, or an empty record.
data::Record PickFrom(const PickerSection& section, const PickOptions& options) {
    data::Session& s = shell::Sess();
    data::Cursor& c = s.cursor(section.alias);
    const bool filterMode = section.hasFilterMode && options.filterMode;
    ClearResults(section, filterMode);
    regvar::StrPoisk = QString();
    const int selected = s.selectedArea();
    data::Record out;
    {
        // Declared before the form, so it is destroyed after it: the grid is gone by the time the
        // cursor's state is given back.
        data::CursorState keep(c);
        s.select(section.alias);
        const QString order = section.order.isEmpty() ? section.nameField : section.order;
        if (!order.isEmpty()) c.setOrder(order);
        // Must precede the form, whose constructor takes its mode from this variable.
        if (section.hasFilterMode) regvar::Filter = filterMode;
        PickerForm form(section, c, options.extra);
        form.exec();
        out = form.chosen;
    }
    s.select(selected);
    if (section.target == Target::Variables && section.result) {
        // The variable names are asked for again after the dialog, as they may depend on variables
        // that changed while it was open.
        const PickerResult r = section.result(filterMode);
        data::Variables& v = shell::Vars();
        if (!r.codeVar.isEmpty()) out.set(r.codeVar, v.get(r.codeVar));
        if (!r.nameVar.isEmpty()) out.set(r.nameVar, core::Value(v.text(r.nameVar).trimmed()));
    }
    return out;
}

}  // namespace pickers
