#pragma once
// The eleven checks and what they share: the list cursor of a run, the fields of SpisFrmr, the
// end of a check by its mode. Callers outside this folder go through frmrcheck.h.
#include <QDate>
#include <QString>

#include "reports_export/frmrcheck/frmrcheck.h"
#include "reports_export/frmrcheck/sections.h"

namespace data {
class Cursor;
}

namespace frmrcheck {

// The address check.
Counts NeCorrectAdres(Regim regim, FrmrData& d);
// Education, certificate and category checks.
Counts BezPosleVuz(Regim regim, FrmrData& d);
Counts ProsrochSertif(Regim regim, FrmrData& d);
Counts BezPovish(Regim regim, FrmrData& d);
Counts ZakonchKateg(Regim regim, FrmrData& d);
Counts NeSootvKateg(Regim regim, FrmrData& d);
Counts NeSootvSertif(Regim regim, FrmrData& d);
// Duplicate, institution and post-record checks.
Counts OtchetDublDate(Regim regim, FrmrData& d);
Counts OtchetDublRec(Regim regim, FrmrData& d);
Counts OtchetVuzSuzFrmr(Regim regim, FrmrData& d);
Counts NeSootvLorvekLichDelo(Regim regim, FrmrData& d);

// The temporary cursor of one check run, made empty through UseTempPrg and closed when it goes.
class ListCursor {
  public:
    explicit ListCursor(const QString& name);
    ~ListCursor();
    ListCursor(const ListCursor&) = delete;
    ListCursor& operator=(const ListCursor&) = delete;
    data::Cursor& operator*() const { return c_; }
    data::Cursor* operator->() const { return &c_; }
    // Appends a row with these values (name, value), the rest blank.
    void append(std::initializer_list<std::pair<const char*, core::Value>> values);

  private:
    data::Cursor& c_;
    QString alias_;
};

// The wait window of a list ("SPIS" only).
void ShowWait(Regim regim);
// Surname, first name and patronymic, each trimmed, joined by single blanks.
QString FioOf(const LorvekRow& r);
// A main or external post, not excluded.
bool OsnVneshVkl(const LorvekRow& r);
// Days from `from` to `to`; an empty `from` lies before any date (a very large age).
long long Days(const QDate& from, const QDate& to);
// Older than five years: more than 1826.25 days, compared in whole numbers.
bool Over5Years(long long days);

// A row of SpisFrmr for the register row and the further fields of the check.
struct SpisFrmrExtra {
    QDate DateDipl;
    QDate DateUch;
    QDate DateKateg;
    QString Comment;
};
void AppendSpisFrmr(ListCursor& c, const LorvekRow& r, const SpisFrmrExtra& x = {});

// The end of a check: in SPIS the list is printed through PrintRep with the empty-report test
// (SpisFrmr related to rDol by cDol and rOtd by cOtd when relateDictionaries; both dictionaries
// given back afterwards); in SVOD and ITOG KolCommVse and KolComm are set. The counts come back.
Counts Finish(Regim regim, ListCursor& c, const QString& layout, Counts counts, bool relateDictionaries);

}  // namespace frmrcheck
