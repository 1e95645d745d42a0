#include "platform/data/tabledef.h"

namespace data {

Catalogue& Catalogue::instance() {
    static Catalogue c;
    return c;
}

void Catalogue::add(TableDef def) {
    for (auto& d : defs_) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = std::move(def);
            return;
        }
    }
    defs_.push_back(std::move(def));
}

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

}  // namespace data
