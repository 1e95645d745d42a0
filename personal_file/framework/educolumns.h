#pragma once
// The columns the professional and postgraduate education tables share under the same names:
// the place of education with a foreign or Soviet-republic institution and its recognition
// certificate, target training and the duplicate flag. Both rows derive from it, so what the two
// sections check and empty alike is written once over it.
#include <QDate>
#include <QString>

namespace pf {

struct EduPlaceColumns {
    int cMestoObr = 0;  // 1 Russia, 2 a Soviet republic, 3 abroad
    bool OkCelev = false;
    int cRegCelev = 0;
    int cStranaObr = 0;
    int cRespubObr = 0;
    QString InostrVuz;  // the institution of places 2 and 3, as typed
    int cPrizn = 0;     // the recognition certificate: 1 given
    QString SeriaPrizn;
    QString NomerPrizn;
    QDate DatePrizn;
    bool OkDubl = false;
    int MesCelev = 0;
    bool OkRastorg = false;
    int cPrichRast = 0;
};

// The recognition certificate's serial, number and date emptied.
void EmptyRecognition(EduPlaceColumns& r);
// Target training's region, term and ended contract emptied (OkCelev itself is the caller's).
void EmptyTargetTraining(EduPlaceColumns& r);

// What both sections force before a save: a Soviet republic only for place 2, a country and a
// recognition certificate only for place 3 (its details only when it was given), target training
// only where `targetAllowed` (and a reason only for an ended contract).
void NormalisePlaceColumns(EduPlaceColumns& r, bool targetAllowed);

}  // namespace pf
