// Every write path of the engine with each file-system call failing in turn: the call that fails
// gives a typed error, and the table still opens, reads what it held before (or, for a call
// whose failure the operation survives, what the operation made) and takes the next write.
#include <QFileInfo>
#include <functional>
#include <stdexcept>

#include "helpers.h"
#include "platform/dbf/faultfs.h"

using core::Decimal;
using core::Value;
using dbf::ErrorKind;
using dbf::FaultyFileSystem;
using dbf::Table;
using namespace dbftest;

namespace {

using Op = FaultyFileSystem::Op;
using Fault = FaultyFileSystem::Fault;

// Also used by the path that creates a new table, so that table has the same columns as the
// fixture's.
std::vector<dbf::FieldSpec> fields() {
    return {{QStringLiteral("NAME"), 'C', 10, 0},
            {QStringLiteral("QTY"), 'N', 8, 2},
            {QStringLiteral("NOTE"), 'M', 4, 0}};
}

// What a table holds, read through a fresh read-only open (and its size without the optional
// end mark, and its header count);
// a failure to open is part of it.
QStringList contents(const QString& path) {
    // Errors become lines of the text instead of exceptions, so two states can be compared as
    // lists whether or not they open. It has to be called with no faulty file system installed, or
    // it would use up the fault itself.
    QStringList out;
    if (!QFileInfo::exists(path)) return {QStringLiteral("<no table>")};
    try {
        dbf::OpenOptions ro;
        // Looking must not alter what is looked at: an exclusive open would repair the file.
        ro.readOnly = true;
        auto t = Table::open(path, ro);
        QByteArray bytes = readAll(path);
        if (bytes.endsWith('\x1A')) bytes.chop(1);  // the end mark is optional
        const QByteArray h = bytes.left(8);
        // The raw size and the header count are listed because a table repairs its count in
        // memory. For the path that repairs the count, the rows are the same before and after, and
        // only this line tells the two states apart.
        out << QStringLiteral("fields %1, %2 bytes, header count %3")
                   .arg(t->fieldCount())
                   .arg(bytes.size())
                   .arg(uint8_t(h[4]) | uint8_t(h[5]) << 8 | uint8_t(h[6]) << 16 |
                        uint32_t(uint8_t(h[7])) << 24);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            if (!t->goTo(n)) {
                out << QStringLiteral("<no record %1>").arg(n);
                continue;
            }
            // An asterisk in the first place marks a deleted row, as in the file itself.
            QString row = t->deleted() ? QStringLiteral("*") : QStringLiteral(" ");
            for (int i = 0; i < t->fieldCount(); ++i) row += QLatin1Char('|') + t->value(i).toDisplay();
            out << row;
        }
    } catch (const dbf::Error& e) {
        // Rows read before the error stay in the list, so the result shows how far the reading
        // got.
        out << QStringLiteral("<%1: %2>")
                   .arg(QString::fromLatin1(dbf::Error::kindName(e.kind())), e.detail());
    }
    return out;
}

// A small table in a directory of its own: three rows, the second deleted, the third with an empty
// memo. It has to be built before a faulty file system is installed, or its own calls would be
// counted and made to fail.
struct Fixture {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Walk.dbf")); }
    QString chg() const { return dir.filePath(QStringLiteral("Walk.chg")); }
    explicit Fixture(bool withJournal) {
        Table::create(path(), fields());
        {
            // The block closes the table before the journal may be removed.
            auto t = Table::open(path());
            t->append({QStringLiteral("one"), Decimal::fromMantissa(150, 2), QString::fromUtf8("первое")});
            t->append({QStringLiteral("two"), 2, QString::fromUtf8("второе примечание")});
            t->append({QStringLiteral("three"), 3, QString()});
            // deleteRecord works on the current record, so the position is set first.
            t->goTo(2);
            t->deleteRecord();
            t->close();
        }
        // Without the journal, the first write of a path has to make one, which adds calls that
        // can fail.
        if (!withJournal) QFile::remove(chg());
    }
};

dbf::OpenOptions exclusive() {
    dbf::OpenOptions o;
    o.mode = dbf::OpenMode::Exclusive;
    return o;
}

