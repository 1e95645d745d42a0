/*
 * Clears, in a copy of the row, the values whose condition does not hold, and returns the copy;
 * the caller's row stays as it was.
 */
#include "register/normrowlorvek.h"

namespace {

// Institutions whose name is typed by hand (non-medical higher, non-medical secondary, other).
bool uchebTypedByHand(int cUcheb) {
    return cUcheb == 4709 || cUcheb == 4710 || cUcheb == 4711;
}

}  // namespace

LorvekRow NormRowLorvek(const LorvekRow& row, const lorvekrules::PostValues& post) {
    LorvekRow r = row;
    if (r.cVidOkl != 1 && r.cVidOkl != 3) {
        r.SeriaPasp.clear();
        r.NomerPasp.clear();
        r.KemVidan.clear();
        r.TelefonP.clear();
        r.Pol.clear();
        r.cVoinObyz = 0;
        r.cGragd = 0;
        r.cPrichLpu = 0;
        r.DatePasp = QDate();
        r.DateLpu = QDate();
    }
    // Must come before the DateSmerti test: a row that is not excluded but still has reason 5 gets
    // reason 0 here, and so loses its DateSmerti below.
    if (!r.NoLorvek) {
        r.eDateLrv = QDate();
        r.cPrichina = 0;
        r.NoDelUpg = false;
    }
    if (r.cPrichina != 5) r.DateSmerti = QDate();
    if (r.cStatusLrv <= 0) r.DateStatus = QDate();
    if (r.cStatusLrv == 2 || r.cStatusLrv == 3) r.Stav = core::Decimal();
    // Requires a status of exactly 0, so a negative one empties ChislNas as well.
    if (!(post.cGrupDol == 1 && post.Status == 2 && r.cStatusLrv == 0)) r.ChislNas = 0;
    if (!r.OkSertif) {
        r.DtVidProdl = QDate();
        r.SeriaSert.clear();
        r.NomerSert.clear();
        r.RegNomSert.clear();
    }
    if (r.cKateg <= 0) r.DateKateg = QDate();
    if (!uchebTypedByHand(r.cUcheb)) r.UchebDop.clear();
    return r;
}
