#pragma once
// The run's data session and its public variables, as every procedure of the system sees them.
// Typed readers of the variables return the type's empty value for a variable that does not
// exist, as the settings read at start-up may lack a column.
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
// Closes every area and forgets every variable (tests start the program more than once).
void ResetSession();

core::Value Var(const QString& name);
QString VarText(const QString& name);
QDate VarDate(const QString& name);
bool VarBool(const QString& name);
core::Decimal VarNum(const QString& name);
int VarInt(const QString& name);
void SetVar(const QString& name, const core::Value& v);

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
