#pragma once
// The list of rows whose status control date has passed (BrowNeAktStatus), opened from the
// register's filter dialog, and the editor of one row's control date (EditDataStatus).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace statusdates {

// The button of the filter dialog: Lorvek related to rOtd and rDol and filtered to the rows
// whose control date has passed; the message when there are none, else the list. Lorvek's
// relations and filter are as before when it returns.
void OpenNeAktStatus();

// "Редактировать": the row's values into the editor's variables, the editor, then the list's first
// row. A list emptied while open edits nothing.
void EditNeAktStatus();
// "Записать" of the editor over the current Lorvek row, with the date in DateStatus.
void SaveDataStatus();

class BrowNeAktStatusForm : public myform {
    Q_OBJECT
  public:
    BrowNeAktStatusForm();
    forms::Grid* Grid;
    forms::CursorModel* model;
    QLineEdit* Dol;
    QLineEdit* Otd;
    QPushButton* EditDataStatus;
    bool KeyPress(QKeyEvent* e) override;

  private:
    void showRow();
    data::Cursor& lorvek_;
};

class EditDataStatusForm : public myform {
    Q_OBJECT
  public:
    EditDataStatusForm();
    forms::DateEdit* DateStatus;
    QLabel* Hint;
    QPushButton* MaxDateStatus;
    QPushButton* SaveDataStatus;

  private:
    forms::Binding binding_;
};

}  // namespace statusdates
