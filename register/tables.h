#pragma once
// The register's permanent tables: Lorvek, its counter Max, the staff schedule Shtat and the
// local dictionaries rDol, rOtd, rSpec, rPrich, Ucheb, Strana.
#include "platform/data/tabledef.h"

void RegisterRegisterTables(data::Catalogue& catalogue);
