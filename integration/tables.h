#pragma once
// The mapping tables of the HR imports: the HR program's names against local codes.
#include "platform/data/tabledef.h"

void RegisterIntegrationTables(data::Catalogue& catalogue);
