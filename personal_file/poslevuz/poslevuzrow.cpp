/*
 * Maps the record's column names to the members of a postgraduate row and of its display texts.
 * Both maps are built on the first call and shared afterwards, and PosleVuzCopy binds the pair to
 * one record so that row and texts are read and written together.
 */
#include "personal_file/poslevuz/poslevuzrow.h"

namespace pf {

const data::RowColumns<PosleVuzRow>& PosleVuzColumns() {
    using R = PosleVuzRow;
    // A name here is the link between record and struct: a member added to PosleVuzRow without an
    // entry is not carried in either direction.
    static const data::RowColumns<R> c{
        {"cPrsnl", &R::cPrsnl},         {"cVidPosle", &R::cVidPosle},   {"sGodPosle", &R::sGodPosle},
        {"OkUchNast", &R::OkUchNast},   {"NomerDok", &R::NomerDok},     {"SeriaDok", &R::SeriaDok},
        {"DateDok", &R::DateDok},       {"cVuzSuz", &R::cVuzSuz},       {"cSpecDop", &R::cSpecDop},
        {"OkCelev", &R::OkCelev},       {"cRegCelev", &R::cRegCelev},   {"cVidUchStp", &R::cVidUchStp},
        {"cNaukaOtr", &R::cNaukaOtr},   {"cNaukaSpc1", &R::cNaukaSpc1}, {"cNaukaSpc2", &R::cNaukaSpc2},
        {"cMestoObr", &R::cMestoObr},   {"cStranaObr", &R::cStranaObr}, {"cRespubObr", &R::cRespubObr},
        {"InostrVuz", &R::InostrVuz},   {"cPrizn", &R::cPrizn},         {"SeriaPrizn", &R::SeriaPrizn},
        {"NomerPrizn", &R::NomerPrizn}, {"DatePrizn", &R::DatePrizn},   {"OkDubl", &R::OkDubl},
        {"MesCelev", &R::MesCelev},     {"OkRastorg", &R::OkRastorg},   {"cPrichRast", &R::cPrichRast},
    };
    return c;
}

const data::RowColumns<PosleVuzTexts>& PosleVuzTextColumns() {
    using T = PosleVuzTexts;
    // VuzSuz, StranaObr and RegCelev come from the base EduPlaceTexts; the other four are declared
    // in PosleVuzTexts itself.
    static const data::RowColumns<T> c{{"VuzSuz", &T::VuzSuz},      {"StranaObr", &T::StranaObr},
                                       {"SpecDop", &T::SpecDop},    {"RegCelev", &T::RegCelev},
                                       {"NaukaOtr", &T::NaukaOtr},  {"NaukaSpc1", &T::NaukaSpc1},
                                       {"NaukaSpc2", &T::NaukaSpc2}};
    return c;
}

TypedCopy<PosleVuzRow, PosleVuzTexts> PosleVuzCopy(data::Record& copy) {
    return {copy, PosleVuzColumns(), PosleVuzTextColumns()};
}

}  // namespace pf
