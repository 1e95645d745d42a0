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

std::vector<MenuHandlerDef> ShellMenuHandlers() {
    std::vector<MenuHandlerDef> handlers;
    const auto add = [&handlers](const QString& procedure, MenuHandler handler) {
        handlers.push_back({procedure, std::move(handler)});
    };
    add(QStringLiteral("Reind"), [](const QString&) { Reind(); });
    add(QStringLiteral("OptionUsers"), [](const QString&) {
        OptionUsers dlg;
        dlg.exec();
    });
    add(QStringLiteral("ParolIdent"), [](const QString&) { ParolIdent(); });
    // A manual that cannot be opened is the desktop's business to tell, not a reason to end the run.
    add(QStringLiteral("MyDokum"), [](const QString& file) {
        try {
            MyDokum(var::CurDir.get() + file);
        } catch (const core::Error& e) {
            ErrorMes(e.message());
        }
    });
    add(QStringLiteral("Vixod"), [](const QString&) {
        if (QWidget* w = MainWindowPtr()) w->close();
    });
    return handlers;
}

}  // namespace shell
