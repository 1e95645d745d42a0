#pragma once
// "Реквизиты документа признания иностранного образования": whether a recognition certificate
// exists and, when it does (cPrizn 1), its form's series, number and date.
#include "personal_file/forms/subdialog.h"
#include "platform/forms/controls.h"

namespace pf {

class DokPriznInostrObr : public EduSubDialog {
    Q_OBJECT
  public:
    explicit DokPriznInostrObr(data::Record& row);
    forms::CodeCombo* cPrizn;
    QLineEdit* SeriaPrizn;
    QLineEdit* NomerPrizn;
    forms::DateEdit* DatePrizn;

  protected:
    void rule() override;
};

}  // namespace pf
