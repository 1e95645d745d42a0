#include "shell/tempcursors.h"

#include "platform/data/cursor.h"
#include "platform/data/session.h"

namespace {

dbf::FieldSpec C(const char* name, int width) {
    return {QString::fromLatin1(name), 'C', width, 0};
}
dbf::FieldSpec N(const char* name, int width, int decimals = 0) {
    return {QString::fromLatin1(name), 'N', width, decimals};
}
dbf::FieldSpec D(const char* name) {
    return {QString::fromLatin1(name), 'D', 8, 0};
}
dbf::FieldSpec L(const char* name) {
    return {QString::fromLatin1(name), 'L', 1, 0};
}

struct Tag {
    const char* name;
    const char* key;
};

data::TableDef def(const char* name, std::vector<dbf::FieldSpec> fields, std::vector<Tag> tags) {
    data::TableDef d;
    d.name = QString::fromLatin1(name);
    d.fields = std::move(fields);
    for (const Tag& t : tags)
        d.tags.push_back({QString::fromLatin1(t.name), QString::fromUtf8(t.key), {}, false, false});
    d.owner = QStringLiteral("shell");
    return d;
}

// f1 to f99 with the widths the loaders rely on, then the section number of a sectioned file.
std::vector<dbf::FieldSpec> fLorvekFields() {
    std::vector<dbf::FieldSpec> f;
    for (int i = 1; i <= 99; ++i) {
        const int w = i == 2 ? 120 : (i == 3 || (i >= 38 && i <= 50)) ? 254 : (i >= 5 && i <= 10) ? 200 : 100;
        f.push_back({QStringLiteral("f%1").arg(i), 'C', w, 0});
    }
    f.push_back(N("nSection", 2));
    return f;
}

std::vector<data::TableDef> makeDefs() {
    return {
        // ---- Register core (batch check) and reports ----
        // suspect post assignments of a batch check
        def("ErrorOut",
            {N("cLpu", 3), C("Fam", 20), C("Im", 20), C("Otch", 20), C("Dol", 150), C("Otd", 50),
             C("StrText", 254), N("cStatusLrv", 1)},
            {{"fio", R"(ALLTRIM(Fam) + " " + ALLTRIM(Im) + " " + ALLTRIM(Otch))"},
             {"otdfio", R"(Otd + " " + ALLTRIM(Fam) + " " + ALLTRIM(Im) + " " + ALLTRIM(Otch))"},
             {"otdstrtext", R"(Otd + " " + LEFT(StrText, 10))"},
             {"strtextotd", R"(LEFT(StrText, 10) + " " + Otd)"},
             {"strtext", "LEFT(StrText, 20) + Fam"}}),
        // ---- Reports and the monthly export ----
        // occupied rates of the register against the staff schedule
        def("SvodNeSootvLorvek",
            {N("cDol", 5), N("cOtd", 4), N("cVidOtd", 1), N("StavLrv", 10, 2), N("StavShtat", 10, 2)},
            {{"cdolotd", "100000 * cDol + 10 * cOtd + cVidOtd"}}),
        // positions of the federal staff schedule
        def("FrmrShttTmp",
            {C("StrPosShtt", 181), C("StrPosDol", 181), C("OtdOid", 50), C("OtdFrmr", 254), C("SubOtd", 254),
             C("SubOtdOid", 50), N("cDolFrmr", 5), C("DolFrmr", 200), N("Stavka", 10, 2)},
            {{"strposshtt", "StrPosShtt"}, {"strposdol", "StrPosDol"}}),
        // workers whose federal post record has no staff-schedule position
        def("SpisPrsnlNoShttFrmo",
            {C("Fio", 50), N("cPrsnl", 7), C("OtdOid", 50), C("SubOtdOid", 50), N("cDolFrmr", 5),
             C("Otd", 254), C("SubOtd", 254), C("DolFrmr", 200)},
            {}),
        // training plan report
        def("PlanUch",
            {C("Fam", 30), C("Im", 30), C("Otch", 30), D("bDate"), N("cDol", 4), N("cOtd", 4), D("DtPovKv"),
             D("DateDipl"), D("DateDopObr"), D("DtPlanUch"), N("cSpecUch", 10)},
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
        def("SpisPrsnlAhd", {C("Fio", 50), N("SummVsego", 12, 2), N("SummDop", 12, 2), N("SummNalog", 12, 2)},
            {{"fio", "Fio"}}),
        // staffing level
        def("Ukompl",
            {N("cDol", 4), N("CodPosVse", 5), N("Status", 1), N("StavShtat", 10, 2), N("StavPolikl", 10, 2),
             N("StavStac", 10, 2), N("PhizLic", 5), N("PhizPolikl", 5), N("PhizStac", 5), N("ZanStav", 10, 2),
             N("ZanPolikl", 10, 2), N("ZanStac", 10, 2)},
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
            {C("Fam", 30), C("Im", 30), C("Otch", 30), C("PensN", 14), N("cDolFrmr", 5), C("DolFrmr", 100),
             N("cVidOkl", 1), N("Stavka", 5, 2), D("sDate"), D("eDate"), L("OkLorvek"), L("NoProvStav"),
             L("OkNoFrmr")},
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
        // speciality-and-date keys of one worker's list
        def("SpecDateTmp", {N("SpecDate", 15)}, {{"specdate", "SpecDate"}}),
        // ---- Exchange with the federal registers ----
        def("fLorvek", fLorvekFields(), {}),  // one row per line of a loaded text file or spreadsheet
        // departments and staff schedule of the federal register of organisations
        def("FrmrOtdShttTmp",
            {C("OtdOid", 50), C("FatherOid", 50), C("OtdFrmr", 254), C("OtdOidShtat", 50),
             C("SubOtdOidShtat", 50), N("cDolFrmrShtat", 5), N("StavkaFrmrShtat", 5, 2)},
            {}),
        // per-section cursor of a federal personal-data load
        def("ZagruzPrsnl",
            {C("PensN", 14), C("Fam", 30), C("Im", 20), C("Otch", 20), D("bDate"), C("Inn", 12), C("Pol", 1),
             N("cGragd", 1), N("cStranaGrd", 3), N("cVoinObyz", 1), C("TelefonP", 10)},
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
        def("ZagruzProfObr", {C("PensN", 14),     N("cMestoObr", 1),  N("cUrovenObr", 1),  N("sGodObr", 4),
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
             N("Stavka", 5, 2), D("sDate"), D("eDate"), N("cOsnovUvol", 1), N("cPrichUvol", 3), L("OkCelev"),
             N("cLichDelo", 7)},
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
        // ---- Imports from the organisation's systems ----
        // lines of an XML file
        def("StrFile", {C("Str", 254)}, {}),
        // workers of the HR program's file
        def("LorvekXml", {C("Fam", 30),        C("Im", 30),        C("Otch", 30),      D("bDate"),
                          C("PensN", 14),      C("Inn", 12),       C("NomerPrik", 7),  D("DateDol"),
                          C("Otd", 200),       N("cOtd", 4),       C("Dol", 200),      N("cDol", 4),
                          N("Stav", 5, 2),     N("cVidOtd", 1),    N("cVidMp", 1),     N("cVidStruct", 1),
                          N("cVidOkl", 1),     N("cStatusLrv", 1), C("Ucheb", 220),    N("cUcheb", 4),
                          C("SpecDipl", 220),  N("cSpecDipl", 10), C("SeriaDipl", 20), C("NomerDipl", 20),
                          N("RegNomDipl", 6),  D("DateDipl"),      D("DateDopObr"),    C("SpcDopObr", 220),
                          N("cSpcDopObr", 10), N("cKateg", 1),     D("DateKateg"),     C("SpecKateg", 220),
                          N("cSpec", 10),      N("cUchStep", 1),   C("Pol", 1),        N("cVidPasp", 1),
                          C("SeriaPasp", 10),  C("NomerPasp", 20), D("DatePasp"),      C("KemVidan", 100),
                          C("TelefonP", 15),   N("cVoinObyz", 1),  D("DateLpu"),       N("cGragd", 2),
                          N("cStranaGrd", 5),  L("NotZagruz")},
            {}),
        // comparison protocol of the HR import
        def("ProtokolZagrLrvXml",
            {C("Fam", 30),       C("Im", 30),        C("Otch", 30),      D("bDate"),
             C("PensN", 14),     C("Inn", 12),       C("NomerPrik", 7),  D("DateDol"),
             N("cOtd", 4),       N("cDol", 4),       N("cVidOkl", 1),    N("Stav", 5, 2),
             N("cStatusLrv", 1), N("cVidOtd", 1),    N("cVidMp", 1),     N("cVidStruct", 1),
             N("cUcheb", 4),     N("cSpecDipl", 10), C("SeriaDipl", 20), C("NomerDipl", 20),
             N("RegNomDipl", 6), D("DateDipl"),      D("DateDopObr"),    N("cSpcDopObr", 10),
             N("cKateg", 1),     D("DateKateg"),     N("cSpec", 10),     N("cUchStep", 1),
             C("Pol", 1),        N("cVidPasp", 1),   C("SeriaPasp", 10), C("NomerPasp", 20),
             D("DatePasp"),      C("KemVidan", 100), C("TelefonP", 15),  N("cVoinObyz", 1),
             D("DateLpu"),       N("cGragd", 2),     N("cStranaGrd", 5), C("StrChange", 254),
             L("Found"),         L("Append"),        N("RegimView", 1),  N("cShttLrvSootv", 5),
             C("DolSootv", 150)},
            {}),
        // staff schedule of the HR program's file
        def("ShtatXml",
            {C("Otd", 200), N("cOtd", 4), C("Dol", 200), N("cDol", 4), N("StavShtat", 5, 2), N("cVidOtd", 1),
             L("NotZagruz")},
            {}),
        // one mapping list of the HR import
        def("Sootv",
            {C("NameLpu", 220), C("NameLrv", 220), N("cNameLrv", 10), N("cVidOtd", 1), N("cVidMp", 1),
             N("cVidStruct", 1)},
            {}),
        // comparison of occupied rates, per person
        def("SinhStav",
            {C("Fio", 50), D("bDate"), C("Otd", 100), C("Dol", 100), N("StavLrv", 5, 2), N("StavOrg", 5, 2),
             N("cStatusLrv", 1), L("DekretLrv"), L("DekretSinh"), L("VneshLrv"), L("VneshSinh")},
            {{"fio", "Fio"}}),
        // external part-time and parental-leave mismatches
        def("SinhVneshDekret", {C("Fio", 50), C("Otd", 100), C("Dol", 100), C("CommSinh", 220)},
            {{"fio", "Fio"}}),
        // ---- Personal file ----
        // the settlement picker's list
        def("RaionNaselPunkt", {C("Str", 250), C("FiasOid", 36), N("Id", 6), C("Name", 60)}, {}),
    };
}

}  // namespace

const std::vector<data::TableDef>& TempCursorDefs() {
    static const std::vector<data::TableDef> defs = makeDefs();
    return defs;
}

namespace {

std::vector<data::TableDef>& extraDefs() {
    static std::vector<data::TableDef> defs;
    return defs;
}

data::Cursor& createIn(data::Session& session, const data::TableDef& def) {
    data::UseOptions o;
    // As the system's cursors do: a cursor made again under its alias replaces the open one.
    // A table file open under that alias is never closed for it.
    const data::Cursor* existing = session.find(def.name);
    o.area = existing && existing->isTemporary() ? existing->area() : session.freeArea();
    o.alias = def.name;
    o.select = true;
    return session.useTemp(def, o);
}

}  // namespace

void RegisterTempCursorDef(data::TableDef def) {
    for (auto& d : extraDefs()) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = std::move(def);
            return;
        }
    }
    extraDefs().push_back(std::move(def));
}

const data::TableDef* FindTempCursorDef(const QString& name) {
    for (const auto& d : extraDefs())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    for (const auto& d : TempCursorDefs())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

data::Cursor& UseTempPrg(data::Session& session, const QString& name) {
    const data::TableDef* def = FindTempCursorDef(name);
    if (!def)
        throw data::Error(data::Error::Kind::NoDefinition,
                          QStringLiteral("Нет описания временной таблицы ") + name);
    data::Cursor& c = createIn(session, *def);
    c.setOrder(QString());
    return c;
}

data::Cursor& CreateExcelFld(data::Session& session) {
    data::Cursor& c = createIn(session, ExcelFldDef());
    c.setOrder(QStringLiteral("Porydok"));
    return c;
}

const data::TableDef& ExcelFldDef() {
    static const data::TableDef d =
        def("ExcelFld", {C("StrField", 50), C("StrRusFld", 50), L("Activ"), N("Porydok", 3)},
            {{"Porydok", "Porydok"}});
    return d;
}
