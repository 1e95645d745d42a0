#pragma once
// A sub-dialog of an education edit form: it edits the form's working copy through its own
// controls and has only "Выйти"; what it holds is saved by the form's "Записать".
#include "common/myform.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"

namespace pf {

class EduSubDialog : public myform {
    Q_OBJECT
  public:
    EduSubDialog(data::Record& row, int designWidth, int designHeight);
    forms::Binding& binding() { return binding_; }
    data::Record& row() { return row_; }
    void done(int r) override;

  protected:
    // Controls → working copy, the dialog's rule, working copy → controls.
    void rerun();
    virtual void rule() {}
    void Init() override;

  private:
    data::Record& row_;
    forms::Binding binding_;
};

}  // namespace pf
