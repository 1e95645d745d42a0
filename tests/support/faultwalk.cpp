/*
 * Cuts a table-writing action short at one writing call after another and compares the folder left
 * behind with its state before the action and after a whole run. Both walks take a FolderCopy
 * first; a trial then puts it back, sets the scene, reads the state before, arms the cut at call
 * n, runs the action and reads what is left for the check. FaultWalk cuts inside this process
 * through a scoped file system, KillWalk through commands to a peer process. An uncut first run
 * supplies the "after" state and the count returned, and the first trial that does not reach call
 * n ends the walk. TagProblems stands apart: it compares the index orders of a live session with
 * those of a fresh open.
 */
#include "tests/support/faultwalk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <exception>

#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/dbf/table.h"
#include "tests/support/peer.h"

namespace testsupport {

namespace {

using Fs = dbf::FaultyFileSystem;

// Folders in the name are kept and only the ending goes, so "Sub/Staff.DBF" becomes "sub/staff".
// Table names given by a test and keys of FolderState::tables must both pass through here to
// match.
QString stemKey(QString name) {
    name = name.toLower();
    if (name.endsWith(QLatin1String(".dbf"))) name.chop(4);
    return name;
}

// The table's rows, or the problem that stopped reading it.
void readTable(const QString& path, const QString& key, const QStringList& ignore, FolderState& state) {
    // Declared outside the try, so the rows read before an exception are still stored under the
    // key, beside the problem that explains why they stop.
    QStringList rows;
    try {
        dbf::OpenOptions ro;
        ro.readOnly = true;
        auto t = dbf::Table::open(path, ro);
        const dbf::HeaderInfo& h = t->header();
        // The whole-number division drops a tail shorter than a record, such as an end mark. With
        // a header of 97 bytes, records of 20 and a file of 158, body is 61 and bySize 3: a header
        // count of 2 or 3 passes, 4 is a problem.
        const qint64 body = QFileInfo(path).size() - h.headerLength;
        const qint64 bySize = h.recordLength > 0 ? body / h.recordLength : 0;
        // A header one behind the records is what a kill during an append leaves, and every
        // open repairs it; a header naming records the file lacks is damage.
        if (bySize < qint64(h.headerRecordCount))
            state.problems << QStringLiteral("%1: header count %2, %3 records in the file")
                                  .arg(key)
                                  .arg(h.headerRecordCount)
                                  .arg(bySize);
        // Masks go by the file's stem without its folder, so "staff.code" masks that column in a
        // Staff table of any subfolder. The entries of `ignore` must already be in lower case;
        // ReadFolderState sees to that.
        const QString stem = QFileInfo(path).completeBaseName().toLower();
        std::vector<bool> masked(size_t(t->fieldCount()), false);
        for (int i = 0; i < t->fieldCount(); ++i)
            masked[size_t(i)] =
                ignore.contains(stem + QLatin1Char('.') + t->fields()[size_t(i)].name.toLower());
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            // Record numbers start at 1. A record that cannot be reached is noted and skipped, so
            // one bad record does not hide the rows after it.
            if (!t->goTo(n)) {
                state.problems << QStringLiteral("%1: record %2 not read").arg(key).arg(n);
                continue;
            }
            if (t->deleted()) continue;
            QString row;
            for (int i = 0; i < t->fieldCount(); ++i) {
                if (i) row += QLatin1Char('|');
                row += masked[size_t(i)] ? QStringLiteral("*") : t->value(i).toDisplay();
            }
            rows << row;
        }
        t->close();
    } catch (const dbf::Error& e) {
        state.problems << QStringLiteral("%1: %2 (%3)")
                              .arg(key, QString::fromLatin1(dbf::Error::kindName(e.kind())), e.detail());
    } catch (const core::Error& e) {
        state.problems << key + QStringLiteral(": ") + e.message();
    }
    // Runs after a failure too: a table that did not open is present with no rows, which differs
    // from a table whose file is missing.
    state.tables.insert(key, rows);
}

QString trialName(const char* mode, int n) {
    return QStringLiteral("%1: cut at writing call %2").arg(QLatin1String(mode)).arg(n);
}

}  // namespace

