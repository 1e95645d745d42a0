#include "register/tables.h"

#include "shell/tables.h"

namespace {

// Names as stored, not upper-cased, so that a typed leading part of a surname is sought; the
// birth date closes the key, so that the rows of one person (same names and birth date) stand
// together even among namesakes, as the batch check counts consecutive rows as one person.
data::TagDef FioTag() {
    return TagKey("Fio", "Fam+Im+Otch+DTOS(bDate)");
}

// The columns of the regional base of workers: those the editors copy from it, typed as in
// Lorvek.
const char* const kLorvekAppColumns[] = {
    "Fam",        "Im",         "Otch",       "bDate",     "Pol",        "PensN",    "Inn",
    "cUcheb",     "UchebDop",   "SeriaDipl",  "NomerDipl", "RegNomDipl", "DateDipl", "cSpecDipl",
    "DateDopObr", "cSpcDopObr", "cUchStep",   "cSpec",     "DtPovKv",    "OkSertif", "DtVidProdl",
    "SeriaSert",  "NomerSert",  "RegNomSert", "cKateg",    "DateKateg",  "cGragd",   "cStranaGrd",
    "cVoinObyz",  "TelefonP",   "cVidPasp",   "SeriaPasp", "NomerPasp",  "DatePasp", "KemVidan",
};

}  // namespace

