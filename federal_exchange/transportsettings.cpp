#include "federal_exchange/transportsettings.h"

#include <QDir>

#include "federal_exchange/sendertables.h"
#include "platform/core/drive.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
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

data::TableDef ParamZaprosDef() {
    data::TableDef d;
    d.name = QStringLiteral("ParamZapros");
    d.fields = {{QStringLiteral("KolUnxZapr"), 'N', 5, 0}};
    d.owner = QStringLiteral("federal_exchange");
    return d;
}

bool SelectParamZapros(data::Session& session) {
    const QString alias = QStringLiteral("ParamZapros");
    SenderTable table(session, alias,
                      core::joinPath(core::mapPath(setting("PathParam")), QStringLiteral("ParamZapros.dbf")));
    data::Cursor* c = table.cursor();
    if (!c) return false;
    // The sender finds its table open and selected on the first row, as after its own look.
    table.keepOpen();
    session.select(alias);
    // The sender may have changed the row since the last look.
    c->refresh();
    c->goTop();
    return true;
}

bool SelectParamZapros() {
    return SelectParamZapros(shell::Sess());
}

int KolUnxZapr(data::Session& session) {
    if (!SelectParamZapros(session)) return 0;
    data::Cursor& c = *session.find(QStringLiteral("ParamZapros"));
    if (c.eof()) return 0;
    const core::Value v = c.value(QStringLiteral("KolUnxZapr"));
    return v.isNumber() ? v.toInt() : 0;
}
