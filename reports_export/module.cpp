#include "reports_export/module.h"

#include "reports_export/akt.h"
#include "reports_export/frmrcheck/frmrcheck.h"
#include "reports_export/frmrcheck/variables.h"
#include "reports_export/nagrad.h"
#include "reports_export/optreports.h"
#include "reports_export/reportvars.h"
#include "reports_export/svodshtat.h"
#include "reports_export/tables.h"
#include "reports_export/variables.h"
#include "reports_export/zarpl/zarpl.h"
#include "shell/tempcursors.h"

std::vector<data::TableDef> ReportsExportTempCursors() {
    using namespace tmpdef;
    return owned(
        "reports_export",
        {
            // occupied rates of the register against the staff schedule
            def("SvodNeSootvLorvek",
                {N("cDol", 5), N("cOtd", 4), N("cVidOtd", 1), N("StavLrv", 10, 2), N("StavShtat", 10, 2)},
                {{"cdolotd", "100000 * cDol + 10 * cOtd + cVidOtd"}}),
            // workers whose federal post record has no staff-schedule position
            def("SpisPrsnlNoShttFrmo",
                {C("Fio", 50), N("cPrsnl", 7), C("OtdOid", 50), C("SubOtdOid", 50), N("cDolFrmr", 5),
                 C("Otd", 254), C("SubOtd", 254), C("DolFrmr", 200)},
                {}),
            // training plan report
            def("PlanUch",
                {C("Fam", 30), C("Im", 30), C("Otch", 30), D("bDate"), N("cDol", 4), N("cOtd", 4),
                 D("DtPovKv"), D("DateDipl"), D("DateDopObr"), D("DtPlanUch"), N("cSpecUch", 10)},
                {{"fio", "Fam + Im + Otch"}, {"dtplanuch", "DtPlanUch"}, {"cspecuch", "cSpecUch"}}),
            // summary by posts
            def("KolVse",
                {N("cDol", 5), N("CodPosVse", 5), N("cGrupDol", 2), N("Status", 1), N("KolVkl", 5),
                 N("KolIskl", 5), N("Kol", 5), N("KolGrup", 5)},
                {{"cdol", "cDol"}, {"codposvse", "CodPosVse"}}),
            // list of awards
            def("SpisNagr",
                {C("Fio", 50), N("cDol", 4), N("cVidNagr", 5), C("VidNagrDr", 100), D("DateNagrad"),
                 C("NomDokNagr", 100), L("NagrDrOrg")},
                {{"fio", "Fio"}, {"cvidnagr", "cVidNagr"}, {"datenagrad", "DateNagrad"}}),
            // summary of awards by kind
            def("SvodNagr", {N("cVidNagr", 5), N("KolNagrad", 5), N("CodPos", 5)},
                {{"cvidnagr", "cVidNagr"}, {"codpos", "CodPos"}}),
            // payroll list
            def("SpisPrsnlAhd",
                {C("Fio", 50), N("SummVsego", 12, 2), N("SummDop", 12, 2), N("SummNalog", 12, 2)},
                {{"fio", "Fio"}}),
            // staffing level
            def("Ukompl",
                {N("cDol", 4), N("CodPosVse", 5), N("Status", 1), N("StavShtat", 10, 2),
                 N("StavPolikl", 10, 2), N("StavStac", 10, 2), N("PhizLic", 5), N("PhizPolikl", 5),
                 N("PhizStac", 5), N("ZanStav", 10, 2), N("ZanPolikl", 10, 2), N("ZanStac", 10, 2)},
                {{"cdol", "cDol"}, {"codposvse", "CodPosVse"}}),
            // occupied rates per post
            def("SvodStav",
                {N("cDol", 5), N("CodPosVse", 5), N("Status", 1), N("Zanyat", 10, 2), N("Polikl", 10, 2),
                 N("Stacionar", 10, 2), N("Drugoe", 10, 2), N("Neopred", 10, 2)},
                {{"cdol", "cDol"}, {"codposvse", "CodPosVse"}}),
            // categories and certificates per post
            def("Svod17",
                {N("cDol", 5), N("CodPosVse", 5), N("Status", 1), N("Vsego", 5), N("KolKatVish", 5),
                 N("KolKat1", 5), N("KolKat2", 5), N("KolSertif", 5)},
                {{"cdol", "cDol"}, {"codposvse", "CodPosVse"}}),
            // staff schedule by department
            def("ShtatOtd",
                {N("cOtd", 4), C("Otd", 50), N("cDol", 4), N("Status", 1), N("StavShtat", 10, 2),
                 N("CodPosVse", 5)},
                {{"cotdcdol", "10000 * cOtd + cDol"}, {"otddol", "LEFT(Otd, 50) + STR(CodPosVse, 10)"}}),
            // summary of the personal-file checks
            def("SvodFrmr", {C("NazvStr", 220), N("KolCommVse", 5), N("KolComm", 5)}, {}),
            // list of the personal-file check reports
            def("SpisFrmr",
                {C("Fio", 50), N("cDol", 4), N("cOtd", 4), D("DateDipl"), D("DateUch"), D("DateKateg"),
                 C("Comment", 254)},
                {{"fio", "Fio"}}),
            // federal post records against the register
            def("FrmrLichDeloTest",
                {C("Fam", 30), C("Im", 30), C("Otch", 30), C("PensN", 14), N("cDolFrmr", 5),
                 C("DolFrmr", 100), N("cVidOkl", 1), N("Stavka", 5, 2), D("sDate"), D("eDate"), L("OkLorvek"),
                 L("NoProvStav"), L("OkNoFrmr")},
                {{"pensn", R"(PensN + STRTRAN(STR(cDolFrmr, 5), " ", "0"))"}}),
            // register posts against federal post records
            def("SpisNeSootvLrvLichDelo",
                {C("Fam", 30), C("Im", 30), C("Otch", 30), C("Dolgnost", 100), D("Date"), L("OkNoFrmr"),
                 C("StrComment", 100)},
                {{"fio", "ALLTRIM(Fam) + ALLTRIM(Im) + ALLTRIM(Otch)"}}),
            // check of educational institutions
            def("OtchetVuzSuzTmp", {C("Fio", 50), D("DateDok"), C("NazvSpis", 50), C("StrText", 200)},
                {{"fio", "Fio"}}),
            // duplicate dates in a personal-file list
            def("SpisDublDateTmp", {C("Fio", 50), C("NazvSpis", 50)}, {{"fio", "Fio"}}),
            // duplicate records in a personal-file list
            def("SpisDublRecTmp", {C("Fio", 50), C("NazvSpis", 50)}, {{"fio", "Fio"}}),
        });
}

