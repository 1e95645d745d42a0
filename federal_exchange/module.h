#pragma once
// The module of the exchange with the federal registers: its tables, temporary cursors and the
// install step that fills the request queue's slots of the shell.
#include <vector>

#include "platform/data/tabledef.h"
#include "shell/module.h"

// The temporary-cursor definitions this subsystem makes and fills.
std::vector<data::TableDef> FederalExchangeTempCursors();

shell::Module FederalExchangeModule();
