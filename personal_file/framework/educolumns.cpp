/*
 * Keeps the shared place-of-education columns consistent and fills in their display names. The
 * Close functions empty a group of columns together with its texts, while NormalisePlaceColumns
 * applies the dependencies to the columns alone.
 */
#include "personal_file/framework/educolumns.h"

#include "personal_file/framework/sectionlist.h"

namespace pf {

namespace {

// The recognition certificate's serial, number and date.
void EmptyRecognition(EduPlaceColumns& r) {
    r.SeriaPrizn.clear();
    r.NomerPrizn.clear();
    r.DatePrizn = QDate();
}

// Target training's region, term and ended contract (OkCelev itself is the caller's).
void EmptyTargetTraining(EduPlaceColumns& r) {
    r.cRegCelev = 0;
    r.MesCelev = 0;
    r.cPrichRast = 0;
    r.OkRastorg = false;
}

}  // namespace

void LinkedPlaceTexts(EduPlaceTexts& into, const EduPlaceColumns& row, const data::Cursor& table) {
    into.VuzSuz = row.cMestoObr == 1 ? related(table, "FrmrVuzSuz", "VuzSuz") : row.InostrVuz.trimmed();
    into.StranaObr = related(table, "Strana", "Strana");
    into.RegCelev = related(table, "FrmrRegion", "Region");
}

void CloseForeignCountry(EduPlaceColumns& r, EduPlaceTexts& t) {
    r.cStranaObr = 0;
    r.cPrizn = 0;
    t.StranaObr.clear();
    EmptyRecognition(r);
}

void CloseTargetTraining(EduPlaceColumns& r, EduPlaceTexts& t) {
    EmptyTargetTraining(r);
    t.RegCelev.clear();
}

// The order matters, as earlier steps clear flags that later ones test. With cMestoObr 1 and
// cPrizn 1, cPrizn first becomes 0, and only then does the last line empty the certificate's
// details; likewise targetAllowed false clears OkCelev before its details are emptied.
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
