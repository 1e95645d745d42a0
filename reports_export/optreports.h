#pragma once
// The optional register reports: expired certificates, training or categories; workers without a
// certificate or refused one; the training plan; the list of certificates; the list of workers;
// and the two lists by additional post attributes. Each print procedure relates the register to
// its dictionaries and filters it (or fills a temporary cursor), leaves its counts in the
// report variables (reports_export/reportvars.h) and prints its layout through PrintRep; the
// register and the dictionaries are then given back as the caller had them. Each dialog binds
// its controls to the report's variables and stays open for another print.
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <vector>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "shell/module.h"

namespace reports {

// The period of the expiry report: its text for the layout and its start X0 (none for the first
// period) and end X1.
struct ProsrochPeriod {
    QString StrComm;
    QDate X0;
    QDate X1;
};
ProsrochPeriod ProsrochRange(int Diapazon, const QDate& DateOtch, const QDate& DtNachSledGod,
                             const QDate& sDateFilter, const QDate& eDateFilter);
// The date the training test judges: DtPovKv, else DateDopObr, else DateDipl (may be empty).
QDate UchebDate(const QDate& DtPovKv, const QDate& DateDopObr, const QDate& DateDipl);
// Whether a date belongs to the period: out of date at X1 and, with a start, not yet at X0. An
// empty date is `emptyOutOfDate` at every date (the training test) or never listed.
bool ProsrochInPeriod(const QDate& date, const ProsrochPeriod& p, bool emptyOutOfDate);

class PrintProsrochForm : public myform {
    Q_OBJECT
  public:
    PrintProsrochForm();
    forms::OptionGroup* RegimProsroch;
    forms::OptionGroup* Diapazon;
    forms::DateEdit* sDateFilter;
    forms::DateEdit* eDateFilter;
    forms::CodeCombo* StatusDol;
    QPushButton* OkPrintProsroch;

  private:
    void enableDates();
    forms::Binding binding_;
};

class PrintRabotnBezSertForm : public myform {
    Q_OBJECT
  public:
    PrintRabotnBezSertForm();
    forms::CodeCombo* StatusDol;
    QPushButton* OkPrintRabotnBezSert;

  private:
    forms::Binding binding_;
};

class PrintRabotnOtkazSertForm : public myform {
    Q_OBJECT
  public:
    PrintRabotnOtkazSertForm();
    forms::CodeCombo* StatusDol;
    forms::OptionGroup* RegimOtkaz;
    QPushButton* OkPrintRabotnOtkazSert;

  private:
    forms::Binding binding_;
};

class PrintPlanUchebForm : public myform {
    Q_OBJECT
  public:
    PrintPlanUchebForm();
    forms::OptionGroup* RegimPorydok;
    QPushButton* OkPrintPlanUcheb;

  private:
    forms::Binding binding_;
};

class PrintSertifForm : public myform {
    Q_OBJECT
  public:
    PrintSertifForm();
    forms::CodeCombo* StatusFilter;
    forms::CodeCombo* cVidOklFilter;
    QPushButton* OkPrintSertif;

  private:
    forms::Binding binding_;
};

class PrintLorvekLpuForm : public myform {
    Q_OBJECT
  public:
    PrintLorvekLpuForm();
    forms::CodeCombo* cGrupDolFilter;
    QPushButton* OkPrintLorvekLpu;

  private:
    forms::Binding binding_;
};

// Start procedures (menu bars): the choices to their defaults, then the dialog.
void PrintProsroch();
void PrintRabotnBezSert();
void PrintRabotnOtkazSert();
void PrintPlanUcheb();
void PrintSertif();
void PrintLorvek();

// Print procedures.
void OkPrintProsroch();
void OkPrintRabotnBezSert();
void OkPrintRabotnOtkazSert();
void OkPrintPlanUcheb();
void OkPrintSertif();
void OkPrintLorvekLpu();
// The two lists without a dialog: their own message when nobody has the attribute.
void SpisDopRecvDol();
void SpisSredVmesteVrach();

std::vector<shell::MenuHandlerDef> OptReportMenuHandlers();

}  // namespace reports
