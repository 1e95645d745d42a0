#pragma once
// The columns the professional and postgraduate education tables share under the same names:
// the place of education with a foreign or Soviet-republic institution and its recognition
// certificate, target training and the duplicate flag. Both rows derive from it, so what the two
// sections check and empty alike is written once over it.
#include <QDate>
#include <QString>

namespace data {
class Cursor;
}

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

// The names the edit forms show for the shared columns' codes (not columns of the tables): the
// institution, chosen for place 1 and typed for places 2 and 3, the country and the target region.
struct EduPlaceTexts {
    QString VuzSuz;
    QString StranaObr;
    QString RegCelev;
};

// The names of a list's current row, from the dictionaries its table is linked to (the typed
// institution of places 2 and 3 from the row itself).
void LinkedPlaceTexts(EduPlaceTexts& into, const EduPlaceColumns& row, const data::Cursor& table);

// What the enabling rules empty when an input closes: the foreign country with its name and the
// recognition certificate (outside place 3); target training's details with the region's name.
void CloseForeignCountry(EduPlaceColumns& r, EduPlaceTexts& t);
void CloseTargetTraining(EduPlaceColumns& r, EduPlaceTexts& t);

// What both sections force before a save: a Soviet republic only for place 2, a country and a
// recognition certificate only for place 3 (its details only when it was given), target training
// only where `targetAllowed` (and a reason only for an ended contract).
void NormalisePlaceColumns(EduPlaceColumns& r, bool targetAllowed);

}  // namespace pf
