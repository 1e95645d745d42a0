#pragma once
// The acceptance act and the export check report: two printed outputs of one pass of the
// register's batch check (register/batch/batchcheck.h), reached through one dispatcher.
#include <QCheckBox>
#include <QPushButton>
#include <QString>

#include "common/myform.h"
#include "platform/core/decimal.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"

namespace akt {

// Runs "PrintAkt" (the export driver) or "OtchetVigruzLrv" (the menu); each pass resets the state
// the rule set carries from row to row. Any other name is refused with an error and runs nothing.
void OtchetDokum(const QString& name);

// Builds and prints the acceptance act (layout Akt over ErrorOut); leaves KolError and
// ErrorVigruz for the driver.
void PrintAkt();

// The staffing remark's two shares: 100 × part / (KolShtat − KolProchShtat), each rounded half
// away from zero to a whole number; empty text when the divisor is not above 0.
QString StaffingRemark(const core::Decimal& kolShtat, const core::Decimal& kolProchShtat,
                       const core::Decimal& kolZanStav, int kolFizLic);

// For the layouts: mode 1 the whole part of a rate, mode 2 its fraction (".5", ".75", ".05" or
// empty), in whole cents; any other mode empty text.
QString FormatStav(const core::Decimal& rate, int mode);
// Registers FORMATSTAV(rate, mode) for the layouts' expressions.
void RegisterFormatStav();

// The export check report's form "Печать отчета о выгрузке файла Лорвека".
class OtchetVigruzLrvForm : public myform {
    Q_OBJECT
  public:
    OtchetVigruzLrvForm();
    forms::OptionGroup* OrderError;
    QCheckBox* OkOtdPrt;
    QPushButton* OkOtchetVigruzLrv;

  private:
    forms::Binding binding_;
};

// The menu entry: the centre's message, the confirmation of the details once a reporting month
// (the stamp DateRecv1), then the form.
void OtchetVigruzLrv();
// "Печать" of the form: the pass, then the report in the chosen order, or the notice that nothing
// was found.
void OkOtchetVigruzLrv();

}  // namespace akt
