/*
 * Serves commands read line by line from standard input and answers on standard output.
 * RunPeerCommands splits a line into words, Find picks the matching entry, and the entry's own
 * reply or the loop's usual answer goes back through PeerSay. An exception becomes an error
 * answer, so the loop survives a failed command. The other two functions supply ready-made
 * commands and open a table for the peers to work on.
 */
#include "tests/support/peer_main.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/dbf/faultfs.h"

namespace testsupport {

void PeerSay(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

namespace {

const PeerCommand* Find(const std::vector<PeerCommand>& commands, const QStringList& w) {
    // The first entry that fits wins, so one name may appear several times with different word
    // counts. value(0) gives an empty string for a line without words, where at(0) would be out of
    // range.
    for (const PeerCommand& c : commands)
        if (w.value(0) == c.name && w.size() >= c.minWords && w.size() <= c.maxWords) return &c;
    return nullptr;
}

}  // namespace

void RunPeerCommands(const std::vector<PeerCommand>& commands, const PeerLoop& loop) {
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString text = QString::fromStdString(line);
        // A line of a, two blanks and b gives the two words a and b under Words, but three under
        // Blanks, the middle one empty. Empty words count towards minWords and maxWords.
        const QStringList w = loop.split == PeerLoop::Split::Words
                                  ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                  : text.split(QLatin1Char(' '));
        try {
            // Tested before the table, so with loop.exit set an entry named exit is not reached.
            // If loop.exit throws, the error is answered and the loop goes on.
            if (loop.exit && w.value(0) == QLatin1String("exit")) {
                loop.exit();
                PeerSay(QStringLiteral("ok"));
                return;
            }
            const PeerCommand* c = Find(commands, w);
            if (!c) {
                PeerSay(loop.unknownIsError ? QStringLiteral("error unknown command") : loop.done);
            } else if (c->reply) {
                // An entry with both functions set uses reply, and its run is not called.
                PeerSay(c->reply(w));
            } else {
                c->run(w);
                PeerSay(loop.done);
            }
        } catch (const core::Error& e) {
            PeerSay(QStringLiteral("error ") + e.message());
        } catch (const std::exception& e) {
            PeerSay(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        }
    }
}

std::vector<PeerCommand> FaultWalkPeerCommands() {
    // One counter for the peer's life, installed on the first command and left installed: the
    // engine may keep using the descriptors it handed out.
    static dbf::FaultyFileSystem fs;
    static bool installed = false;
    auto install = [] {
        if (installed) return;
        dbf::setFileSystem(&fs);
        installed = true;
    };
    return {
        {QStringLiteral("walkkill"),
         2,
         2,
         [install](const QStringList& w) {
             install();
             fs.resetCounts();
             // toInt gives 0 for text that is not a number, so such an argument arms no kill, just
             // as 0 does.
             const int n = w.at(1).toInt();
             if (n > 0) fs.failNthWriting(n, dbf::FaultyFileSystem::Fault::Kill);
         },
         {}},
        {QStringLiteral("walkcount"),
         1,
         1,
         {},
         [install](const QStringList&) {
             install();
             fs.clear();
             return QString::number(fs.writingCalls());
         }},
    };
}

data::Cursor& UseAsProgram(data::Session& session, const data::TableDef& def, const QString& dir) {
    data::UseOptions o;
    o.area = def.area;
    o.tags = def.tags;
    data::Cursor& c = session.use(data::tablePath(def, dir), o);
    // The order is chosen once the table is open with its tags; an empty one leaves the cursor as
    // use returned it.
    if (!def.order.isEmpty()) c.setOrder(def.order);
    return c;
}

}  // namespace testsupport
