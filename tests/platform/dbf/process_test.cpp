// Two real processes on one folder: parallel appends, open modes, record locks, a killed writer.
#include <signal.h>

#include <QElapsedTimer>
#include <QThread>
#include <set>

#include "helpers.h"
#include "tests/support/peer.h"

using core::Value;
using dbf::ErrorKind;
using dbf::Table;
using namespace dbftest;

namespace {

const QString kPeer = QStringLiteral(DBF_PEER);

std::vector<dbf::FieldSpec> peerFields(bool memo = false) {
    std::vector<dbf::FieldSpec> f = {{QStringLiteral("ID"), 'N', 4, 0},
                                     {QStringLiteral("SEQ"), 'N', 8, 0},
                                     {QStringLiteral("TXT"), 'C', 20, 0}};
    if (memo) f.push_back({QStringLiteral("NOTE"), 'M', 4, 0});
    return f;
}

// The peer program; one still running at the end of a test is killed.
struct Peer : testsupport::PeerProcess {
    explicit Peer(const QStringList& args) : PeerProcess(kPeer, args, Ending::Kill) {
        EXPECT_TRUE(started());
    }
};

struct ProcFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Shared.dbf")); }
};

TEST_F(ProcFixture, ParallelAppendsLeaveEveryRecordExactlyOnce) {
    Table::create(path(), peerFields());
    auto watcher = Table::open(path());
    const int N = 4, M = 150;
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 1; i <= N; ++i)
        peers.push_back(std::make_unique<Peer>(
            QStringList{QStringLiteral("append"), path(), QString::number(i), QString::number(M)}));
    for (auto& p : peers) EXPECT_EQ(p->finish(), 0) << p->process().readAllStandardOutput().toStdString();

    dbf::ChangeSet cs = watcher->pollChanges();
    EXPECT_EQ(cs.recordCount, uint32_t(N * M));
    EXPECT_EQ(cs.records.size(), size_t(N * M));
    auto t = Table::open(path());
    EXPECT_TRUE(t->repairs().isEmpty());
    EXPECT_EQ(readAll(path()).mid(4, 4), le32(N * M));
    ASSERT_EQ(t->recordCount(), uint32_t(N * M));
    std::set<std::pair<int, int>> seen;
    std::vector<int> lastSeq(N + 1, 0);
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        ASSERT_TRUE(t->goTo(n));
        int id = t->value(0).toInt(), seq = t->value(1).toInt();
        ASSERT_TRUE(id >= 1 && id <= N && seq >= 1 && seq <= M) << n;
        EXPECT_EQ(t->value(2), Value(QString::fromUtf8("п%1-%2").arg(id).arg(seq))) << n;  // not torn
        EXPECT_EQ(seq, lastSeq[id] + 1) << "each writer's records in its own order";
        lastSeq[id] = seq;
        seen.insert({id, seq});
    }
    EXPECT_EQ(seen.size(), size_t(N * M));
}

TEST_F(ProcFixture, ExclusiveOpenRefusedWhileAnotherProcessHasItShared) {
    Table::create(path(), peerFields());
    dbf::OpenOptions ex;
    ex.mode = dbf::OpenMode::Exclusive;
    {
        Peer holder({QStringLiteral("hold"), path(), QStringLiteral("shared")});
        ASSERT_EQ(holder.readLine(), QStringLiteral("ready"));
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(errorKind([&] { Table::open(path(), ex); }), ErrorKind::InUse);
        EXPECT_LT(clock.elapsed(), 1000) << "refused at once, not after a wait";
        auto shared = Table::open(path());  // shared beside shared is fine
        shared->close();
        EXPECT_EQ(holder.finish(), 0);
    }
    auto t = Table::open(path(), ex);
    EXPECT_TRUE(t->exclusive());
    // And the other way round: while held exclusively, another process cannot open it...
    Peer other({QStringLiteral("hold"), path(), QStringLiteral("shared"), QStringLiteral("100")});
    EXPECT_EQ(other.readLine(), QStringLiteral("InUse"));
    EXPECT_EQ(other.finish(), 2);
    // ...but a shared open waits out a short exclusive hold.
    Peer waiting({QStringLiteral("hold"), path(), QStringLiteral("shared"), QStringLiteral("5000")});
    QThread::msleep(100);
    t->close();
    EXPECT_EQ(waiting.readLine(), QStringLiteral("ready"));
    EXPECT_EQ(waiting.finish(), 0);
}

