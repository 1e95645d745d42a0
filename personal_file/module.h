#pragma once
// The module of the personal file in the federal register's form: its tables and temporary cursors.
#include <vector>

#include "platform/data/tabledef.h"
#include "shell/module.h"

// The temporary-cursor definitions this subsystem makes and fills.
std::vector<data::TableDef> PersonalFileTempCursors();

shell::Module PersonalFileModule();
