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
#include "register/list/fulldelete.h"
#include "register/shtat/shtat.h"
#include "register/statusdates/statusdates.h"
#include "register/statusdates/statusforms.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"
#include "tests/register/shtatwalk.h"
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
    spec.cleanup = [&] {
        closeMain();
        shell::Sess().closeAll();
    };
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
    spec.cleanup = [&] {
        closeMain();
        shell::Sess().closeAll();
    };
    EXPECT_GT(testsupport::FaultWalk(spec), 2);
}

// The staff schedule's save takes the operation lock (a flag in Net) around its row: a failure
// leaves the schedule and the flag as before, or the row written.
TEST_F(EditorWalk, TheStaffScheduleSaveFailingAtEachWrite) {
    for (const char* mode : {"APPEND", "EDIT"}) {
        SCOPED_TRACE(mode);
        shtat::ShtatEditState state;
        bool saved = false;
        testsupport::FaultWalkSpec spec;
        spec.dir = folder->dir();
        spec.only = {"Shtat", "Net"};
        // The operation lock is the file's; its flag in Net only shows it, and a failing release
        // of the flag after the row was written leaves it for the next start to clear.
        spec.ignore = {"Net.LockOper"};
        spec.prepare = [&] {
            open();
            state = shtatwalk::FillEditor(QString::fromLatin1(mode));
        };
        spec.action = [&] {
            script.clear();
            script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
            saved = shtat::ZapisShtat(state);
        };
        spec.check = [&](const testsupport::FaultTrial& t) {
            testsupport::ExpectBeforeOrAfter(t);
            if (t.now != t.after) {
                EXPECT_FALSE(saved);
            }
        };
        spec.cleanup = [&] {
            closeMain();
            shell::Sess().closeAll();
        };
        EXPECT_GT(testsupport::FaultWalk(spec), 1);
    }
}

// The full delete marks the worker's list rows, then his requests, then his register row last: a
// cut anywhere leaves the row, and deleting it again finishes the rest.
TEST_F(EditorWalk, TheFullDeleteFailingAtEachWriteIsFinishedByDeletingAgain) {
    auto remove = [&] {
        lorvek->refresh();
        lorvek->goTo(recnoOf(1));
        script.clear();
        script.answer(forms::Button::Ok);
        return reglist::FullDeleteLorvek(shell::Sess(), kToday, kToday);
    };
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = reglist::PersonLists() + QStringList{"Lorvek", "ZaprosFrmr"};
    spec.prepare = [&] { open(); };
    spec.action = [&] { remove(); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_TRUE(t.escaped.isEmpty()) << t.escaped.toStdString();
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join('\n').toStdString();
        if (t.now == t.before || t.now == t.after) return;
        // The register row stays until everything else is gone.
        EXPECT_EQ(t.now.rows("Lorvek"), t.before.rows("Lorvek"));
        EXPECT_EQ(remove(), reglist::DeleteOutcome::Deleted);
        const testsupport::FolderState repaired = testsupport::ReadFolderState(folder->dir(), spec.only);
        EXPECT_TRUE(repaired == t.after) << t.after.diff(repaired).toStdString();
    };
    spec.cleanup = [&] {
        closeMain();
        shell::Sess().closeAll();
    };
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

// A control date's write fails with the table's error, never as a date written: the row keeps its
// old date or has the new one.
TEST_F(EditorWalk, AControlDateFailingAtEachWriteIsKeptOrWritten) {
    QDate date;
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = {"Lorvek"};
    spec.prepare = [&] {
        open();
        lorvek->goTo(recnoOf(1));
        date = shell::var::DateOtch.get().addDays(30);
        regvar::cStatusLrv = lorvek->value(QStringLiteral("cStatusLrv")).toInt();
        regvar::DateStatus = date;
    };
    spec.action = [&] {
        script.clear();
        script.answer(forms::Button::Ok);
        statusdates::SaveDataStatus();
    };
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join('\n').toStdString();
        EXPECT_TRUE(t.now == t.before || t.now == t.after) << t.before.diff(t.now).toStdString();
        if (t.now == t.after) return;
        // The program's error handler shows what escaped the button.
        EXPECT_FALSE(t.escaped.isEmpty());
        EXPECT_FALSE(script.messages().contains(statusdates::text::Written()));
        const QStringList tags = testsupport::TagProblems(shell::Sess());
        EXPECT_TRUE(tags.isEmpty()) << tags.join('\n').toStdString();
    };
    spec.cleanup = [&] {
        closeMain();
        shell::Sess().closeAll();
    };
    EXPECT_GT(testsupport::FaultWalk(spec), 0);
}

// The staff schedule's saves, the full delete and the control date's write in a workstation killed
// before each writing call: as before, as after, or completed by the same action again (the full
// delete's second "Удалить" finishes the lists and requests the first one left).
TEST_F(EditorWalk, OtherActionsKilledAtEachWriteAreCompletedByTheirRepeat) {
    const QStringList deleted = reglist::PersonLists() + QStringList{"Lorvek", "ZaprosFrmr"};
    // Net is read whole (a kill must not damage it), but a killed workstation stays counted in it
    // until the next start, and the lock's flag only shows the file lock (see the failure walk).
    const QStringList net = {"Net.Users", "Net.NoCorrect", "Net.LockOper"};
    const struct {
        const char* what;
        const char* program;
        QStringList only, ignore;
        QString command, answer;
        int calls;  // the fewest writing calls the action makes
    } actions[] = {
        {"new staff row", SHTAT_PEER, {"Shtat", "Net"}, net, "save APPEND", "written", 4},
        {"staff row changed", SHTAT_PEER, {"Shtat", "Net"}, net, "save EDIT", "written", 4},
        {"full delete", EDITOR_PEER, deleted, {}, "fulldelete 1", "deleted", 20},
        {"control date", EDITOR_PEER, {"Lorvek"}, {}, "statusdate 1", "written", 1},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        testsupport::KillWalkSpec spec;
        spec.dir = folder->dir();
        spec.program = QString::fromUtf8(a.program);
        spec.args = {folder->dir()};
        spec.only = a.only;
        spec.ignore = a.ignore;
        spec.action = {a.command};
        spec.answer = a.answer;
        spec.check = [&](const testsupport::KillTrial& t) {
            testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
                EXPECT_EQ(testsupport::RunPeer(spec.program, spec.args, {a.command}), QStringList{a.answer});
            });
        };
        EXPECT_GE(testsupport::KillWalk(spec), a.calls);
    }
}

}  // namespace
