#pragma once
// The menu handlers of the organisation's details, the reporting month, the archive copy, the
// query file and the two training reports.
#include <vector>

#include "shell/module.h"

namespace shell {
std::vector<MenuHandlerDef> OrgMenuHandlers();
}
