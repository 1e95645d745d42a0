#pragma once
// The module of the imports and comparisons with the organisation's systems: its tables and temporary
// cursors.
#include <vector>

#include "platform/data/tabledef.h"
#include "shell/module.h"

// The temporary-cursor definitions this subsystem makes and fills.
std::vector<data::TableDef> IntegrationTempCursors();

shell::Module IntegrationModule();
