#pragma once
// The two report destination dialogs. AskRep ("Печать отчета") sends the report of PrintRep to
// the printer or the preview, or opens AskRepXlsTxt ("Дополнительные возможности печати") with
// fresh options, which offers the printer and the preview again, the plain-text file, Word, RTF
// and the two Excel outputs. Both read the print job of PrintRep (PrintJob()).
#include <QCheckBox>
#include <QPushButton>

#include "common/myform.h"
#include "platform/forms/controls.h"
#include "report_output/variables.h"

// The options of the second dialog (AsciiCols, AsciiRows, OkFixVisotaRamok) are public
// variables: see report_output/variables.h.

class AskRep : public myform {
    Q_OBJECT
  public:
    explicit AskRep(QWidget* parent = nullptr);
    QPushButton* RepToPrt;
    QPushButton* RepToScreen;
    QPushButton* Dopolnitelno;
};

class AskRepXlsTxt : public myform {
    Q_OBJECT
  public:
    explicit AskRepXlsTxt(QWidget* parent = nullptr);
    // Copies the number boxes and the check box into the options.
    void SaveOptions();

    QPushButton* RepToPrt;
    QPushButton* RepToScreen;
    QPushButton* ReportToWord;
    QPushButton* ReportToRtf;
    QCheckBox* OkFixVisotaRamok;
    forms::NumberEdit* AsciiRows;
    forms::NumberEdit* AsciiCols;
    QPushButton* AsciiToFile;
    QPushButton* DbfToExcelRelation;
    QPushButton* MyReportForm;
};

// Opens AskRep modally and returns when it is closed (what PrintRep opens).
void OkAskRep();
// The plain-text output: the report as AsciiCols × AsciiRows text in "C:\OutForm.Txt"
// (Windows-1251, replaced each time), then "Выгружено в файл C:\OutForm.Txt." and the file is
// opened with its program.
void AsciiToFile();
// Installs AskRep as the destination dialog of PrintRep (called once at start-up).
void InstallReportOutputs();
