#pragma once
// The catalogue of temporary cursors: private in-memory tables of the reports, checks, loaders and
// pickers, each with a fixed layout and its index tags, created on demand by name.
#include <QString>
#include <vector>

#include "platform/data/tabledef.h"

// Every definition UseTempPrg creates, in catalogue order.
const std::vector<data::TableDef>& TempCursorDefs();
// The definition of that name (case-insensitive), or nullptr.
const data::TableDef* FindTempCursorDef(const QString& name);
// The column chooser's list of the Excel output (made by CreateExcelFld, not by UseTempPrg).
const data::TableDef& ExcelFldDef();
