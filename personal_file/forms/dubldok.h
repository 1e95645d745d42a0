#pragma once
// "Дубликат документа": the document is a duplicate.
#include "personal_file/forms/subdialog.h"
#include "platform/forms/controls.h"

namespace pf {

class DublDok : public EduSubDialog {
    Q_OBJECT
  public:
    explicit DublDok(data::Record& row);
    forms::CheckBox* OkDubl;
};

}  // namespace pf
