#include "shell/shellmenu.h"

#include <QWidget>

#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace shell {

void RegisterShellMenuHandlers() {
    registerMenuHandler(QStringLiteral("Reind"), [](const QString&) { Reind(); });
    registerMenuHandler(QStringLiteral("OptionUsers"), [](const QString&) {
        OptionUsers dlg;
        dlg.exec();
    });
    registerMenuHandler(QStringLiteral("ParolIdent"), [](const QString&) { ParolIdent(); });
    // A manual that cannot be opened is the desktop's business to tell, not a reason to end the run.
    registerMenuHandler(QStringLiteral("MyDokum"), [](const QString& file) {
        try {
            MyDokum(var::CurDir.get() + file);
        } catch (const core::Error& e) {
            ErrorMes(e.message());
        }
    });
    registerMenuHandler(QStringLiteral("Vixod"), [](const QString&) {
        if (QWidget* w = MainWindowPtr()) w->close();
    });
}

}  // namespace shell
