// The peer-process driver: lines both ways, an answer that does not come, the two endings.
#include "tests/support/peer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "tests/support/printers.h"

using testsupport::PeerProcess;

namespace {
// A peer that answers each line with "got <line>", ends on "quit" or at the end of its input
// with exit code 3, and says "never" only after a long pause.
const QString kShell = QStringLiteral("/bin/sh");
const QStringList kEcho = {QStringLiteral("-c"), QStringLiteral("echo ready; while read l; do "
                                                                "[ \"$l\" = quit ] && exit 3; "
                                                                "[ \"$l\" = slow ] && exec sleep 30; "
                                                                "echo \"got $l\"; done; exit 3")};
}  // namespace

TEST(PeerProcess, LinesGoBothWaysAndTheEndOfItsInputEndsIt) {
    PeerProcess p(kShell, kEcho);
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.readLine(), "ready");
    EXPECT_EQ(p.run("один"), "got один");
    p.send("два");
    EXPECT_EQ(p.readLine(), "got два");
    EXPECT_EQ(p.finish(), 3);
}

TEST(PeerProcess, AnAnswerThatDoesNotComeGivesAnEmptyLineInTime) {
    PeerProcess p(kShell, kEcho, PeerProcess::Ending::Kill);
    ASSERT_EQ(p.readLine(), "ready");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(p.run("slow", 300), "");
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(p.answered());
    // A peer that does not end when its input closes is killed.
    t.restart();
    EXPECT_EQ(p.finish(500), -1);
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_EQ(p.process().state(), QProcess::NotRunning);
}

TEST(PeerProcess, APeerThatEndedGivesEmptyLinesAtOnce) {
    PeerProcess p(kShell, kEcho);
    ASSERT_EQ(p.readLine(), "ready");
    p.send("quit");
    ASSERT_TRUE(p.process().waitForFinished(5000));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(p.readLine(5000), "");
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(p.finish(), 3);
}

TEST(PeerProcess, AProgramThatCannotStartIsNotStarted) {
    PeerProcess p(QStringLiteral("/nonexistent/peer"), {});
    EXPECT_FALSE(p.started());
    EXPECT_EQ(p.readLine(100), "");
}
