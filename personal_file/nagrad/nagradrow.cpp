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

const data::RowColumns<NagradEditorValues>& NagradEditorColumns() {
    static const data::RowColumns<NagradEditorValues> c{{"VidNagr", &NagradEditorValues::VidNagr}};
    return c;
}

}  // namespace pf
