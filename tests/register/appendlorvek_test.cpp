/*
 * Checks how new rows of the Lorvek table get their two numbers: cPrsnl is one more than the
 * largest among the rows not deleted, and cShttLrv is one more than a counter kept in the table
 * Max. Each test fills a folder of its own with a starting counter and some rows, appends through
 * AppendLorvek, then compares the caller's row, the table and the counter. Refusals, failed
 * appends, a second session and two competing processes all have to leave these three in
 * agreement.
 */
#include "register/appendlorvek.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <memory>
#include <set>

#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/globals.h"
#include "tests/register/lorvekfolder.h"
#include "tests/support/peer.h"

namespace {

// Compared as a whole with the recorded message, including the carriage return between its two
// sentences.
const QString kExhausted =
    QStringLiteral("Ошибочное действие!\rИсчерпаны номера записей Лорвека (не более 99999).");

class AppendLorvekTest : public ::testing::Test {
  protected:
    // The scope refers to the script, so script has to be declared first: members are built in
    // this order and destroyed in reverse.
    forms::ScriptedDialogs script;
    forms::DialogsScope scope{script};
};

// Both numbers stay at their initial 0, so a test can tell whether AppendLorvek filled them in.
// The other values fit their columns; Stav is 75 with two decimals, that is 0.75.
LorvekRow worker(const char* fam) {
    LorvekRow r;
    r.Fam = QString::fromUtf8(fam);
    r.Im = QStringLiteral("Анна");
    r.Otch = QStringLiteral("Петровна");
    r.bDate = QDate(1980, 5, 17);
    r.cVidOkl = 1;
    r.cDol = 4051;
    r.Stav = core::Decimal::fromMantissa(75, 2);
    r.Primech = QStringLiteral("принята переводом");
    return r;
}

}  // namespace

