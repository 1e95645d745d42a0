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

// Check repeats the row's other two fields, for example "Иванов/1" for Fam Иванов and cDol 1. The
// appends here and the peer's append, setfam and burst write it this way, so a mismatch in a read
// row means its fields come from different writes.
data::TableDef def() {
    data::TableDef d;
    d.name = "Reg";
    d.fields = {{"Fam", 'C', 30, 0}, {"cDol", 'N', 4, 0}, {"Check", 'C', 40, 0}};
    d.tags = {{"Fio", "Fam"}};
    return d;
}

// Moves the cursor: it is left at end of file, so a caller that needs a record must navigate
// again.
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
    // The seek is the first navigation since the peer wrote, so it has to bring in the new row
    // itself. That row is record 4, after the three appended here.
    EXPECT_TRUE(b.seek(core::Value("Бор"), data::SeekMode::Prefix));
    EXPECT_EQ(b.recno(), 4u);
    EXPECT_EQ(names(b), QStringList({"Борисов", "Петров", "Сидоров", "Яшин"}));
    // The key change moves record 1 in the tag but not in the table: the old key is gone, and the
    // new one leads to the same record number.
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
    // Sent without waiting for the answer, so the passes below can run while the peer is still
    // appending. The names are Ж00000 to Ж00399; the zero padding makes text order the same as the
    // order of appending.
    a.send(QString("burst %1 Ж").arg(n));
    int rounds = 0;
    bool done = false;
    while (!done) {
        // Asked before the pass, not after it, so one whole pass still follows the answer and the
        // loop body runs at least once.
        done = a.answered();
        b.goTop();
        QString prev;
        int seen = 0;
        for (; !b.eof(); b.skip(1)) {
            QString fam = b.value("Fam").text();
            // Row 7 of the burst, for instance, must read Ж00007, 7 and Ж00007/7 together.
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
    // This session keeps the default refresh interval, so the exact count is taken only after an
    // explicit refresh.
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
        // The peer lives in this block only: the exclusive use after it is expected to succeed
        // once the other process is gone.
        Peer a(path);
        ASSERT_TRUE(a.ok());
        try {
            s.use(path, excl);
            FAIL() << "exclusive open while another process has the table";
        } catch (const dbf::Error& e) {
            EXPECT_EQ(e.kind(), dbf::ErrorKind::InUse);
        }
        EXPECT_EQ(s.cursorIn(72), nullptr);  // the area is left empty
        // The refused call had already given up the shared cursor in area 72, so the table is
        // opened there again; the last call must then replace this shared use with an exclusive
        // one.
        s.use(path, shared);
    }
    data::Cursor& c = s.use(path, excl);
    EXPECT_TRUE(c.exclusive());
    EXPECT_EQ(c.area(), 72);
}

}  // namespace

// --- Gather keeps what another workstation wrote -------------------------------------------------