TEST_F(ProcFixture, RecordLockedByAnotherProcessGivesRecordLockedAfterTheTimeout) {
    Table::create(path(), peerFields());
    {
        auto t = Table::open(path());
        t->append({1, 1, QStringLiteral("first")});
        t->append({1, 2, QStringLiteral("second")});
    }
    auto t = Table::open(path());
    t->setLockTimeoutMs(150);
    {
        Peer locker({QStringLiteral("lock"), path(), QStringLiteral("1")});
        ASSERT_EQ(locker.readLine(), QStringLiteral("ready"));
        ASSERT_TRUE(t->goTo(1));
        EXPECT_EQ(errorKind([&] { t->setValue(2, QStringLiteral("mine")); }), ErrorKind::RecordLocked);
        EXPECT_FALSE(t->dirty());
        EXPECT_EQ(errorKind([&] { t->lockRecord(1); }), ErrorKind::RecordLocked);
        // Another record is free.
        ASSERT_TRUE(t->goTo(2));
        t->setValue(2, QStringLiteral("changed"));
        t->commit();
        EXPECT_EQ(locker.finish(), 0);
    }
    ASSERT_TRUE(t->goTo(1));
    t->setValue(2, QStringLiteral("mine"));
    // While this process holds record 1 (implicitly, not yet committed) the peer is refused.
    Peer writer({QStringLiteral("write"), path(), QStringLiteral("1"), QStringLiteral("100"),
                 QStringLiteral("theirs")});
    EXPECT_EQ(writer.readLine(), QStringLiteral("RecordLocked"));
    EXPECT_EQ(writer.finish(), 2);
    t->commit();
    // After the commit the lock is gone and the peer's write lands; our poll sees it.
    Peer writer2({QStringLiteral("write"), path(), QStringLiteral("1"), QStringLiteral("1000"),
                  QStringLiteral("theirs")});
    EXPECT_EQ(writer2.readLine(), QStringLiteral("ok"));
    EXPECT_EQ(writer2.finish(), 0);
    dbf::ChangeSet cs = t->pollChanges();
    EXPECT_EQ(cs.records, (std::vector<uint32_t>{1}));
    EXPECT_EQ(t->value(2), Value(QStringLiteral("theirs")));
}

TEST_F(ProcFixture, TableLockKeepsOthersFromRecordsAndAppends) {
    Table::create(path(), peerFields());
    auto t = Table::open(path());
    t->setLockTimeoutMs(100);
    t->append({1, 1, QStringLiteral("a")});
    t->append({1, 2, QStringLiteral("b")});
    {
        Peer locker({QStringLiteral("lockfile"), path()});
        ASSERT_EQ(locker.readLine(), QStringLiteral("ready"));
        EXPECT_EQ(errorKind([&] { t->append({1, 3, QStringLiteral("c")}); }), ErrorKind::RecordLocked);
        ASSERT_TRUE(t->goTo(2));
        EXPECT_EQ(errorKind([&] { t->setValue(2, QStringLiteral("x")); }), ErrorKind::RecordLocked);
        EXPECT_EQ(locker.finish(), 0);
    }
    EXPECT_EQ(t->recordCount(), 2u);
    // Our own table lock over a record lock we hold: releasing the table keeps the record locked.
    t->lockRecord(1);
    t->lockFile();
    t->unlockFile();
    auto refused = [&](const char* rec) {
        Peer w({QStringLiteral("write"), path(), QString::fromLatin1(rec), QStringLiteral("50"),
                QStringLiteral("p")});
        QString r = w.readLine();
        w.finish();
        return r;
    };
    EXPECT_EQ(refused("1"), QStringLiteral("RecordLocked"));
    EXPECT_EQ(refused("2"), QStringLiteral("ok"));
    t->unlockRecord(1);
    EXPECT_EQ(refused("1"), QStringLiteral("ok"));
}

TEST_F(ProcFixture, WriterKilledInTheMiddleOfAppendsLosesNothingButTheUnfinishedRecord) {
    Table::create(path(), peerFields(true));
    int reported = 0;
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        Peer w({QStringLiteral("appendloop"), path()});
        int last = 0;
        // Let it write a few dozen records, then kill it without warning.
        for (int i = 0; i < 30 + 17 * trial; ++i) {
            QString line = w.readLine();
            ASSERT_FALSE(line.isEmpty());
            last = line.toInt();
        }
        ::kill(pid_t(w.process().processId()), SIGKILL);
        w.process().waitForFinished(5000);
        // Every sequence number it reported is there.
        auto t = Table::open(path());
        ASSERT_GE(t->recordCount(), uint32_t(reported + last));
        std::vector<int> seqs;
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            ASSERT_TRUE(t->goTo(n));
            seqs.push_back(t->value(1).toInt());
            // The memo of every visible record is whole.
            EXPECT_EQ(t->value(3), Value(QString::fromUtf8("примечание %1").arg(seqs.back()))) << n;
        }
        // The records of each run are 1, 2, 3, ... without a gap or repeat.
        int expect = 1;
        for (size_t k = size_t(reported); k < seqs.size(); ++k) EXPECT_EQ(seqs[k], expect++);
        reported = int(seqs.size());
        // The count reaches the header with the next exclusive open (or the next append).
        t.reset();
        dbf::OpenOptions ex;
        ex.mode = dbf::OpenMode::Exclusive;
        Table::open(path(), ex)->close();
        EXPECT_EQ(readAll(path()).mid(4, 4), le32(uint32_t(reported)));
    }
}

}  // namespace
