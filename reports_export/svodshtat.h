#pragma once
// The summaries by post and staffing: the staff schedule by department, the staffing level
// (persons or occupied rates against the schedule), the register rows by post with the head
// counts of a register pass, the occupied rates by conditions of care, and the categories and
// certificates by post. Each print procedure fills its temporary cursor, leaves its totals per
// group of posts in the report variables and prints its layout over the cursor in the order of
// the post's position; none writes a shared table.
#include <QPushButton>
#include <vector>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "shell/module.h"

namespace reports {

class PrtShtatForm : public myform {
    Q_OBJECT
  public:
    PrtShtatForm();
    forms::CodeCombo* cVidOtdFilter;
    QPushButton* OkPrtShtat;

  private:
    forms::Binding binding_;
};

class PrtUkomplForm : public myform {
    Q_OBJECT
  public:
    PrtUkomplForm();
    forms::OptionGroup* RegimUkompl;
    forms::CheckBox* OkSovmesh;
    forms::CheckBox* OkProchDol;
    QPushButton* OkPrtUkompl;

  private:
    forms::Binding binding_;
};

class PrtSvodDolForm : public myform {
    Q_OBJECT
  public:
    PrtSvodDolForm();
    forms::CodeCombo* cVidOklFilter;
    forms::CheckBox* OkStatusLrv;
    QPushButton* OkSvodDol;

  private:
    forms::Binding binding_;
};

class SvodStavLpuForm : public myform {
    Q_OBJECT
  public:
    SvodStavLpuForm();
    forms::CheckBox* OkSovmesh;
    QPushButton* OkSvodStavLpu;

  private:
    forms::Binding binding_;
};

class SvodKategSert17Form : public myform {
    Q_OBJECT
  public:
    SvodKategSert17Form();
    forms::CodeCombo* cVidOklFilter;
    forms::CheckBox* OkStatusLrv;
    QPushButton* OkSvodKategSert17;

  private:
    forms::Binding binding_;
};

// The conditions of care as the staff-schedule dialog lists them: the register's labels, the
// seventh written "не определено".
QStringList VidOtdFilterLabels();

// Start procedures (menu bars) and print procedures.
void PrtShtat();
void PrtUkompl();
void SvodDol();
void SvodStavLpu();
void SvodKategSert17();
void OkPrtShtat();
void OkPrtUkompl();
void OkSvodDol();
void OkSvodStavLpu();
void OkSvodKategSert17();

std::vector<shell::MenuHandlerDef> SvodShtatMenuHandlers();

}  // namespace reports
