#pragma once
// The fixed work areas of the shared tables: which table stands in which area for the whole run,
// and the order tag it is opened with. Each table's definition in the catalogue carries its area
// and order; OpenTables walks this list in area order.
#include <QString>
#include <vector>

namespace data {
class Catalogue;
}

struct WorkArea {
    int area;       // work area number, 1..57
    QString table;  // table name, also its alias
    QString order;  // order tag set after opening; empty: natural order
};

// The shared tables of the data folder, ascending by area, from the process-wide catalogue (or
// the one given). The list stays valid until the catalogue changes.
const std::vector<WorkArea>& SharedWorkAreas();
std::vector<WorkArea> SharedWorkAreas(const data::Catalogue& catalogue);
// The shared area of a table (case-insensitive); nullptr when it has none.
const WorkArea* FindWorkArea(const QString& table);

// Areas 1..57 belong to the shared tables; a procedure opening any other table takes a free area.
constexpr int kLastSharedArea = 57;
// The settings tables of the program folder and the control table of the data folder.
constexpr int kAreaComplect = 71;
constexpr int kAreaNet = 72;
constexpr int kAreaCompuOpt = 73;
