/*
 * Turns the catalogue's table definitions into the list of shared work areas and keeps that list
 * until the catalogue's generation number changes; lookups by table name scan it.
 */
#include "shell/workareas.h"

#include <algorithm>

#include "platform/data/tabledef.h"

std::vector<WorkArea> SharedWorkAreas(const data::Catalogue& catalogue) {
    std::vector<WorkArea> areas;
    for (const data::TableDef& d : catalogue.definitions())
        if (d.area > 0 && !d.temporary) areas.push_back({d.area, d.name, d.order});
    std::stable_sort(areas.begin(), areas.end(),
                     [](const WorkArea& a, const WorkArea& b) { return a.area < b.area; });
    return areas;
}

const std::vector<WorkArea>& SharedWorkAreas() {
    static std::vector<WorkArea> areas;
    static int generation = -1;
    const data::Catalogue& c = data::Catalogue::instance();
    // A rebuild replaces the vector's contents, so a pointer got from FindWorkArea must not be
    // kept across a catalogue change.
    if (generation != c.generation()) {
        areas = SharedWorkAreas(c);
        generation = c.generation();
    }
    return areas;
}

const WorkArea* FindWorkArea(const QString& table) {
    for (const auto& a : SharedWorkAreas())
        if (a.table.compare(table, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}