// The key matches at the top of the folder or after a "/", so "staff" finds "a/staff" but not
// "oldstaff". With several matches the first in key order wins, here "a/staff" before "staff". An
// unknown table gives the same empty list as a table without rows.
QStringList FolderState::rows(const QString& table) const {
    const QString key = stemKey(table);
    for (auto it = tables.begin(); it != tables.end(); ++it)
        if (it.key() == key || it.key().endsWith(QLatin1Char('/') + key)) return it.value();
    return {};
}

bool FolderState::sameExcept(const FolderState& o, const QStringList& tablesIgnored) const {
    // Works on copies, so neither state changes. The problems are not filtered: a damaged table
    // still makes the states differ even when its name is among those ignored.
    auto strip = [&](const FolderState& s) {
        FolderState r = s;
        for (const QString& t : tablesIgnored) {
            const QString key = stemKey(t);
            // keys() returns a list of its own, so removing from the map inside the loop does not
            // disturb the iteration.
            for (const QString& k : r.tables.keys())
                if (k == key || k.endsWith(QLatin1Char('/') + key)) r.tables.remove(k);
        }
        return r;
    };
    return strip(*this) == strip(o);
}

// Lines with "-" are rows that only this state has, lines with "+" rows that only `o` has;
// before.diff(now) thus shows losses as "-" and additions as "+". Equal states give an empty text.
QString FolderState::diff(const FolderState& o) const {
    QStringList out;
    if (problems != o.problems)
        out << QStringLiteral("problems: [%1] / [%2]")
                   .arg(problems.join(QStringLiteral("; ")), o.problems.join(QStringLiteral("; ")));
    QStringList keys = tables.keys() + o.tables.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& k : keys) {
        const QStringList a = tables.value(k), b = o.tables.value(k);
        // value() gives an empty list for a missing key, so only the contains() comparison tells a
        // missing table from an empty one.
        if (a == b && tables.contains(k) == o.tables.contains(k)) continue;
        out << k + QLatin1Char(':');
        for (const QString& r : a)
            if (!b.contains(r)) out << QStringLiteral("  - ") + r;
        for (const QString& r : b)
            if (!a.contains(r)) out << QStringLiteral("  + ") + r;
        // Reached when the lists differ but no "-" or "+" line was written: the order or the
        // number of repeats differs, as with rows A, A, B against A, B (3 / 2), or an empty table
        // stands against a missing one (0 / 0).
        if (QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end()))
            out << QStringLiteral("  (the same rows, %1 / %2 of them)").arg(a.size()).arg(b.size());
    }
    return out.join(QLatin1Char('\n'));
}

