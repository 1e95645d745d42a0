#pragma once
// The organisation's details: the one row of RecvLpu, its dialog, its save and its checks.
//
// The dialog edits the globals named after the columns; the save writes back only the columns
// the dialog edits, re-read under the row's lock, so the stamps other procedures and other
// workstations write into the same row (DateRar, DtSinhFrmr, the check values...) survive.
#include <QLineEdit>
#include <QPushButton>

#include "common/myform.h"
#include "platform/core/rules.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"

namespace shell {

// The dialog "Реквизиты медицинской организации (МО)". Every field's objectName is the global it
// edits; the fields show the globals when the dialog is made, and the columns the save writes are
// the fields bound in it.
class RecvLpuForm : public myform {
    Q_OBJECT
  public:
    RecvLpuForm();
    // The field editing a global (nullptr for a name the dialog does not edit).
    QWidget* field(const QString& name) const;
    const forms::Binding& binding() const { return binding_; }

    QPushButton* SaveRecvLpu;

  private:
    forms::Binding binding_;
};

// Copies every column of the row into the globals and opens the dialog modally.
void RecvLpu();
// The dialog's save: the checks (advice only), the confirmation, then the edited columns, as
// `edited` holds them, into the row under its lock.
void SaveRecvLpu(const data::Record& edited);
// Writes these columns alone into the organisation's row, read afresh under its record lock, and
// then takes every column of the row into the globals of the same names: what other procedures
// and workstations wrote into the row meanwhile is kept, and this copy goes on with it. A dbf
// error (the lock not got in time, a failed write) reaches the caller with nothing written.
void WriteRecvLpuColumns(const data::Record& columns);
// The checks over the globals of the details, run as one rule table: the verdict names the last
// failing check, its message and the field it concerns.
core::Verdict NoErrorRecvLpuVerdict();
// Its message: empty text when the details pass.
QString NoErrorRecvLpuText();
// The same, showing the message with ErrorMes; false when a check failed.
bool NoErrorRecvLpu();

}  // namespace shell
