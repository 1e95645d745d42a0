// The record-lock and cursor-state guards: a lock held only while the guard lives and released
// whichever way the scope ends, a write that is either whole or not at all, and a cursor given
// back to its caller as it was.
#include "platform/data/guards.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>

#include "fixture.h"
#include "platform/dbf/error.h"
#include "tests/platform/data/data_peer.h"

using fx::Backend;

namespace {

// The peer program of the data tests, holding the same table open in another process; an
// answer still missing after 300 ms counts as none.
class Peer : public fx::DataPeer {
  public:
    using DataPeer::DataPeer;
    bool answered() { return DataPeer::answered(300); }
};

data::TableDef regDef() {
    data::TableDef d;
    d.name = "Reg";
    d.fields = {{"Fam", 'C', 30, 0}, {"cDol", 'N', 4, 0}, {"Check", 'C', 40, 0}};
    d.tags = {{"Fio", "Fam"}};
    return d;
}

data::Record reg(const QString& fam, int cDol) {
    data::Record r;
    r.set("Fam", fam);
    r.set("cDol", cDol);
    r.set("Check", fam + "/" + QString::number(cDol));
    return r;
}

struct LockFile : ::testing::Test {
    QTemporaryDir dir;
    data::Session s;
    data::Cursor* c = nullptr;
    QString path;
    void SetUp() override {
        c = &fx::openFilled(s, dir, Backend::File, regDef(), {reg("Аистов", 10), reg("Бобров", 20)});
        path = data::tablePath(regDef(), dir.path());
    }
};

}  // namespace

TEST_F(LockFile, TheRecordIsLockedReReadAndWrittenOnlyWhileTheGuardLives) {
    Peer peer(path);
    ASSERT_TRUE(peer.ok());
    c->goTo(2);
    ASSERT_EQ(c->value("Fam").text(), "Бобров");
    // The other copy writes after this one read the row: the guard's re-read sees it.
    peer.send("setfam 2 Волков");
    ASSERT_EQ(peer.readLine(), "ok");
    {
        data::RecordLock lock(*c, 2);
        EXPECT_EQ(c->recno(), 2u);
        EXPECT_EQ(c->value("Fam").text(), "Волков");
        EXPECT_EQ(lock.before().get("Check").text(), "Волков/20");
        // While the guard lives the other copy waits for the record.
        peer.send("setfam 2 Гусев");
        EXPECT_FALSE(peer.answered());
        data::Record edited;
        edited.set("cDol", 30);
        c->gather(edited);
        lock.commit();
    }
    EXPECT_EQ(peer.readLine(), "ok");  // released: its write went through
    c->refresh();
    c->goTo(2);
    EXPECT_EQ(c->value("Fam").text(), "Гусев");
    EXPECT_EQ(c->value("cDol").toInt(), 30);  // this copy's column, written under the lock
    EXPECT_EQ(c->value("Check").text(), "Гусев/30");
}

TEST_F(LockFile, AnErrorBeforeTheCommitPutsTheRowBackAndReleasesTheLock) {
    Peer peer(path);
    ASSERT_TRUE(peer.ok());
    try {
        data::RecordLock lock(*c, 1);
        c->setValue("Fam", "Половина");
        c->setValue("cDol", 99);
        peer.send("setfam 1 Дятлов");
        EXPECT_FALSE(peer.answered());
        throw std::runtime_error("a check failed halfway");
    } catch (const std::runtime_error&) {
    }
    // The other copy got the record and found it as it was: its Check is built from cDol 10.
    EXPECT_EQ(peer.readLine(), "ok");
    c->refresh();
    c->goTo(1);
    EXPECT_EQ(c->value("Fam").text(), "Дятлов");
    EXPECT_EQ(c->value("cDol").toInt(), 10);
    EXPECT_EQ(c->value("Check").text(), "Дятлов/10");
}

TEST_F(LockFile, NothingStaysLockedAfterTheGuardOrAFailedStart) {
    {
        data::RecordLock one(*c, 1);
        EXPECT_TRUE(c->table()->isLocked(1));
        EXPECT_FALSE(c->table()->isLocked(2));
    }
    EXPECT_FALSE(c->table()->isLocked(1));
    EXPECT_THROW(data::RecordLock(*c, 9), dbf::Error);  // no such record
    EXPECT_FALSE(c->table()->isLocked(9));
    c->goTo(2);
    {
        data::RecordLock current(*c);  // the current record
        EXPECT_EQ(current.recno(), 2u);
        EXPECT_TRUE(c->table()->isLocked(2));
    }
    EXPECT_FALSE(c->table()->isLocked(2));
}