namespace {

data::TableDef editDef() {
    data::TableDef d;
    d.name = "Edit";
    d.fields = {{"Fam", 'C', 30, 0}, {"cDol", 'N', 4, 0}, {"Check", 'C', 40, 0}, {"Note", 'M', 4, 0}};
    return d;
}

// What each field holds before, what the other workstation writes, what the editor types.
struct FieldValues {
    const char* field;
    core::Value before, other, edited;
};

// Static, because valuesOf hands out references into the list. The texts hold single spaces and no
// line breaks, since the peer reads one line, splits it at spaces and joins the words with one
// space again.
const std::vector<FieldValues>& editValues() {
    static const std::vector<FieldValues> v = {
        {"Fam", core::Value("Иванов"), core::Value("Петров"), core::Value("Сидоров")},
        {"cDol", core::Value(1), core::Value(22), core::Value(333)},
        {"Note", core::Value("старая заметка"), core::Value("заметка другого места"),
         core::Value("заметка редактора, длиннее одного блока: " + QString(600, QChar(u'я')))},
    };
    return v;
}

const FieldValues& valuesOf(const char* field) {
    for (const auto& v : editValues())
        if (QString::fromLatin1(v.field) == QString::fromLatin1(field)) return v;
    // A misspelt field name in a case ends the test with an exception instead of quietly comparing
    // the wrong field.
    throw std::logic_error(field);
}

QString text(const core::Value& v) {
    return v.isNumber() ? v.num().toString() : v.text();
}

struct GatherCase {
    const char* name;
    bool peerEdits;     // the peer scatters and gathers; this process is the other workstation
    bool variables;     // scatterTo / gatherFrom instead of scatter / gather
    const char* other;  // the field the other workstation changes between scatter and gather
    const char* edited;
};

void PrintTo(const GatherCase& k, std::ostream* os) {
    *os << k.name;
}

class Gather : public ::testing::TestWithParam<GatherCase> {};

TEST_P(Gather, AFieldTheOtherWorkstationChangedAndThisCopyDidNotKeepsTheOthersValue) {
    const GatherCase& k = GetParam();
    QTemporaryDir dir;
    data::create(editDef(), dir.path());
    const QString path = data::tablePath(editDef(), dir.path());
    data::Session s;
    data::UseOptions o;
    o.tags = std::vector<data::TagDef>{};
    data::Cursor& c = s.use(path, o);
    data::Record first;
    for (const auto& v : editValues()) first.set(v.field, v.before);
    first.set("Check", "1");
    for (int i = 0; i < 3; ++i) c.appendRecord(first);  // the edit goes to row 2

    Peer peer(path);
    ASSERT_TRUE(peer.ok());
    data::Record editing;
    auto scatter = [&] {
        if (k.peerEdits) {
            ASSERT_EQ(peer.run(k.variables ? "vscatter 2" : "scatter 2"), "ok");
            return;
        }
        c.goTo(2);
        if (k.variables)
            c.scatterTo(s.variables());
        else
            editing = c.scatter();
    };
    auto changeAsOther = [&] {
        const FieldValues& v = valuesOf(k.other);
        if (k.peerEdits) {
            // With the peer as editor, the other workstation is a second session in this process,
            // with its own cursor on the same file.
            data::Session other;
            data::Cursor& oc = other.use(path, o);
            oc.goTo(2);
            oc.setValue(QString::fromLatin1(k.other), v.other);
            oc.commit();
            return;
        }
        ASSERT_EQ(peer.run(QStringLiteral("set 2 %1 %2").arg(k.other, text(v.other))), "ok");
    };
    auto editAndGather = [&] {
        const FieldValues& v = valuesOf(k.edited);
        if (k.peerEdits) {
            ASSERT_EQ(
                peer.run(
                    QStringLiteral("%1 %2 %3").arg(k.variables ? "vset" : "rset", k.edited, text(v.edited))),
                "ok");
            // The command names no record: the peer's cursor still stands on record 2 from its
            // scatter.
            ASSERT_EQ(peer.run(k.variables ? "vgather" : "gather"), "ok");
            return;
        }
        if (k.variables) {
            s.variables().set(k.edited, v.edited);
            c.gatherFrom(s.variables());
        } else {
            editing.set(k.edited, v.edited);
            c.gather(editing);
        }
        c.commit();
    };
    // The other write has to fall between the scatter and the gather. In PeerVariablesOverThisMemo
    // the peer copies row 2, this process changes Note, and the peer gathers with Fam set to
    // Сидоров; row 2 must end with that Fam, the other's Note and cDol still 1.
    scatter();
    changeAsOther();
    editAndGather();

    c.refresh();
    for (uint32_t n = 1; n <= 3; ++n) {
        c.goTo(n);
        for (const auto& v : editValues()) {
            core::Value want = v.before;
            if (n == 2 && QString::fromLatin1(v.field) == QString::fromLatin1(k.other)) want = v.other;
            // Checked last so that it overrides the line above: when both change Fam, Петров from
            // the other workstation gives way to Сидоров.
            if (n == 2 && QString::fromLatin1(v.field) == QString::fromLatin1(k.edited)) want = v.edited;
            EXPECT_EQ(text(c.value(v.field)), text(want)) << "row " << n << " field " << v.field;
        }
        EXPECT_EQ(c.value("Check").text(), "1") << "a field nobody changed is not written over";
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    TwoProcesses, Gather,
    ::testing::Values(GatherCase{"ThisRecordOverTheOthersMemo", false, false, "Note", "Fam"},
                      GatherCase{"ThisVariablesMemoOverTheOthersNumber", false, true, "cDol", "Note"},
                      GatherCase{"PeerRecordMemoOverThisNumber", true, false, "cDol", "Note"},
                      GatherCase{"PeerVariablesOverThisMemo", true, true, "Note", "Fam"},
                      GatherCase{"BothChangeOneFieldTheGatherWins", false, false, "Fam", "Fam"},
                      GatherCase{"BothChangeTheMemoThePeersGatherWins", true, false, "Note", "Note"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
