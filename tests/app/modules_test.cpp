// The module list and the registries it fills: every name is held once, by one module, and a
// second registration is refused instead of silently replacing the first.
#include "app/modules.h"

#include <gtest/gtest.h>

#include <QSet>

#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/data/variables.h"
#include "report_output/reportoutputs.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "shell/tempcursors.h"
#include "shell/workareas.h"
#include "tests/support/shell_fixture.h"

namespace {

// Builds a definition with a single numeric field, enough for tests that look at name, owner, area
// and the temporary flag. The owner has to equal the name of the installing module for the
// definition to be accepted; two of the refusal cases below break exactly that.
data::TableDef table(const char* name, const char* owner, int area = 0, bool temporary = false) {
    data::TableDef d;
    d.name = QString::fromLatin1(name);
    d.owner = QString::fromLatin1(owner);
    d.fields = {{QStringLiteral("Kod"), 'N', 5, 0}};
    d.area = area;
    d.temporary = temporary;
    return d;
}

}  // namespace

TEST(Modules, OneModulePerSubsystemFolderLowestFirst) {
    QStringList names;
    // List equality compares positions as well as content, so a module moved within the order
    // fails just like one that is missing.
    for (const shell::Module& m : app::Modules()) names << m.name;
    EXPECT_EQ(names, QStringList({"shell", "report_output", "register", "personal_file", "federal_exchange",
                                  "reports_export", "integration"}));
}

TEST(Modules, EveryDefinitionIsDeclaredByTheModuleThatListsItAndInstallsOnce) {
    data::Catalogue c;
    app::InstallTables(c);
    const QStringList first = c.names();
    app::InstallTables(c);  // again: nothing changes, nothing is refused
    EXPECT_EQ(c.names(), first);
    size_t listed = 0;
    for (const shell::Module& m : app::Modules()) {
        // The loop takes the addresses of the two lists instead of copying them, so that comparing
        // the pointer with &m.tempCursors further down tells which list a definition came from and
        // what its temporary flag must be.
        for (const auto* list : {&m.tables, &m.tempCursors})
            for (const data::TableDef& d : *list) {
                ++listed;
                const data::TableDef* held = c.find(d.name);
                // An ASSERT, because the next checks read through the pointer and a missing name
                // has to end the test here.
                ASSERT_NE(held, nullptr) << d.name.toStdString();
                EXPECT_EQ(held->owner, m.name) << d.name.toStdString();
                EXPECT_EQ(held->temporary, list == &m.tempCursors) << d.name.toStdString();
            }
    }
    // Each listed name was found above, so equal totals also rule out the two remaining
    // mismatches: a definition in the catalogue that no module lists, and a name listed twice,
    // which would make the listed count the larger one.
    EXPECT_EQ(c.definitions().size(), listed);
    // The shared tables keep their areas, and no two share one.
    QSet<int> areas;
    for (const WorkArea& a : SharedWorkAreas(c)) {
        EXPECT_FALSE(areas.contains(a.area)) << a.area;
        areas.insert(a.area);
    }
    // Repeated areas would collapse in the set, so 52 is the number of distinct areas.
    EXPECT_EQ(areas.size(), 52);
}

