#include "shell/sharedtables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTimer>

#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/dbf/table.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/workareas.h"
#include "tests/support/peer.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

// Another copy of the program on the same folder, driven over its standard input; one still
// running at the end of a test is killed, as a workstation that went away.
class Peer : public testsupport::PeerProcess {
  public:
    explicit Peer(const QString& dir) : PeerProcess(QStringLiteral(SHELL_PEER), {dir}, Ending::Kill) {
        started_ = PeerProcess::started() && readLine(kAnswerMs) == "started";
    }
    bool started() const { return started_; }
    // Sends a command; with wait, returns once the peer answered.
    bool send(const char* cmd, bool wait = true) {
        PeerProcess::send(QString::fromLatin1(cmd));
        return !wait || readLine(kAnswerMs) == "ok";
    }
    bool exit() {
        bool ok = send("exit");
        process().waitForFinished(10000);
        return ok;
    }

  private:
    static constexpr int kAnswerMs = 20000;
    bool started_ = false;
};

// The start-up's wait texts are looked at: the program starts through tryStart, which keeps them.
class Shared : public shelltest::StartedShell {
  protected:
    static bool shownWait(const forms::ScriptedDialogs& s, const QString& text) {
        for (const auto& w : s.shown(forms::Kind::Wait))
            if (w.text == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(Shared, TwoCopiesCountInAndOut) {
    ShellFolder f(QDate::currentDate());
    Peer a(f.dir());
    ASSERT_TRUE(a.started());
    Peer b(f.dir());
    ASSERT_TRUE(b.started());
    EXPECT_EQ(f.users(), 2);
    EXPECT_TRUE(f.net("NoCorrect").logical());
    ASSERT_TRUE(a.exit());
    EXPECT_EQ(f.users(), 1);
    EXPECT_TRUE(f.net("NoCorrect").logical());
    ASSERT_TRUE(b.exit());
    EXPECT_EQ(f.users(), 0);
    EXPECT_FALSE(f.net("NoCorrect").logical());
}

TEST_F(Shared, AStartThatFindsTheFlagsAloneReindexes) {
    ShellFolder f(QDate::currentDate());
    shelltest::writeField(f.dir(), "Net", "NoCorrect", core::Value(true));
    shelltest::writeField(f.dir(), "Net", "Users", core::Value(4));
    shelltest::writeField(f.dir(), "Net", "LockOper", core::Value(true));
    ASSERT_NE(tryStart(f), nullptr);
    EXPECT_TRUE(shownWait(script, " Идет переиндексация "));
    EXPECT_TRUE(shownWait(script, "Переиндексация завершена"));
    EXPECT_EQ(f.users(), 1);
    EXPECT_FALSE(f.net("Error").logical());
    EXPECT_TRUE(f.net("NoCorrect").logical());
    EXPECT_FALSE(f.net("LockOper").logical());
    // The tables are open again, shared, in their areas and orders.
    EXPECT_FALSE(shell::Sess().cursor("Lorvek").exclusive());
    EXPECT_EQ(shell::Sess().cursor("Lorvek").order().toLower(), "fio");
    // Alone, the sole-use test passes and leaves Net open shared and selected.
    shell::Sess().select(shell::Sess().areaOf("Lorvek"));
    EXPECT_TRUE(shell::OkExclusive());
    EXPECT_EQ(shell::Sess().selectedArea(), kAreaNet);
    EXPECT_FALSE(shell::Sess().cursorIn(kAreaNet)->exclusive());
    closeMain();
    EXPECT_EQ(f.users(), 0);
}

TEST_F(Shared, WithAnotherCopyRunningTheStartAndTheMenuDoNotReindex) {
    ShellFolder f(QDate::currentDate());
    shelltest::writeField(f.dir(), "Net", "Error", core::Value(true));
    Peer a(f.dir());  // finds Error alone and reindexes: Users 1, Error cleared
    ASSERT_TRUE(a.started());
    shelltest::writeField(f.dir(), "Net", "Error", core::Value(true));
    ASSERT_NE(tryStart(f), nullptr);
    EXPECT_EQ(f.users(), 2);
    EXPECT_TRUE(f.net("Error").logical());  // flags stay as found
    shell::Sess().select(shell::Sess().areaOf("Lorvek"));
    EXPECT_FALSE(shell::OkExclusive());
    EXPECT_EQ(shell::Sess().selectedArea(), kAreaNet);  // Net reopened shared and selected
    script.clear();
    shell::Reind();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(f.users(), 2);
    closeMain();
    ASSERT_TRUE(a.exit());
}

TEST_F(Shared, OperationLockWaitsForTheOtherCopy) {
    ShellFolder f(QDate::currentDate());
    Peer a(f.dir());
    ASSERT_TRUE(a.started());
    ASSERT_TRUE(a.send("lockoper"));
    EXPECT_TRUE(f.net("LockOper").logical());
    ASSERT_NE(tryStart(f), nullptr);
    bool released = false;
    QTimer::singleShot(1500, [&] { released = a.send("unlockoper"); });
    QElapsedTimer t;
    t.start();
    shell::LockOper(1);
    EXPECT_TRUE(released);
    EXPECT_GE(t.elapsed(), 1400);
    EXPECT_TRUE(shownWait(script, "Операция блокирована"));
    EXPECT_TRUE(f.net("LockOper").logical());
    shell::LockOper(2);
    EXPECT_FALSE(f.net("LockOper").logical());
    closeMain();
    ASSERT_TRUE(a.exit());
}

TEST_F(Shared, TheOperationLockGoesWithAHolderKilledAndTheFlagNoLongerDecides) {
    ShellFolder f(QDate::currentDate());
    Peer a(f.dir());
    ASSERT_TRUE(a.started());
    ASSERT_TRUE(a.send("lockoper"));
    ASSERT_NE(tryStart(f), nullptr);
    a.kill();  // kill -9 between taking and releasing
    a.process().waitForFinished(10000);
    EXPECT_TRUE(f.net("LockOper").logical()) << "the flag stays as the killed copy left it";
    script.clear();
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(shell::LockOper(1));
    EXPECT_LT(t.elapsed(), 900) << "taken at once";
    EXPECT_TRUE(script.shown(forms::Kind::Wait).isEmpty());
    EXPECT_TRUE(shell::LockOperHeld());
    EXPECT_TRUE(shell::LockOper(2));
    EXPECT_FALSE(shell::LockOperHeld());
    EXPECT_FALSE(f.net("LockOper").logical());
    // A flag left set with nobody holding the lock does not stop the next copy either.
    shelltest::writeField(f.dir(), "Net", "LockOper", core::Value(true));
    EXPECT_TRUE(shell::LockOper(1));
    shell::LockOper(2);
}

TEST_F(Shared, TheWaitForTheOperationLockIsBounded) {
    ShellFolder f(QDate::currentDate());
    Peer a(f.dir());
    ASSERT_TRUE(a.started());
    ASSERT_TRUE(a.send("lockoper"));
    ASSERT_NE(tryStart(f), nullptr);
    EXPECT_EQ(shell::LockOperLimitMs(), 60000);
    shell::SetLockOperLimitMs(2500);
    script.clear();
    data::Session& s = shell::Sess();
    s.select(s.areaOf("Shtat"));
    QElapsedTimer t;
    t.start();
    const bool taken = shell::LockOper(1);
    const qint64 ms = t.elapsed();
    shell::SetLockOperLimitMs(0);  // back to the 60 seconds
    EXPECT_EQ(shell::LockOperLimitMs(), 60000);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(shell::LockOperHeld());
    EXPECT_GE(ms, 2400);
    EXPECT_LT(ms, 6000);
    EXPECT_EQ(s.selectedArea(), s.areaOf("Shtat"));
    // A retry once a second, each with the wait window.
    const auto waits = script.shown(forms::Kind::Wait);
    EXPECT_GE(waits.size(), 2);
    for (const auto& w : waits) EXPECT_EQ(w.text, "Операция блокирована");
    EXPECT_EQ(script.messages(), QStringList{"Ошибочное действие!\rОперация блокирована другим рабочим "
                                             "местом. Повторите запись позже."});
    EXPECT_FALSE(script.waitShown());
    closeMain();
    ASSERT_TRUE(a.send("unlockoper"));
    ASSERT_TRUE(a.exit());
}

TEST_F(Shared, TheDeliveredDictionariesAreOpenedReadOnlyAndStayAsDelivered) {
    // The dictionaries supplied from outside that no procedure writes.
    const QStringList delivered = {
        "rDol",    "rOtd",          "rSpec",        "Ucheb",         "rPrich",      "Strana",
        "VidNagr", "FrmrVuzSuz",    "FrmrSpecObr",  "FrmrKvalifObr", "FrmrSpecDop", "FrmrRegion",
        "FrmrDol", "FrmrPrichUvol", "FrmrNaukaOtr", "FrmrNaukaSpec", "FedUcheb",    "FedSpcDp",
        "FedSpec", "FedDol",        "FedOtd",       "Region"};
    for (bool afterKilledRun : {false, true}) {
        SCOPED_TRACE(afterKilledRun ? "start that reindexes" : "clean start");
        ShellFolder f(QDate::currentDate());
        if (afterKilledRun) shelltest::writeField(f.dir(), "Net", "NoCorrect", core::Value(true));
        auto bytes = [&](const QString& table) {
            QFile file(QDir(f.dir()).filePath(table + ".dbf"));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table.toStdString();
            return file.readAll();
        };
        QMap<QString, QByteArray> before;
        for (const QString& t : delivered) before[t] = bytes(t);
        ASSERT_NE(tryStart(f), nullptr);
        for (const WorkArea& a : SharedWorkAreas()) {
            data::Cursor* c = shell::Sess().cursorIn(a.area);
            ASSERT_NE(c, nullptr) << a.table.toStdString();
            EXPECT_EQ(c->table()->readOnly(), delivered.contains(a.table, Qt::CaseInsensitive))
                << a.table.toStdString();
        }
        data::Cursor& dol = shell::Sess().cursor("rDol");
        dol.goTop();
        try {
            dol.setValue("Dol", core::Value("Другая должность"));
            ADD_FAILURE() << "a delivered dictionary took a change";
        } catch (const dbf::Error& e) {
            EXPECT_EQ(e.kind(), dbf::ErrorKind::ReadOnly);
        }
        closeMain();
        for (const QString& t : delivered) EXPECT_EQ(bytes(t), before[t]) << t.toStdString();
    }
}

TEST_F(Shared, OpenTablesOverOpenTablesLeavesThemAsAFreshOpenDoes) {
    ShellFolder f(QDate::currentDate());
    ASSERT_NE(tryStart(f), nullptr);
    data::Session& s = shell::Sess();
    data::Cursor& lv = s.cursor("Lorvek");
    data::Cursor& dol = s.cursor("rDol");
    lv.setFilter("cDol = 4049");
    lv.setRelation("cDol", dol);
    dol.setFilter("Status = 2");
    lv.setOrder("");
    lv.goTo(3);
    s.select(1);
    shell::OpenTables();
    for (data::Cursor* c : {&lv, &dol}) {
        EXPECT_FALSE(c->hasFilter()) << c->alias().toStdString();
        EXPECT_TRUE(c->relationChildren().empty()) << c->alias().toStdString();
        EXPECT_EQ(c->recno(), 1u) << "the first record, kept by the order set after the open";
    }
    EXPECT_EQ(lv.order(), "Fio");
    EXPECT_EQ(dol.order(), "cDol");
    EXPECT_EQ(s.selectedArea(), SharedWorkAreas().back().area);
    closeMain();
}

TEST_F(Shared, CloseTablesOnlyWhenTheFirstAreasAreUsed) {
    ShellFolder f(QDate::currentDate());
    ASSERT_NE(tryStart(f), nullptr);
    data::Session& s = shell::Sess();
    s.closeRange(1, 5);
    shell::CloseTables();
    EXPECT_NE(s.cursorIn(9), nullptr);  // nothing closed while areas 1-5 are empty
    shell::OpenTables();
    shell::CloseTables();
    EXPECT_EQ(s.cursorIn(9), nullptr);
    EXPECT_NE(s.cursorIn(kAreaNet), nullptr);  // the settings areas are never touched
    shell::OpenTables();
    closeMain();
}
