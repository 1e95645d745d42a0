#pragma once
// Registers the menu handlers of the organisation's details, the reporting month, the archive
// copy, the query file and the two training reports.
namespace shell {
void RegisterOrgMenuHandlers();
}
