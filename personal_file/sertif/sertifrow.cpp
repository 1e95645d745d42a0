/*
 * Maps the certificate's typed structs to the columns of a record by name.
 */
#include "personal_file/sertif/sertifrow.h"

namespace pf {

const data::RowColumns<SertifRow>& SertifColumns() {
    // The same seven names as the FrmrSertif fields in tables.cpp; rename them together.
    static const data::RowColumns<SertifRow> c{
        {"cPrsnl", &SertifRow::cPrsnl},         {"DateExamen", &SertifRow::DateExamen},
        {"NomerDok", &SertifRow::NomerDok},     {"SeriaDok", &SertifRow::SeriaDok},
        {"DateVidach", &SertifRow::DateVidach}, {"cVuzSuz", &SertifRow::cVuzSuz},
        {"cSpecDop", &SertifRow::cSpecDop},
    };
    return c;
}

const data::RowColumns<SertifTexts>& SertifTextColumns() {
    static const data::RowColumns<SertifTexts> c{{"VuzSuz", &SertifTexts::VuzSuz},
                                                 {"SpecDop", &SertifTexts::SpecDop}};
    return c;
}

TypedCopy<SertifRow, SertifTexts> SertifCopy(data::Record& copy) {
    // Updates reach the record passed in: PrefillSertifRow uses a temporary copy and keeps only
    // its record.
    return {copy, SertifColumns(), SertifTextColumns()};
}

}  // namespace pf
