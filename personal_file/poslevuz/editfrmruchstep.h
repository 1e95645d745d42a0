#pragma once
// The academic degree of a postgraduate or doctoral course: the degree, the branch of science and
// one or two degree specialities, edited on the edit form's working copy and saved by its
// "Записать".
#include <QLineEdit>

#include "personal_file/forms/subdialog.h"
#include "platform/forms/controls.h"

namespace pf {

class EditFrmrUchStep : public EduSubDialog {
    Q_OBJECT
  public:
    explicit EditFrmrUchStep(data::Record& row);
    forms::CodeCombo* cVidUchStp;
    QLineEdit* NaukaOtr;
    QLineEdit* NaukaSpc1;
    QLineEdit* NaukaSpc2;
    QPushButton *VibratNaukaOtr, *VibratNaukaSpc1, *VibratNaukaSpc2;

    void PickNaukaOtr();
    // n: 1 or 2.
    void PickNaukaSpc(int n);
};

}  // namespace pf
