#pragma once
// One address of a worker (a row of FrmrAdres), typed.
#include <QDate>
#include <QString>

#include "platform/data/typedrow.h"

namespace pf {

struct AdresRow {
    int cPrsnl = 0;
    int cVidAdres = 0;
    QDate DateReg;
    QString NasPnktOid;
    QString UlicaOid;
    QString Dom;
    QString Kvartira;
    QString AdresPrsnl;
    QString CodRegion;
};

const data::RowColumns<AdresRow>& AdresColumns();

}  // namespace pf
