#include "personal_file/adres/adresrow.h"

namespace pf {

const data::RowColumns<AdresRow>& AdresColumns() {
    static const data::RowColumns<AdresRow> c{
        {"cPrsnl", &AdresRow::cPrsnl},       {"cVidAdres", &AdresRow::cVidAdres},
        {"DateReg", &AdresRow::DateReg},     {"NasPnktOid", &AdresRow::NasPnktOid},
        {"UlicaOid", &AdresRow::UlicaOid},   {"Dom", &AdresRow::Dom},
        {"Kvartira", &AdresRow::Kvartira},   {"AdresPrsnl", &AdresRow::AdresPrsnl},
        {"CodRegion", &AdresRow::CodRegion},
    };
    return c;
}

const data::RowColumns<AdresEditorValues>& AdresEditorColumns() {
    static const data::RowColumns<AdresEditorValues> c{
        {"Region", &AdresEditorValues::Region},
        {"NaselPunkt", &AdresEditorValues::NaselPunkt},
        {"Ulica", &AdresEditorValues::Ulica},
        {"StrAdresNaselPunktUlica", &AdresEditorValues::StrAdresNaselPunktUlica},
        {"FatherUlica", &AdresEditorValues::FatherUlica},
        {"KolAdres", &AdresEditorValues::KolAdres},
    };
    return c;
}

}  // namespace pf
