#include "shell/shellmenu.h"

#include <QWidget>

#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/utils.h"

namespace shell {

std::vector<MenuHandlerDef> ShellMenuHandlers() {
    return {
        {QStringLiteral("Reind"), [](const QString&) { Reind(); }},
        {QStringLiteral("OptionUsers"),
         [](const QString&) {
             OptionUsers dlg;
             dlg.exec();
         }},
        {QStringLiteral("ParolIdent"), [](const QString&) { ParolIdent(); }},
        // A manual that cannot be opened is the desktop's business to tell, not a reason to end the run.
        {QStringLiteral("MyDokum"),
         [](const QString& file) {
             try {
                 MyDokum(VarText(QStringLiteral("CurDir")) + file);
             } catch (const core::Error& e) {
                 ErrorMes(e.message());
             }
         }},
        {QStringLiteral("Vixod"),
         [](const QString&) {
             if (QWidget* w = MainWindowPtr()) w->close();
         }},
    };
}

}  // namespace shell