// One operation to walk. The flags and extra steps tell which states are acceptable when it
// throws: by default only the state before it.
struct WritePath {
    const char* name;
    bool withJournal;
    // Opens the table itself, so that the calls of opening and closing are walked as well. A
    // dbf::Error must be let through; the walk takes it as the sign that the operation failed.
    std::function<void(Fixture&)> run;
    // The operation cannot be taken back past a certain call (zap once the records are cut off,
    // an exclusive open's repair): a failure may leave what it made.
    bool afterAllowed = false;
    // Done to the table before the operation.
    std::function<void(Fixture&)> damage = nullptr;
    // A path of two operations: what the first one alone makes is allowed too.
    std::function<void(Fixture&)> firstStep = nullptr;
};

// Names show up in the trace of a failure, and the walk also compares one of them, "create a new
// table", to treat it differently; renaming that entry needs the same change there.
const WritePath kPaths[] = {
    {"append with a memo", true,
     [](Fixture& s) {
         // The table is a temporary and is destroyed at the end of this statement, so its closing
         // belongs to the path.
         Table::open(s.path())->append({QStringLiteral("four"), 4, QString::fromUtf8("четвёртое")});
     }},
    {"append without a journal yet", false,
     [](Fixture& s) {
         Table::open(s.path())->append({QStringLiteral("four"), 4, Value()});
     }},
    {"blank append then set", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         // The blank record is on disk before the values are set. If the commit then fails, the
         // blank row stays, which is the state firstStep makes.
         t->appendBlank();
         t->setValue(0, Value(QStringLiteral("blank")));
         t->commit();
     },
     false, nullptr, [](Fixture& s) { Table::open(s.path())->appendBlank(); }},
    {"update", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(3);
         t->setValue(0, Value(QStringLiteral("changed")));
         // Two fields change in one commit, and a failure may not leave one of them changed
         // without the other.
         t->setValue(1, Value(Decimal::fromMantissa(-525, 2)));
         t->commit();
     }},
    {"first write makes the journal", false,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(1);
         t->setValue(0, Value(QStringLiteral("changed")));
         t->commit();
     }},
    {"memo write", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(1);
         t->setValue(2, Value(QString(300, QChar(u'ж'))));
         t->commit();
     }},
    {"delete and recall", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(1);
         // Two separate writes. Before, record 2 alone is deleted; between them, records 1 and 2;
         // at the end, record 1 alone. A failure in the recall leaves the middle state.
         t->deleteRecord();
         t->goTo(2);
         t->recall();
     },
     false, nullptr,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(1);
         t->deleteRecord();
     }},
    {"exclusive append", true,
     [](Fixture& s) {
         Table::open(s.path(), exclusive())->append({QStringLiteral("four"), 4, QStringLiteral("x")});
     }},
    {"exclusive update", true,
     [](Fixture& s) {
         auto t = Table::open(s.path(), exclusive());
         t->goTo(1);
         t->setValue(2, Value(QStringLiteral("new memo")));
         t->commit();
     }},
    {"pack", true, [](Fixture& s) { Table::open(s.path(), exclusive())->pack(); }},
    {"zap", true, [](Fixture& s) { Table::open(s.path(), exclusive())->zap(); }, true},
    {"flush", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(3);
         t->setValue(0, Value(QStringLiteral("flushed")));
         // This path is allowed to end in either state: the changed row may already be written
         // when a later call of the flush fails.
         t->flush();
     },
     true},
    {"create over an existing table", true,
     [](Fixture& s) {
         // The new table has other columns, so old and new differ from the first line on. A
         // failure must leave the old table with its rows, as afterAllowed is not set.
         dbf::CreateOptions o;
         o.overwrite = true;
         Table::create(s.path(), {{QStringLiteral("OTHER"), 'C', 5, 0}, {QStringLiteral("MEMO2"), 'M', 4, 0}},
                       o);
     }},
    {"create a new table", true,
     [](Fixture& s) {
         // The removal is part of the run and not of damage, which is why the walk sets the state
         // before by hand. It goes through QFile, so the faulty file system neither counts nor
         // fails it.
         QFile::remove(s.path());
         QFile::remove(s.dir.filePath(QStringLiteral("Walk.fpt")));
         Table::create(s.path(), fields());
     }},
    {"shared append to a table that ends with the end mark", true,
     [](Fixture& s) {
         // The end mark stands where the next record begins, so the append has to write over it.
         Table::open(s.path())->append({QStringLiteral("four"), 4, QStringLiteral("x")});
     },
     false, [](Fixture& s) { writeAll(s.path(), readAll(s.path()) + QByteArray(1, '\x1A')); }},
    {"update written by close", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(3);
         t->setValue(0, Value(QStringLiteral("closed")));
         // There is no commit, so close does the writing. It is called by name because its error
         // must come out as an exception, which a destructor could not pass on.
         t->close();
     }},
    {"update under an explicit lock, then unlocked", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         t->goTo(1);
         // The caller holds the lock across the commit and gives it back itself, so a failure can
         // also hit between the two.
         t->lockRecord(1);
         t->setValue(1, Value(Decimal(7)));
         t->commit();
         t->unlockRecord(1);
     }},
    {"open puts back the table a pack left as .bak", true, [](Fixture& s) { Table::open(s.path()); }, true,
     [](Fixture& s) {
         // With the table renamed away, the state before is "<no table>", and opening alone
         // changes it. If the opening fails, the next one must still find the renamed files.
         QFile::rename(s.path(), s.dir.filePath(QStringLiteral("Walk.bak")));
         QFile::rename(s.dir.filePath(QStringLiteral("Walk.fpt")),
                       s.dir.filePath(QStringLiteral("Walk.tbk")));
     }},
    {"memo write after a writer died between its memo and the memo header", true,
     [](Fixture& s) {
         auto t = Table::open(s.path());
         // Record 3 has no memo yet, so this write needs new space in the memo file.
         t->goTo(3);
         t->setValue(2, Value(QStringLiteral("after the orphan")));
         t->commit();
     },
     false,
     [](Fixture& s) {
         const QString fpt = s.dir.filePath(QStringLiteral("Walk.fpt"));
         // The bytes are added behind the memo file's last block while its header stays as it was,
         // so the file is longer than the header accounts for.
         writeAll(fpt, readAll(fpt) + QByteArray(64, 'o'));
     }},
    {"exclusive open repairs the count", true, [](Fixture& s) { Table::open(s.path(), exclusive()); }, true,
     [](Fixture& s) { patch(s.path(), 4, le32(1)); }},
    {"exclusive open cuts a torn record", true, [](Fixture& s) { Table::open(s.path(), exclusive()); }, true,
     [](Fixture& s) { writeAll(s.path(), readAll(s.path()) + QByteArray(" torn", 5)); }},
};

