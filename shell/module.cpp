#include "shell/module.h"

#include "platform/core/error.h"
#include "shell/orgmenu.h"
#include "shell/printrep.h"
#include "shell/shellmenu.h"
#include "shell/startup.h"
#include "shell/tables.h"
#include "shell/tempcursors.h"

namespace shell {

std::vector<data::TableDef> TablesOf(void (*declare)(data::Catalogue&)) {
    data::Catalogue c;
    declare(c);
    return c.definitions();
}

namespace {

void addOwned(const Module& module, const data::TableDef& def, bool temporary, data::Catalogue& catalogue) {
    if (def.owner != module.name)
        throw core::Error(QStringLiteral("module %1: %2 is declared as owned by \"%3\"")
                              .arg(module.name, def.name, def.owner));
    if (def.temporary != temporary)
        throw core::Error(QStringLiteral("module %1: %2 is listed as %3")
                              .arg(module.name, def.name,
                                   temporary ? QStringLiteral("a temporary cursor but is a table")
                                             : QStringLiteral("a table but is a temporary cursor")));
    if (const data::TableDef* held = catalogue.find(def.name); held && held->owner == module.name) return;
    if (def.area > 0)
        for (const data::TableDef& other : catalogue.definitions())
            if (other.area == def.area)
                throw core::Error(QStringLiteral("module %1: %2 takes work area %3, which %4 holds")
                                      .arg(module.name, def.name)
                                      .arg(def.area)
                                      .arg(other.name));
    catalogue.add(def);
}

}  // namespace

void InstallModuleTables(const Module& module, data::Catalogue& catalogue) {
    // A module that lists one name twice is refused even when the first is already installed.
    data::Catalogue own;
    for (const auto* list : {&module.tables, &module.tempCursors})
        for (const data::TableDef& def : *list) own.add(def);
    for (const data::TableDef& def : module.tables) addOwned(module, def, false, catalogue);
    for (const data::TableDef& def : module.tempCursors) addOwned(module, def, true, catalogue);
}

void InstallModuleRun(const Module& module, data::Session& session, data::Variables& variables) {
    for (const MenuHandlerDef& h : module.menuHandlers)
        registerMenuHandler(h.procedure, h.handler, module.name);
    for (const StartHookDef& h : module.startHooks) RegisterStartHook(h.name, h.run, module.name);
    if (module.installOutputs) module.installOutputs(session);
    if (module.declareVariables) module.declareVariables(variables);
}

Module ShellModule() {
    Module m;
    m.name = QStringLiteral("shell");
    m.tables = TablesOf(&RegisterShellTables);
    m.tempCursors = ShellTempCursors();
    m.menuHandlers = ShellMenuHandlers();
    for (MenuHandlerDef& h : OrgMenuHandlers()) m.menuHandlers.push_back(std::move(h));
    // Every printed report runs over the selected cursor of the run's session.
    m.installOutputs = [](data::Session& session) { SetReportSession(session); };
    return m;
}

}  // namespace shell
