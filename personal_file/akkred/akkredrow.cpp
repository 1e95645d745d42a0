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

const data::RowColumns<AkkredEditorValues>& AkkredEditorColumns() {
    static const data::RowColumns<AkkredEditorValues> c{{"VuzSuz", &AkkredEditorValues::VuzSuz},
                                                        {"Spec", &AkkredEditorValues::Spec}};
    return c;
}

AkkredEnabled AkkredEnabling(const AkkredRow& copy, const QString& vuzSuz) {
    AkkredEnabled e;
    e.row = copy;
    e.VuzSuz = vuzSuz;
    const bool vrem = copy.OkVremSvid;
    if (vrem) {
        e.row.SeriaDok.clear();
        e.row.NomerDok.clear();
    }
    e.SeriaDok = e.NomerDok = !vrem;
    if (vrem || !copy.DateAkkred.isValid()) {
        e.VibratVuzSuz = false;
        e.row.cVuzSuz = 0;
        e.VuzSuz.clear();
    }
    e.VuzSuzTip = e.VuzSuz.right(127);
    return e;
}

}  // namespace pf
