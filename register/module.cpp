/*
 * Assembles the description of the register module that is handed to the shell. The table list and
 * the cursor definitions are built at once, while the start hooks, menu handlers and variable
 * declarations are stored as callables and do their work when they are called.
 */
#include "register/module.h"

#include "platform/expr/expr.h"
#include "register/commonlorvek.h"
#include "register/list/browlorvek.h"
#include "register/pickers/selectors.h"
#include "register/shtat/shtat.h"
#include "register/tables.h"
#include "register/variables.h"
#include "shell/tempcursors.h"

// The named expressions are sort keys for ErrorOut. Otd enters untrimmed at its full 50
// characters, so in otdfio the surname starts at position 52 on every row and names sort within a
// department.
std::vector<data::TableDef> StaffRegisterTempCursors() {
    using namespace tmpdef;
    return owned("register",
                 {
                     // suspect post assignments of a batch check
                     def("ErrorOut",
                         {N("cLpu", 3), C("Fam", 20), C("Im", 20), C("Otch", 20), C("Dol", 150), C("Otd", 50),
                          C("StrText", 254), N("cStatusLrv", 1)},
                         {{"fio", R"(ALLTRIM(Fam) + " " + ALLTRIM(Im) + " " + ALLTRIM(Otch))"},
                          {"otdfio", R"(Otd + " " + ALLTRIM(Fam) + " " + ALLTRIM(Im) + " " + ALLTRIM(Otch))"},
                          {"otdstrtext", R"(Otd + " " + LEFT(StrText, 10))"},
                          {"strtextotd", R"(LEFT(StrText, 10) + " " + Otd)"},
                          {"strtext", "LEFT(StrText, 20) + Fam"}}),
                 });
}

shell::Module StaffRegisterModule() {
    shell::Module m;
    m.name = QStringLiteral("register");
    m.tables = shell::TablesOf(&RegisterRegisterTables);
    m.tempCursors = StaffRegisterTempCursors();
    m.startHooks = {
        {QStringLiteral("PublicItogLorvekVar"), &PublicItogLorvekVar},
        {QStringLiteral("PublicDniIntegrFrmr"), &PublicDniIntegrFrmr},
        // The register's labels for grids and layouts (the shell's own functions are in by then).
        {QStringLiteral("RegisterCommonLorvekFunctions"),
         [] { RegisterCommonLorvekFunctions(expr::Functions::global()); }},
    };
    // OpenLorvek takes no argument and drops the menu's; Shtat receives it unchanged.
    m.menuHandlers = {
        {QStringLiteral("OpenLorvek"), [](const QString&) { reglist::OpenLorvek(); }},
        {QStringLiteral("Shtat"), [](const QString& argument) { shtat::Shtat(argument); }},
    };
    // The pickers and the staff schedule have no module of their own here, so their variables are
    // declared into the same store.
    m.declareVariables = [](data::Variables& v) {
        DeclareRegisterVariables(v);
        pickers::DeclarePickerVariables(v);
        shtat::DeclareShtatVariables(v);
    };
    return m;
}
