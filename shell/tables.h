#pragma once
// The permanent tables of the shell (the settings tables of the program folder, the control
// table, the error log and the organisation's details), and the small builders every subsystem
// uses to declare its own tables in the catalogue.
#include <QString>
#include <initializer_list>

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

// Marks tables of the catalogue as never written by the program (dictionaries delivered with the
// data): they are opened read-only, so no open or stray write can change them.
void MarkDelivered(data::Catalogue& catalogue, std::initializer_list<const char*> tables);

// Complect, CompuOpt, Net, Error, RecvLpu.
void RegisterShellTables(data::Catalogue& catalogue);
