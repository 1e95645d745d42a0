#pragma once
// The handlers of the menu bars whose procedures belong to the shell.
#include <vector>

#include "shell/module.h"

namespace shell {
std::vector<MenuHandlerDef> ShellMenuHandlers();
}
