// The fault walk itself: both modes find an action that a cut leaves half-done and pass one that
// undoes itself or that its repeat completes; the folder's state hides deleted rows and names a
// damaged table; the saved folder comes back whole.
#include "tests/support/faultwalk.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/printers.h"
#include "tests/support/test/walkactions.h"

namespace {

using testsupport::FaultTrial;
using testsupport::KillTrial;

// The gtest failures that f reports (kept from the test's own result).
QStringList failuresOf(const std::function<void()>& f) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        f();
    }
    QStringList out;
    for (int i = 0; i < results.size(); ++i)
        if (results.GetTestPartResult(i).failed())
            out << QString::fromUtf8(results.GetTestPartResult(i).message());
    return out;
}

struct Folder {
    QTemporaryDir dir;
    Folder() { walktest::makeTables(dir.path()); }
    QString path() const { return dir.path(); }
};

TEST(FaultWalk, FailureModeFindsAHalfDoneActionAndPassesOneThatUndoesItself) {
    Folder f;
    int trials = 0;
    const QStringList naive = failuresOf([&] {
        testsupport::FaultWalk(
            f.path(), [] {}, [&] { walktest::naive(f.path(), QStringLiteral("new")); },
            [&](const FaultTrial& t) {
                ++trials;
                testsupport::ExpectUndone(t);
            });
    });
    // The row's own writes undo themselves in the engine; a failing request leaves the row.
    ASSERT_FALSE(naive.isEmpty());
    EXPECT_TRUE(naive.join('\n').contains("not as before")) << naive.join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(naive.join('\n').contains("escaped the action")) << naive.join(QLatin1Char(10)).toStdString();

    int calls = 0, checked = 0;
    bool undone = false;
    const QStringList careful = failuresOf([&] {
        calls = testsupport::FaultWalk(
            f.path(), [] {}, [&] { undone = !walktest::careful(f.path(), QStringLiteral("new")) || undone; },
            [&](const FaultTrial& t) {
                ++checked;
                EXPECT_EQ(t.now.problems, QStringList());
                EXPECT_TRUE(t.now == t.before) << t.before.diff(t.now).toStdString();
                // Before and after differ in both tables.
                EXPECT_NE(t.before.rows("queue"), t.after.rows("queue"));
                EXPECT_NE(t.before.rows("Rows.dbf"), t.after.rows("rows"));
            });
    });
    EXPECT_EQ(careful, QStringList());
    EXPECT_TRUE(undone) << "some cut fell after the request was queued";
    // Every writing call was failed once, and the walk ended after the last.
    EXPECT_GT(calls, 4);
    EXPECT_EQ(checked, calls);
    EXPECT_EQ(trials, calls);
    // The folder is left as it was saved.
    EXPECT_EQ(testsupport::ReadFolderState(f.path()).rows("Rows"), QStringList{"old|a row of before"});
}

TEST(FaultWalk, KillModeFindsARowNeverQueuedAndPassesAnActionItsRepeatCompletes) {
    Folder f;
    auto spec = [&](const QString& action) {
        testsupport::KillWalkSpec s;
        s.dir = f.path();
        s.program = QStringLiteral(WALK_PEER);
        s.action = {action + ' ' + f.path() + " new"};
        s.check = [&, action](const KillTrial& t) {
            testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
                testsupport::RunPeer(QStringLiteral(WALK_PEER), {}, {action + ' ' + f.path() + " new"});
            });
        };
        return s;
    };
    int calls = 0;
    const QStringList naive = failuresOf([&] { calls = testsupport::KillWalk(spec("naive")); });
    ASSERT_FALSE(naive.isEmpty());
    EXPECT_TRUE(naive.join('\n').contains("the repeat did not bring it"))
        << naive.join(QLatin1Char(10)).toStdString();
    EXPECT_GT(calls, 2);

    int killed = 0;
    testsupport::KillWalkSpec s = spec("careful");
    auto check = s.check;
    s.check = [&](const KillTrial& t) {
        ++killed;
        EXPECT_TRUE(t.killed);
        check(t);
    };
    EXPECT_EQ(failuresOf([&] { calls = testsupport::KillWalk(s); }), QStringList());
    EXPECT_EQ(killed, calls);
}

TEST(FaultWalk, TheStateHidesDeletedRowsAndNamesADamagedTable) {
    Folder f;
    const testsupport::FolderState before = testsupport::ReadFolderState(f.path());
    EXPECT_EQ(before.tables.keys(), QStringList({"queue", "rows"}));
    EXPECT_EQ(before.problems, QStringList());
    {
        auto r = dbf::Table::open(walktest::rowsPath(f.path()));
        r->append({QStringLiteral("gone"), QStringLiteral("x")});
        ASSERT_TRUE(r->goTo(2));
        r->deleteRecord();
    }
    EXPECT_TRUE(testsupport::ReadFolderState(f.path()) == before);
    EXPECT_EQ(testsupport::ReadFolderState(f.path(), {"ROWS"}).tables.keys(), QStringList{"rows"});

    const testsupport::FolderCopy saved(f.path());
    QFile::copy(walktest::queuePath(f.path()), f.dir.filePath("Extra.dbf"));
    // A record cut short and a header that names one record too many.
    QFile q(walktest::queuePath(f.path()));
    ASSERT_TRUE(q.open(QIODevice::ReadWrite));
    const QByteArray bytes = q.readAll();
    q.seek(bytes.size());
    q.write(" torn");
    q.seek(4);
    q.write(QByteArray("\x01\x00\x00\x00", 4));
    q.close();
    const testsupport::FolderState damaged = testsupport::ReadFolderState(f.path());
    ASSERT_EQ(damaged.problems.size(), 1) << damaged.problems.join('\n').toStdString();
    EXPECT_TRUE(damaged.problems[0].startsWith("queue: header count 1, 0 records"))
        << damaged.problems[0].toStdString();
    EXPECT_TRUE(damaged.diff(before).contains("extra:")) << damaged.diff(before).toStdString();

    saved.restore();
    EXPECT_TRUE(testsupport::ReadFolderState(f.path()) == before);
    EXPECT_FALSE(QFile::exists(f.dir.filePath("Extra.dbf")));
}

}  // namespace
