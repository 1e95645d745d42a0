#include "personal_file/framework/stpcontacts.h"

#include <QStringList>

#include "platform/data/variables.h"
#include "shell/globals.h"

namespace pf {

QString StpContacts() {
    QStringList parts;
    for (const char* name : {"StpPortal", "StpUrl", "StpEmail", "StpTelef"}) {
        const core::Value* v = shell::Vars().find(QString::fromLatin1(name));
        const QString t = v ? v->text().trimmed() : QString();
        if (!t.isEmpty()) parts << t;
    }
    return QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QStringLiteral(").");
}

}  // namespace pf
