#include "shell/tables.h"

#include "platform/core/error.h"

dbf::FieldSpec FieldC(const QString& name, int width) {
    return {name, 'C', width, 0};
}
dbf::FieldSpec FieldN(const QString& name, int width, int decimals) {
    return {name, 'N', width, decimals};
}
dbf::FieldSpec FieldD(const QString& name) {
    return {name, 'D', 8, 0};
}
dbf::FieldSpec FieldL(const QString& name) {
    return {name, 'L', 1, 0};
}
dbf::FieldSpec FieldM(const QString& name) {
    return {name, 'M', 4, 0};
}

data::TagDef TagKey(const QString& name, const QString& key, const QString& forExpr, bool descending,
                    bool unique) {
    return {name, key, forExpr, descending, unique};
}

data::TagDef TagField(const QString& field) {
    return TagKey(field, field);
}

void MarkDelivered(data::Catalogue& catalogue, std::initializer_list<const char*> tables) {
    for (const char* name : tables) {
        const data::TableDef* def = catalogue.find(QString::fromLatin1(name));
        if (!def)
            throw core::Error(
                QStringLiteral("Таблица %1 не описана в каталоге").arg(QString::fromLatin1(name)));
        data::TableDef marked = *def;
        marked.readOnly = true;
        catalogue.replace(std::move(marked));
    }
}

void RegisterShellTables(data::Catalogue& catalogue) {
    // Settings of the program folder. Every column of the current row becomes a global of the
    // same name at start-up, so the consultation contacts of the main window and the
    // organisation's own federal region live here as settings, not as constants.
    catalogue.add({"Complect",
                   {
                       FieldL("Current"),
                       FieldC("PathDbf", 150),
                       FieldC("NomerVers", 12),
                       FieldD("DateOtch"),
                       FieldL("OkStrZapr"),
                       FieldC("StrZapr", 254),
                       FieldC("TelefKons", 20),
                       FieldC("DobTelKons", 10),
                       FieldC("EmailKons", 60),
                       // The regional centre's closed-network address, named in the messages that
                       // send the clerk to ask the centre for files or a reload.
                       FieldC("EmailZent", 60),
                       // The centre's ordinary mailbox, for when the closed network cannot be used.
                       FieldC("EmailZent2", 60),
                       FieldN("cRegionLpu", 2),
                       FieldC("RegionLpu", 100),
                       // The federal support service's contacts, named where a dictionary of the
                       // personal file lacks an entry: portal, web address, e-mail, phone.
                       FieldC("StpPortal", 60),
                       FieldC("StpUrl", 100),
                       FieldC("StpEmail", 60),
                       FieldC("StpTelef", 30),
                       // The regional centre's programs page, named in the hint of the address list (a free
                       // table keeps ten characters of a column name: UrlProgZent reads UrlProgZen).
                       FieldC("UrlProgZen", 100),
                       // The regional centre's relay web server: host (with ":port" when not 80),
                       // IPv4 address, and the time-out of one call in seconds.
                       FieldC("ZentHost", 100),
                       FieldC("ZentIp", 15),
                       FieldN("ZentTime", 3),
                       // The signed transport of the centre's sender: the federal receiver's host, the
                       // token certificate's file (Base64 of its DER bytes), the folder of the user's
                       // certificates and keys (empty: the default one), the receiver's and the
                       // transport header's namespaces, the client entity identifier.
                       FieldC("FrmrHost", 100),
                       FieldC("KluchB64", 150),
                       FieldC("PathCerts", 150),
                       FieldC("NsSendDoc", 150),
                       FieldC("NsEgisz", 150),
                       FieldC("ClientEnt", 26),
                       // The no-answer checks of the signed transport: the centre's network folder and
                       // its local stand-in, the expected external address, the page that shows the
                       // external address, the marker before the address and how many characters
                       // after it are read.
                       FieldC("PathZent", 150),
                       FieldC("PathZentLc", 150),
                       FieldC("VneshIp", 15),
                       FieldC("IpPageUrl", 150),
                       FieldC("IpMarker", 30),
                       FieldN("IpDlina", 3),
                       // The centre's sender's folder of its parameter table ParamZapros.
                       FieldC("PathParam", 150),
                       // The regional order that requires the monthly comparison with КЛИВ, cited
                       // in that comparison's dialog (ten characters of the name, as above).
                       FieldC("PrikazSinh", 200),
                   },
                   {},
                   "shell"});

    // The region's lists of organisation codes (exemptions, cut-off dates of loads), one row per
    // organisation on a list; DateSpis is the cut-off of a list that has one. Delivered with the
    // program folder and never written by the program.
    catalogue.add({"SpisLpu",
                   {
                       FieldC("NameSpis", 10),
                       FieldN("cLpu", 3),
                       FieldD("DateSpis"),
                   },
                   {},
                   "shell",
                   0,
                   {},
                   false,
                   true});

    catalogue.add({"CompuOpt",
                   {
                       FieldL("SetParol"),
                       FieldL("OkKoefHW"),
                       FieldN("kH", 8, 4),
                       FieldN("kW", 8, 4),
                       FieldC("PathBak", 150),
                       FieldC("PathWinRar", 150),
                       FieldL("ErrorLocal"),
                       FieldL("Modify"),
                       FieldL("Quit"),
                       FieldL("DoError"),
                       // The start-up password as salt and hash, never the digits.
                       FieldC("ParolHash", 90),
                   },
                   {},
                   "shell"});

    catalogue.add({"Net",
                   {
                       FieldN("Users", 5),
                       FieldL("Error"),
                       FieldL("NoCorrect"),
                       FieldL("LockOper"),
                   },
                   {},
                   "shell"});

    // Optional error log of the data folder: the program logs only when it exists.
    catalogue.add({"Error",
                   {
                       FieldD("DateError"),
                       FieldC("TimeError", 8),
                       FieldC("ErrMess", 254),
                       FieldC("Program", 60),
                       FieldC("ProgrStack", 254),
                       FieldN("LineNomer", 6),
                       FieldC("UserName", 150),
                   },
                   {},
                   "shell"});

    catalogue.add({"RecvLpu",
                   {
                       FieldN("cLpu", 3),        FieldN("cTypeUcher", 2), FieldC("Lpu", 150),
                       FieldC("Ogrn", 13),       FieldC("InnLpu", 10),    FieldC("Kpp", 9),
                       FieldD("DateOsnOrg"),     FieldC("RukFio", 60),    FieldC("RukTelef", 20),
                       FieldC("MobTelef", 20),   FieldC("OtvFio", 60),    FieldC("OtvDol", 100),
                       FieldC("OtvTelef", 20),   FieldC("KodTelef", 6),   FieldN("rKoef", 4, 2),
                       FieldN("Index", 6),       FieldC("Raion", 60),     FieldC("Gorod", 60),
                       FieldC("NasPunkt", 60),   FieldC("Ulica", 60),     FieldC("Dom", 10),
                       FieldC("Email1", 60),     FieldC("Email2", 60),    FieldD("DateRar"),
                       FieldD("DateRecv1"),      FieldD("DateRecv2"),     FieldD("DtSinhStav"),
                       FieldN("CheckSinhr", 10), FieldN("KolSinhr", 5),   FieldD("DtXmlZagr"),
                       FieldD("DtSinhFrmr"),     FieldN("CheckFrmr", 10), FieldD("DtIntegrMo"),
                       FieldD("DtOtdShtt"),
                   },
                   {},
                   "shell",
                   1});
}
