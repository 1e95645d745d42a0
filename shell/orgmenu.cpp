/*
 * Maps six procedure names of the menu table to the functions that carry them out, for ShellModule
 * to add to the shell's handlers.
 */
#include "shell/orgmenu.h"

#include "shell/arccopy.h"
#include "shell/menu.h"
#include "shell/otchmesec.h"
#include "shell/recvlpu.h"
#include "shell/trainingreports.h"
#include "shell/zapros.h"

namespace shell {

// Each lambda drops the bar's argument, as the functions take none. The names must match the menu
// table.
std::vector<MenuHandlerDef> OrgMenuHandlers() {
    return {
        {QStringLiteral("RecvLpu"), [](const QString&) { RecvLpu(); }},
        {QStringLiteral("ChgOtchMesec"), [](const QString&) { ChgOtchMesec(); }},
        {QStringLiteral("ArcCopyLrv"), [](const QString&) { ArcCopyLrv(); }},
        {QStringLiteral("Zapros"), [](const QString&) { Zapros(); }},
        {QStringLiteral("PrintUcheb"), [](const QString&) { PrintUcheb(); }},
        {QStringLiteral("PrintVrachBezDopObr"), [](const QString&) { PrintVrachBezDopObr(); }},
    };
}

}  // namespace shell