// A fresh table in the state the path starts from. It is handed over by pointer because the
// fixture holds a QTemporaryDir, which cannot be copied.
std::unique_ptr<Fixture> setUp(const WritePath& wp) {
    auto s = std::make_unique<Fixture>(wp.withJournal);
    if (wp.damage) wp.damage(*s);
    return s;
}

// The calls of op that running the path makes.
int callsOf(const WritePath& wp, Op op) {
    auto s = setUp(wp);
    // Installed only after the fixture is built, so the count covers the path alone. The numbers
    // hold for the failing runs because each of these starts from the same state and makes the
    // same calls up to the fault.
    FaultyFileSystem fs;
    dbf::ScopedFileSystem use(fs);
    wp.run(*s);
    return fs.calls(op);
}

// For each path and each kind of fault, the path is first run clean to count its calls, then run
// once per call with that call failing. Each run starts from a new fixture, and the result is
// compared with the states recorded from clean runs.
TEST(DbfFaultWalk, EveryWritePathSurvivesEachFailingCall) {
    struct Kind {
        Op op;
        Fault fault;
    };
    // Write appears with four faults, since a plain error, a full disk, a part-written block and a
    // disk that stays gone leave different things behind.
    const Kind kinds[] = {
        {Op::Open, Fault::Error},     {Op::Read, Fault::Error},     {Op::Read, Fault::Short},
        {Op::Write, Fault::Error},    {Op::Write, Fault::DiskFull}, {Op::Size, Fault::Error},
        {Op::Truncate, Fault::Error}, {Op::Sync, Fault::Error},     {Op::Rename, Fault::Error},
        {Op::Unlink, Fault::Error},   {Op::Lock, Fault::Error},     {Op::Write, Fault::Short},
        {Op::Write, Fault::Gone}};
    int failures = 0;
    for (const WritePath& wp : kPaths) {
        SCOPED_TRACE(wp.name);
        // What the table holds before and after the operation when nothing fails.
        QStringList before, after, middle;
        // For a path without a first step, middle stays empty and must not be compared, hence the
        // tests of firstStep below.
        if (wp.firstStep) {
            auto s = setUp(wp);
            wp.firstStep(*s);
            middle = contents(s->path());
        }
        {
            auto sp = setUp(wp);
            Fixture& s = *sp;
            before = contents(s.path());
            // The "create a new table" path starts from no table at all.
            if (std::string(wp.name) == "create a new table") before = {QStringLiteral("<no table>")};
            wp.run(s);
            after = contents(s.path());
        }
        // If both states were equal, the comparisons below would pass whatever the operation did.
        ASSERT_NE(before, after) << "the operation should change something";
        for (const Kind& k : kinds) {
            // A path that never makes this call gives 0, and the kind is passed over.
            const int n = callsOf(wp, k.op);
            for (int i = 1; i <= n; ++i) {
                SCOPED_TRACE(std::string(FaultyFileSystem::opName(k.op)) + " #" + std::to_string(i) +
                             (k.fault == Fault::DiskFull ? " (disk full)"
                              : k.fault == Fault::Short  ? " (short)"
                              : k.fault == Fault::Gone   ? " (disk gone, rollback failing)"
                                                         : ""));
                // Built anew for every failing call, so the effects of two faults never add up.
                auto sp = setUp(wp);
                Fixture& s = *sp;
                bool threw = false;
                {
                    // The inner block takes the faulty file system away again before the table is
                    // examined and written to.
                    FaultyFileSystem fs;
                    dbf::ScopedFileSystem use(fs);
                    fs.failNth(k.op, i, k.fault);
                    try {
                        // Only the engine's own error type counts as a proper failure; another
                        // exception is not caught here and fails the test.
                        wp.run(s);
                    } catch (const dbf::Error&) {
                        threw = true;
                    }
                }
                if (std::string(wp.name) == "create a new table" && threw) {
                    // Nothing half-made is left: no table, or no table file at all. With the disk
                    // gone the half-made file cannot be removed: it is refused, never read.
                    const QStringList now = contents(s.path());
                    // A list of one line means that opening itself gave the error and no row was
                    // shown.
                    if (k.fault == Fault::Gone && now.size() == 1 &&
                        now[0].startsWith(QStringLiteral("<Corrupt")))
                        continue;
                    EXPECT_EQ(now, QStringList{QStringLiteral("<no table>")});
                    continue;
                }
                const QStringList now = contents(s.path());
                auto text = [](const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); };
                // No exception means the operation claims success in spite of the fault, so the
                // full result is required, the header count included.
                if (!threw)
                    EXPECT_EQ(text(now), text(after));
                else if (k.fault == Fault::Gone) {
                    // Its own undoing failed too: what the file holds reads whole, as before or
                    // as after (a record written before the disk went, its header count perhaps
                    // one behind, as a crash leaves it and every open repairs it).
                    auto rows = [](QStringList l) {
                        // Cuts the first line before the header count: "fields 3, 461 bytes,
                        // header count 3" becomes "fields 3, 461 bytes". The size and every row
                        // are still compared.
                        if (!l.isEmpty()) l[0] = l[0].section(QStringLiteral(", header count"), 0, 0);
                        return l;
                    };
                    EXPECT_TRUE(rows(now) == rows(before) || rows(now) == rows(after) ||
                                (wp.firstStep && rows(now) == rows(middle)))
                        << text(now);
                } else if (wp.afterAllowed)
                    EXPECT_TRUE(now == before || now == after) << text(now);
                else if (wp.firstStep)
                    EXPECT_TRUE(now == before || now == middle) << text(now);
                else
                    EXPECT_EQ(text(now), text(before));
                // The table takes the next write.
                try {
                    auto t = Table::open(s.path());
                    // One value for the first column only. Four letters fit both the fixture's C
                    // 10 and the C 5 of the table that replaces it, so this works after every
                    // path.
                    uint32_t n = t->append({QStringLiteral("next")});
                    t->close();
                    // Read back through a second open, by the number the append returned, to show
                    // that the row reached the file.
                    auto r = Table::open(s.path());
                    ASSERT_TRUE(r->goTo(n));
                    EXPECT_EQ(r->value(0), Value(QStringLiteral("next")));
                } catch (const dbf::Error& e) {
                    ADD_FAILURE() << "the next write failed: " << e.what();
                }
                // HasFailure stays true after the first failure, so from then on each step that
                // gets here is counted, failed or not. The walk ends at the 21st, which keeps a
                // broken engine from flooding the log.
                if (::testing::Test::HasFailure() && ++failures > 20) return;
            }
        }
    }
}

