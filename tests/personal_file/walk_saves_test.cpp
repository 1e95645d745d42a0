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
    // A cut one is not undone but finished by the repeat (the post record's delete withdraws its
    // requests, then its periods go, the record last).
    bool finishedByTheRepeat = false;
};

const Save kSaves[] = {
    {"diploma-add", {}, pfwalk::addDiploma},
    {"diploma-renumber", {}, pfwalk::renumberDiploma},
    {"diploma-delete", {}, pfwalk::deleteDiploma},
    {"post-add", {}, pfwalk::addPostRecord},
    {"post-halve", [] { pfwalk::addPostRecord(); }, pfwalk::halvePostRecord},
    {"post-delete",
     [] {
         pfwalk::addPostRecord();
         pfwalk::addPeriod();
         pfwalk::openWorker(1);
         neispol::SaveNeIspol(shell::Sess(), {0, 0, QDate(2026, 7, 1), QDate(2026, 7, 3), 5}, 0,
                              pfwalk::postRecno());
     },
     pfwalk::deletePostRecord, true},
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
            if (s.finishedByTheRepeat) {
                EXPECT_TRUE(t.escaped.isEmpty()) << t.escaped.toStdString();
                EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join(QLatin1Char(10)).toStdString();
            } else {
                testsupport::ExpectBeforeOrAfter(t);
            }
            if (t.now == t.after) return;
            EXPECT_FALSE(written);
            EXPECT_FALSE(script.messages().isEmpty());
            const QStringList tags = testsupport::TagProblems(shell::Sess());
            EXPECT_TRUE(tags.isEmpty()) << tags.join(QLatin1Char(10)).toStdString();
            if (!s.finishedByTheRepeat || t.now == t.before) return;
            script.clear();
            script.answer(forms::Button::Ok);
            EXPECT_TRUE(s.action()) << script.messages().join(QLatin1Char('|')).toStdString();
            const testsupport::FolderState repeated = testsupport::ReadFolderState(folder->dir(), kTables);
            EXPECT_TRUE(repeated == t.after) << t.after.diff(repeated).toStdString();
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

namespace {

// A diploma from abroad: the editor's working copy and the row under the lock hold only the table's
// columns, so the request takes the institution from the stored InostrVuz (the name typed in the
// editor is normalised into it); it used to refuse the save for want of the editor's VuzSuz.
TEST_F(SavesWalk, ADiplomaFromAbroadIsQueuedWithTheInstitutionItsRowStores) {
    folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, pftest::folderOptions());
    open();
    pfwalk::openWorker(2);
    data::Cursor& t = pfwalk::cursor("FrmrProfObr");
    const uint32_t n = pfwalk::diploma();
    t.goTo(n);
    const data::Record original = t.scatter();
    for (const int place : {2, 3}) {
        SCOPED_TRACE(place);
        data::Record abroad = original;
        abroad.set(QStringLiteral("cMestoObr"), place);
        abroad.set(QStringLiteral("cVuzSuz"), 0);
        abroad.set(QStringLiteral("InostrVuz"), QStringLiteral("Карлов университет"));
        abroad.set(QStringLiteral("NomerDok"), QStringLiteral("555000") + QString::number(place));
        script.clear();
        ASSERT_NE(pf::AppendSectionRow(t, abroad, QStringLiteral("PersonEducationProfCreate")), 0u)
            << script.messages().join(QLatin1Char('|')).toStdString();
        data::Cursor& q = pfwalk::cursor("ZaprosFrmr");
        q.goBottom();
        EXPECT_TRUE(q.text(q.field(QStringLiteral("TextZapros")))
                        .contains(QStringLiteral("<foreignInstitution>Карлов университет</foreignInstitution>")))
            << q.text(q.field(QStringLiteral("TextZapros"))).toStdString();
    }
    // An update of the stored row: the queue reads the row as re-read under its lock.
    data::Record moved = original;
    moved.set(QStringLiteral("cMestoObr"), 3);
    moved.set(QStringLiteral("cVuzSuz"), 0);
    moved.set(QStringLiteral("InostrVuz"), QStringLiteral("Лионский университет"));
    script.clear();
    ASSERT_TRUE(pf::UpdateSectionRow(t, n, original, moved, QStringLiteral("PersonEducationProfUpdate")))
        << script.messages().join(QLatin1Char('|')).toStdString();
    data::Cursor& q = pfwalk::cursor("ZaprosFrmr");
    q.goBottom();
    EXPECT_TRUE(q.text(q.field(QStringLiteral("TextZapros")))
                    .contains(QStringLiteral("<foreignInstitution>Лионский университет</foreignInstitution>")));
    closeMain();
    shell::Sess().closeAll();
}

}  // namespace
