#include "personal_file/sertif/sertifrow.h"

namespace pf {

const data::RowColumns<SertifRow>& SertifColumns() {
    static const data::RowColumns<SertifRow> c{
        {"cPrsnl", &SertifRow::cPrsnl},         {"DateExamen", &SertifRow::DateExamen},
        {"NomerDok", &SertifRow::NomerDok},     {"SeriaDok", &SertifRow::SeriaDok},
        {"DateVidach", &SertifRow::DateVidach}, {"cVuzSuz", &SertifRow::cVuzSuz},
        {"cSpecDop", &SertifRow::cSpecDop},
    };
    return c;
}

const data::RowColumns<SertifEditorValues>& SertifEditorColumns() {
    static const data::RowColumns<SertifEditorValues> c{{"VuzSuz", &SertifEditorValues::VuzSuz},
                                                        {"SpecDop", &SertifEditorValues::SpecDop}};
    return c;
}

}  // namespace pf
