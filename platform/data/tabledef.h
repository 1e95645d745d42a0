#pragma once
// The table catalogue: every permanent table and every temporary cursor is declared once, by the
// subsystem that owns it, as a TableDef; opening, creating and the program-folder maker read it.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/dbf/field.h"

namespace data {

struct TagDef {
    TagDef() = default;
    TagDef(QString name_, QString key_, QString forExpr_ = QString(), bool descending_ = false,
           bool unique_ = false)
        : name(std::move(name_)),
          key(std::move(key_)),
          forExpr(std::move(forExpr_)),
          descending(descending_),
          unique(unique_) {}
    QString name;     // tag name, matched case-insensitively
    QString key;      // key expression
    QString forExpr;  // optional FOR condition
    bool descending = false;
    bool unique = false;
};

struct TableDef {
    QString name;  // file stem / alias, e.g. "Lorvek"
    std::vector<dbf::FieldSpec> fields;
    std::vector<TagDef> tags;
    QString owner;           // subsystem folder that declares it
    bool temporary = false;  // an in-memory cursor definition (no file is ever written)
    bool readOnly = false;   // never written by the program (delivered dictionaries): opened read-only
};

// All declared tables by name (case-insensitive). Subsystems fill it from their registration
// functions, called explicitly at start-up (static libraries drop unreferenced initialisers).
class Catalogue {
  public:
    static Catalogue& instance();
    void add(TableDef def);  // replaces a definition of the same name
    const TableDef* find(const QString& name) const;
    QStringList names() const;

  private:
    std::vector<TableDef> defs_;
};

}  // namespace data
