/*
 * Pairs the procedure names used by the menu bars with the shell code that runs for them.
 * ShellMenuHandlers builds a fresh list at each call and starts nothing itself; the work is done
 * later, when a handler is invoked with its string argument.
 */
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
    // A missing manual is said so; one the desktop cannot open is reported, not a reason to end the run.
    add(QStringLiteral("MyDokum"), [](const QString& file) {
        try {
            // CurDir ends in a slash, so the file name can be appended as it is; exceptions other
            // than core::Error pass through.
            OpenInstruct(var::CurDir.get() + file);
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
