/*
 * Registers the tables of the personal file in the catalogue, each with its fields, index tags,
 * the name "personal_file", a number and a key column. RegisterPersonalFileTables adds the
 * worker's section tables, the federal dictionaries and the older tables in turn, then marks the
 * dictionaries as delivered. In every entry the key column is also the first field and the first
 * tag. Forms and pickers name these tables, fields and tags as plain strings, so a rename here
 * breaks them without a compile error.
 */
#include "personal_file/tables.h"

#include "shell/tables.h"

namespace {

// Owner number of a worker's lists, as wide wherever it recurs in the person-level lists.
dbf::FieldSpec OwnerField() {
    // Seven digits hold numbers up to 9999999. A change of width here reaches each table that uses
    // this helper.
    return FieldN("cPrsnl", 7);
}

// Rows belonging to a worker, keyed by cPrsnl; the dictionary VidNagr at the end is the exception
// and has its own code as key. The last letter of a field helper is the dBASE type: N number, C
// text, D date, L logical. Field names have to stay within the 10 characters dBASE allows, which
// many here use up.
void AddSectionTables(data::Catalogue& c) {
    // cVuzSuz, cSpecObr and cKvalifObr have the names and the width 5 of the keys of FrmrVuzSuz,
    // FrmrSpecObr and FrmrKvalifObr. If a dictionary's code is widened, the column here has to
    // follow.
    c.add({"FrmrProfObr",
           {
               OwnerField(),
               FieldN("cMestoObr", 1),
               FieldN("cUrovenObr", 1),
               FieldN("sGodObr", 4),
               FieldC("NomerDok", 20),
               FieldC("SeriaDok", 10),
               FieldD("DateDok"),
               FieldN("cVuzSuz", 5),
               FieldN("cSpecObr", 5),
               FieldN("cKvalifObr", 5),
               FieldL("OkCelev"),
               FieldN("cRegCelev", 5),
               FieldN("cStranaObr", 5),
               FieldN("cRespubObr", 5),
               FieldC("InostrVuz", 254),
               FieldN("cPrizn", 1),
               FieldC("SeriaPrizn", 2),
               FieldC("NomerPrizn", 9),
               FieldD("DatePrizn"),
               FieldL("OkDubl"),
               FieldN("MesCelev", 3),
               FieldL("OkRastorg"),
               FieldN("cPrichRast", 1),
           },
           {TagField("cPrsnl"), TagField("DateDok")},
           "personal_file",
           36,
           "cPrsnl"});

    // The columns from cMestoObr to cPrichRast repeat those of FrmrProfObr at the same widths.
    // NomerDok does not: it takes 10 characters here and 20 there, so a number of 15 fits only the
    // other table.
    c.add({"FrmrPosleVuz",
           {
               OwnerField(),
               FieldN("cVidPosle", 1),
               FieldN("sGodPosle", 4),
               FieldL("OkUchNast"),
               FieldC("NomerDok", 10),
               FieldC("SeriaDok", 10),
               FieldD("DateDok"),
               FieldN("cVuzSuz", 5),
               FieldN("cSpecDop", 5),
               FieldL("OkCelev"),
               FieldN("cRegCelev", 5),
               FieldN("cVidUchStp", 1),
               FieldN("cNaukaOtr", 3),
               FieldN("cNaukaSpc1", 3),
               FieldN("cNaukaSpc2", 3),
               FieldN("cMestoObr", 1),
               FieldN("cStranaObr", 5),
               FieldN("cRespubObr", 5),
               FieldC("InostrVuz", 254),
               FieldN("cPrizn", 1),
               FieldC("SeriaPrizn", 2),
               FieldC("NomerPrizn", 9),
               FieldD("DatePrizn"),
               FieldL("OkDubl"),
               FieldN("MesCelev", 3),
               FieldL("OkRastorg"),
               FieldN("cPrichRast", 1),
           },
           {TagField("cPrsnl"), TagField("DateDok")},
           "personal_file",
           42,
           "cPrsnl"});

    // Holds two speciality codes from different dictionaries: cSpecObr is the key of FrmrSpecObr,
    // cSpecDop that of FrmrSpecDop. Equal numbers in the two columns do not mean the same
    // speciality.
    c.add({"FrmrAkkred",
           {
               OwnerField(),
               FieldC("NomerDok", 20),
               FieldC("SeriaDok", 10),
               FieldC("RegNomer", 20),
               FieldN("cVidAkkred", 1),
               FieldD("DateAkkred"),
               FieldN("cVuzSuz", 5),
               FieldN("cSpecObr", 5),
               FieldN("cProfStand", 2),
               FieldL("OkVremSvid"),
               FieldN("cSpecDop", 5),
           },
           {TagField("cPrsnl"), TagField("DateAkkred")},
           "personal_file",
           46,
           "cPrsnl"});

    // The speciality is a cSpecDop code, as in FrmrSertif, and gets its name from FrmrSpecDop.
    // Tema is plain text of up to 250 characters with no code beside it.
    c.add({"FrmrDopProfObr",
           {
               OwnerField(),
               FieldN("cVidDopObr", 1),
               FieldC("NomerDok", 20),
               FieldC("SeriaDok", 10),
               FieldD("DateDok"),
               FieldN("cVuzSuz", 5),
               FieldN("cSpecDop", 5),
               FieldC("Tema", 250),
               FieldN("KolChasov", 5),
           },
           {TagField("cPrsnl"), TagField("DateDok")},
           "personal_file",
           43,
           "cPrsnl"});

    // SertifColumns reads these fields by name, and SertifSection lists the rows by the DateExamen
    // tag. NomerDok and SeriaDok are 20 and 10 wide, while the editor's inputs take 13 and 6, so a
    // stored value can be longer than one typed there.
    c.add({"FrmrSertif",
           {
               OwnerField(),
               FieldD("DateExamen"),
               FieldC("NomerDok", 20),
               FieldC("SeriaDok", 10),
               FieldD("DateVidach"),
               FieldN("cVuzSuz", 5),
               FieldN("cSpecDop", 5),
           },
           {TagField("cPrsnl"), TagField("DateExamen")},
           "personal_file",
           44,
           "cPrsnl"});

    // cSpecDop and cDolFrmr match the keys of FrmrSpecDop and FrmrDol in name and width.
    c.add({"FrmrKateg",
           {
               OwnerField(),
               FieldN("cKateg", 1),
               FieldD("DateKateg"),
               FieldN("cSpecDop", 5),
               FieldN("cDolFrmr", 5),
           },
           {TagField("cPrsnl"), TagField("DateKateg")},
           "personal_file",
           45,
           "cPrsnl"});

    // There is no cVuzSuz here: ObrazovUch is text of up to 200 characters, so FrmrVuzSuz cannot
    // be related to these rows by code. Of the two dates only DateDok has a tag.
    c.add({"FrmrObshObraz",
           {
               OwnerField(),
               FieldC("ObrazovUch", 200),
               FieldC("NomerDok", 20),
               FieldC("SeriaDok", 10),
               FieldD("DateDok"),
               FieldN("cProfKurs", 3),
               FieldD("DtProfKurs"),
           },
           {TagField("cPrsnl"), TagField("DateDok")},
           "personal_file",
           53,
           "cPrsnl"});

    // The owner's tag is the only one. DateReg is stored but not indexed, so code that needs a
    // worker's rows by date has to sort them itself or add a tag.
    c.add({"FrmrAdres",
           {
               OwnerField(),
               FieldN("cVidAdres", 1),
               FieldD("DateReg"),
               FieldC("NasPnktOid", 36),
               FieldC("UlicaOid", 36),
               FieldC("Dom", 10),
               FieldC("Kvartira", 10),
               FieldC("AdresPrsnl", 220),
               FieldC("CodRegion", 2),
           },
           {TagField("cPrsnl")},
           "personal_file",
           50,
           "cPrsnl"});

    // Stavka is 5 wide with 2 decimals, and the width includes the point: 0.25 and 1.00 fit, and
    // 99.99 is the largest value. cLichDelo recurs in FrmrNeIspol at the same width 7; keep the
    // two equal so that the numbers can be matched.
    c.add({"FrmrLichDelo",
           {
               OwnerField(),
               FieldC("OtdOid", 50),
               FieldC("SubOtdOid", 50),
               FieldN("cDolFrmr", 5),
               FieldN("cVidOkl", 1),
               FieldN("Stavka", 5, 2),
               FieldD("sDate"),
               FieldD("eDate"),
               FieldN("cOsnovUvol", 1),
               FieldN("cPrichUvol", 3),
               FieldL("OkCelev"),
               FieldN("cLichDelo", 7),
               FieldL("OkBaza"),
           },
           {TagField("cPrsnl"), TagField("sDate")},
           "personal_file",
           47,
           "cPrsnl"});

    // cLichDelo has a tag of its own, so rows can be found by that number without going through
    // the worker.
    c.add({"FrmrNeIspol",
           {
               OwnerField(),
               FieldN("cLichDelo", 7),
               FieldD("sDateNeis"),
               FieldD("eDateNeis"),
               FieldN("cPrichNeis", 1),
           },
           {TagField("cPrsnl"), TagField("sDateNeis"), TagField("cLichDelo")},
           "personal_file",
           56,
           "cPrsnl"});

    // The owner is declared directly with width 5 and holds numbers up to 99999, where OwnerField
    // allows 9999999. VidNagrDr is text beside the code cVidNagr, whose names are in VidNagr.
    c.add({"Nagrad",
           {
               FieldN("cPrsnl", 5),
               FieldN("cVidNagr", 5),
               FieldC("VidNagrDr", 100),
               FieldD("DateNagrad"),
               FieldC("NomDokNagr", 100),
               FieldL("NagrDrOrg"),
           },
           {TagField("cPrsnl"), TagField("DateNagrad")},
           "personal_file",
           12,
           "cPrsnl"});

    // Its second tag orders the entries by the number CodPos, not by name. The code has the same
    // width 5 as cVidNagr in Nagrad.
    c.add({"VidNagr",
           {FieldN("cVidNagr", 5), FieldC("VidNagr", 150), FieldN("CodPos", 3)},
           {TagField("cVidNagr"), TagField("CodPos")},
           "personal_file",
           11,
           "cVidNagr"});
}

// Dictionaries keyed by a code. The section tables store the code and the name is looked up here.
// Where there is a second tag, it gives the order by name or by StrPos. Names of 254 characters
// are already at the limit of a dBASE text field.
void AddFederalDictionaries(data::Catalogue& c) {
    // The two validity bounds are real date fields, so they can be compared with a QDate; an empty
    // eDateVzSz means the institution is still valid.
    c.add({"FrmrVuzSuz",
           {
               FieldN("cVuzSuz", 5),
               FieldC("VuzSuz", 254),
               FieldC("VuzSuzSokr", 100),
               FieldD("sDateVzSz"),
               FieldD("eDateVzSz"),
               FieldN("cRegion", 5),
           },
           {TagField("cVuzSuz"), TagField("VuzSuz")},
           "personal_file",
           40,
           "cVuzSuz"});

    // StrPos holds the dictionary's display order, as in FrmrDol.
    c.add({"FrmrSpecObr",
           {
               FieldN("cSpecObr", 5),
               FieldC("SpecObr", 254),
               FieldC("StrLevel", 100),
               FieldN("Parent", 5),
               FieldD("eDtSpcObr"),
               FieldC("StrPos", 20),
           },
           {TagField("cSpecObr"), TagField("StrPos")},
           "personal_file",
           37,
           "cSpecObr"});

    // Has the code tag only, so it cannot be opened in name order as FrmrRegion can.
    c.add({"FrmrKvalifObr",
           {FieldN("cKvalifObr", 5), FieldC("KvalifObr", 254), FieldD("eDateKval")},
           {TagField("cKvalifObr")},
           "personal_file",
           39,
           "cKvalifObr"});

    // The Region tag gives the name order that SelectFrmrRegion asks for. The table Region at the
    // end of the older group has the same two column names and widths, but it is registered
    // separately and has no name tag.
    c.add({"FrmrRegion",
           {FieldN("cRegion", 5), FieldC("Region", 100), FieldN("cTerritory", 2)},
           {TagField("cRegion"), TagField("Region")},
           "personal_file",
           41,
           "cRegion"});

    // DateOut is text, not a date: SpecDopCurrent takes a speciality as current when it is blank
    // after trimming and compares it with no day. The display form of SpecDop and Grup can reach
    // 254 + 2 + 100 + 1 = 357 characters, more than either column holds.
    c.add({"FrmrSpecDop",
           {FieldN("cSpecDop", 5), FieldC("SpecDop", 254), FieldC("Grup", 100), FieldC("DateOut", 10)},
           {TagField("cSpecDop"), TagField("SpecDop")},
           "personal_file",
           38,
           "cSpecDop"});

    // The code has width 3, as cNaukaOtr in FrmrPosleVuz has, and so ends at 999.
    c.add({"FrmrNaukaOtr",
           {FieldN("cNaukaOtr", 3), FieldC("NaukaOtr", 254)},
           {TagField("cNaukaOtr"), TagField("NaukaOtr")},
           "personal_file",
           51,
           "cNaukaOtr"});

    // DateEnd is text of 10 characters like DateOut in FrmrSpecDop, so it has to be read as text.
    c.add({"FrmrNaukaSpec",
           {FieldN("cNaukaSpec", 3), FieldC("NaukaSpec", 254), FieldN("Parent", 5), FieldC("DateEnd", 10)},
           {TagField("cNaukaSpec"), TagField("NaukaSpec")},
           "personal_file",
           52,
           "cNaukaSpec"});

    // The second tag is StrPos, so the order is the stored one and not alphabetical. eDate is text
    // here, while the field of the same name in FrmrLichDelo is a date; code that handles both
    // tables has to read them differently.
    c.add({"FrmrDol",
           {
               FieldN("cDolFrmr", 5),
               FieldC("DolFrmr", 200),
               FieldC("Grup", 100),
               FieldC("eDate", 10),
               FieldC("StrPos", 20),
           },
           {TagField("cDolFrmr"), TagField("StrPos")},
           "personal_file",
           49,
           "cDolFrmr"});

    // The code is 3 wide, as in FrmrLichDelo, not 5 as in the larger dictionaries above.
    c.add({"FrmrPrichUvol",
           {FieldN("cPrichUvol", 3), FieldC("PrichUvol", 254), FieldC("Statya", 100)},
           {TagField("cPrichUvol"), TagField("PrichUvol")},
           "personal_file",
           48,
           "cPrichUvol"});
}

// These tables take their codes from the dictionaries registered at the end of this function, not
// from the Frmr ones. The two families have separate keys: cFedSpec belongs to FedSpec, cSpecDop
// to FrmrSpecDop, and a code from one must not be looked up in the other.
void AddOlderPersonalFile(data::Catalogue& c) {
    // There is no document date, so the year GodDiplom is the finest order the tags give.
    c.add({"Diplom",
           {
               OwnerField(),
               FieldN("cFedUcheb", 5),
               FieldN("cFedSpcDp", 5),
               FieldN("GodDiplom", 4),
               FieldC("SeriaDipl", 20),
               FieldC("NomerDipl", 20),
               FieldN("cVidObraz", 1),
               FieldL("CelevDip"),
               FieldN("cRegionDip", 5),
           },
           {TagField("cPrsnl"), TagField("GodDiplom")},
           "personal_file",
           16,
           "cPrsnl"});

    // Three dates are stored, but only DateDokum has a tag; sDatePosle and eDatePosle are not
    // indexed.
    c.add({"PosleVuz",
           {
               OwnerField(),
               FieldN("cFedUcheb", 5),
               FieldN("cFedSpec", 5),
               FieldD("DateDokum"),
               FieldC("SeriaDipl", 20),
               FieldC("NomerDipl", 20),
               FieldN("cVidPosle", 1),
               FieldD("sDatePosle"),
               FieldD("eDatePosle"),
               FieldN("cUchStep", 1),
               FieldL("CelevPv"),
               FieldN("cRegionPv", 5),
           },
           {TagField("cPrsnl"), TagField("DateDokum")},
           "personal_file",
           17,
           "cPrsnl"});

    // Not the table behind the certificate forms, which work on FrmrSertif. It has a single date,
    // DateSert, in place of the separate examination and issue dates, and its codes are cFedUcheb
    // and cFedSpec.
    c.add({"Sertif",
           {
               OwnerField(),
               FieldN("cFedUcheb", 5),
               FieldN("cFedSpec", 5),
               FieldD("DateSert"),
               FieldC("SeriaSert", 10),
               FieldC("NomerSert", 20),
           },
           {TagField("cPrsnl"), TagField("DateSert")},
           "personal_file",
           18,
           "cPrsnl"});

    // Stores both a date and a year; the tag is on DateUdost, so GodPovish has no part in the
    // order.
    c.add({"Povish",
           {
               OwnerField(),
               FieldN("cFedUcheb", 5),
               FieldN("cFedSpec", 5),
               FieldD("DateUdost"),
               FieldC("SeriaUdost", 10),
               FieldC("NomerUdost", 20),
               FieldC("Cikl", 150),
               FieldN("ChasPovish", 4),
               FieldN("GodPovish", 4),
           },
           {TagField("cPrsnl"), TagField("DateUdost")},
           "personal_file",
           19,
           "cPrsnl"});

    c.add({"Kateg",
           {OwnerField(), FieldN("cFedSpec", 5), FieldN("cKategFed", 1), FieldD("DateKateg")},
           {TagField("cPrsnl"), TagField("DateKateg")},
           "personal_file",
           20,
           "cPrsnl"});

    // Without a date field the rows are ordered by the year GodPere, as those of Diplom are by
    // GodDiplom.
    c.add({"PerePodg",
           {
               OwnerField(),
               FieldN("cFedUcheb", 5),
               FieldN("cFedSpec", 5),
               FieldC("SeriaDokum", 10),
               FieldC("NomerDokum", 20),
               FieldN("ChasPere", 4),
               FieldN("GodPere", 4),
           },
           {TagField("cPrsnl"), TagField("GodPere")},
           "personal_file",
           21,
           "cPrsnl"});

    // One row holds the start and the end of an employment, and only sDateTrud has a tag. StavFed
    // is laid out like Stavka in FrmrLichDelo, so 99.99 is its limit as well.
    c.add({"LichDelo",
           {
               OwnerField(),
               FieldN("cFedDol", 5),
               FieldN("cFedOtd", 5),
               FieldN("cVidOklFed", 1),
               FieldN("StavFed", 5, 2),
               FieldN("cVidMpFed", 1),
               FieldN("cUslMpFed", 1),
               FieldD("sDateTrud"),
               FieldN("cVidStart", 1),
               FieldC("sNomerPrik", 10),
               FieldN("cRegionSt", 5),
               FieldN("cStranaSt", 5),
               FieldN("cUchStart", 1),
               FieldL("CelevStart"),
               FieldD("eDateTrud"),
               FieldN("cVidEnd", 2),
               FieldC("eNomerPrik", 10),
               FieldN("cRegionEnd", 5),
               FieldN("cStranaEnd", 5),
               FieldC("Organiz", 150),
           },
           {TagField("cPrsnl"), TagField("sDateTrud")},
           "personal_file",
           22,
           "cPrsnl"});

    // This and the dictionaries after it have the code tag alone: a name can be found by its code,
    // but no tag gives an order by name.
    c.add({"FedUcheb",
           {FieldN("cFedUcheb", 5), FieldC("FedUcheb", 254)},
           {TagField("cFedUcheb")},
           "personal_file",
           14,
           "cFedUcheb"});

    // Diplom is the only table here that stores cFedSpcDp; the other older tables with a
    // speciality use cFedSpec.
    c.add({"FedSpcDp",
           {FieldN("cFedSpcDp", 5), FieldC("FedSpcDp", 254), FieldN("Id", 5), FieldN("Parent", 5)},
           {TagField("cFedSpcDp")},
           "personal_file",
           13,
           "cFedSpcDp"});

    c.add({"FedSpec",
           {FieldN("cFedSpec", 5), FieldC("FedSpec", 254), FieldC("StrLevel", 100)},
           {TagField("cFedSpec")},
           "personal_file",
           15,
           "cFedSpec"});

    c.add({"FedDol",
           {FieldN("cFedDol", 5), FieldC("FedDol", 254), FieldC("StrLevel", 100)},
           {TagField("cFedDol")},
           "personal_file",
           24,
           "cFedDol"});

    c.add({"FedOtd",
           {FieldN("cFedOtd", 5), FieldC("FedOtd", 254)},
           {TagField("cFedOtd")},
           "personal_file",
           25,
           "cFedOtd"});

    c.add({"Region",
           {FieldN("cRegion", 5), FieldC("Region", 100)},
           {TagField("cRegion")},
           "personal_file",
           26,
           "cRegion"});
}

}  // namespace

void RegisterPersonalFileTables(data::Catalogue& catalogue) {
    AddSectionTables(catalogue);
    AddFederalDictionaries(catalogue);
    AddOlderPersonalFile(catalogue);
    // Comes after the three groups, when the tables it names are already in the catalogue. The
    // list covers every dictionary registered above and no table keyed by cPrsnl. It is kept by
    // hand, so a new dictionary has to be added here as well as in its group.
    MarkDelivered(catalogue, {"VidNagr", "FrmrVuzSuz", "FrmrSpecObr", "FrmrKvalifObr", "FrmrRegion",
                              "FrmrSpecDop", "FrmrNaukaOtr", "FrmrNaukaSpec", "FrmrDol", "FrmrPrichUvol",
                              "FedUcheb", "FedSpcDp", "FedSpec", "FedDol", "FedOtd", "Region"});
}
