#pragma once
// One subsystem as the program sees it: what it declares in the catalogue, the menu bars it
// serves, what it runs when the program starts and the report outputs it offers. Every subsystem
// folder gives one Module; the application holds the one list of them and installs it, so no
// folder registers anything of another.
#include <QString>
#include <functional>
#include <vector>

#include "platform/data/tabledef.h"
#include "shell/menu.h"

namespace data {
class Session;
class Variables;
}  // namespace data

namespace shell {

struct MenuHandlerDef {
    QString procedure;  // the procedure a bar of the menu table names
    MenuHandler handler;
};

struct StartHookDef {
    QString name;  // unique among all modules' hooks
    std::function<void()> run;
};

struct Module {
    QString name;  // the subsystem's folder, also the owner of its catalogue entries
    // Permanent tables, each with its work area and default order when it is a shared table.
    std::vector<data::TableDef> tables;
    // Temporary-cursor definitions (TableDef::temporary set), created by UseTempPrg.
    std::vector<data::TableDef> tempCursors;
    std::vector<MenuHandlerDef> menuHandlers;
    // Run after the shared tables are open, in module order, then in the order given here.
    std::vector<StartHookDef> startHooks;
    // Registers the module's report outputs with the destination dialogs, over the run's data
    // session; null when the module has none.
    void (*installOutputs)(data::Session& session) = nullptr;
    // Declares the module's public variables (name, type, default) in the run's store; null
    // while the module declares none. The shell's and common's own are declared by the run
    // state as it is made, since every store of a run needs them.
    void (*declareVariables)(data::Variables& variables) = nullptr;
    // Fills the slots through which lower folders call this module (shell/frmrhooks.h); null
    // while the module fills none.
    void (*installSlots)() = nullptr;
};

// The definitions a registration function adds, as a list (the tables.cpp of each folder
// declares its tables into a catalogue).
std::vector<data::TableDef> TablesOf(void (*declare)(data::Catalogue&));

// Adds the module's tables and temporary cursors to the catalogue. A definition whose owner is
// not this module, a temporary flag that does not match its list, or a work area another table
// already holds is refused (core::Error); a name already held by another definition throws
// data::DuplicateName. Definitions of this module already in the catalogue are left as they are,
// so installing again changes nothing.
void InstallModuleTables(const Module& module, data::Catalogue& catalogue);
// Registers the module's menu handlers and start hooks (data::DuplicateName for a name already
// registered), its outputs over the session and its variables into the store, and fills its
// slots.
void InstallModuleRun(const Module& module, data::Session& session, data::Variables& variables);

// The shell's own module (shell/ and common/: the settings tables, the shared staging cursor,
// the column chooser's cursor, the service menu's handlers).
Module ShellModule();

}  // namespace shell
