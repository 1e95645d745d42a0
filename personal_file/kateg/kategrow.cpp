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

const data::RowColumns<KategEditorValues>& KategEditorColumns() {
    static const data::RowColumns<KategEditorValues> c{{"SpecDop", &KategEditorValues::SpecDop},
                                                       {"DolFrmr", &KategEditorValues::DolFrmr}};
    return c;
}

}  // namespace pf
