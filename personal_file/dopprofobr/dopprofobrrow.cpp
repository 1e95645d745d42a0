/*
 * Ties column names to the members of a training row and of its display texts, so that an untyped
 * record can be read and written as typed structs through the same two maps.
 */
#include "personal_file/dopprofobr/dopprofobrrow.h"

namespace pf {

const data::RowColumns<DopProfObrRow>& DopProfObrColumns() {
    using R = DopProfObrRow;
    // Function static: built on the first call, and the returned reference stays valid.
    static const data::RowColumns<R> c{
        {"cPrsnl", &R::cPrsnl},       {"cVidDopObr", &R::cVidDopObr},
        {"NomerDok", &R::NomerDok},   {"SeriaDok", &R::SeriaDok},
        {"DateDok", &R::DateDok},     {"cVuzSuz", &R::cVuzSuz},
        {"cSpecDop", &R::cSpecDop},   {"Tema", &R::Tema},
        {"KolChasov", &R::KolChasov},
    };
    return c;
}

const data::RowColumns<DopProfObrTexts>& DopProfObrTextColumns() {
    using T = DopProfObrTexts;
    static const data::RowColumns<T> c{{"VuzSuz", &T::VuzSuz}, {"SpecDop", &T::SpecDop}};
    return c;
}

TypedCopy<DopProfObrRow, DopProfObrTexts> DopProfObrCopy(data::Record& copy) {
    return {copy, DopProfObrColumns(), DopProfObrTextColumns()};
}

}  // namespace pf
