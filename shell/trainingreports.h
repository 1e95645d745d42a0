#pragma once
// Two optional reports over the register: doctors without residency or internship, and workers
// who had further training in a period. Each has a parameter dialog whose "Печать" relates
// Lorvek to its dictionaries, filters it, counts the rows for the layout and prints through
// PrintRep; the register and its dictionaries are then given back as they were.
#include <QPushButton>
#include <QString>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"

namespace shell {

// "Врачи без ординатуры или интернатуры": the kind of post holding cVidOklFilter (0 = every kind).
class PrintVrachBezDopObrForm : public myform {
    Q_OBJECT
  public:
    PrintVrachBezDopObrForm();
    forms::CodeCombo* cVidOklFilter;
    QPushButton* OkPrintVrachBezDopObr;

  private:
    forms::Binding binding_;
};

// "Список работников, прошедших повышение квалификации": the period DateUchebTemp1 to
// DateUchebTemp2 and the post group StatusDol (0 = every group).
class PrintUchebForm : public myform {
    Q_OBJECT
  public:
    PrintUchebForm();
    forms::DateEdit* DateUchebTemp1;
    forms::DateEdit* DateUchebTemp2;
    forms::CodeCombo* StatusDol;
    QPushButton* OkPrintUcheb;

  private:
    forms::Binding binding_;
};

// Menu bars: preset the choices and open the dialogs.
void PrintVrachBezDopObr();
void PrintUcheb();
// "Печать" of the dialogs: layouts "SpisVrachBezDopObr" (count KolBezDopObr) and "UchebRabot"
// (count KolRec), in the register's name order, rows of excluded workers included.
void OkPrintVrachBezDopObr();
void OkPrintUcheb();

// The filters over Lorvek (related to rDol) that the two print procedures set.
QString VrachBezDopObrFilter();
QString UchebFilter();

}  // namespace shell
