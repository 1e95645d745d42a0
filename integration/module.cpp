/*
 * Gathers what this subsystem hands to the shell into one shell::Module: tables, temporary-cursor
 * layouts, menu commands, start hooks and the declaration of its variables. The imports and
 * comparisons do not run while the module is put together; the menu and start entries are lambdas,
 * called later through the returned object. The work is done in the namespaces those lambdas call,
 * where cursors laid out here are opened and filled by name, so a renamed cursor or column has to
 * be followed there.
 */
#include "integration/module.h"

#include "integration/sinhron.h"
#include "integration/sootv.h"
#include "integration/tables.h"
#include "integration/variables.h"
#include "integration/zagruzlrv.h"
#include "integration/zagruzshtat.h"
#include "platform/expr/expr.h"
#include "shell/messages.h"
#include "shell/tempcursors.h"

std::vector<data::TableDef> IntegrationTempCursors() {
    using namespace tmpdef;
    // The widths are a contract with the code that fills the cursors. The comparison of rates, for
    // instance, cuts a full name to 50 characters, a department and a post to 100 and a remark to
    // 220, the widths of Fio, Otd, Dol and CommSinh in the last two definitions, so narrowing a
    // column here calls for a shorter cut there. A rate of width 5 with 2 decimals holds up to
    // 99.99, the point taking one of the five places.
    return owned(
        "integration",
        {
            // workers of the HR program's file
            def("LorvekXml",
                {C("Fam", 30), C("Im", 30), C("Otch", 30), D("bDate"), C("PensN", 14), C("Inn", 12),
                 C("NomerPrik", 7), D("DateDol"), C("Otd", 200), N("cOtd", 4), C("Dol", 200), N("cDol", 4),
                 N("Stav", 5, 2), N("cVidOtd", 1), N("cVidMp", 1), N("cVidStruct", 1), N("cVidOkl", 1),
                 N("cStatusLrv", 1), C("Ucheb", 220), N("cUcheb", 4), C("SpecDipl", 220), N("cSpecDipl", 10),
                 C("SeriaDipl", 20), C("NomerDipl", 20), N("RegNomDipl", 6), D("DateDipl"), D("DateDopObr"),
                 C("SpcDopObr", 220), N("cSpcDopObr", 10), N("cKateg", 1), D("DateKateg"),
                 C("SpecKateg", 220), N("cSpec", 10), N("cUchStep", 1), C("Pol", 1), N("cVidPasp", 1),
                 C("SeriaPasp", 10), C("NomerPasp", 20), D("DatePasp"), C("KemVidan", 100), C("TelefonP", 15),
                 N("cVoinObyz", 1), D("DateLpu"), N("cGragd", 2), N("cStranaGrd", 5), L("NotZagruz"),
                 // the file line of the record and why a value of it was not takeable
                 N("NomStr", 7), C("Oshibka", 100)},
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
                 C("DolSootv", 150), N("cShttLrv", 5)},
                {}),
            // staff schedule of the HR program's file
            def("ShtatXml",
                {C("Otd", 200), N("cOtd", 4), C("Dol", 200), N("cDol", 4), N("StavShtat", 5, 2),
                 N("cVidOtd", 1), L("NotZagruz")},
                {}),
            // one mapping list of the HR import
            def("Sootv",
                {C("NameLpu", 220), C("NameLrv", 220), N("cNameLrv", 10), N("cVidOtd", 1), N("cVidMp", 1),
                 N("cVidStruct", 1)},
                {}),
            // comparison of occupied rates, per person
            def("SinhStav",
                {C("Fio", 50), D("bDate"), C("Otd", 100), C("Dol", 100), N("StavLrv", 5, 2),
                 N("StavOrg", 5, 2), N("cStatusLrv", 1), L("DekretLrv"), L("DekretSinh"), L("VneshLrv"),
                 L("VneshSinh")},
                {{"fio", "Fio"}}),
            // external part-time and parental-leave mismatches
            def("SinhVneshDekret", {C("Fio", 50), C("Otd", 100), C("Dol", 100), C("CommSinh", 220)},
                {{"fio", "Fio"}}),
        });
}

shell::Module IntegrationModule() {
    shell::Module m;
    m.name = QStringLiteral("integration");
    m.tables = shell::TablesOf(&RegisterIntegrationTables);
    m.tempCursors = IntegrationTempCursors();
    // The string a menu entry is called with is dropped, as none of the three procedures takes
    // one.
    m.menuHandlers = {
        {QStringLiteral("ZagruzLrvLpu"), [](const QString&) { zagruzlrv::ZagruzLrvLpu(); }},
        {QStringLiteral("ZagruzShtat"), [](const QString&) { zagruzshtat::ZagruzShtat(); }},
        {QStringLiteral("Sinhron"), [](const QString&) { sinhron::Sinhron(); }},
    };
    // The first hook puts functions into the global table of the expression engine, which has to
    // happen before an expression that names one of them is evaluated.
    m.startHooks = {
        {QStringLiteral("RegisterSootvFunctions"),
         [] { sootv::RegisterSootvFunctions(expr::Functions::global()); }},
        // A staff-schedule replacement that a killed copy left half done.
        {QStringLiteral("ZavershitZamenuShtat"),
         [] {
             // The failure is turned into a message here, so that an unfinished replacement does
             // not leave the hook as an exception. What is caught is std::exception, and its text
             // is read as UTF-8.
             try {
                 zagruzshtat::ZavershitZamenuShtat();
             } catch (const std::exception& e) {
                 // Left for the next start or the next replacement, which try again.
                 ErrorMes(QStringLiteral("Замена штатного расписания не завершена: ") +
                          QString::fromUtf8(e.what()) + QStringLiteral("."));
             }
         }},
    };
    m.declareVariables = &intvar::DeclareIntegrationVariables;
    return m;
}
