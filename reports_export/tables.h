#pragma once
// The payroll table Zarpl: one row per worker and month.
#include "platform/data/tabledef.h"

void RegisterReportsExportTables(data::Catalogue& catalogue);
