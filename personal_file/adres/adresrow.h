#pragma once
// One address of a worker (a row of FrmrAdres), typed.
#include <QDate>
#include <QString>

#include "personal_file/framework/typedcopy.h"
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

// What the address editor keeps in its copy beside the table's columns.
struct AdresTexts {
    QString Region;                   // the region's name
    QString NaselPunkt;               // the settlement, "Name ShortName"
    QString Ulica;                    // the street, the same
    QString StrAdresNaselPunktUlica;  // the path text the full address is built from
    long long FatherUlica = 0;        // the settlement's Id: the father of its streets
    int KolAdres = 0;                 // the worker's number of addresses
};
const data::RowColumns<AdresTexts>& AdresTextColumns();
// A working copy of the row and its texts.
TypedCopy<AdresRow, AdresTexts> AdresCopy(data::Record& copy);

}  // namespace pf
