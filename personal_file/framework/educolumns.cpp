#include "personal_file/framework/educolumns.h"

namespace pf {

void EmptyRecognition(EduPlaceColumns& r) {
    r.SeriaPrizn.clear();
    r.NomerPrizn.clear();
    r.DatePrizn = QDate();
}

void EmptyTargetTraining(EduPlaceColumns& r) {
    r.cRegCelev = 0;
    r.MesCelev = 0;
    r.cPrichRast = 0;
    r.OkRastorg = false;
}

void NormalisePlaceColumns(EduPlaceColumns& r, bool targetAllowed) {
    if (r.cMestoObr != 2) r.cRespubObr = 0;
    if (r.cMestoObr != 3) {
        r.cStranaObr = 0;
        r.cPrizn = 0;
    }
    if (!targetAllowed) r.OkCelev = false;
    if (!r.OkCelev) EmptyTargetTraining(r);
    if (!r.OkRastorg) r.cPrichRast = 0;
    if (r.cPrizn != 1) EmptyRecognition(r);
}

}  // namespace pf
