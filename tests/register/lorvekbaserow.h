#pragma once
// The register row of a therapist of 44 that the rule tests start from: each test changes only
// what its rule looks at.
#include <QDate>

#include "platform/core/decimal.h"
#include "register/lorvekrow.h"

namespace regtest {

// The post, the diploma, the internship, the training, the certificate and the category in
// order: the row passes every rule of the education set.
inline LorvekRow LorvekEducationBaseRow() {
    LorvekRow r;
    r.cPrsnl = 7;
    r.Fam = QStringLiteral("Иванова");
    r.Im = QStringLiteral("Мария");
    r.Otch = QStringLiteral("Петровна");
    r.bDate = QDate(1980, 5, 10);
    r.PensN = QStringLiteral("112-233-445 95");
    r.cDol = 3071;
    r.cOtd = 12;
    r.cVidOtd = 1;
    r.cVidMp = 1;
    r.cVidStruct = 1;
    r.cVidOkl = 1;
    r.Stav = core::Decimal(1);
    r.DateDol = QDate(2010, 9, 1);
    r.NomerPrik = QStringLiteral("15-к");
    r.cUcheb = 1234;
    r.SeriaDipl = QStringLiteral("ВСГ");
    r.NomerDipl = QStringLiteral("1234567");
    r.DateDipl = QDate(2003, 6, 25);
    r.cSpecDipl = 40100;
    r.DateDopObr = QDate(2004, 8, 31);
    r.cSpcDopObr = 40801;
    r.cSpec = 40801;
    r.DtPovKv = QDate(2021, 11, 20);
    r.OkSertif = true;
    r.DtVidProdl = QDate(2022, 3, 15);
    r.SeriaSert = QStringLiteral("0177");
    r.NomerSert = QStringLiteral("1234567");
    r.RegNomSert = QStringLiteral("12345");
    r.cKateg = 1;
    r.DateKateg = QDate(2022, 2, 14);
    r.sDateLrv = QDate(2010, 9, 1);
    return r;
}

// The same row with the person's details and documents too: it passes every rule of a pass.
inline LorvekRow LorvekBaseRow() {
    LorvekRow r = LorvekEducationBaseRow();
    r.Pol = QStringLiteral("Ж");
    r.Inn = QStringLiteral("500100732259");
    r.cGragd = 1;
    r.cVoinObyz = 2;
    r.TelefonP = QStringLiteral("9123456789");
    r.cVidPasp = 1;
    r.SeriaPasp = QStringLiteral("4505");
    r.NomerPasp = QStringLiteral("654321");
    r.DatePasp = QDate(2005, 6, 1);
    r.KemVidan = QStringLiteral("ОВД района Марьино г. Москвы");
    r.DateLpu = QDate(2010, 9, 1);
    r.cPrichLpu = 1;
    r.OkPrsnFrmr = true;
    return r;
}

}  // namespace regtest