// Reading, with each call failing in turn: a typed error, or everything read right; never a
// value that is not in the file.
TEST(DbfFaultWalk, ReadingNeverShowsWhatIsNotThere) {
    // The files are never changed here, so one fixture serves all the failing runs.
    Fixture s(true);
    const QStringList expected = contents(s.path());
    // Lets errors through, unlike contents, and opens the table anew each time, so that the calls
    // made by opening are walked too.
    auto readAllRows = [&]() {
        QStringList out;
        auto t = Table::open(s.path());
        (void)t->pollChanges();
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            // Deliberately not a dbf::Error: the catch below accepts those, while a record that
            // silently goes missing has to fail the test.
            if (!t->goTo(n)) throw std::runtime_error("record missing");
            QString row = t->deleted() ? QStringLiteral("*") : QStringLiteral(" ");
            for (int i = 0; i < t->fieldCount(); ++i) row += QLatin1Char('|') + t->value(i).toDisplay();
            out << row;
        }
        return out;
    };
    const QStringList rows = readAllRows();
    // The first line of contents is the summary and is no row.
    ASSERT_EQ(rows, expected.mid(1));
    for (Op op : {Op::Open, Op::Read, Op::Size, Op::Lock}) {
        int n = 0;
        {
            FaultyFileSystem fs;
            dbf::ScopedFileSystem use(fs);
            // A clean run under the counting file system tells how many calls of this kind there
            // are to fail.
            readAllRows();
            n = fs.calls(op);
        }
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(std::string(FaultyFileSystem::opName(op)) + " #" + std::to_string(i));
            // A new object for each turn starts its count from zero, so the i-th call is again the
            // same one.
            FaultyFileSystem fs;
            dbf::ScopedFileSystem use(fs);
            fs.failNth(op, i);
            try {
                // If nothing is thrown, the rows must be complete and right; an engine error ends
                // the comparison and is accepted as the other good outcome.
                EXPECT_EQ(readAllRows(), rows);
            } catch (const dbf::Error&) {
            }
        }
    }
}

