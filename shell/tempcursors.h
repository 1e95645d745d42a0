#pragma once
// The catalogue of temporary cursors: private in-memory tables of the reports, checks, loaders and
// pickers, each with a fixed layout and its index tags, created on demand by name.
#include <QString>
#include <vector>

#include "platform/data/tabledef.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

// Every definition UseTempPrg creates, in catalogue order.
const std::vector<data::TableDef>& TempCursorDefs();
// The definition of that name (case-insensitive), or nullptr.
const data::TableDef* FindTempCursorDef(const QString& name);
// The column chooser's list of the Excel output (made by CreateExcelFld, not by UseTempPrg).
const data::TableDef& ExcelFldDef();

// Adds a definition that a later subsystem owns (replacing one of the same name). These are kept
// apart from the catalogue of permanent tables, which the program-folder maker writes as files.
void RegisterTempCursorDef(data::TableDef def);

// Creates the temporary cursor of that name, empty, in a free work area (or in the area that
// already holds that alias, replacing it), and selects it. All tags of its definition are built
// in memory and none is active: the cursor is in entry order until its user picks a tag.
// data::Error NoDefinition for a name that has no definition.
data::Cursor& UseTempPrg(data::Session& session, const QString& name);
// Creates ExcelFld the same way and leaves it selected in its order Porydok.
data::Cursor& CreateExcelFld(data::Session& session);
