#pragma once
// The add-mode dialog of the post-related sections: how a new row is to be filled. The caller
// sets FrmrAppRegim to 1, opens it and reads FrmrAppRegim afterwards; "Выйти" or Esc leave the
// caller's value. Loading from the federal register is offered only over the posts-held table.
#include <QPushButton>

#include "common/myform.h"

namespace pf {

class FrmrAppRegimAskForm : public myform {
    Q_OBJECT
  public:
    FrmrAppRegimAskForm();
    QPushButton* Regim1 = nullptr;  // "Взять данные из основной должности"
    QPushButton* Regim2 = nullptr;  // "Взять данные из выбранной должности"
    QPushButton* Regim3 = nullptr;  // "Бланк формы"
    QPushButton* Regim4 = nullptr;  // "Взять данные с ФРМР"
};

// Sets FrmrAppRegim to 1, opens the dialog and returns FrmrAppRegim.
int FrmrAppRegimAsk();

}  // namespace pf
