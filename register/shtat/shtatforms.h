#pragma once
// The staff schedule's dialogs: the entry dialog RegimOrderShtat with the list's two filters, the
// list BrowShtat, the row editor EditShtat and the post picker SelectDolShtat.
#include <QLineEdit>
#include <QPushButton>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "register/pickers/picker.h"
#include "register/shtat/shtat.h"

namespace shtat {

// "Фильтр по отделению", "Фильтр по должности" and "Ввод\Просмотр".
class RegimOrderShtatForm : public myform {
    Q_OBJECT
  public:
    RegimOrderShtatForm();
    QLineEdit* OtdFilter;
    QLineEdit* DolFilter;
    QPushButton* SelectOtdFilter;
    QPushButton* SelectDolFilter;
    QPushButton* BrowShtat;

  private:
    forms::Binding binding_;
};

// The list over Shtat as BrowShtat prepared it.
class BrowShtatForm : public myform {
    Q_OBJECT
  public:
    BrowShtatForm();
    ~BrowShtatForm() override;
    forms::Grid* Grid1;
    QPushButton* Redakt;
    QPushButton* Dobav;
    QPushButton* Udal;

    // Opens the editor in the mode ("APPEND" or "EDIT"); afterwards the list stands on the row
    // the editor last wrote (or edited).
    void EditShtat(const QString& tipKnopki);
    bool KeyPress(QKeyEvent* e) override;

  private:
    void relate();
    forms::CursorModel* model_;
};

// The row editor; it stays open after a save.
class EditShtatForm : public myform {
    Q_OBJECT
  public:
    explicit EditShtatForm(const QString& tipKnopki);
    QLineEdit* Dol;
    QPushButton* SelectDolShtat;
    forms::NumberEdit* StavShtat;
    QLineEdit* Otd;
    QPushButton* SelectOtd;
    forms::CodeCombo* cVidOtd;
    QLineEdit* Komment;
    QPushButton* ZapisShtat;

    ShtatEditState state;

  private:
    forms::Binding binding_;
};

// The post picker of the editor: rDol by name with the search box; "Выбрать" gives cDol, Dol as
// "name (group)", CodPosVse and ModiKarta; Esc and "Выйти" give nothing (cDol 0 and Dol empty,
// as the caller left them; CodPosVse as it was).
const pickers::PickerSection& SelectDolShtatSection();
void SelectDolShtat();

}  // namespace shtat
