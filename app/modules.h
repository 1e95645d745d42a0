#pragma once
// The one list of the program's modules, lowest subsystem first. The program, the folder maker
// and the test fixtures all take the catalogue and the registrations from here.
#include <vector>

#include "shell/module.h"

namespace data {
class Catalogue;
class Session;
class Variables;
}  // namespace data

namespace app {

const std::vector<shell::Module>& Modules();

// Every module's tables and temporary cursors in the catalogue (the process-wide one when none
// is given). Installing again changes nothing; a name or work area two modules claim throws.
void InstallTables();
void InstallTables(data::Catalogue& catalogue);

// What a run needs: the tables, then every module's menu handlers, start hooks, report outputs
// and declared variables over the run's session and store. The registrations of an earlier
// install are dropped first, so a second start in one process registers each name once.
void InstallModules(data::Session& session, data::Variables& variables);

}  // namespace app
