#pragma once
// The request queue ZaprosFrmr and the departments and staff schedule of the federal register
// of organisations (FrmrOtd, FrmrShtt).
#include "platform/data/tabledef.h"

void RegisterFederalExchangeTables(data::Catalogue& catalogue);