TEST(Modules, TheCatalogueRefusesASecondDefinitionOfAName) {
    data::Catalogue c;
    c.add(table("Proba", "register"));
    // The same spelling, all capitals and all small letters: a name counts as taken whatever its
    // case.
    for (const char* again : {"Proba", "PROBA", "proba"}) {
        try {
            c.add(table(again, "integration"));
            ADD_FAILURE() << again << " was taken twice";
        } catch (const data::DuplicateName& e) {
            // The exception carries the spelling that was refused, while its message names the
            // module that already holds the name.
            EXPECT_EQ(e.name(), QString::fromLatin1(again));
            EXPECT_TRUE(e.message().contains("register")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(c.names(), QStringList{"Proba"});
    EXPECT_EQ(c.find("proba")->owner, "register");

    // Its owner may change what it declared; nobody else may, and nothing is made by a change.
    data::TableDef changed = table("PROBA", "register", 3);
    // The replacement is found without regard to case but brings its own spelling, so the one
    // entry is listed as PROBA afterwards and its area goes from 0 to 3.
    c.replace(changed);
    EXPECT_EQ(c.find("proba")->area, 3);
    // A foreign owner and an unknown name are both refused, and the area read back at the end is
    // still 3, not the 4 that was offered.
    EXPECT_THROW(c.replace(table("Proba", "integration", 4)), core::Error);
    EXPECT_THROW(c.replace(table("Nova", "register")), core::Error);
    EXPECT_EQ(c.names(), QStringList{"PROBA"});
    EXPECT_EQ(c.find("proba")->area, 3);
}

// Each case offers a made-up module to a catalogue already filled by the real ones. Besides the
// kind of exception, the number of definitions must be the same afterwards: a refused module
// leaves nothing behind, not even the tables that were in order.
TEST(Modules, InstallingAModuleRefusesWhatDoesNotFit) {
    struct Case {
        const char* what;
        std::vector<data::TableDef> tables, tempCursors;
        bool duplicate;  // refused as a duplicate name rather than as a faulty module
    };
    // Each case is meant to have one fault. RecvLpu, for example, is given the owner "register" so
    // that the ownership rule is met and the clash of names is what gets reported. In the sixth
    // case ProbaA is sound and comes first, so a catalogue that took tables one by one would keep
    // it and fail the count.
    const std::vector<Case> cases = {
        {"a table owned by another folder", {table("Proba", "shell")}, {}, false},
        {"a temporary cursor listed as a table", {table("ProbaTmp", "register", 0, true)}, {}, false},
        {"a table listed as a temporary cursor", {}, {table("Proba", "register")}, false},
        {"a work area another table holds", {table("Proba", "register", 9)}, {}, false},
        {"a name another module holds", {table("RecvLpu", "register")}, {}, true},
        {"a fault after a sound table", {table("ProbaA", "register"), table("ProbaB", "shell")}, {}, false},
        {"two tables of one module in one area",
         {table("ProbaA", "register", 58), table("ProbaB", "register", 58)},
         {},
         false},
        {"a name listed twice in one module",
         {table("Proba", "register")},
         {table("proba", "register", 0, true)},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        data::Catalogue c;
        // The real tables have to be in place first, otherwise area 9 and the name RecvLpu would
        // be free and those two cases would not be refused.
        app::InstallTables(c);
        const size_t before = c.definitions().size();
        shell::Module m;
        // The owner of the sound tables in the cases is "register", so the module must bear that
        // name.
        m.name = QStringLiteral("register");
        m.tables = k.tables;
        m.tempCursors = k.tempCursors;
        if (k.duplicate)
            EXPECT_THROW(shell::InstallModuleTables(m, c), data::DuplicateName);
        else
            EXPECT_THROW(shell::InstallModuleTables(m, c), core::Error);
        EXPECT_EQ(c.definitions().size(), before);
    }
}

TEST(Modules, MenuHandlersStartHooksAndOutputsAreHeldOnceAndListed) {
    shelltest::ensureApplication();
    app::InstallModules(shell::Sess(), shell::Vars());
    const QStringList handlers = shell::menuHandlerNames();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(handlers.isEmpty());
    for (const QString& p : handlers) {
        // Registering under the upper-case spelling shows that handler names, too, are compared
        // without regard to case.
        EXPECT_THROW(shell::registerMenuHandler(
                         p.toUpper(), [](const QString&) {}, "integration"),
                     data::DuplicateName)
            << p.toStdString();
        EXPECT_FALSE(shell::menuHandlerOwner(p).isEmpty()) << p.toStdString();
    }
    // The refused attempts have neither added a handler nor changed the order.
    EXPECT_EQ(shell::menuHandlerNames(), handlers);

    // The outputs of the destination dialog: one entry point each.
    const std::vector<ReportOutputKind> outputs = RegisteredReportOutputs();
    EXPECT_EQ(outputs,
              (std::vector<ReportOutputKind>{ReportOutputKind::Word, ReportOutputKind::Rtf,
                                             ReportOutputKind::ExcelFree, ReportOutputKind::ExcelForm}));
    for (ReportOutputKind k : outputs) EXPECT_THROW(RegisterReportOutput(k, [] {}), data::DuplicateName);

    // A start hook runs under one name only.
    const QStringList hooks = shell::StartHookNames();
    for (const QString& h : hooks)
        EXPECT_THROW(shell::RegisterStartHook(
                         h.toUpper(), [] {}, "integration"),
                     data::DuplicateName)
            << h.toStdString();
    // A hook of the test's own, so that the refusal of a second spelling is checked even if the
    // modules have registered no hooks.
    shell::RegisterStartHook(
        "Schetchiki", [] {}, "register");
    EXPECT_THROW(shell::RegisterStartHook(
                     "SCHETCHIKI", [] {}, "reports_export"),
                 data::DuplicateName);
    // New hooks go to the end of the list; the order matters because it is the order in which they
    // run.
    EXPECT_EQ(shell::StartHookNames(), hooks + QStringList{"Schetchiki"});

    // Installing for a second start begins afresh: each name is registered once again.
    app::InstallModules(shell::Sess(), shell::Vars());
    EXPECT_EQ(shell::menuHandlerNames(), handlers);
    EXPECT_EQ(RegisteredReportOutputs(), outputs);
    // Schetchiki is gone again, since installing drops the hooks added after the previous
    // installation.
    EXPECT_EQ(shell::StartHookNames(), hooks);
    shell::clearMenuHandlers();
}

TEST(Modules, TheStartRunsTheModulesHooksAfterTheSharedTablesAreOpen) {
    // Declared before the scope that refers to it, so it is destroyed after that scope has ended.
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    // Has to come before the two registrations below, because installing starts the hook list
    // afresh and would drop them.
    app::InstallModules(shell::Sess(), shell::Vars());
    QStringList ran;
    // The hook notes whether the Lorvek table can be found at the moment it runs: "First 1" means
    // it was open, "First 0" that the hooks ran too early.
    shell::RegisterStartHook(
        "First", [&] { ran << QStringLiteral("First %1").arg(bool(shell::Sess().find("Lorvek"))); });
    shell::RegisterStartHook("Second", [&] { ran << "Second"; });
    // Both variables are given values other than those expected after the start, so the checks
    // below pass only if a hook has really written them.
    shell::Vars().set(QStringLiteral("OkTestPensInn"), core::Value(false));
    shell::Vars().set(QStringLiteral("KolDol"), core::Value(5));
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ran, QStringList({"First 1", "Second"}));
    // The modules' own hooks ran too: the register's switch and counters are set for the run.
    EXPECT_EQ(shell::Vars().get(QStringLiteral("OkTestPensInn")), core::Value(true));
    EXPECT_EQ(shell::Vars().get(QStringLiteral("KolDol")), core::Value(0));
    EXPECT_EQ(shell::Vars().get(QStringLiteral("DniIntegrFrmr")), core::Value(365));
    m->close();
    QCoreApplication::processEvents();
    // The two hooks hold a reference to the local list of runs, so they must be gone before the
    // test returns.
    shell::ClearStartHooks();
    shell::clearMenuHandlers();
}

TEST(Modules, AfterTheModulesAreInstalledEveryFederalSlotIsFilled) {
    // Starts from an empty set of slots; one filled by an earlier test could otherwise hide a
    // module that fails to fill it.
    shell::ScopedFrmrHooks none{shell::FrmrHooks{}};
    app::InstallModules(shell::Sess(), shell::Vars());
    const shell::FrmrHooks& h = shell::frmrHooks();
    EXPECT_TRUE(h.frmrXml);
    EXPECT_TRUE(h.otzivZaprosLichDelo);
    EXPECT_TRUE(h.delZaprosShttLrv);
    EXPECT_TRUE(h.zaprosZagruzDataFrmr);
    EXPECT_TRUE(h.otpravOsnDataProfObrFrmr);
    EXPECT_TRUE(h.prsnlSpis);
    EXPECT_TRUE(h.frmrXmlOnce);
    EXPECT_TRUE(h.queuedCount);
    EXPECT_TRUE(h.unqueueSince);
}
