#pragma once
// The reporting month: the dialog "Изменение отчетного месяца" and its rules.
#include <QDate>
#include <QPushButton>
#include <QString>

#include "common/myform.h"
#include "platform/forms/controls.h"

namespace shell {

// The dialog; OtchMesec (the month, its genitive names) and OtchGod (the year) are preset from
// DateOtch when it is made.
class ChgOtchMesecForm : public myform {
    Q_OBJECT
  public:
    ChgOtchMesecForm();
    forms::CodeCombo* OtchMesec;
    forms::NumberEdit* OtchGod;
    QPushButton* SaveOtchMesec;
};

// Opens the dialog, unless a report preview is open or another dialog is active.
void ChgOtchMesec();
// Why a month cannot become the reporting month (empty when it can): measured from today as the
// start took it (CurDate) and from the build date (DateProg); the maker-site mode skips the first.
QString OtchMesecRefusal(const QDate& candidate);
// "Записать": the candidate month from the dialog's month and year. Refused with its message, or
// after the confirmation written into DateOtch and the current row of Complect.
void SaveOtchMesec(int month, int year);

}  // namespace shell