shell::Module ReportsExportModule() {
    shell::Module m;
    m.name = QStringLiteral("reports_export");
    m.tables = shell::TablesOf(&RegisterReportsExportTables);
    m.tempCursors = ReportsExportTempCursors();
    // The optional reports, the summaries by post and staffing, the award and payroll summaries.
    for (auto& h : reports::OptReportMenuHandlers()) m.menuHandlers.push_back(std::move(h));
    for (auto& h : reports::SvodShtatMenuHandlers()) m.menuHandlers.push_back(std::move(h));
    for (auto& h : reports::NagradMenuHandlers()) m.menuHandlers.push_back(std::move(h));
    // The personal-file check reports.
    m.menuHandlers.push_back({QStringLiteral("OtchetFrmr"), [](const QString&) { frmrcheck::OtchetFrmr(); }});
    // The export check report's bar; the acceptance act through the same dispatcher.
    m.menuHandlers.push_back(
        {QStringLiteral("OtchetDokum"), [](const QString& argument) { akt::OtchetDokum(argument); }});
    m.startHooks = {
        // The layouts' rate split into its whole part and its fraction.
        {QStringLiteral("RegisterFormatStav"), &akt::RegisterFormatStav},
    };
    m.declareVariables = [](data::Variables& v) {
        DeclareReportVariables(v);
        zarpl::DeclareZarplVariables(v);
        frmrcheck::DeclareFrmrCheckVariables(v);
        DeclareExportVariables(v);
    };
    return m;
}
