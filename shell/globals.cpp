#include "shell/globals.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/core/drive.h"
#include "platform/data/session.h"

namespace shell {
namespace {
std::unique_ptr<data::Session>& holder() {
    static std::unique_ptr<data::Session> s = std::make_unique<data::Session>();
    return s;
}

QPointer<QWidget>& mainWindowHolder() {
    static QPointer<QWidget> w;
    return w;
}

QString asFolder(QString p) {
    p = p.trimmed();
    if (p.isEmpty()) return p;
    p = core::mapPath(p);
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}
}  // namespace

data::Session& Sess() {
    return *holder();
}
data::Variables& Vars() {
    return holder()->variables();
}
void ResetSession() {
    // The object stays: outputs registered at start keep a reference to it.
    data::Session& s = *holder();
    s.closeAll();
    s.variables().clear();
    s.setOpenMode(dbf::OpenMode::Shared);
    s.setDeletedHidden(true);
    s.select(1);
}

core::Value Var(const QString& name) {
    const core::Value* v = Vars().find(name);
    return v ? *v : core::Value();
}

QString VarText(const QString& name) {
    core::Value v = Var(name);
    return v.isText() ? v.text() : QString();
}

QDate VarDate(const QString& name) {
    core::Value v = Var(name);
    return (v.isDate() || v.isDateTime()) ? v.date() : QDate();
}

bool VarBool(const QString& name) {
    core::Value v = Var(name);
    return v.isLogical() && v.logical();
}

core::Decimal VarNum(const QString& name) {
    core::Value v = Var(name);
    return v.isNumber() ? v.num() : core::Decimal();
}

int VarInt(const QString& name) {
    return static_cast<int>(VarNum(name).toInt64());
}

void SetVar(const QString& name, const core::Value& v) {
    Vars().set(name, v);
}

QString ProgramDir() {
    return asFolder(VarText(QStringLiteral("CurDir")));
}

QString DataDir() {
    QString d = asFolder(VarText(QStringLiteral("PathDbf")));
    return d.isEmpty() ? ProgramDir() : d;
}

QString TempDir() {
    return asFolder(VarText(QStringLiteral("PathTempDbf")));
}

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
    return mainWindowHolder().data();
}
void SetMainWindowPtr(QWidget* w) {
    mainWindowHolder() = w;
}

}  // namespace shell
