#pragma once
// The permanent tables of the shell (the settings tables of the program folder, the control
// table, the error log and the organisation's details), and the small builders every subsystem
// uses to declare its own tables in the catalogue.
#include <QString>

#include "platform/data/tabledef.h"
#include "platform/dbf/field.h"

// Field builders: C(w) text, N(w,d) number, D date, L logical, M memo.
dbf::FieldSpec FieldC(const QString& name, int width);
dbf::FieldSpec FieldN(const QString& name, int width, int decimals = 0);
dbf::FieldSpec FieldD(const QString& name);
dbf::FieldSpec FieldL(const QString& name);
dbf::FieldSpec FieldM(const QString& name);
// An index tag; the key and the FOR condition are expressions over the table's fields.
data::TagDef TagKey(const QString& name, const QString& key, const QString& forExpr = QString(),
                    bool descending = false, bool unique = false);
// A tag whose name is the field it orders by (most tags of the system are of this kind).
data::TagDef TagField(const QString& field);

// Complect, CompuOpt, Net, Error, RecvLpu.
void RegisterShellTables(data::Catalogue& catalogue);
