/*
 * Ties each member of ObshObrazRow to the table column of the same name, so one static map serves
 * all conversions from a record.
 */
#include "personal_file/obshobraz/obshobrazrow.h"

namespace pf {

const data::RowColumns<ObshObrazRow>& ObshObrazColumns() {
    using R = ObshObrazRow;
    static const data::RowColumns<R> c{
        {"cPrsnl", &R::cPrsnl},         {"ObrazovUch", &R::ObrazovUch}, {"NomerDok", &R::NomerDok},
        {"SeriaDok", &R::SeriaDok},     {"DateDok", &R::DateDok},       {"cProfKurs", &R::cProfKurs},
        {"DtProfKurs", &R::DtProfKurs},
    };
    return c;
}

}  // namespace pf
