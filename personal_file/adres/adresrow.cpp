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

const data::RowColumns<AdresTexts>& AdresTextColumns() {
    static const data::RowColumns<AdresTexts> c{
        {"Region", &AdresTexts::Region},
        {"NaselPunkt", &AdresTexts::NaselPunkt},
        {"Ulica", &AdresTexts::Ulica},
        {"StrAdresNaselPunktUlica", &AdresTexts::StrAdresNaselPunktUlica},
        {"FatherUlica", &AdresTexts::FatherUlica},
        {"KolAdres", &AdresTexts::KolAdres},
    };
    return c;
}

TypedCopy<AdresRow, AdresTexts> AdresCopy(data::Record& copy) {
    return {copy, AdresColumns(), AdresTextColumns()};
}

}  // namespace pf
