#pragma once
// The run's data session and its public variables, as every procedure of the system sees them.
// They belong to the run state (shell/runstate.h). Every variable is declared by the module
// that owns it (shell/variables.h and its neighbours in each folder) and read through its
// typed handle; the readers by name below serve names known only at run time (the columns of
// a row, the controls of a form) and throw core::Error for a name nobody declared, or for a
// variable of another type.
#include <QDate>
#include <QString>

#include "platform/core/decimal.h"
#include "platform/core/value.h"

namespace data {
class Session;
class Variables;
class Cursor;
}  // namespace data
class QWidget;

namespace shell {

data::Session& Sess();
data::Variables& Vars();
// Resets the run state (tests start the program more than once).
void ResetSession();

core::Value Var(const QString& name);
QString VarText(const QString& name);
QDate VarDate(const QString& name);
bool VarBool(const QString& name);
core::Decimal VarNum(const QString& name);
int VarInt(const QString& name);
void SetVar(const QString& name, const core::Value& v);
// The current row of a cursor into the variables of its column names; a column nobody
// declared is left out (no code can read it).
void RowToVariables(const data::Cursor& c);

// Folders of the run as native paths, each ending in '/': the program folder (CurDir), the data
// folder (PathDbf, or the program folder when it is empty) and the temporary folder.
QString ProgramDir();
QString DataDir();
QString TempDir();
// A file of the data folder / of the program folder.
QString DataFile(const QString& name);
QString ProgramFile(const QString& name);

// The main window while it is open (nullptr before and after).
QWidget* MainWindowPtr();
void SetMainWindowPtr(QWidget* w);

}  // namespace shell
