#include "shell/shellmenu.h"

#include <QWidget>

#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/manual.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/utils.h"

namespace shell {

void RegisterShellMenuHandlers() {
    registerMenuHandler(QStringLiteral("Reind"), [](const QString&) { Reind(); });
    registerMenuHandler(QStringLiteral("OptionUsers"), [](const QString&) {
        OptionUsers dlg;
        dlg.exec();
    });
    registerMenuHandler(QStringLiteral("ParolIdent"), [](const QString&) { ParolIdent(); });
    // A missing manual is said so; one the desktop cannot open is reported, not a reason to end the run.
    registerMenuHandler(QStringLiteral("MyDokum"), [](const QString& file) {
        try {
            OpenInstruct(VarText(QStringLiteral("CurDir")) + file);
        } catch (const core::Error& e) {
            ErrorMes(e.message());
        }
    });
    registerMenuHandler(QStringLiteral("Vixod"), [](const QString&) {
        if (QWidget* w = MainWindowPtr()) w->close();
    });
}

}  // namespace shell
