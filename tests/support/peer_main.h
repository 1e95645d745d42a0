#pragma once
// The main of a peer process of the two-process tests (tests/support/peer.h drives it): the test
// writes one command a line on the peer's input and reads one answer a line from its output.
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <vector>

namespace data {
class Cursor;
class Session;
struct TableDef;
}  // namespace data

namespace testsupport {

// Prints one line of the peer's answer and flushes it: the test waits on the pipe for it.
void PeerSay(const QString& line);

// One command of a peer: the first word of its line, how many words the line may have (the
// name counts) and what it does.
struct PeerCommand {
    QString name{};
    qsizetype minWords = 1;
    qsizetype maxWords = std::numeric_limits<qsizetype>::max();
    // Runs the command; the loop then gives its usual answer.
    std::function<void(const QStringList& words)> run{};
    // Or runs it and answers with what it returns instead.
    std::function<QString(const QStringList& words)> reply{};
};

struct PeerLoop {
    enum class Split {
        Words,   // words between runs of blanks
        Blanks,  // at every blank, so that a text in the last words keeps its runs of blanks
    };
    Split split = Split::Words;
    // The answer after a command that ran.
    QString done = QStringLiteral("ok");
    // A line no command takes: "error unknown command", or else the usual answer.
    bool unknownIsError = false;
    // When set, a line beginning with "exit" does this, is answered "ok" and ends the loop.
    std::function<void()> exit;
};

// Runs the commands read from the standard input until it ends or "exit". A command that throws
// is answered "error " and the message.
void RunPeerCommands(const std::vector<PeerCommand>& commands, const PeerLoop& loop = {});

// The commands by which a kill walk (tests/support/faultwalk.h) drives a peer: "walkkill N"
// counts the writing calls of the table engine from now on and kills the process right before
// the Nth (0: only counts); "walkcount" answers how many there were and disarms the kill.
std::vector<PeerCommand> FaultWalkPeerCommands();

// Opens the table of the data folder into the session as the program opens it: in its area,
// with its tags and its order.
data::Cursor& UseAsProgram(data::Session& session, const data::TableDef& def, const QString& dir);

}  // namespace testsupport
