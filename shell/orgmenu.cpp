#include "shell/orgmenu.h"

#include "shell/arccopy.h"
#include "shell/menu.h"
#include "shell/otchmesec.h"
#include "shell/recvlpu.h"
#include "shell/trainingreports.h"
#include "shell/zapros.h"

namespace shell {

void RegisterOrgMenuHandlers() {
    registerMenuHandler(QStringLiteral("RecvLpu"), [](const QString&) { RecvLpu(); });
    registerMenuHandler(QStringLiteral("ChgOtchMesec"), [](const QString&) { ChgOtchMesec(); });
    registerMenuHandler(QStringLiteral("ArcCopyLrv"), [](const QString&) { ArcCopyLrv(); });
    registerMenuHandler(QStringLiteral("Zapros"), [](const QString&) { Zapros(); });
    registerMenuHandler(QStringLiteral("PrintUcheb"), [](const QString&) { PrintUcheb(); });
    registerMenuHandler(QStringLiteral("PrintVrachBezDopObr"), [](const QString&) { PrintVrachBezDopObr(); });
}

}  // namespace shell
