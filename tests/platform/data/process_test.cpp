// Two processes on one table: this test is the reader holding the table open in tag order, the
// peer program writes. The reader sees the peer's appends and key changes in their place at its
// next navigation point, and never a half-written row.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "tests/platform/data/data_peer.h"

namespace {

using Peer = fx::DataPeer;

data::TableDef def() {
    data::TableDef d;
    d.name = "Reg";
    d.fields = {{"Fam", 'C', 30, 0}, {"cDol", 'N', 4, 0}, {"Check", 'C', 40, 0}};
    d.tags = {{"Fio", "Fam"}};
    return d;
}

QStringList names(data::Cursor& c) {
    QStringList r;
    for (c.goTop(); !c.eof(); c.skip(1)) r << c.value("Fam").text();
    return r;
}

TEST(TwoProcesses, AnAppendAndAKeyChangeAppearInOrderAtTheNextNavigation) {
    QTemporaryDir dir;
    data::create(def(), dir.path());
    data::Session s;
    s.setRefreshIntervalMs(0);  // every navigation point reads the journal
    data::UseOptions o;
    o.tags = def().tags;
    data::Cursor& b = s.use(data::tablePath(def(), dir.path()), o);
    for (auto [fam, dol] : {std::pair{"Иванов", 1}, {"Петров", 2}, {"Сидоров", 3}}) {
        data::Record r;
        r.set("Fam", QString(fam));
        r.set("cDol", dol);
        r.set("Check", QString(fam) + "/" + QString::number(dol));
        b.appendRecord(r);
    }
    b.setOrder("Fio");
    EXPECT_EQ(names(b), QStringList({"Иванов", "Петров", "Сидоров"}));
    b.goTop();

    Peer a(data::tablePath(def(), dir.path()));
    ASSERT_TRUE(a.ok());
    ASSERT_EQ(a.run("append Борисов 5"), "ok");
    ASSERT_EQ(a.run("setfam 1 Яшин"), "ok");  // Иванов becomes Яшин

    // Still on its record until it navigates.
    EXPECT_EQ(b.recordCount(), 3u);
    EXPECT_TRUE(b.seek(core::Value("Бор"), data::SeekMode::Prefix));
    EXPECT_EQ(b.recno(), 4u);
    EXPECT_EQ(names(b), QStringList({"Борисов", "Петров", "Сидоров", "Яшин"}));
    EXPECT_FALSE(b.seek(core::Value("Иванов")));
    EXPECT_TRUE(b.seek(core::Value("Яшин")));
    EXPECT_EQ(b.recno(), 1u);

    ASSERT_EQ(a.run("delete 2"), "ok");
    EXPECT_EQ(names(b), QStringList({"Борисов", "Сидоров", "Яшин"}));
    EXPECT_FALSE(b.seek(core::Value("Петров")));
}

TEST(TwoProcesses, TheReaderNeverSeesAHalfWrittenRow) {
    QTemporaryDir dir;
    data::create(def(), dir.path());
    data::Session s;
    data::UseOptions o;
    o.tags = def().tags;
    data::Cursor& b = s.use(data::tablePath(def(), dir.path()), o);
    b.setOrder("Fio");

    Peer a(data::tablePath(def(), dir.path()));
    ASSERT_TRUE(a.ok());
    const int n = 400;
    a.send(QString("burst %1 Ж").arg(n));
    int rounds = 0;
    bool done = false;
    while (!done) {
        done = a.answered();
        b.goTop();
        QString prev;
        int seen = 0;
        for (; !b.eof(); b.skip(1)) {
            QString fam = b.value("Fam").text();
            ASSERT_EQ(b.value("Check").text(), fam + "/" + b.value("cDol").num().toString())
                << "row " << b.recno();
            ASSERT_LE(prev, fam);
            prev = fam;
            ++seen;
        }
        ASSERT_LE(seen, n);
        ++rounds;
    }
    EXPECT_EQ(a.readLine(), "ok");
    b.refresh();
    b.goTop();
    EXPECT_EQ(b.count(), n);
    EXPECT_GE(rounds, 1);
}

}  // namespace

namespace {

TEST(TwoProcesses, ExclusiveUseIsRefusedWhileAnotherProcessHoldsTheTable) {
    // The building block of the sole-use test: reopen the control table exclusively in its area.
    QTemporaryDir dir;
    data::create(def(), dir.path());
    QString path = data::tablePath(def(), dir.path());
    data::Session s;
    data::UseOptions shared;
    shared.area = 72;
    s.use(path, shared);
    data::UseOptions excl = shared;
    excl.mode = dbf::OpenMode::Exclusive;
    {
        Peer a(path);
        ASSERT_TRUE(a.ok());
        try {
            s.use(path, excl);
            FAIL() << "exclusive open while another process has the table";
        } catch (const dbf::Error& e) {
            EXPECT_EQ(e.kind(), dbf::ErrorKind::InUse);
        }
        EXPECT_EQ(s.cursorIn(72), nullptr);  // the area is left empty
        s.use(path, shared);
    }
    data::Cursor& c = s.use(path, excl);
    EXPECT_TRUE(c.exclusive());
    EXPECT_EQ(c.area(), 72);
}

}  // namespace
