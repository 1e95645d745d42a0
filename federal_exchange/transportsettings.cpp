#include "federal_exchange/transportsettings.h"

#include <QDir>

#include "platform/core/drive.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace {

// A setting of the run, blanks trimmed; empty when the settings table lacks the column.
QString setting(const char* name) {
    const core::Value* v = shell::Vars().find(QString::fromLatin1(name));
    return v ? v->text().trimmed() : QString();
}

}  // namespace

QString AdresTo() {
    return QStringLiteral("https://") + setting("FrmrHost") + QStringLiteral("/57406573a4083");
}

QString KluchB64() {
    return setting("KluchB64");
}

QString PathCerts() {
    const QString set = setting("PathCerts");
    if (!set.isEmpty()) return core::mapPath(set);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/lorvek/certs");
}

TransportSettings TransportSettingsOfRun() {
    return {AdresTo(), setting("NsSendDoc"), setting("NsEgisz"), setting("ClientEnt")};
}
