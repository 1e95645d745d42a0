#pragma once
// The awards list, the awards summary by kind and the payroll summary of one month. Each print
// procedure fills its temporary cursor from the register's rows and the person-level list hung on
// a row's cPrsnl (Nagrad, Zarpl), leaves its totals in the report variables and prints its layout
// with the empty-report test.
#include <QPushButton>
#include <vector>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "shell/module.h"

namespace reports {

// "Список награжденных ..." (with the ordering) or "Свод по наградам ..." (without).
class NagradForm : public myform {
    Q_OBJECT
  public:
    explicit NagradForm(bool spis);
    forms::DateEdit* sDateNagrad;
    forms::DateEdit* eDateNagrad;
    forms::CheckBox* OkNagrDrOrg;
    forms::CheckBox* OkVseDate;
    forms::CheckBox* OkNoLorvek;
    forms::OptionGroup* cPorydNagrSpis = nullptr;  // the list only
    QPushButton* Print;

  private:
    void enableDates();
    forms::Binding binding_;
};

class SvodAhdForm : public myform {
    Q_OBJECT
  public:
    SvodAhdForm();
    forms::CodeCombo* MesecZarplFilter;
    forms::NumberEdit* GodZarplFilter;
    forms::CheckBox* NeNullSumm;
    QPushButton* OkSvodAhd;

  private:
    forms::Binding binding_;
};

// The month names of the payroll dialog, "январь" to "декабрь".
QStringList MesecZarplLabels();

// Start procedures (menu bars) and print procedures.
void SpisNagrad();
void SvodNagrad();
void SvodAhd();
void OkSpisNagrad();
void OkSvodNagrad();
void OkSvodAhd();

std::vector<shell::MenuHandlerDef> NagradMenuHandlers();

}  // namespace reports