void RegisterRegisterTables(data::Catalogue& catalogue) {
    // One row per post assignment; 81 columns. The person row (kind 1 or 3) carries the personal
    // details; rows of kind 2 and 4 repeat the identity and carry their post only.
    catalogue.add({"Lorvek",
                   {
                       // keys
                       FieldN("cPrsnl", 5),
                       FieldN("cShttLrv", 5),
                       // identity
                       FieldC("Fam", 30),
                       FieldC("Im", 30),
                       FieldC("Otch", 30),
                       FieldD("bDate"),
                       FieldC("Pol", 1),
                       FieldC("PensN", 14),
                       FieldC("Inn", 12),
                       // post
                       FieldN("cDol", 4),
                       FieldN("cOtd", 4),
                       FieldN("cVidOtd", 1),
                       FieldN("cVidMp", 1),
                       FieldN("cVidStruct", 1),
                       FieldN("cVidOkl", 1),
                       FieldN("Stav", 5, 2),
                       FieldD("DateDol"),
                       FieldC("NomerPrik", 7),
                       FieldN("ChislNas", 4),
                       FieldN("cUtochDol", 2),
                       FieldL("sVrachom"),
                       FieldC("DolDop", 100),
                       FieldC("OtdDop", 100),
                       FieldL("NoShtt"),
                       // education
                       FieldN("cUcheb", 4),
                       FieldC("UchebDop", 150),
                       FieldC("SeriaDipl", 20),
                       FieldC("NomerDipl", 20),
                       FieldN("RegNomDipl", 6),
                       FieldD("DateDipl"),
                       FieldN("cSpecDipl", 10),
                       FieldC("SpecDiplDp", 100),
                       FieldD("DateDopObr"),
                       FieldN("cSpcDopObr", 10),
                       FieldL("BezIntern"),
                       FieldN("cUchStep", 1),
                       // training, certificate, accreditation, category
                       FieldN("cSpec", 10),
                       FieldD("DtPovKv"),
                       FieldL("OkSertif"),
                       FieldD("DtVidProdl"),
                       FieldC("SeriaSert", 10),
                       FieldC("NomerSert", 20),
                       FieldC("RegNomSert", 15),
                       FieldL("NeVozmSert"),
                       FieldL("BezProdl"),
                       FieldD("DtOgSert"),
                       FieldL("Akkred"),
                       FieldN("cKateg", 1),
                       FieldD("DateKateg"),
                       FieldD("DtProdlKtg"),
                       FieldD("DtPlanUch"),
                       FieldN("DniUcheb", 3),
                       FieldN("cSpecUch", 10),
                       // place in the register
                       FieldD("sDateLrv"),
                       FieldL("NoLorvek"),
                       FieldD("eDateLrv"),
                       FieldN("cPrichina", 2),
                       FieldD("DateSmerti"),
                       FieldL("NoDelUpg"),
                       FieldN("cStatusLrv", 1),
                       FieldD("DateStatus"),
                       // notes and confirmations
                       FieldC("Primech", 254),
                       FieldC("StrUtochn", 254),
                       FieldL("NeUtochn"),
                       FieldL("OtkazInn"),
                       // personal details
                       FieldN("cGragd", 2),
                       FieldN("cStranaGrd", 5),
                       FieldN("cVoinObyz", 1),
                       FieldC("TelefonP", 15),
                       // Two digits: a code above 50 stands for a federal document kind the
                       // local list lacks, and must survive a save.
                       FieldN("cVidPasp", 2),
                       FieldC("SeriaPasp", 10),
                       FieldC("NomerPasp", 20),
                       FieldD("DatePasp"),
                       FieldC("KemVidan", 100),
                       FieldD("DateLpu"),
                       FieldN("cPrichLpu", 1),
                       // federal register and housekeeping
                       FieldL("OkPrsnFrmr"),
                       FieldL("OkAdrFrmr"),
                       FieldL("OkNoFrmr"),
                       FieldL("OkBaza"),
                       FieldD("ChgDate"),
                   },
                   {
                       FioTag(),
                       // the largest owner number of the lists, for the next new row
                       TagField("cPrsnl"),
                   },
                   "register",
                   9,
                   "Fio"});

    catalogue.add({"Max", {FieldN("cShttLrv", 5)}, {}, "register", 2});

    // The regional base of workers, delivered by the centre into the program folder and opened
    // read-only for a moment in a free area; ordered like the register.
    {
        const data::TableDef& lorvek = *catalogue.find(QStringLiteral("Lorvek"));
        data::TableDef app;
        app.name = QStringLiteral("LorvekApp");
        for (const char* name : kLorvekAppColumns)
            for (const dbf::FieldSpec& f : lorvek.fields)
                if (f.name == QLatin1String(name)) app.fields.push_back(f);
        app.tags = {FioTag()};
        app.owner = QStringLiteral("register");
        app.readOnly = true;
        catalogue.add(std::move(app));
    }

    catalogue.add({"Shtat",
                   {
                       FieldN("cDol", 4),
                       FieldN("cOtd", 4),
                       FieldN("cVidOtd", 1),
                       FieldN("StavShtat", 5, 2),
                       FieldC("Komment", 100),
                       FieldN("CodPosVse", 5),
                   },
                   {
                       TagKey("OtdDol", "100000*cDol+10*cOtd+cVidOtd"),
                       TagField("CodPosVse"),
                       TagField("cDol"),
                   },
                   "register",
                   10});

    catalogue.add({"rDol",
                   {
                       FieldN("cDol", 4),
                       FieldC("Dol", 200),
                       FieldN("Status", 1),
                       FieldN("cGrupDol", 2),
                       FieldN("CodPosVse", 5),
                       FieldN("cSpec1", 10),
                       FieldN("cSpec2", 10),
                       FieldN("cSpec3", 10),
                       FieldN("cSpec4", 10),
                       FieldN("cSpec5", 10),
                       FieldN("cDolFrmr", 5),
                   },
                   {TagField("cDol"), TagField("Dol")},
                   "register",
                   4,
                   "cDol"});

    catalogue.add({"rOtd",
                   {FieldN("cOtd", 4), FieldC("Otd", 200)},
                   {TagField("cOtd"), TagField("Otd")},
                   "register",
                   5,
                   "cOtd"});

    catalogue.add({"rSpec",
                   {
                       FieldN("cSpec", 10),
                       FieldC("Spec", 220),
                       FieldN("Status", 1),
                       FieldL("Obrazov"),
                       FieldN("cSpecFrmr", 5),
                   },
                   {TagField("cSpec"), TagField("Spec")},
                   "register",
                   6,
                   "cSpec"});

    catalogue.add({"rPrich",
                   {FieldN("cPrichina", 2), FieldC("Prichina", 100), FieldN("CodPos", 3)},
                   {TagField("cPrichina"), TagField("CodPos")},
                   "register",
                   7,
                   "cPrichina"});

    catalogue.add({"Ucheb",
                   {FieldN("cUcheb", 4), FieldC("Ucheb", 220)},
                   {TagField("cUcheb"), TagField("Ucheb")},
                   "register",
                   8,
                   "cUcheb"});

    catalogue.add({"Strana",
                   {FieldN("cStrana", 5), FieldC("Strana", 100)},
                   {TagField("cStrana"), TagField("Strana")},
                   "register",
                   27,
                   "cStrana"});

    MarkDelivered(catalogue, {"rDol", "rOtd", "rSpec", "rPrich", "Ucheb", "Strana"});
}
