/*
 * Builds one " (a, b)." text from the contact settings, in the order listed.
 */
#include "personal_file/framework/stpcontacts.h"

#include <QStringList>

#include "platform/data/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace pf {

QString StpContacts() {
    QStringList parts;
    using namespace shell::var;
    for (const data::Var<QString>* contact : {&StpPortal, &StpUrl, &StpEmail, &StpTelef}) {
        // A setting that is missing or blank is left out, so no stray comma appears; with none set
        // the result is " ().".
        const core::Value* v = shell::Vars().find(contact->name());
        const QString t = v ? v->text().trimmed() : QString();
        if (!t.isEmpty()) parts << t;
    }
    return QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QStringLiteral(").");
}

}  // namespace pf
