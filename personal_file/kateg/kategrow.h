#pragma once
// One qualification category of a worker (a row of FrmrKateg), typed.
#include <QDate>

#include "platform/data/typedrow.h"

namespace pf {

struct KategRow {
    int cPrsnl = 0;
    int cKateg = 0;
    QDate DateKateg;
    int cSpecDop = 0;
    int cDolFrmr = 0;
};

const data::RowColumns<KategRow>& KategColumns();

}  // namespace pf
