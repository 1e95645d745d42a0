#pragma once
// One postgraduate education of a worker (a row of FrmrPosleVuz), typed, and the names its edit
// form and degree dialog show for the row's codes.
#include <QDate>
#include <QString>

#include "platform/data/typedrow.h"

namespace pf {

struct PosleVuzRow {
    int cPrsnl = 0;
    int cVidPosle = 0;  // 1 internship, 2 residency, 3 and 4 postgraduate and doctoral studies
    int sGodPosle = 0;
    bool OkUchNast = false;  // still in progress
    QString NomerDok;
    QString SeriaDok;
    QDate DateDok;
    int cVuzSuz = 0;
    int cSpecDop = 0;
    bool OkCelev = false;
    int cRegCelev = 0;
    int cVidUchStp = 0;
    int cNaukaOtr = 0;
    int cNaukaSpc1 = 0;
    int cNaukaSpc2 = 0;
    int cMestoObr = 0;  // 1 Russia, 2 a Soviet republic, 3 abroad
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

// What the edit form and its degree dialog show beside the codes; not columns of the table.
// VuzSuz is also where the institution of places 2 and 3 is typed.
struct PosleVuzTexts {
    QString VuzSuz;
    QString StranaObr;
    QString SpecDop;
    QString RegCelev;
    QString NaukaOtr;
    QString NaukaSpc1;
    QString NaukaSpc2;
};

const data::RowColumns<PosleVuzRow>& PosleVuzColumns();
const data::RowColumns<PosleVuzTexts>& PosleVuzTextColumns();

}  // namespace pf
