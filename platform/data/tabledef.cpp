/*
 * Holds table definitions in one shared list, in order of registration, and searches it from the
 * front without regard to case. Adding goes through the lookup first, so a name is held once, and
 * each successful change of the list moves the generation counter on.
 */
#include "platform/data/tabledef.h"

namespace data {

Catalogue& Catalogue::instance() {
    static Catalogue c;
    return c;
}

void Catalogue::add(TableDef def) {
    if (const TableDef* held = find(def.name))
        throw DuplicateName(QStringLiteral("table catalogue"), def.name, held->owner);
    defs_.push_back(std::move(def));
    ++generation_;
}

void Catalogue::replace(TableDef def) {
    for (auto& d : defs_) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) != 0) continue;
        if (d.owner != def.owner)
            throw core::Error(QStringLiteral("table catalogue: \"%1\" is declared by %2, not by %3")
                                  .arg(def.name, d.owner, def.owner));
        d = std::move(def);
        ++generation_;
        return;
    }
    throw core::Error(QStringLiteral("table catalogue: \"%1\" is not declared").arg(def.name));
}

// The pointer goes into defs_, so a later add or clear can leave it dangling.
const TableDef* Catalogue::find(const QString& name) const {
    for (const auto& d : defs_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

QStringList Catalogue::names() const {
    QStringList r;
    for (const auto& d : defs_) r << d.name;
    return r;
}

void Catalogue::clear() {
    defs_.clear();
    ++generation_;
}

}  // namespace data
