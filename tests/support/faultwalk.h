#pragma once
// Walks over an action that writes several tables: the action is run again and again on the same
// saved folder, each time cut at its next writing call (a write, truncation, rename or unlink of
// any file of the engine), and the test looks at what each cut left.
//
// Failure mode (FaultWalk): the nth writing call fails with an I/O error (or a full disk), in this
// process, through the engine's fault-injecting file system. Kill mode (KillWalk): a peer process
// running the action is killed right before its nth writing call, as a workstation switched off.
// Both go on with n rising until the action no longer reaches call n.
//
// What a cut may leave is the test's to say; FolderState and the Expect... helpers below cover the
// usual answers: "as before", "as after", or a state the repeat brings to "as after", and in every
// case a folder whose tables all open and read whole. tests/support/README.md shows both modes.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/dbf/faultfs.h"

namespace data {
class Session;
}

namespace testsupport {

// What the tables of a folder (and its subfolders) hold, read as another program would: each
// table's visible rows in record order, every field as text (memos in full); deleted rows are no
// part of it (a row appended and deleted again is "as before"). A table that does not open or
// read whole is listed among the problems, and so is a header count that disagrees with the
// file's length.
struct FolderState {
    QMap<QString, QStringList> tables;  // by the file's path relative to the folder, lower case
    QStringList problems;
    bool operator==(const FolderState& o) const { return tables == o.tables && problems == o.problems; }
    bool operator!=(const FolderState& o) const { return !(*this == o); }
    // The rows of one table (by its file name, case-insensitively, with or without ".dbf").
    QStringList rows(const QString& table) const;
    // Whether the tables hold the same rows as o's but those of the tables named.
    bool sameExcept(const FolderState& o, const QStringList& tablesIgnored) const;
    // What differs from o, table by table (for a failure's text).
    QString diff(const FolderState& o) const;
};

// The state of the tables of a folder; `only`: just the tables named (file stems, any case);
// `ignore`: columns ("Table.Column", any case) read as "*" (a counter that a repeat may move on).
FolderState ReadFolderState(const QString& dir, const QStringList& only = {}, const QStringList& ignore = {});

// Problems of a running session: every tag of every open table lists the rows a fresh open of the
// file lists in that order (a cut must not leave the program's own indexes out of step with the
// file). Empty when all agree.
QStringList TagProblems(data::Session& session);

// A copy of a folder taken once and put back before each trial (files made since are removed).
class FolderCopy {
  public:
    explicit FolderCopy(QString dir);
    ~FolderCopy();
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;
    void restore() const;
    const QString& dir() const { return dir_; }

  private:
    QString dir_;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// --- Failure mode -------------------------------------------------------------------------------

struct FaultTrial {
    int n = 0;           // the writing call that failed (1-based)
    bool fired = false;  // always true in a check: the walk ends at the first n that does not fire
    QString escaped;     // what the action threw past itself (empty: it returned)
    FolderState before;  // the folder after prepare, before the action
    FolderState after;   // what the action makes when nothing fails
    FolderState now;     // what this trial left
};

struct FaultWalkSpec {
    QString dir;                    // the folder saved once and put back before each trial
    std::function<void()> prepare;  // each trial, on the restored folder: start, open, fill in
    std::function<void()> action;   // the action under test
    std::function<void(const FaultTrial&)> check;
    std::function<void()> cleanup = {};  // each trial after the check: close what prepare opened
    dbf::FaultyFileSystem::Fault fault = dbf::FaultyFileSystem::Fault::Error;  // or DiskFull
    QStringList only = {};    // the tables the states read (empty: all of the folder)
    QStringList ignore = {};  // columns the states do not read ("Table.Column")
    int limit = 2000;         // a walk that never ends is a failure
};

// Runs the action once with nothing failing (its calls counted; it must write something), then
// with writing call 1, 2, ... failing until the action makes fewer calls than n; check runs after
// each failing trial. Returns the number of writing calls of the clean run.
int FaultWalk(const FaultWalkSpec& spec);
// The same, on all the tables of dir, with an I/O error.
int FaultWalk(const QString& dir, std::function<void()> prepare, std::function<void()> action,
              std::function<void(const FaultTrial&)> check, std::function<void()> cleanup = {});

// The usual checks of a failing trial (gtest failures naming the trial): nothing escaped the
// action as an exception, no table is damaged, and the tables are as before (or as after: an
// action that survived the failure of that call).
void ExpectUndone(const FaultTrial& t);
void ExpectBeforeOrAfter(const FaultTrial& t);

// --- Kill mode ----------------------------------------------------------------------------------

struct KillTrial {
    int n = 0;            // the writing call the peer was killed before (1-based)
    bool killed = false;  // always true in a check
    FolderState before;   // the folder before the action
    FolderState after;    // what the action makes when it is not cut
    FolderState now;      // what the kill left
    QString dir;
    QStringList only, ignore;  // as the walk was given them: how the states were read
};

// A peer program (a ProgramPeer's main, or any peer of tests/support/peer_main.h that takes the
// commands of FaultWalkPeerCommands) started on the restored folder for each trial.
struct KillWalkSpec {
    QString dir;             // the folder saved once and put back before each trial
    QString program;         // the peer binary
    QStringList args;        // its arguments
    QStringList setup = {};  // commands before the action (their writes are not counted)
    QStringList action;      // the commands of the action
    QString answer = "ok";   // what each of them answers when not cut
    std::function<void(const KillTrial&)> check;
    QStringList only = {};    // the tables the states read (empty: all of the folder)
    QStringList ignore = {};  // columns the states do not read ("Table.Column")
    int limit = 2000;
    int timeoutMs = 20000;  // for each command's answer
};

// Runs the action once in a peer with nothing cut (its writing calls counted), then in a fresh
// peer each time killed before writing call 1, 2, ... until the action ends before call n; check
// runs after each kill. Returns the number of writing calls of the clean run.
int KillWalk(const KillWalkSpec& spec);

// Runs commands in a fresh peer started on the folder (the repeat after a kill, or the next
// start: no commands) and ends it; their answers.
QStringList RunPeer(const QString& program, const QStringList& args, const QStringList& commands,
                    int timeoutMs = 20000);

// The usual check of a kill: no table is damaged, and the tables are as before, as after, or
// brought to "as after" by `repeat` (the action again, or the next start), which is run only when
// the kill left neither.
void ExpectBeforeAfterOrRepaired(const KillTrial& t, const std::function<void()>& repeat);

}  // namespace testsupport