TEST(RecordLock, ATemporaryCursorIsPutBackTheSameWay) {
    QTemporaryDir dir;
    data::Session s;
    data::Cursor& c = fx::openFilled(s, dir, Backend::Memory, regDef(), {reg("Аистов", 10)});
    try {
        data::RecordLock lock(c, 1);
        c.setValue("cDol", 11);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    c.goTo(1);
    EXPECT_EQ(c.value("cDol").toInt(), 10);
    {
        data::RecordLock lock(c, 1);
        c.setValue("cDol", 12);
        lock.commit();
    }
    c.goTo(1);
    EXPECT_EQ(c.value("cDol").toInt(), 12);
    EXPECT_THROW(data::RecordLock(c, 5), dbf::Error);
}

namespace {

data::TableDef postDef() {
    data::TableDef d;
    d.name = "rDol";
    d.fields = {{"cDol", 'N', 4, 0}, {"Status", 'N', 1, 0}};
    d.tags = {{"cDol", "cDol"}};
    return d;
}

data::Record post(int code, int status) {
    data::Record r;
    r.set("cDol", code);
    r.set("Status", status);
    return r;
}

// What a caller can see of a cursor.
struct Seen {
    QString order, filterText;
    bool filtered = false;
    QStringList relations;
    bool eof = false;
    uint32_t recno = 0;
    long long visible = 0;
    int childStatus = -1;
    bool operator==(const Seen&) const = default;
};

Seen seen(data::Cursor& c, data::Cursor& child) {
    return {c.order(), c.filterText(), c.hasFilter(), c.relationKeys(),
            c.eof(),   c.recno(),      c.count(),     child.value("Status").toInt()};
}

}  // namespace

class KeepState : public ::testing::TestWithParam<Backend> {};

TEST_P(KeepState, OrderFilterRelationsAndRecordComeBackHoweverTheScopeEnds) {
    QTemporaryDir dir;
    data::Session s;
    data::Cursor& dol =
        fx::openFilled(s, dir, GetParam(), postDef(), {post(10, 2), post(20, 3), post(30, 6)});
    dol.setOrder("cDol");
    data::Cursor& c = fx::openFilled(s, dir, GetParam(), regDef(),
                                     {reg("Волков", 20), reg("Аистов", 10), reg("Бобров", 30)});
    struct Case {
        const char* what;
        std::function<void()> arrange;  // the caller's state
    } cases[] = {
        {"natural order, nothing set", [&] { c.goTo(2); }},
        {"order, text filter, relation",
         [&] {
             c.setOrder("Fio");
             c.setFilter("cDol>=20");
             c.setRelation("cDol", dol);
             c.goTo(3);
         }},
        {"a predicate filter",
         [&] {
             c.setOrder("Fio");
             c.setFilter([](const data::Cursor& r) { return r.value("cDol").toInt() != 30; });
             c.goTop();
         }},
        {"standing on a record the filter hides",
         [&] {
             c.setFilter("cDol=10");
             c.goTo(1);
         }},
        {"at end of file with a relation",
         [&] {
             c.setOrder("Fio");
             c.setRelation("cDol", dol);
             c.goBottom();
             c.skip(1);
         }},
    };
    for (const Case& k : cases) {
        for (bool throws : {false, true}) {
            c.clearFilter();
            c.clearRelations();
            c.setOrder("");
            k.arrange();
            const Seen before = seen(c, dol);
            try {
                // The parent's guard first, so that its relations settle the child last.
                data::CursorState keep(c);
                data::CursorState keepDol(dol);
                dol.setOrder("");
                c.clearRelations();
                c.setOrder("");
                c.setFilter("cDol=20");
                c.setRelation("cDol+10", dol);
                c.goTop();
                ASSERT_EQ(c.count(), 1) << k.what;
                if (throws) throw std::runtime_error("the print failed");
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(seen(c, dol), before) << k.what << (throws ? " (error)" : "");
            EXPECT_EQ(dol.order(), "cDol") << k.what;
            if (!before.relations.isEmpty()) {
                // The restored relation follows the parent again, on its own key.
                c.goTo(1);
                EXPECT_EQ(dol.value("cDol").toInt(), 20) << k.what;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, KeepState, ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& i) { return std::string(fx::backendName(i.param)); });
