/*
 * Adds three table definitions to the catalogue, each with its fields, its tags, the owner
 * federal_exchange and a number of its own; no table is opened here.
 */
#include "federal_exchange/tables.h"

#include "shell/tables.h"

// TimeDelete is 8 characters wide because both withdrawal stamps written into it, ddMMyyyy and
// hh:mm:ss, take exactly 8.
void RegisterFederalExchangeTables(data::Catalogue& catalogue) {
    // Kept in storing order: no tag.
    catalogue.add({"ZaprosFrmr",
                   {
                       FieldN("cZapros", 10),
                       FieldD("DateZapros"),
                       FieldC("PensNZapr", 14),
                       FieldN("cShttLrv", 5),
                       FieldC("NameZapros", 50),
                       FieldM("TextZapros"),
                       FieldN("cLichDelo", 7),
                       FieldC("TimeDelete", 8),
                   },
                   {},
                   "federal_exchange",
                   54});

    catalogue.add({"FrmrOtd",
                   {FieldC("OtdOid", 50), FieldC("FatherOid", 50), FieldC("OtdFrmr", 254)},
                   {TagField("OtdOid"), TagField("OtdFrmr")},
                   "federal_exchange",
                   55,
                   "OtdOid"});

    // A DBF number's width counts the decimal point, so Stavka at 5 with 2 decimals holds at most
    // 99.99.
    catalogue.add({"FrmrShtt",
                   {
                       FieldC("OtdOid", 50),
                       FieldC("SubOtdOid", 50),
                       FieldN("cDolFrmr", 5),
                       FieldN("Stavka", 5, 2),
                   },
                   {},
                   "federal_exchange",
                   57});
}
