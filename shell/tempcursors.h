#pragma once
// Temporary cursors: private in-memory tables of the reports, checks, loaders and pickers, each
// with a fixed layout and its index tags. Each subsystem declares the cursors it makes in its
// module; they live in the one table catalogue (TableDef::temporary) and are created on demand
// by name.
#include <QString>
#include <vector>

#include "platform/data/tabledef.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

// Builders of cursor definitions, short enough for the long field lists of the loaders.
namespace tmpdef {
dbf::FieldSpec C(const char* name, int width);
dbf::FieldSpec N(const char* name, int width, int decimals = 0);
dbf::FieldSpec D(const char* name);
dbf::FieldSpec L(const char* name);
struct Tag {
    const char* name;
    const char* key;
};
data::TableDef def(const char* name, std::vector<dbf::FieldSpec> fields, std::vector<Tag> tags);
// The definitions, marked temporary and owned by that subsystem folder.
std::vector<data::TableDef> owned(const char* owner, std::vector<data::TableDef> defs);
}  // namespace tmpdef

// The shell's own cursors: the staging cursor fLorvek that the federal loads, the payroll import
// and the comparison of occupied rates share, and the column chooser's ExcelFld.
std::vector<data::TableDef> ShellTempCursors();

// The temporary-cursor definition of that name in the catalogue (case-insensitive), or nullptr
// (also for the name of a permanent table).
const data::TableDef* FindTempCursorDef(const QString& name);

// Creates the temporary cursor of that name, empty, in a free work area (or in the area that
// already holds that alias, replacing it), and selects it. All tags of its definition are built
// in memory and none is active: the cursor is in entry order until its user picks a tag.
// data::Error NoDefinition for a name that has no temporary-cursor definition.
data::Cursor& UseTempPrg(data::Session& session, const QString& name);
// Creates ExcelFld the same way and leaves it selected in its order Porydok.
data::Cursor& CreateExcelFld(data::Session& session);
