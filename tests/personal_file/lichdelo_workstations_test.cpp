/*
 * Starts two separate processes on one program folder, lets both append post records at the same
 * time, and then reads the table to see that no number was given out twice. The table is examined
 * after both processes have been told to exit.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "platform/dbf/table.h"
#include "tests/support/peer.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::ShellFolder;

// Waiting for "started" means both programs are up before either gets its append command, so their
// runs can overlap.
std::unique_ptr<testsupport::PeerProcess> peer(const ShellFolder& folder) {
    auto p = std::make_unique<testsupport::PeerProcess>(QStringLiteral(PF_LICHDELO_PEER),
                                                        QStringList{folder.dir()});
    EXPECT_TRUE(p->started());
    EXPECT_EQ(p->readLine(30000), QStringLiteral("started"));
    return p;
}

TEST(LichDeloWorkstations, TwoWorkstationsAddingPostRecordsAtOnceNeverDrawOneNumber) {
    shelltest::ensureApplication();
    ShellFolder folder(QDate(2026, 6, 10));
    auto a = peer(folder);
    auto b = peer(folder);
    a->send(QStringLiteral("append 300 901 1"));
    b->send(QStringLiteral("append 300 902 1"));
    EXPECT_EQ(a->readLine(180000), QStringLiteral("ok"));
    EXPECT_EQ(b->readLine(180000), QStringLiteral("ok"));
    EXPECT_EQ(a->run(QStringLiteral("exit")), QStringLiteral("ok"));
    EXPECT_EQ(b->run(QStringLiteral("exit")), QStringLiteral("ok"));

    auto t = dbf::Table::open(folder.dir() + QStringLiteral("/FrmrLichDelo.dbf"));
    QSet<long long> numbers;
    int added = 0, switches = 0, last = 0, largestBefore = 0;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->goTo(n);
        const int owner = t->value(QStringLiteral("cPrsnl")).toInt();
        const long long number = t->value(QStringLiteral("cLichDelo")).num().toInt64();
        // Rows the folder came with set the starting point: the largest number among them is where
        // the new ones continue.
        if (owner != 901 && owner != 902) {
            largestBefore = std::max(largestBefore, int(number));
            continue;
        }
        ++added;
        numbers.insert(number);
        // Owners 901, 901, 902, 901 in file order give two switches.
        if (last && owner != last) ++switches;
        last = owner;
    }
    t->close();
    // How often the two took turns (a run of one after the other proves nothing about the lock).
    RecordProperty("turns", switches);
    std::printf("turns between the workstations: %d\n", switches);
    EXPECT_EQ(added, 600);
    // The set drops repeats, so a single number drawn twice would leave 599.
    EXPECT_EQ(numbers.size(), 600);
    EXPECT_TRUE(numbers.contains(largestBefore + 1) && numbers.contains(largestBefore + 600));
}

}  // namespace
