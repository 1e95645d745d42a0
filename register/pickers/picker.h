#pragma once
// The pickers of the system's dictionaries: one modal dialog over a prepared cursor and one
// routine that prepares the cursor, opens the dialog and gives the cursor back.
//
// A picker is described by a PickerSection: the cursor (alias), its name column (searched, and
// its tag orders the list), its code column, the grid's columns and where the choice goes. The
// register's pickers and the personal file's pickers whose callers read variables fill the
// variables of the run (`result`, in each mode); the pickers of the personal file's section
// editors leave the chosen row's code and name in a record the editor copies into its working
// copy (Target::Record). The caller adds a condition of its own. The cursor is given back by a
// data::CursorState guard, so a dictionary returns to its code order with no restriction, as it
// stands outside every picker. Filter mode fills the variables a filter or a mapping reads
// (cDolFilter...), row mode those an editor shows (cDol, Dol...).
//
//   PickFrom(SelectOtdSection(), {.filterMode = false});   // the caller's side of the protocol
//   // cOtd and Otd hold the choice, or 0 and empty when the user left without one
//   data::Record r = PickFrom(SelectFrmrSpecObrSection(date, level));
//   // r holds cSpecObr and SpecObr, or nothing when the user left without a choice
//
// While the picker is open the list holds the rows whose name contains the trimmed search text
// (StrPoisk), case ignored, and that pass the caller's own condition; the condition is evaluated
// afresh at every move of the cursor, so a new search text changes the rows at once.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "common/myform.h"
#include "platform/data/cursor.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"
#include "platform/forms/grid.h"

namespace pickers {

// One column of the picker's grid: its header, an expression over the cursor's row (a field,
// alias.field of a related table, any expression of the language) and its design width.
struct PickerColumn {
    QString header;
    QString expression;
    int width = 100;
};

// The variables a picker fills in one mode: the chosen row's code and its name as the section
// shows it. An empty codeVar: the mode fills nothing.
struct PickerResult {
    QString codeVar;
    QString nameVar;
};

class PickerForm;

// Where "Выбрать" leaves the choice.
enum class Target {
    // The variables `result` names. Without a current row they are emptied and the dialog closes.
    Variables,
    // The dialog's record `chosen`: the code column and the name column (nameText when given) of
    // the row. Without a current row "Выбрать" does nothing.
    Record,
};

// How the dialog is laid out and keyed.
enum class Layout {
    // The list at the top, one text line a row, the search box and the hint under it, "Выбрать"
    // and "Выйти" at the foot. A letter typed in the list goes into the search box; leaving the
    // box applies its text.
    SearchBelow,
    // The search box at the top and the list under it from `gridTop`, in the grid's own rows,
    // "Выбрать" beside "Выйти" at the foot; the list has the keyboard when the dialog opens.
    // Leaving the box applies its text when it was edited.
    SearchAbove,
};

struct PickerSection {
    QString form;     // the dialog's objectName, as callers and tests name it ("SelectDol")
    QString caption;  // the window's title
    QString alias;    // the cursor shown
    // The name column searched; its tag of the same name orders the list. Empty: no search box,
    // and the cursor is shown in the order the caller left it.
    QString nameField;
    QString codeField;  // the column whose value the code variable takes
    std::vector<PickerColumn> columns;
    QString hint;  // a text under the search box, empty for none
    QSize design{520, 420};
    Target target = Target::Variables;
    Layout layout = Layout::SearchBelow;
    int gridTop = 40;  // where the list begins (Layout::SearchAbove)
    // Whether the dialog has the search box over the name column (none without a name column).
    bool searchBox = true;
    // The tag that orders the list; empty: the name column's.
    QString order;
    // A second column the search text is looked for in (a short name), empty for none.
    QString alsoSearched;
    // How a row passes the search text as typed, where it is not the name columns holding it.
    std::function<bool(const data::Cursor& row, const QString& search)> matches;
    // Why the current row may not be chosen (a group heading), empty when it may; the dialog
    // says it and stays open.
    std::function<QString(data::Cursor& row)> refusal;
    // More controls of a picker that shows more than its list, made after the dialog's own.
    std::function<void(PickerForm& form)> decorate;
    // Whether the dialog knows filter mode; without it the mode is always row mode.
    bool hasFilterMode = true;
    // Whether "Выбрать" marks the editor's data as changed (ModiKarta).
    bool marksChange = true;
    // The variables of a mode (asked at the time, as a mode may depend on other variables).
    std::function<PickerResult(bool filterMode)> result;
    // The name as the result variable takes it; empty: the name column as stored.
    std::function<QString(const data::Cursor& row)> nameText;
    // More of the chosen row's values copied in a mode, after code and name.
    std::function<void(const data::Cursor& row, bool filterMode)> chooseMore;
    // Runs after the results are set and before the dialog closes (the post picker goes on to
    // the staff-schedule picker there); the cursor still stands on the chosen row, or at its end
    // when there was none.
    std::function<void(data::Cursor& row, bool filterMode)> afterChoose;
};

// A picker of a section editor that fills its working copy: the choice into the record, the
// search box above the list, no filter mode.
PickerSection RecordSection(const QString& form, const QString& caption, const QString& alias,
                            const QString& codeField, const QString& nameField,
                            std::vector<PickerColumn> columns, QSize design);

// The results of a mode back to nothing chosen: code 0, name empty.
void ClearResults(const PickerSection& section, bool filterMode);

// The restriction of a picker's list: the trimmed StrPoisk of the run's variables contained in
// the row's name column (or in `alsoSearched`), case ignored (every row while it is empty or
// blank), and the caller's own condition when one is given. StrPoisk is read at every
// evaluation.
data::Cursor::Predicate SearchFilter(const data::Cursor& cursor, const QString& nameField,
                                     data::Cursor::Predicate extra = {}, const QString& alsoSearched = {});
// The restriction a section's dialog puts on its cursor: SearchFilter over its name columns, or
// its own `matches` with the search text, and `extra`; `extra` alone without a search box.
data::Cursor::Predicate SectionFilter(const PickerSection& section, const data::Cursor& cursor,
                                      data::Cursor::Predicate extra = {});

// Whether a name passes a search text: the text without its surrounding blanks found anywhere
// in the name, upper and lower case alike; an empty or blank text passes every name.
bool NameContains(const QString& name, const QString& search);

// The search box: reports when the keyboard leaves it for another control of the dialog.
class SearchEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    void left(Qt::FocusReason reason);

  protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// The picker dialog: a read-only grid over the prepared cursor, the search box "Строка поиска"
// bound to StrPoisk (when the section has a name column), "Выбрать" and "Выйти". It restricts
// the cursor (SectionFilter) and goes to its first row.
// Keys: Tab in the grid goes to "Выбрать" (and on round "Выйти" and the search box), Enter in
// the grid chooses, Esc closes without a choice; Tab or Enter in the search box applies the text;
// with the search box under the list a letter typed in the grid goes into the search box. The
// comma rule does not apply.
class PickerForm : public myform {
    Q_OBJECT
  public:
    // The mode is taken from the variable Filter, unless the section has no filter mode.
    PickerForm(const PickerSection& section, data::Cursor& cursor, data::Cursor::Predicate extra = {},
               QWidget* parent = nullptr);
    ~PickerForm() override;

    forms::Grid* Grid1;
    SearchEdit* StrPoisk = nullptr;  // nullptr without a search box
    QLabel* Hint = nullptr;
    QPushButton* OkSelect;
    // The choice of a Target::Record section; empty while nothing was chosen.
    data::Record chosen;

    bool filterMode() const { return filterMode_; }
    const PickerSection& section() const { return section_; }
    forms::Grid* grid() const { return Grid1; }
    data::Cursor& dict() const { return cursor_; }

    // The search text applied: into StrPoisk and the list to its first row; false, with
    // "Элементы отсутствуют." and the keyboard kept in the box, when no row is left.
    bool Search();
    // Leaving the search box: Search(), or nothing where only an edited text is applied and it
    // was not edited.
    bool LeaveSearch();
    // "Выбрать": true when the choice was taken and the dialog closed.
    virtual bool Choose();

    bool KeyPress(QKeyEvent* e) override;

  protected:
    void Init() override;

  private:
    void onSearchLeft(Qt::FocusReason reason);
    bool refused();

    PickerSection section_;
    data::Cursor& cursor_;
    bool filterMode_ = false;
    bool checking_ = false;
    forms::CursorModel* model_;
    forms::Binding binding_;
};

// What a caller gives the protocol.
struct PickOptions {
    bool filterMode = false;
    // The caller's own condition on the rows, with the search text.
    data::Cursor::Predicate extra;
};

// The caller's side of the protocol: empties the results of the mode and StrPoisk, selects the
// cursor, orders it by the section's tag, opens the picker (which restricts the cursor and goes
// to its first row) with Filter set (for a section that has filter mode) and, when it has
// closed, gives the cursor back as it was (its code order and no restriction, as the
// dictionaries stand) and selects the area that was selected before. Returns the record of a
// Target::Record section's choice (empty without one); for the variables, the code and the
// trimmed name of the mode as they were left (code 0 and empty when none was chosen).
data::Record PickFrom(const PickerSection& section, const PickOptions& options = {});

}  // namespace pickers