TEST(DbfFaultWalk, AFailedWriteIsTheTypedIoErrorAndTheRecordStaysAsItWas) {
    Fixture s(true);
    // Opened and positioned before the faulty file system is in place, so only the commit meets
    // the fault.
    auto t = Table::open(s.path());
    ASSERT_TRUE(t->goTo(1));
    FaultyFileSystem fs;
    {
        dbf::ScopedFileSystem use(fs);
        t->setValue(0, Value(QStringLiteral("lost")));
        // Set right before the commit, so the first write that fails is one the commit makes.
        fs.failNth(Op::Write, 1, Fault::DiskFull);
        EXPECT_EQ(errorKind([&] { t->commit(); }), ErrorKind::Io);
    }
    // The object shows the record as it is on disk, not the change that failed, and is clean.
    EXPECT_FALSE(t->dirty());
    // The value is read from the same object: after a failed commit it must have dropped "lost"
    // and show the old name again.
    EXPECT_EQ(t->value(0), Value(QStringLiteral("one")));
    // The same object must be able to write once the disk works again, without being reopened.
    t->setValue(0, Value(QStringLiteral("kept")));
    t->commit();
    EXPECT_EQ(contents(s.path()).at(1), QStringLiteral(" |kept|1.50|первое"));
}

}  // namespace
