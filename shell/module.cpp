/*
 * Installs a subsystem in two stages: its table definitions into the catalogue, then its handlers,
 * hooks, outputs, variables and slots into the running program. InstallModuleTables passes each
 * definition through checkOwned before adding any, while InstallModuleRun registers things one
 * after another. ShellModule assembles the shell's own Module for the same path.
 */
#include "shell/module.h"

#include "platform/core/error.h"
#include "shell/orgmenu.h"
#include "shell/printrep.h"
#include "shell/shellmenu.h"
#include "shell/startup.h"
#include "shell/tables.h"
#include "shell/tempcursors.h"

namespace shell {

// Runs the declaring function on a throwaway catalogue and returns its definitions by value, so
// the real catalogue is not touched.
std::vector<data::TableDef> TablesOf(void (*declare)(data::Catalogue&)) {
    data::Catalogue c;
    declare(c);
    return c.definitions();
}

namespace {

// Whether the definition may join the catalogue; false when this module's own definition is
// already there.
bool checkOwned(const Module& module, const data::TableDef& def, bool temporary,
                const data::Catalogue& catalogue) {
    if (def.owner != module.name)
        throw core::Error(QStringLiteral("module %1: %2 is declared as owned by \"%3\"")
                              .arg(module.name, def.name, def.owner));
    if (def.temporary != temporary)
        throw core::Error(QStringLiteral("module %1: %2 is listed as %3")
                              .arg(module.name, def.name,
                                   temporary ? QStringLiteral("a temporary cursor but is a table")
                                             : QStringLiteral("a table but is a temporary cursor")));
    // A name held by this same module means a repeated installation and is skipped; held by
    // another module, it is a conflict.
    if (const data::TableDef* held = catalogue.find(def.name)) {
        if (held->owner == module.name) return false;
        throw data::DuplicateName(QStringLiteral("table catalogue"), def.name, held->owner);
    }
    // Only a positive area is reserved. If one table holds area 5, a second definition with area 5
    // is refused whatever its name.
    if (def.area > 0)
        for (const data::TableDef& other : catalogue.definitions())
            if (other.area == def.area)
                throw core::Error(QStringLiteral("module %1: %2 takes work area %3, which %4 holds")
                                      .arg(module.name, def.name)
                                      .arg(def.area)
                                      .arg(other.name));
    return true;
}

}  // namespace

void InstallModuleTables(const Module& module, data::Catalogue& catalogue) {
    // Everything is checked before anything is added, so a refused module leaves the catalogue
    // as it was. The module's own list must not name one table twice, nor one area.
    data::Catalogue own;
    // These pointers lead into the module's own lists, which stay unchanged during the call.
    std::vector<const data::TableDef*> adding;
    for (const auto* list : {&module.tables, &module.tempCursors})
        for (const data::TableDef& def : *list) {
            // The second check runs against the definitions already met in this call. Two new
            // tables that both claim area 5 pass the catalogue, which knows neither, but the
            // second one fails against `own`.
            if (checkOwned(module, def, list == &module.tempCursors, catalogue) &&
                checkOwned(module, def, list == &module.tempCursors, own))
                adding.push_back(&def);
            own.add(def);
        }
    for (const data::TableDef* def : adding) catalogue.add(*def);
}

// A duplicate procedure throws out of the first loop, so the module's hooks, outputs, variables
// and slots are then not installed. The three function pointers are optional and skipped when
// null.
void InstallModuleRun(const Module& module, data::Session& session, data::Variables& variables) {
    for (const MenuHandlerDef& h : module.menuHandlers)
        registerMenuHandler(h.procedure, h.handler, module.name);
    for (const StartHookDef& h : module.startHooks) RegisterStartHook(h.name, h.run, module.name);
    if (module.installOutputs) module.installOutputs(session);
    if (module.declareVariables) module.declareVariables(variables);
    if (module.installSlots) module.installSlots();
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
