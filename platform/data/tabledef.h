#pragma once
// The table catalogue: every permanent table and every temporary cursor is declared once, by the
// subsystem that owns it, as a TableDef; opening, creating and the program-folder maker read it.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/core/error.h"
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
    int area = 0;            // fixed work area of a shared table for the whole run; 0: none
    QString order{};         // tag set when the table is opened in its area; empty: natural order
    bool temporary = false;  // an in-memory cursor definition (no file is ever written)
    bool readOnly = false;   // never written by the program (delivered dictionaries): opened read-only
};

// A second registration of a name that a registry already holds. Registries never replace an
// entry silently: two subsystems claiming one name is a fault of the build.
class DuplicateName : public core::Error {
  public:
    DuplicateName(const QString& registry, const QString& name, const QString& holder)
        : core::Error(
              QStringLiteral("%1: \"%2\" is already registered%3")
                  .arg(registry, name, holder.isEmpty() ? QString() : QStringLiteral(" by ") + holder)),
          name_(name) {}
    const QString& name() const { return name_; }

  private:
    QString name_;
};

// All declared tables by name (case-insensitive). The module list of the application fills it
// at start-up (static libraries drop unreferenced initialisers, so nothing registers itself).
class Catalogue {
  public:
    static Catalogue& instance();
    // Throws DuplicateName when a definition of that name is already held.
    void add(TableDef def);
    // Changes a held definition in place (its owner refining what it declared, e.g. marking a
    // table); core::Error when no definition of that name is held or another owner holds it.
    void replace(TableDef def);
    const TableDef* find(const QString& name) const;
    QStringList names() const;  // in order of registration
    const std::vector<TableDef>& definitions() const { return defs_; }
    void clear();
    // Changes with every add or clear, so that lists derived from the catalogue know when to
    // be made again.
    int generation() const { return generation_; }

  private:
    std::vector<TableDef> defs_;
    int generation_ = 0;
};

}  // namespace data
