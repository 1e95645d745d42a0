/*
 * Ties the accreditation row and its two display names to record columns and works out which
 * inputs a row leaves open. AkkredCopy joins both column maps over one record. AkkredEnabling
 * changes nothing it is given, so its caller has to write the returned row and texts back.
 */
#include "personal_file/akkred/akkredrow.h"

namespace pf {

const data::RowColumns<AkkredRow>& AkkredColumns() {
    static const data::RowColumns<AkkredRow> c{
        {"cPrsnl", &AkkredRow::cPrsnl},         {"NomerDok", &AkkredRow::NomerDok},
        {"SeriaDok", &AkkredRow::SeriaDok},     {"RegNomer", &AkkredRow::RegNomer},
        {"cVidAkkred", &AkkredRow::cVidAkkred}, {"DateAkkred", &AkkredRow::DateAkkred},
        {"cVuzSuz", &AkkredRow::cVuzSuz},       {"cSpecObr", &AkkredRow::cSpecObr},
        {"cProfStand", &AkkredRow::cProfStand}, {"OkVremSvid", &AkkredRow::OkVremSvid},
        {"cSpecDop", &AkkredRow::cSpecDop},
    };
    return c;
}

const data::RowColumns<AkkredTexts>& AkkredTextColumns() {
    static const data::RowColumns<AkkredTexts> c{{"VuzSuz", &AkkredTexts::VuzSuz},
                                                 {"Spec", &AkkredTexts::Spec}};
    return c;
}

AkkredEnabled AkkredEnabling(const AkkredRow& copy, const AkkredTexts& texts) {
    AkkredEnabled e;
    e.row = copy;
    e.texts = texts;
    const bool vrem = copy.OkVremSvid;
    if (vrem) {
        e.row.SeriaDok.clear();
        e.row.NomerDok.clear();
    }
    e.SeriaDok = e.NomerDok = !vrem;
    // A temporary certificate closes the place even with a valid date; a missing date alone closes
    // it too but leaves the serial and number as they are.
    if (vrem || !copy.DateAkkred.isValid()) {
        e.VibratVuzSuz = false;
        e.row.cVuzSuz = 0;
        e.texts.VuzSuz.clear();
    }
    // Taken after the clearing above, so a dropped place leaves an empty hint.
    e.VuzSuzTip = e.texts.VuzSuz.right(127);
    return e;
}

TypedCopy<AkkredRow, AkkredTexts> AkkredCopy(data::Record& copy) {
    return {copy, AkkredColumns(), AkkredTextColumns()};
}

}  // namespace pf
