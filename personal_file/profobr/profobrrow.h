#pragma once
// One professional education of a worker (a row of FrmrProfObr), typed, and the names its edit
// form shows for the row's codes.
#include <QDate>
#include <QString>

#include "platform/data/typedrow.h"

namespace pf {

struct ProfObrRow {
    int cPrsnl = 0;
    int cMestoObr = 0;   // 1 Russia, 2 a Soviet republic, 3 abroad
    int cUrovenObr = 0;  // 5 and 6: unfinished
    int sGodObr = 0;
    QString NomerDok;
    QString SeriaDok;
    QDate DateDok;
    int cVuzSuz = 0;
    int cSpecObr = 0;
    int cKvalifObr = 0;
    bool OkCelev = false;
    int cRegCelev = 0;
    int cStranaObr = 0;
    int cRespubObr = 0;
    QString InostrVuz;  // the institution of places 2 and 3, as typed
    int cPrizn = 0;
    QString SeriaPrizn;
    QString NomerPrizn;
    QDate DatePrizn;
    bool OkDubl = false;
    int MesCelev = 0;
    bool OkRastorg = false;
    int cPrichRast = 0;
};

// What the edit form shows beside the codes; not columns of the table. VuzSuz is also where the
// institution of places 2 and 3 is typed.
struct ProfObrTexts {
    QString VuzSuz;
    QString StranaObr;
    QString SpecObr;
    QString KvalifObr;
    QString RegCelev;
};

const data::RowColumns<ProfObrRow>& ProfObrColumns();
const data::RowColumns<ProfObrTexts>& ProfObrTextColumns();

}  // namespace pf
