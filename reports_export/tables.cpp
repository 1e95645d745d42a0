/*
 * Adds the payroll table, its fields and two index tags to the catalogue.
 */
#include "reports_export/tables.h"

#include "shell/tables.h"

void RegisterReportsExportTables(data::Catalogue& catalogue) {
    // The GodMesec key keeps the month in its last two digits: 2024 and 3 give 202403, so key
    // order is time order.
    catalogue.add({"Zarpl",
                   {
                       FieldN("cPrsnl", 7),
                       FieldN("GodZarpl", 4),
                       FieldN("MesecZarpl", 2),
                       FieldN("SummVsego", 12, 2),
                       FieldN("SummDop", 12, 2),
                       FieldN("SummNalog", 12, 2),
                   },
                   {TagField("cPrsnl"), TagKey("GodMesec", "100*GodZarpl+MesecZarpl")},
                   "reports_export",
                   23,
                   "cPrsnl"});
}
