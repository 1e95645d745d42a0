#pragma once
// Registers the handlers of the menu bars whose procedures belong to the shell.
namespace shell {
void RegisterShellMenuHandlers();
}
