/*
 * Ties the members of KategRow and KategTexts to their record names, so that KategCopy can read
 * and write both through one record.
 */
#include "personal_file/kateg/kategrow.h"

namespace pf {

const data::RowColumns<KategRow>& KategColumns() {
    static const data::RowColumns<KategRow> c{
        {"cPrsnl", &KategRow::cPrsnl},       {"cKateg", &KategRow::cKateg},
        {"DateKateg", &KategRow::DateKateg}, {"cSpecDop", &KategRow::cSpecDop},
        {"cDolFrmr", &KategRow::cDolFrmr},
    };
    return c;
}

const data::RowColumns<KategTexts>& KategTextColumns() {
    static const data::RowColumns<KategTexts> c{{"SpecDop", &KategTexts::SpecDop},
                                                {"DolFrmr", &KategTexts::DolFrmr}};
    return c;
}

// The result refers to `copy` and does not own it, so the record must outlive it.
TypedCopy<KategRow, KategTexts> KategCopy(data::Record& copy) {
    return {copy, KategColumns(), KategTextColumns()};
}

}  // namespace pf