TEST_F(AppendLorvekTest, TakesTheLargestCPrsnlPlusOneAndTheCounterPlusOne) {
    regtest::LorvekFolder f(12);
    // The largest cPrsnl, 7, and the largest cShttLrv, 12, sit in different rows, and neither is
    // in the row added last. Copying the last row's numbers plus one would therefore fail.
    f.put(3, 4, QStringLiteral("Белов"));
    f.put(7, 9, QStringLiteral("Авдеев"));
    f.put(5, 12, QStringLiteral("Волков"));
    LorvekRow row = worker("Гусева");
    ASSERT_TRUE(AppendLorvek(f.session, row));
    EXPECT_EQ(row.cPrsnl, 8);
    EXPECT_EQ(row.cShttLrv, 13);
    EXPECT_EQ(f.maxValue(), 13);
    // The cursor stands on the new row, which holds every value of the copy.
    EXPECT_EQ(ReadLorvekRow(f.lorvek()), row);
    EXPECT_EQ(f.lorvek().recordCount(), 4u);
    // A successful append shows the user nothing.
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(AppendLorvekTest, AnEmptyRegisterStartsAtOne) {
    regtest::LorvekFolder f(0);
    LorvekRow row = worker("Гусева");
    ASSERT_TRUE(AppendLorvek(f.session, row));
    EXPECT_EQ(row.cPrsnl, 1);
    EXPECT_EQ(row.cShttLrv, 1);
    EXPECT_EQ(f.maxValue(), 1);
}

TEST_F(AppendLorvekTest, ADeletedTopRowGivesItsCPrsnlAgainButNeverItsCShttLrv) {
    regtest::LorvekFolder f(0);
    for (const char* fam : {"Авдеев", "Белов", "Волков"}) {
        LorvekRow row = worker(fam);
        ASSERT_TRUE(AppendLorvek(f.session, row));
    }
    // Волков holds cPrsnl 3 and cShttLrv 3; the full delete marks him deleted.
    ASSERT_TRUE(f.lorvek().locate(QStringLiteral("cPrsnl = 3")));
    f.lorvek().deleteRecord();
    LorvekRow row = worker("Гусева");
    ASSERT_TRUE(AppendLorvek(f.session, row));
    // The largest cPrsnl left is 2, so 3 is handed out again. The counter in Max does not go down
    // with a delete and moves from 3 to 4.
    EXPECT_EQ(row.cPrsnl, 3);
    EXPECT_EQ(row.cShttLrv, 4);
    EXPECT_EQ(f.maxValue(), 4);
}

TEST_F(AppendLorvekTest, ANumberPast99999IsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        int max;     // Max.cShttLrv
        int cPrsnl;  // largest cPrsnl already given
        // The first case takes 99999, the last number allowed, and must succeed. In the third the
        // counter has plenty of room, yet the largest cPrsnl alone causes the refusal, and the
        // counter must stay at 500.
        bool refused;
    } cases[] = {
        {"counter at 99998", 99998, 10, false},
        {"counter at 99999", 99999, 10, true},
        {"cPrsnl at 99999", 500, 99999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script belongs to the fixture and lives through all cases, so the message of one
        // refusal would otherwise show up in the next.
        script.clear();
        regtest::LorvekFolder f(c.max);
        f.put(c.cPrsnl, 1, QStringLiteral("Белов"));
        LorvekRow row = worker("Гусева");
        EXPECT_EQ(AppendLorvek(f.session, row), !c.refused);
        if (c.refused) {
            EXPECT_EQ(script.messages(), QStringList{kExhausted});
            EXPECT_EQ(f.lorvek().recordCount(), 1u);
            EXPECT_EQ(f.maxValue(), c.max);
            // A refusal leaves the caller's row without numbers, so it cannot be mistaken for a
            // saved one.
            EXPECT_EQ(row.cPrsnl, 0);
            EXPECT_EQ(row.cShttLrv, 0);
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
            EXPECT_EQ(row.cShttLrv, 99999);
            EXPECT_EQ(f.lorvek().recordCount(), 2u);
        }
    }
}

TEST_F(AppendLorvekTest, AFailingAppendLeavesNoRowAndGivesItsNumberBack) {
    regtest::LorvekFolder f(20);
    f.put(4, 20, QStringLiteral("Белов"));
    LorvekRow bad = worker("Гусева");
    bad.cDol = 123456;  // does not fit N(4)
    EXPECT_THROW(AppendLorvek(f.session, bad), dbf::Error);
    EXPECT_EQ(f.lorvek().recordCount(), 1u);
    EXPECT_EQ(f.maxValue(), 20);  // taken before the append, given back under the same lock
    // Max's record lock is gone with the failure: the next append goes through.
    LorvekRow good = worker("Гусева");
    ASSERT_TRUE(AppendLorvek(f.session, good));
    // The counter was back at 20, so the good row gets 21 with no gap after the failure. Its
    // cPrsnl is 5, one more than the 4 of the only row.
    EXPECT_EQ(good.cShttLrv, 21);
    EXPECT_EQ(good.cPrsnl, 5);
    EXPECT_EQ(f.lorvek().recordCount(), 2u);
}

TEST_F(AppendLorvekTest, TheCallersFilterAndOrderNeitherHideNumbersNorChange) {
    regtest::LorvekFolder f(9);
    f.put(9, 9, QStringLiteral("Яковлев"));
    f.put(2, 2, QStringLiteral("Авдеев"));
    // The filter hides the row with cPrsnl 9. A search for the largest value through it would find
    // 2 and hand out 3 instead of 10.
    f.lorvek().setFilter(QStringLiteral("cPrsnl < 5"));
    LorvekRow row = worker("Гусева");
    ASSERT_TRUE(AppendLorvek(f.session, row));
    EXPECT_EQ(row.cPrsnl, 10);
    // The test never sets an order, so this is the one the cursor had when the folder was opened.
    EXPECT_EQ(f.lorvek().order(), QStringLiteral("Fio"));
    EXPECT_EQ(f.lorvek().filterText(), QStringLiteral("cPrsnl < 5"));
}

TEST_F(AppendLorvekTest, AnotherSessionsAppendsAreTakenIn) {
    regtest::LorvekFolder f(0);
    // Both sessions have the same folder open before either appends. The second append must
    // therefore read the row and the counter as the other session left them, not as they were on
    // opening.
    data::Session other;
    f.open(other);
    LorvekRow a = worker("Авдеев");
    ASSERT_TRUE(AppendLorvek(other, a));
    LorvekRow b = worker("Белов");
    ASSERT_TRUE(AppendLorvek(f.session, b));
    EXPECT_EQ(a.cPrsnl, 1);
    EXPECT_EQ(b.cPrsnl, 2);
    EXPECT_EQ(b.cShttLrv, 2);
}

// Two workstations adding at the same moment: every row gets numbers of its own.
TEST_F(AppendLorvekTest, TwoProcessesAdding200RowsEachAtOnceGet400DistinctNumbers) {
    // Starting the counter at 1000 keeps the two number ranges apart, so mixing up the columns
    // would show.
    regtest::LorvekFolder f(1000);
    f.session.closeAll();  // the peers work alone on the folder
    const int n = 200;
    using Peer = testsupport::PeerProcess;
    auto a = std::make_unique<Peer>(QStringLiteral(REGISTER_PEER),
                                    QStringList{f.dir.path(), QString::number(n), QStringLiteral("Первый")});
    auto b = std::make_unique<Peer>(QStringLiteral(REGISTER_PEER),
                                    QStringList{f.dir.path(), QString::number(n), QStringLiteral("Второй")});
    ASSERT_TRUE(a->started() && b->started());
    // Both peers must report ready before either gets "go". Otherwise the first could be done
    // before the second has started, and the appends would not overlap.
    ASSERT_EQ(a->readLine(), "ready");
    ASSERT_EQ(b->readLine(), "ready");
    a->send(QStringLiteral("go"));
    b->send(QStringLiteral("go"));
    EXPECT_EQ(a->readLine(60000), "done");
    EXPECT_EQ(b->readLine(60000), "done");
    EXPECT_EQ(a->finish(), 0);
    EXPECT_EQ(b->finish(), 0);

    // The results are read through a new session, opened only after both peers have ended.
    data::Session s;
    f.open(s);
    data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    EXPECT_EQ(lorvek.recordCount(), 400u);
    // A repeated number collapses in a set, so a size of 400 proves that all are distinct.
    // Together with the lowest and highest values below it also proves that there are no gaps: 400
    // different whole numbers from 1 to 400 must be all of them.
    std::set<int> prsnl, shtt;
    int first = 0, second = 0;
    // The fields are looked up once and reused for every row of the loop.
    const LorvekFields fields(lorvek);
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
        const LorvekRow r = ReadLorvekRow(lorvek, fields);
        prsnl.insert(r.cPrsnl);
        shtt.insert(r.cShttLrv);
        (r.Fam == QStringLiteral("Первый") ? first : second)++;
    }
    EXPECT_EQ(first, n);
    EXPECT_EQ(second, n);
    EXPECT_EQ(prsnl.size(), 400u);
    EXPECT_EQ(shtt.size(), 400u);
    EXPECT_EQ(*prsnl.begin(), 1);
    EXPECT_EQ(*prsnl.rbegin(), 400);
    EXPECT_EQ(*shtt.begin(), 1001);
    EXPECT_EQ(*shtt.rbegin(), 1400);
    data::Cursor& max = s.cursor(QStringLiteral("Max"));
    max.goTo(1);
    // The counter ends at 1000 + 400, equal to the highest cShttLrv, so no number was taken
    // without a row.
    EXPECT_EQ(max.value(QStringLiteral("cShttLrv")).toInt(), 1400);
}

TEST_F(AppendLorvekTest, TheOneArgumentFormAddsToTheRunsRegister) {
    regtest::LorvekFolder f(41);
    // The folder's own session is closed so that the append can only go through the shared one.
    f.session.closeAll();
    f.open(shell::Sess());
    LorvekRow row = worker("Гусева");
    ASSERT_TRUE(AppendLorvek(row));
    EXPECT_EQ(row.cShttLrv, 42);
    EXPECT_EQ(shell::Sess().cursor(QStringLiteral("Lorvek")).recordCount(), 1u);
    // This session outlives the test, so its tables are closed before the folder goes away.
    shell::Sess().closeAll();
}
