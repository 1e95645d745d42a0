#pragma once
// The post chooser: the worker's register rows (the register's FrmrSelectRecvDol filters Lorvek
// to them and puts it back after), with the post, the department, the kind of salary and the
// rate. The values of the row current last (from the moment it opens, and at every row change)
// are left in `values`, however the dialog closes.
#include <QLineEdit>
#include <QPushButton>

#include "common/myform.h"
#include "platform/data/variables.h"
#include "platform/forms/grid.h"

namespace pf {

// The fields of the chosen row the add modes read.
QStringList PostChooserFields();

class FrmrSelectRecvDolForm : public myform {
    Q_OBJECT
  public:
    FrmrSelectRecvDolForm();
    QLineEdit* Fio = nullptr;
    QPushButton* Vibrat = nullptr;
    forms::Grid* grid() const { return grid_; }
    data::Record values;

  protected:
    void Init() override;
    bool KeyPress(QKeyEvent* e) override;

  private:
    void take();
    forms::Grid* grid_ = nullptr;
};

// Opens the chooser over the current Lorvek row's post assignments; Lorvek is as it was after.
// The values of the row current last (empty when the worker has none).
data::Record ChoosePost();

}  // namespace pf
