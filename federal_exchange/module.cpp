#include "federal_exchange/module.h"

#include "federal_exchange/kadrizapros.h"
#include "federal_exchange/otpravfrmr.h"
#include "federal_exchange/sinhronfrmr.h"
#include "federal_exchange/tables.h"
#include "federal_exchange/variables.h"
#include "federal_exchange/zagruzfrmr.h"
#include "federal_exchange/zaprosfrmr.h"
#include "shell/frmrhooks.h"
#include "shell/tempcursors.h"

std::vector<data::TableDef> FederalExchangeTempCursors() {
    using namespace tmpdef;
    return owned(
        "federal_exchange",
        {
            // positions of the federal staff schedule
            def("FrmrShttTmp",
                {C("StrPosShtt", 181), C("StrPosDol", 181), C("OtdOid", 50), C("OtdFrmr", 254),
                 C("SubOtd", 254), C("SubOtdOid", 50), N("cDolFrmr", 5), C("DolFrmr", 200),
                 N("Stavka", 10, 2)},
                {{"strposshtt", "StrPosShtt"}, {"strposdol", "StrPosDol"}}),
            // departments and staff schedule of the federal register of organisations
            def("FrmrOtdShttTmp",
                {C("OtdOid", 50), C("FatherOid", 50), C("OtdFrmr", 254), C("OtdOidShtat", 50),
                 C("SubOtdOidShtat", 50), N("cDolFrmrShtat", 5), N("StavkaFrmrShtat", 5, 2)},
                {}),
            // per-section cursor of a federal personal-data load
            def("ZagruzPrsnl",
                {C("PensN", 14), C("Fam", 30), C("Im", 30), C("Otch", 30), D("bDate"), C("Inn", 12),
                 C("Pol", 1), N("cGragd", 1), N("cStranaGrd", 3), N("cVoinObyz", 1), C("TelefonP", 10)},
                {}),
            // per-section cursor of a federal personal-data load
            def("ZagruzDocument",
                {C("PensN", 14), C("SeriaPasp", 10), C("NomerPasp", 20), D("DatePasp"), C("KemVidan", 100),
                 N("cVidPasp", 1)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzAdres",
                {C("PensN", 14), N("cVidAdres", 1), D("DateReg"), C("CodRegion", 2), C("NasPnktOid", 36),
                 C("UlicaOid", 36), C("Dom", 10), C("Kvartira", 10), C("AdresPrsnl", 220)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzObshObraz",
                {C("PensN", 14), C("ObrazovUch", 200), C("NomerDok", 20), C("SeriaDok", 10), D("DateDok"),
                 N("cProfKurs", 3), D("DtProfKurs")},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzProfObr",
                {C("PensN", 14),     N("cMestoObr", 1),  N("cUrovenObr", 1),  N("sGodObr", 4),
                 C("NomerDok", 20),  C("SeriaDok", 10),  D("DateDok"),        N("cVuzSuz", 5),
                 N("cSpecObr", 5),   N("cKvalifObr", 5), L("OkCelev"),        N("cRegCelev", 5),
                 N("cStranaObr", 5), N("cRespubObr", 5), C("InostrVuz", 254), N("cPrizn", 1),
                 C("SeriaPrizn", 2), C("NomerPrizn", 9), D("DatePrizn"),      L("OkDubl"),
                 N("MesCelev", 3),   L("OkRastorg"),     N("cPrichRast", 1)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzPosleVuz",
                {C("PensN", 14),     N("cVidPosle", 1),  N("sGodPosle", 4),   L("OkUchNast"),
                 C("NomerDok", 10),  C("SeriaDok", 10),  D("DateDok"),        N("cVuzSuz", 5),
                 N("cSpecDop", 5),   L("OkCelev"),       N("cRegCelev", 5),   N("cVidUchStp", 1),
                 N("cNaukaOtr", 3),  N("cNaukaSpc1", 3), N("cNaukaSpc2", 3),  N("cMestoObr", 1),
                 N("cStranaObr", 5), N("cRespubObr", 5), C("InostrVuz", 254), N("cPrizn", 1),
                 C("SeriaPrizn", 2), C("NomerPrizn", 9), D("DatePrizn"),      L("OkDubl"),
                 N("MesCelev", 3),   L("OkRastorg"),     N("cPrichRast", 1)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzSertif",
                {C("PensN", 14), D("DateExamen"), C("NomerDok", 20), C("SeriaDok", 10), D("DateVidach"),
                 N("cVuzSuz", 5), N("cSpecDop", 5)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzDopProfObr",
                {C("PensN", 14), N("cVidDopObr", 1), C("NomerDok", 20), C("SeriaDok", 10), D("DateDok"),
                 N("cVuzSuz", 5), N("cSpecDop", 5), C("Tema", 250), N("KolChasov", 5)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzAkkred",
                {C("PensN", 14), C("NomerDok", 20), C("SeriaDok", 10), C("RegNomer", 20), N("cVidAkkred", 1),
                 D("DateAkkred"), N("cVuzSuz", 5), N("cSpecObr", 5), N("cProfStand", 2), N("cSpecDop", 5),
                 L("OkVremSvid")},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzKateg",
                {C("PensN", 14), N("cKateg", 1), D("DateKateg"), N("cSpecDop", 5), N("cDolFrmr", 5)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzLichDelo",
                {C("PensN", 14), C("OtdOid", 50), C("SubOtdOid", 50), N("cDolFrmr", 5), N("cVidOkl", 1),
                 N("Stavka", 5, 2), D("sDate"), D("eDate"), N("cOsnovUvol", 1), N("cPrichUvol", 3),
                 L("OkCelev"), N("cLichDelo", 7)},
                {{"pensn", "PensN"}}),
            // per-section cursor of a federal personal-data load
            def("ZagruzNeIspol",
                {C("PensN", 14), N("cLichDelo", 7), D("sDateNeis"), D("eDateNeis"), N("cPrichNeis", 1)},
                {{"pensn", "PensN"}}),
            // the register against the federal register's person list
            def("SinhronFrmrTmp",
                {C("PensN", 14), C("Fio", 60), C("Otd", 250), C("Dlgn", 250), N("cDol", 5), L("OkNoFrmr"),
                 L("OkFrmr"), L("NoLorvek"), N("RegSinhron", 1)},
                {{"fio", "STR(RegSinhron, 1) + Fio"}}),
            // organisations named for the compared workers
            def("RaitingMo", {C("Mo", 254), N("Kol", 5)}, {{"kol", "Kol"}}),
            // workers on one federal staff-schedule position
            def("SpisPrsnlShtatFrmr", {C("Fio", 50), N("Stavka", 10, 2), L("OkNeIspol")}, {{"fio", "Fio"}}),
        });
}

namespace {

// The queue's slots and the loads from the federal register.
void InstallFederalExchangeSlots() {
    InstallZaprosFrmrHooks();
    shell::FrmrHooks& h = shell::frmrHooks();
    h.zaprosZagruzDataFrmr = [](const QString& kind) { ZaprosZagruzDataFrmr(kind); };
    h.otpravOsnDataProfObrFrmr = [] { OtpravOsnDataProfObrFrmr(); };
}

}  // namespace

shell::Module FederalExchangeModule() {
    shell::Module m;
    m.name = QStringLiteral("federal_exchange");
    m.tables = shell::TablesOf(&RegisterFederalExchangeTables);
    m.tempCursors = FederalExchangeTempCursors();
    // The editors below this folder reach the request queue through the shell's slots.
    m.installSlots = &InstallFederalExchangeSlots;
    m.declareVariables = &DeclareFederalExchangeVariables;
    m.menuHandlers = {
        {QStringLiteral("SinhronFrmr"), [](const QString&) { SinhronFrmr(); }},
        {QStringLiteral("ZagruzFrmr"), [](const QString&) { ZagruzFrmr(); }},
    };
    return m;
}
