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

}  // namespace pf
