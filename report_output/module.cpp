/*
 * Builds the descriptor through which the shell gets this module's tables, its variables and a
 * start-up step that installs the dialogs' outputs, then the office ones.
 */
#include "report_output/module.h"

#include "report_output/askrep.h"
#include "report_output/outputfiles.h"
#include "report_output/repflds.h"
#include "report_output/variables.h"

shell::Module ReportOutputModule() {
    shell::Module m;
    m.name = QStringLiteral("report_output");
    m.tables = shell::TablesOf(&RegisterReportOutputTables);
    m.installOutputs = [](data::Session& session) {
        InstallReportOutputs();
        InstallOfficeOutputs(session);
    };
    m.declareVariables = &DeclareReportOutputVariables;
    return m;
}
