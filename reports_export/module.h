#pragma once
// The module of the reports and the monthly export: its tables and temporary cursors.
#include <vector>

#include "platform/data/tabledef.h"
#include "shell/module.h"

// The temporary-cursor definitions this subsystem makes and fills.
std::vector<data::TableDef> ReportsExportTempCursors();

shell::Module ReportsExportModule();
