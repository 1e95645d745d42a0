#pragma once
// "Целевое обучение": the months of the obligation, whether it was terminated and why.
#include "personal_file/forms/subdialog.h"
#include "platform/forms/controls.h"

namespace pf {

class CelevObuch : public EduSubDialog {
    Q_OBJECT
  public:
    explicit CelevObuch(data::Record& row);
    forms::NumberEdit* MesCelev;
    forms::CheckBox* OkRastorg;
    forms::CodeCombo* cPrichRast;

  protected:
    void rule() override;
};

}  // namespace pf
