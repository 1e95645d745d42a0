/*
 * Ties struct fields to the names their columns have in a record, so the same table serves reading
 * a record and writing it back. CheckProfObr and NormaliseProfObr go through these tables when
 * they are handed a record, and ProfObrCopy gives the edit form both of them at once.
 */
#include "personal_file/profobr/profobrrow.h"

namespace pf {

const data::RowColumns<ProfObrRow>& ProfObrColumns() {
    using R = ProfObrRow;
    // The members inherited from EduPlaceColumns have to be listed here beside the row's own; a
    // field left out would not travel between record and struct.
    static const data::RowColumns<R> c{
        {"cPrsnl", &R::cPrsnl},         {"cMestoObr", &R::cMestoObr},   {"cUrovenObr", &R::cUrovenObr},
        {"sGodObr", &R::sGodObr},       {"NomerDok", &R::NomerDok},     {"SeriaDok", &R::SeriaDok},
        {"DateDok", &R::DateDok},       {"cVuzSuz", &R::cVuzSuz},       {"cSpecObr", &R::cSpecObr},
        {"cKvalifObr", &R::cKvalifObr}, {"OkCelev", &R::OkCelev},       {"cRegCelev", &R::cRegCelev},
        {"cStranaObr", &R::cStranaObr}, {"cRespubObr", &R::cRespubObr}, {"InostrVuz", &R::InostrVuz},
        {"cPrizn", &R::cPrizn},         {"SeriaPrizn", &R::SeriaPrizn}, {"NomerPrizn", &R::NomerPrizn},
        {"DatePrizn", &R::DatePrizn},   {"OkDubl", &R::OkDubl},         {"MesCelev", &R::MesCelev},
        {"OkRastorg", &R::OkRastorg},   {"cPrichRast", &R::cPrichRast},
    };
    return c;
}

const data::RowColumns<ProfObrTexts>& ProfObrTextColumns() {
    using T = ProfObrTexts;
    static const data::RowColumns<T> c{{"VuzSuz", &T::VuzSuz},
                                       {"StranaObr", &T::StranaObr},
                                       {"SpecObr", &T::SpecObr},
                                       {"KvalifObr", &T::KvalifObr},
                                       {"RegCelev", &T::RegCelev}};
    return c;
}

TypedCopy<ProfObrRow, ProfObrTexts> ProfObrCopy(data::Record& copy) {
    return {copy, ProfObrColumns(), ProfObrTextColumns()};
}

}  // namespace pf
