/*
 * Adds to the catalogue the four tables that map an HR name to a local code, each with its name
 * field as the tag by which the lists and the export order their rows.
 */
#include "integration/tables.h"

#include "shell/tables.h"

void RegisterIntegrationTables(data::Catalogue& catalogue) {
    // Names as wide as in the import cursors: 200 for departments and posts, 220 for
    // institutions and specialities.
    catalogue.add({"sOtd",
                   {
                       FieldC("Otd", 200),
                       FieldN("cOtd", 4),
                       FieldN("cVidOtd", 1),
                       FieldN("cVidMp", 1),
                       FieldN("cVidStruct", 1),
                   },
                   {TagField("Otd")},
                   "integration",
                   30,
                   "Otd"});

    catalogue.add(
        {"sDol", {FieldC("Dol", 200), FieldN("cDol", 4)}, {TagField("Dol")}, "integration", 33, "Dol"});

    catalogue.add({"sUcheb",
                   {FieldC("Ucheb", 220), FieldN("cUcheb", 4)},
                   {TagField("Ucheb")},
                   "integration",
                   34,
                   "Ucheb"});

    // cSpec has ten digits where the other codes have four: 9999999999 does not fit an int, so
    // mapping codes are carried as long long.
    catalogue.add(
        {"sSpec", {FieldC("Spec", 220), FieldN("cSpec", 10)}, {TagField("Spec")}, "integration", 35, "Spec"});
}
