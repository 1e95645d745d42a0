#pragma once
// The module of the register core and staff schedule: its tables, temporary cursors, public
// variables and start hooks.
#include <vector>

#include "platform/data/tabledef.h"
#include "shell/module.h"

// The temporary-cursor definitions this subsystem makes and fills.
std::vector<data::TableDef> StaffRegisterTempCursors();

shell::Module StaffRegisterModule();
