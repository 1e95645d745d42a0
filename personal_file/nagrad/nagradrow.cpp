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

}  // namespace pf
