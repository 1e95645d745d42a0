// The personal file's saves of a row and its federal request, cut at every writing call with the
// real queue: a failure leaves the row and the queue as before (or as after, where the engine
// survives it) with a message and nothing thrown past the save; a killed workstation leaves them
// as before, as after, or as the repeated save completes them: never a row without its request,
// a request twice, or a second creation of one person or post record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/personal_file/pffolder.h"
#include "tests/personal_file/walkactions.h"
#include "tests/support/faultwalk.h"

namespace {

const QStringList kTables = {"Lorvek", "FrmrProfObr", "FrmrLichDelo", "FrmrNeIspol", "ZaprosFrmr"};

struct Save {
    const char* command;           // the walk peer's
    std::function<void()> setup;   // before the walk's folder is saved
    std::function<bool()> action;  // in this process
};

const Save kSaves[] = {
    {"diploma-add", {}, pfwalk::addDiploma},
    {"diploma-renumber", {}, pfwalk::renumberDiploma},
    {"diploma-delete", {}, pfwalk::deleteDiploma},
    {"post-add", {}, pfwalk::addPostRecord},
    {"post-halve", [] { pfwalk::addPostRecord(); }, pfwalk::halvePostRecord},
    {"period-add", [] { pfwalk::addPostRecord(); }, pfwalk::addPeriod},
    {"period-lengthen",
     [] {
         pfwalk::addPostRecord();
         pfwalk::addPeriod();
     },
     pfwalk::lengthenPeriod},
    {"period-delete",
     [] {
         pfwalk::addPostRecord();
         pfwalk::addPeriod();
     },
     pfwalk::deletePeriod},
    {"personal-details", {}, [] { return pfwalk::personalDetails() == recvprsnl::SaveResult::Written; }},
};

class SavesWalk : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        script.setThrowOnUnexpected(false);
    }
    void make(const Save& s) {
        folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, pftest::folderOptions());
        if (!s.setup) return;
        start(*folder);
        s.setup();
        closeMain();
        shell::Sess().closeAll();
    }
    void open() {
        start(*folder);
        script.setThrowOnUnexpected(false);
    }
    std::unique_ptr<shelltest::ShellFolder> folder;
};

TEST_F(SavesWalk, EachSaveFailingAtEachWriteIsUndoneAndSaysSo) {
    for (const Save& s : kSaves) {
        SCOPED_TRACE(s.command);
        make(s);
        bool written = false;
        testsupport::FaultWalkSpec spec;
        spec.dir = folder->dir();
        spec.only = kTables;
        spec.prepare = [&] { open(); };
        spec.action = [&] {
            script.clear();
            // Every question is answered yes.
            for (int i = 0; i < 3; ++i) script.answer(forms::Button::Ok);
            written = s.action();
        };
        spec.check = [&](const testsupport::FaultTrial& t) {
            testsupport::ExpectBeforeOrAfter(t);
            if (t.now == t.after) return;
            EXPECT_FALSE(written);
            EXPECT_FALSE(script.messages().isEmpty());
            const QStringList tags = testsupport::TagProblems(shell::Sess());
            EXPECT_TRUE(tags.isEmpty()) << tags.join(QLatin1Char(10)).toStdString();
        };
        spec.cleanup = [&] {
            closeMain();
            shell::Sess().closeAll();
        };
        EXPECT_GT(testsupport::FaultWalk(spec), 1);
        folder.reset();
    }
}

TEST_F(SavesWalk, EachSaveKilledAtEachWriteIsCompletedByItsRepeat) {
    for (const Save& s : kSaves) {
        SCOPED_TRACE(s.command);
        make(s);
        testsupport::KillWalkSpec spec;
        spec.dir = folder->dir();
        spec.program = QStringLiteral(PF_WALK_PEER);
        spec.args = {folder->dir()};
        spec.only = kTables;
        spec.action = {QString::fromLatin1(s.command)};
        spec.check = [&](const testsupport::KillTrial& t) {
            testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
                EXPECT_EQ(testsupport::RunPeer(spec.program, spec.args, spec.action), QStringList{"ok"});
            });
        };
        EXPECT_GT(testsupport::KillWalk(spec), 1);
        folder.reset();
    }
}

}  // namespace
