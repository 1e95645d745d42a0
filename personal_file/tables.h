#pragma once
// The personal file's permanent tables: the section tables keyed by cPrsnl, the awards, the
// federal dictionaries, and the tables and dictionaries of the older personal file.
#include "platform/data/tabledef.h"

void RegisterPersonalFileTables(data::Catalogue& catalogue);
