/*
 * Keeps one shared module list and walks it twice: for tables, then for registrations bound to the
 * run's session and variables. The clearing calls stand between the walks; run after the second,
 * they would wipe what the modules had just registered.
 */
#include "app/modules.h"

#include "federal_exchange/module.h"
#include "integration/module.h"
#include "personal_file/module.h"
#include "platform/data/tabledef.h"
#include "register/module.h"
#include "report_output/module.h"
#include "report_output/reportoutputs.h"
#include "reports_export/module.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace app {

const std::vector<shell::Module>& Modules() {
    // Built on the first call and kept until exit, so callers may hold the reference; both walks
    // install in this order.
    static const std::vector<shell::Module> modules = {
        shell::ShellModule(),    ReportOutputModule(),  StaffRegisterModule(), PersonalFileModule(),
        FederalExchangeModule(), ReportsExportModule(), IntegrationModule(),
    };
    return modules;
}

void InstallTables(data::Catalogue& catalogue) {
    for (const shell::Module& m : Modules()) shell::InstallModuleTables(m, catalogue);
}

void InstallTables() {
    InstallTables(data::Catalogue::instance());
}

void InstallModules(data::Session& session, data::Variables& variables) {
    InstallTables();
    shell::clearMenuHandlers();
    shell::ClearStartHooks();
    for (ReportOutputKind kind : RegisteredReportOutputs()) RegisterReportOutput(kind, {});
    for (const shell::Module& m : Modules()) shell::InstallModuleRun(m, session, variables);
}

}  // namespace app
