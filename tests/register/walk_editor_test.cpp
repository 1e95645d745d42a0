// The post-assignment editor's saves cut at every writing call, with the real request queue: a
// failing call leaves the register, Max and the queue as before (or, where the engine survives
// the failure, as after) with the table's message shown and the editor still holding its copy;
// a killed workstation leaves them as before, as after, or as the repeated save completes them,
// never a request for a change the register does not hold, nor the same request twice.
#include <gtest/gtest.h>

#include <memory>

#include "app/modules.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/editor/shttdolsave.h"
#include "shell/globals.h"
#include "tests/support/faultwalk.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shttdol::Mode;
using shttdol::SaveResult;

const QStringList kTables = {"Lorvek", "Max", "ZaprosFrmr"};
const QString kRefused = QStringLiteral("Ошибочное действие!\r");

class EditorWalk : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(kToday);
        script.setThrowOnUnexpected(false);
    }
    void open() {
        start(*folder);
        lorvek = &shell::Sess().cursor(QStringLiteral("Lorvek"));
    }
    uint32_t recnoOf(int cShttLrv) {
        lorvek->refresh();
        EXPECT_TRUE(lorvek->locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        }));
        return lorvek->recno();
    }
    SaveResult save(shttdol::Editor& ed) {
        script.clear();
        script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
        return shttdol::SaveRecvShttDol(ed, shell::Sess(), {}, kToday, names);
    }
    // After a failed save: the table's message (or nothing when the save went through) and the
    // editor's copy as the clerk left it.
    void expectRefusedKeepingTheCopy(const testsupport::FaultTrial& t, SaveResult r,
                                     const shttdol::Editor& ed, const QString& fam) {
        testsupport::ExpectBeforeOrAfter(t);
        EXPECT_EQ(ed.copy.row.Fam, fam);
        if (t.now == t.after) return;
        EXPECT_EQ(r, SaveResult::Refused);
        ASSERT_EQ(script.messages().size(), 1) << script.messages().join('\n').toStdString();
        EXPECT_TRUE(script.messages()[0].startsWith(kRefused)) << script.messages()[0].toStdString();
        EXPECT_TRUE(testsupport::TagProblems(shell::Sess()).isEmpty())
            << testsupport::TagProblems(shell::Sess()).join('\n').toStdString();
    }

    const QDate kToday{2026, 3, 12};
    std::unique_ptr<shelltest::ShellFolder> folder;
    data::Cursor* lorvek = nullptr;
    shttdol::TableNames names;
};

// A registered worker's surname corrected: PersonUpdate queued, then the row written.
TEST_F(EditorWalk, APersonUpdateAndItsRowFailingAtEachWrite) {
    shttdol::Editor ed;
    SaveResult r = SaveResult::Cancelled;
    const QString fam = QStringLiteral("Соколовский");
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = kTables;
    spec.prepare = [&] {
        open();
        lorvek->goTo(recnoOf(1));  // Соколов: registered, citizenship and military duty given
        ed = shttdol::StartEditor(Mode::Edit, *lorvek, {}, kToday, names);
        ed.copy.row.Fam = fam;
    };
    spec.action = [&] { r = save(ed); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        expectRefusedKeepingTheCopy(t, r, ed, fam);
        // Never the request without the row.
        EXPECT_EQ(t.now.rows("ZaprosFrmr").size() == t.after.rows("ZaprosFrmr").size(),
                  t.now.rows("Lorvek") == t.after.rows("Lorvek"));
    };
    spec.cleanup = [&] { closeMain(); };
    EXPECT_GT(testsupport::FaultWalk(spec), 2);
}

TEST_F(EditorWalk, AddingAWorkerFailingAtEachWriteGivesItsNumberBack) {
    shttdol::Editor ed;
    SaveResult r = SaveResult::Cancelled;
    const QString fam = QStringLiteral("Новикова");
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = kTables;
    spec.prepare = [&] {
        open();
        lorvek->goTo(1);
        ed = shttdol::StartEditor(Mode::Append, *lorvek, {}, kToday, names);
        ed.copy.row.Fam = fam;
        ed.copy.row.Im = QStringLiteral("Ольга");
        ed.copy.row.Otch = QStringLiteral("Петровна");
        ed.copy.row.bDate = QDate(1990, 4, 4);
    };
    spec.action = [&] { r = save(ed); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        expectRefusedKeepingTheCopy(t, r, ed, fam);
        if (t.now != t.after) {
            EXPECT_EQ(ed.mode, Mode::Append);
        }
    };
    spec.cleanup = [&] { closeMain(); };
    EXPECT_GT(testsupport::FaultWalk(spec), 2);
}

// The same two saves in a workstation killed before each writing call.
TEST_F(EditorWalk, KilledWorkstationsLeaveWhatTheRepeatedSaveCompletes) {
    const struct {
        const char* what;
        QString command;
        QStringList ignore;  // a kill between Max and the row skips a number, never gives it twice
    } saves[] = {
        {"person update", QStringLiteral("edit 1 Соколовский"), {}},
        {"new worker",
         QStringLiteral("add Новикова Ольга Петровна 04.04.1990"),
         {QStringLiteral("Max.cShttLrv"), QStringLiteral("Lorvek.cShttLrv")}},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.what);
        testsupport::KillWalkSpec spec;
        spec.dir = folder->dir();
        spec.program = QStringLiteral(EDITOR_PEER);
        spec.args = {folder->dir()};
        spec.only = kTables;
        spec.ignore = s.ignore;
        spec.action = {s.command};
        spec.answer = QStringLiteral("written");
        spec.check = [&](const testsupport::KillTrial& t) {
            testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
                EXPECT_EQ(testsupport::RunPeer(spec.program, spec.args, {s.command}),
                          QStringList{QStringLiteral("written")});
            });
        };
        EXPECT_GT(testsupport::KillWalk(spec), 2);
    }
}

}  // namespace
