#pragma once
// The pickers of the system's dictionaries: one modal dialog over a prepared cursor and one
// routine that prepares the cursor, opens the dialog and gives the cursor back.
//
// A picker is described by a PickerSection: the cursor (alias), its name column (searched, and
// its tag orders the list), its code column, the grid's columns and what "Выбрать" copies into
// the variables of the run in each mode; the caller adds a condition of its own. The cursor is
// given back by a data::CursorState guard, so a dictionary returns to its code order with no
// restriction, as it stands outside every picker. Filter mode fills the variables a filter or a mapping reads
// (cDolFilter...), row mode those an editor shows (cDol, Dol...).
//
//   PickFrom(SelectOtdSection(), {.filterMode = false});   // the caller's side of the protocol
//   // cOtd and Otd hold the choice, or 0 and empty when the user left without one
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

// The results of a mode back to nothing chosen: code 0, name empty.
void ClearResults(const PickerSection& section, bool filterMode);

// The restriction of a picker's list: the trimmed StrPoisk of the run's variables contained in
// the row's name column, case ignored (every row while it is empty or blank), and the caller's
// own condition when one is given. StrPoisk is read at every evaluation.
data::Cursor::Predicate SearchFilter(const data::Cursor& cursor, const QString& nameField,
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
// bound to StrPoisk (when the section has a name column), "Выбрать" and "Выйти".
// Keys: Tab in the grid goes to "Выбрать" (and on round "Выйти" and the search box), Enter in
// the grid chooses, a letter typed in the grid goes into the search box, Esc closes without a
// choice; Tab or Enter in the search box applies the text. The comma rule does not apply.
class PickerForm : public myform {
    Q_OBJECT
  public:
    // The mode is taken from the variable Filter, unless the section has no filter mode.
    PickerForm(const PickerSection& section, data::Cursor& cursor, QWidget* parent = nullptr);
    ~PickerForm() override;

    forms::Grid* Grid1;
    SearchEdit* StrPoisk = nullptr;  // nullptr without a name column
    QLabel* Hint = nullptr;
    QPushButton* OkSelect;

    bool filterMode() const { return filterMode_; }
    const PickerSection& section() const { return section_; }

    // Leaving the search box: the text into StrPoisk and the list to its first row; false, with
    // "Элементы отсутствуют." and the keyboard kept in the box, when no row is left.
    bool LeaveSearch();
    // "Выбрать".
    void Choose();

    bool KeyPress(QKeyEvent* e) override;

  private:
    void onSearchLeft(Qt::FocusReason reason);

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
// cursor, orders it by the name tag, restricts it (SearchFilter), goes to the first row, sets
// Filter (for a section that has filter mode), opens the picker and, when it has closed, gives
// the cursor back as it was (its code order and no restriction, as the dictionaries stand) and
// selects the area that was selected before.
void PickFrom(const PickerSection& section, const PickOptions& options = {});

}  // namespace pickers
