/*
 * Ties the members of an award row and of its shown text to record field names, in maps built once
 * on first use, and joins both maps into a typed copy over the caller's record.
 */
#include "personal_file/nagrad/nagradrow.h"

namespace pf {

const data::RowColumns<NagradRow>& NagradColumns() {
    static const data::RowColumns<NagradRow> c{
        {"cPrsnl", &NagradRow::cPrsnl},         {"cVidNagr", &NagradRow::cVidNagr},
        {"VidNagrDr", &NagradRow::VidNagrDr},   {"DateNagrad", &NagradRow::DateNagrad},
        {"NomDokNagr", &NagradRow::NomDokNagr}, {"NagrDrOrg", &NagradRow::NagrDrOrg},
    };
    return c;
}

const data::RowColumns<NagradTexts>& NagradTextColumns() {
    static const data::RowColumns<NagradTexts> c{{"VidNagr", &NagradTexts::VidNagr}};
    return c;
}

TypedCopy<NagradRow, NagradTexts> NagradCopy(data::Record& copy) {
    return {copy, NagradColumns(), NagradTextColumns()};
}

}  // namespace pf
