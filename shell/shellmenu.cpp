#include "shell/shellmenu.h"

#include <QWidget>

#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/menu.h"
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
    registerMenuHandler(QStringLiteral("MyDokum"),
                        [](const QString& file) { MyDokum(VarText(QStringLiteral("CurDir")) + file); });
    registerMenuHandler(QStringLiteral("Vixod"), [](const QString&) {
        if (QWidget* w = MainWindowPtr()) w->close();
    });
}

}  // namespace shell
