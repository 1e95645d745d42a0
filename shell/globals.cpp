/*
 * Reaches the state held by Run() through plain functions: the session, its variables by name, the
 * folders and the main window. Nothing is kept here, so after a reset or a changed folder variable
 * the next call already gives the new value. References obtained from Sess() or Vars() are best
 * fetched again after ResetSession().
 */
#include "shell/globals.h"

#include <QWidget>

#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "shell/runstate.h"
#include "shell/variables.h"

namespace shell {
namespace {

// A blank path stays empty instead of turning into "/", which is how DataDir() notices an unset
// folder. The slash is added only when missing, so a file name can be appended directly.
QString asFolder(QString p) {
    p = p.trimmed();
    if (p.isEmpty()) return p;
    p = core::mapPath(p);
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}
}  // namespace

data::Session& Sess() {
    return Run().session();
}
data::Variables& Vars() {
    return Run().session().variables();
}
void ResetSession() {
    Run().reset();
}

core::Value Var(const QString& name) {
    return Vars().get(name);
}

QString VarText(const QString& name) {
    return Vars().text(name);
}

QDate VarDate(const QString& name) {
    return Vars().date(name);
}

bool VarBool(const QString& name) {
    return Vars().logical(name);
}

core::Decimal VarNum(const QString& name) {
    return Vars().number(name);
}

int VarInt(const QString& name) {
    return Vars().integer(name);
}

void SetVar(const QString& name, const core::Value& v) {
    Vars().set(name, v);
}

void RowToVariables(const data::Cursor& c) {
    data::Variables& v = Vars();
    for (int i = 0; i < c.fieldCount(); ++i) {
        const QString& name = c.fields()[size_t(i)].name;
        if (v.isDeclared(name)) v.set(name, c.value(i));
    }
}

QString ProgramDir() {
    return asFolder(var::CurDir.get());
}

QString DataDir() {
    QString d = asFolder(var::PathDbf.get());
    return d.isEmpty() ? ProgramDir() : d;
}

QString TempDir() {
    return asFolder(var::PathTempDbf.get());
}

// With no match the composed path comes back, so a result does not prove that the file exists.
QString DataFile(const QString& name) {
    QString p = DataDir() + name;
    QString found = core::findCaseInsensitive(p);
    return found.isEmpty() ? p : found;
}

QString ProgramFile(const QString& name) {
    QString p = ProgramDir() + name;
    QString found = core::findCaseInsensitive(p);
    return found.isEmpty() ? p : found;
}

QWidget* MainWindowPtr() {
    return Run().mainWindow.data();
}
void SetMainWindowPtr(QWidget* w) {
    Run().mainWindow = w;
}

}  // namespace shell
