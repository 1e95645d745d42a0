#pragma once
// One general education of a worker (a row of FrmrObshObraz), typed.
#include <QDate>
#include <QString>

#include "platform/data/typedrow.h"

namespace pf {

struct ObshObrazRow {
    int cPrsnl = 0;
    QString ObrazovUch;
    QString NomerDok;
    QString SeriaDok;
    QDate DateDok;
    int cProfKurs = 0;  // the profession of the vocational courses, 0: none
    QDate DtProfKurs;
};

const data::RowColumns<ObshObrazRow>& ObshObrazColumns();

}  // namespace pf