FolderState ReadFolderState(const QString& dir, const QStringList& only, const QStringList& ignore) {
    FolderState state;
    QStringList wanted, masked;
    for (const QString& t : only) wanted << stemKey(t);
    for (const QString& c : ignore) masked << c.toLower();
    const QDir root(dir);
    QDirIterator it(dir, {QStringLiteral("*.dbf"), QStringLiteral("*.DBF"), QStringLiteral("*.Dbf")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) paths << it.next();
    // Problems are compared as a list, so the files must be read in a fixed order or two equal
    // folders could come out different.
    paths.sort();
    for (const QString& path : paths) {
        // An empty `wanted` lets every table through. A table left out adds neither rows nor
        // problems, so damage to it goes unreported in this state.
        if (!wanted.isEmpty() && !wanted.contains(stemKey(QFileInfo(path).fileName()))) continue;
        readTable(path, stemKey(root.relativeFilePath(path)), masked, state);
    }
    return state;
}

QStringList TagProblems(data::Session& session) {
    QStringList out;
    for (int area : session.usedAreas()) {
        data::Cursor* c = session.cursorIn(area);
        if (!c || c->isTemporary() || c->tagDefs().empty()) continue;
        try {
            // A session of its own opens the same file with the same tag definitions, giving an
            // order to compare with that does not come from the cursor under test. The open is
            // shared and read-only because the tested session has the file in use.
            data::Session fresh;
            data::UseOptions o;
            o.tags = c->tagDefs();
            o.readOnly = true;
            o.mode = dbf::OpenMode::Shared;
            data::Cursor& f = fresh.use(c->path(), o);
            const data::CursorState keep(*c);
            c->refresh();
            for (const QString& tag : c->tagNames()) {
                c->setOrder(tag);
                f.setOrder(tag);
                // Compares the record numbers as sequences, so a row in the wrong place counts as
                // much as a missing one.
                if (c->visibleRecnos() != f.visibleRecnos())
                    out << QStringLiteral("%1: tag %2 does not list the rows of the file")
                               .arg(c->alias(), tag);
            }
        } catch (const core::Error& e) {
            // An error ends the checks of this area only; the loop goes on with the next one.
            out << c->alias() + QStringLiteral(": ") + e.message();
        }
    }
    return out;
}

struct FolderCopy::Saved {
    QTemporaryDir copy;
};

// The copy is taken here once, so the folder must already hold its starting files. Files are
// copied by relative path, their subfolders made first; a folder holding no files is not recorded.
// A failed copy fails the test but does not stop the loop.
FolderCopy::FolderCopy(QString dir) : dir_(std::move(dir)), saved_(std::make_unique<Saved>()) {
    QDirIterator it(dir_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(dir_), to(saved_->copy.path());
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = root.relativeFilePath(from);
        to.mkpath(QFileInfo(rel).path());
        if (!QFile::copy(from, to.filePath(rel))) ADD_FAILURE() << "not copied: " << from.toStdString();
    }
}

// Defined here because destroying the unique_ptr needs the full type of Saved, which the header
// only declares.
FolderCopy::~FolderCopy() = default;

void FolderCopy::restore() const {
    // The folder is emptied first since QFile::copy does not overwrite an existing file, and so
    // that files made by a trial do not reach the next one.
    QDir(dir_).removeRecursively();
    QDir().mkpath(dir_);
    QDirIterator it(saved_->copy.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(saved_->copy.path()), to(dir_);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = root.relativeFilePath(from);
        to.mkpath(QFileInfo(rel).path());
        if (!QFile::copy(from, to.filePath(rel))) ADD_FAILURE() << "not restored: " << rel.toStdString();
    }
}

// --- Failure mode -------------------------------------------------------------------------------

int FaultWalk(const FaultWalkSpec& spec) {
    const FolderCopy saved(spec.dir);
    // Turns an exception into text, so that a throwing action is a result for the check to judge
    // and the walk can go on. An empty text means that the action returned.
    auto runAction = [&](QString& escaped) {
        try {
            spec.action();
        } catch (const core::Error& e) {
            escaped = e.message();
        } catch (const std::exception& e) {
            escaped = QString::fromUtf8(e.what());
        }
    };
    // The clean run: how many writing calls, and what the action makes.
    FolderState before, after;
    int calls = 0;
    {
        saved.restore();
        spec.prepare();
        before = ReadFolderState(spec.dir, spec.only, spec.ignore);
        QString escaped;
        {
            // The counting file system is in place for the action alone, so prepare and the state
            // readings are neither counted nor cut. `use` is declared after `fs` and therefore
            // goes first, while the file system it refers to still exists.
            Fs fs;
            dbf::ScopedFileSystem use(fs);
            runAction(escaped);
            calls = fs.writingCalls();
        }
        EXPECT_TRUE(escaped.isEmpty()) << "the action fails with nothing cut: " << escaped.toStdString();
        after = ReadFolderState(spec.dir, spec.only, spec.ignore);
        if (spec.cleanup) spec.cleanup();
    }
    EXPECT_GT(calls, 0) << "the action writes nothing";
    EXPECT_NE(before, after) << "the action changes nothing";
    // An action with 5 writing calls takes 6 trials: 1 to 5 fire, and 6 does not and returns 5.
    // The limit must therefore be above the number of calls.
    for (int n = 1; n <= spec.limit; ++n) {
        saved.restore();
        spec.prepare();
        FaultTrial t;
        t.n = n;
        // Read anew in each trial, after prepare, while `after` comes from the clean run; prepare
        // must thus build the same contents each time for the two to be comparable.
        t.before = ReadFolderState(spec.dir, spec.only, spec.ignore);
        t.after = after;
        {
            Fs fs;
            dbf::ScopedFileSystem use(fs);
            fs.failNthWriting(n, spec.fault);
            runAction(t.escaped);
            t.fired = fs.fired();
        }
        if (!t.fired) {
            if (spec.cleanup) spec.cleanup();
            saved.restore();
            return calls;
        }
        t.now = ReadFolderState(spec.dir, spec.only, spec.ignore);
        {
            SCOPED_TRACE(trialName("failure", n).toStdString());
            spec.check(t);
        }
        if (spec.cleanup) spec.cleanup();
        // A failed ASSERT in the check stops the walk, while failed EXPECTs let the later trials
        // run and report too.
        if (::testing::Test::HasFatalFailure()) break;
    }
    saved.restore();
    ADD_FAILURE() << "the walk did not end within " << spec.limit << " trials";
    return calls;
}

// The fields not set here keep the defaults of FaultWalkSpec. An empty cleanup is allowed, as the
// walk tests it before calling.
int FaultWalk(const QString& dir, std::function<void()> prepare, std::function<void()> action,
              std::function<void(const FaultTrial&)> check, std::function<void()> cleanup) {
    FaultWalkSpec s;
    s.dir = dir;
    s.prepare = std::move(prepare);
    s.action = std::move(action);
    s.check = std::move(check);
    s.cleanup = std::move(cleanup);
    return FaultWalk(s);
}

void ExpectUndone(const FaultTrial& t) {
    EXPECT_TRUE(t.escaped.isEmpty()) << "escaped the action: " << t.escaped.toStdString();
    EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(t.now == t.before) << "not as before:\n" << t.before.diff(t.now).toStdString();
}

// Accepts either whole result but no mixture of the two. The failure text shows the difference
// from both, since either could be the nearer one.
void ExpectBeforeOrAfter(const FaultTrial& t) {
    EXPECT_TRUE(t.escaped.isEmpty()) << "escaped the action: " << t.escaped.toStdString();
    EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(t.now == t.before || t.now == t.after)
        << "neither as before nor as after; from before:\n"
        << t.before.diff(t.now).toStdString() << "\nfrom after:\n"
        << t.after.diff(t.now).toStdString();
}

// --- Kill mode ----------------------------------------------------------------------------------

namespace {

// A peer started on the folder, through its setup; null (and a failure) when it does not come up.
std::unique_ptr<PeerProcess> startPeer(const QString& program, const QStringList& args,
                                       const QStringList& setup, int timeoutMs) {
    auto p = std::make_unique<PeerProcess>(program, args, PeerProcess::Ending::Kill);
    if (!p->started()) {
        ADD_FAILURE() << "peer not started: " << program.toStdString();
        return nullptr;
    }
    const QString hello = p->readLine(timeoutMs);
    // The peer has to announce itself before it is sent a command. Any other line, or a setup
    // command not answered "ok", gives null, and the callers stop there.
    if (hello != QLatin1String("started")) {
        ADD_FAILURE() << "peer answered at start: " << hello.toStdString();
        return nullptr;
    }
    for (const QString& c : setup) {
        const QString a = p->run(c, timeoutMs);
        if (a != QLatin1String("ok")) {
            ADD_FAILURE() << c.toStdString() << ": " << a.toStdString();
            return nullptr;
        }
    }
    return p;
}

void endPeer(PeerProcess& p, int timeoutMs) {
    const QString a = p.run(QStringLiteral("exit"), timeoutMs);
    EXPECT_EQ(a, QStringLiteral("ok")) << "exit";
    p.finish(timeoutMs);
}

}  // namespace

QStringList RunPeer(const QString& program, const QStringList& args, const QStringList& commands,
                    int timeoutMs) {
    QStringList answers;
    auto p = startPeer(program, args, {}, timeoutMs);
    if (!p) return answers;
    for (const QString& c : commands) answers << p->run(c, timeoutMs);
    endPeer(*p, timeoutMs);
    return answers;
}

int KillWalk(const KillWalkSpec& spec) {
    const FolderCopy saved(spec.dir);
    FolderState before, after;
    int calls = 0;
    {
        saved.restore();
        auto p = startPeer(spec.program, spec.args, spec.setup, spec.timeoutMs);
        if (!p) return 0;
        before = ReadFolderState(spec.dir, spec.only, spec.ignore);
        // Sent between setup and action, so that the count covers the action alone. Calls are
        // numbered from 1, so 0 names none of them.
        EXPECT_EQ(p->run(QStringLiteral("walkkill 0"), spec.timeoutMs), QStringLiteral("ok"));
        for (const QString& c : spec.action)
            EXPECT_EQ(p->run(c, spec.timeoutMs), spec.answer) << c.toStdString();
        bool ok = false;
        calls = p->run(QStringLiteral("walkcount"), spec.timeoutMs).toInt(&ok);
        EXPECT_TRUE(ok) << "walkcount";
        endPeer(*p, spec.timeoutMs);
        // Read once the peer has been told to exit, so anything written on exit belongs to `after`
        // although `calls` was taken earlier.
        after = ReadFolderState(spec.dir, spec.only, spec.ignore);
    }
    EXPECT_GT(calls, 0) << "the action writes nothing";
    EXPECT_NE(before, after) << "the action changes nothing";
    for (int n = 1; n <= spec.limit; ++n) {
        saved.restore();
        auto p = startPeer(spec.program, spec.args, spec.setup, spec.timeoutMs);
        if (!p) break;
        KillTrial t;
        t.n = n;
        t.before = ReadFolderState(spec.dir, spec.only, spec.ignore);
        t.after = after;
        t.dir = spec.dir;
        t.only = spec.only;
        t.ignore = spec.ignore;
        EXPECT_EQ(p->run(QStringLiteral("walkkill %1").arg(n), spec.timeoutMs), QStringLiteral("ok"));
        bool cut = false;
        for (const QString& c : spec.action) {
            const QString a = p->run(c, spec.timeoutMs);
            // An empty answer is taken as the sign of a cut, and the remaining commands are not
            // sent. Whether the process really ended is settled below.
            if (a.isEmpty()) {
                cut = true;
                break;
            }
            EXPECT_EQ(a, spec.answer) << c.toStdString();
        }
        // The action ended before call n: disarm the kill, so that the exit's writes are not cut.
        if (!cut) cut = p->run(QStringLiteral("walkcount"), spec.timeoutMs).isEmpty();
        // The answers can stop before the process is seen to have ended. Waiting brings state() up
        // to date and makes sure that nothing is still writing when the folder is read.
        if (cut) p->process().waitForFinished(spec.timeoutMs);
        t.killed = cut && p->process().state() == QProcess::NotRunning;
        EXPECT_EQ(cut, t.killed) << "the peer stopped answering but runs on";
        // Call n was not reached, so the peer is still there to be ended in the ordinary way; with
        // 7 writing calls this happens at n = 8.
        if (!t.killed) {
            endPeer(*p, spec.timeoutMs);
            saved.restore();
            return calls;
        }
        t.now = ReadFolderState(spec.dir, spec.only, spec.ignore);
        {
            SCOPED_TRACE(trialName("kill", n).toStdString());
            spec.check(t);
        }
        if (::testing::Test::HasFatalFailure()) break;
    }
    saved.restore();
    ADD_FAILURE() << "the walk did not end within " << spec.limit << " trials";
    return calls;
}

// The repeat works on the folder just as the kill left it, before the walk puts the copy back. The
// state is then read with the trial's own `only` and `ignore`, as other filters would make it
// differ from `after` for no real reason.
void ExpectBeforeAfterOrRepaired(const KillTrial& t, const std::function<void()>& repeat) {
    EXPECT_TRUE(t.now.problems.isEmpty()) << t.now.problems.join(QLatin1Char('\n')).toStdString();
    if (t.now == t.before || t.now == t.after) return;
    repeat();
    const FolderState repaired = ReadFolderState(t.dir, t.only, t.ignore);
    EXPECT_TRUE(repaired == t.after) << "the kill left:\n"
                                     << t.before.diff(t.now).toStdString()
                                     << "\nand the repeat did not bring it to \"as after\":\n"
                                     << t.after.diff(repaired).toStdString();
}

}  // namespace testsupport
