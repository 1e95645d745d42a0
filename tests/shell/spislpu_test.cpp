// The region's lists of organisation codes as the program folder delivers them, through the one
// accessor every subsystem asks.
#include "shell/spislpu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/tables.h"
#include "shell/variables.h"
#include "tests/support/shell_fixture.h"

namespace {

QDate dmy(int d, int m, int y) {
    return QDate(y, m, d);
}

// A program folder holding only SpisLpu, with the rows given.
class ListsFolder {
  public:
    struct Row {
        const char* list;
        int cLpu;
        QDate date;
    };
    explicit ListsFolder(std::initializer_list<Row> rows) {
        write(rows);
        shell::var::CurDir.set(dir.path() + QLatin1Char('/'));
    }
    void write(std::initializer_list<Row> rows) {
        data::Catalogue catalogue;
        RegisterShellTables(catalogue);
        const data::TableDef& def = *catalogue.find(QStringLiteral("SpisLpu"));
        data::create(def, dir.path(), /*overwrite=*/true);
        auto t = dbf::Table::open(data::tablePath(def, dir.path()));
        for (const Row& r : rows)
            t->append({core::Value(QString::fromLatin1(r.list)), core::Value(r.cLpu), core::Value(r.date)});
        t->close();
    }
    QTemporaryDir dir;
};

// The accessor's recheck interval for one test, the default again after it.
struct RecheckInterval {
    explicit RecheckInterval(int ms) { spislpu::setRecheckIntervalMs(ms); }
    ~RecheckInterval() { spislpu::setRecheckIntervalMs(5); }
};

}  // namespace

TEST(SpisLpu, AnOrganisationOnAListAndHeldBackUntilItsCutOff) {
    ListsFolder f({{"ShttFrmo", 101, dmy(1, 1, 2024)},
                   {"IntegrFrm1", 214, dmy(1, 3, 2024)},
                   {"BezFrmr", 902, QDate()},
                   {"SvobStav", 118, QDate()}});
    struct Case {
        const QString& list;
        int cLpu;
        QDate month;
        bool in;
    } cases[] = {
        {spislpu::ShttFrmo, 101, QDate(), true},            // on the list
        {spislpu::ShttFrmo, 102, QDate(), false},           // another organisation
        {spislpu::IntegrFrm1, 101, QDate(), false},         // another list
        {spislpu::ShttFrmo, 101, dmy(31, 12, 2023), true},  // loaded before the cut-off
        {spislpu::ShttFrmo, 101, dmy(1, 1, 2024), false},   // on the cut-off: not before it
        {spislpu::ShttFrmo, 101, dmy(15, 6, 2025), false},  // after it
        {spislpu::IntegrFrm1, 214, dmy(29, 2, 2024), true},
        {spislpu::BezFrmr, 902, QDate(), true},
        {spislpu::SvobStav, 118, QDate(), true},
        {spislpu::SvobStav, 118, dmy(1, 1, 2020), false},  // a list without a cut-off holds nothing back
    };
    for (const Case& c : cases)
        EXPECT_EQ(LpuInList(c.list, c.cLpu, c.month), c.in)
            << c.list.toStdString() << " " << c.cLpu << " " << c.month.toString("dd.MM.yyyy").toStdString();
    // The list's name as the settings spell it, in any case.
    EXPECT_TRUE(LpuInList(QStringLiteral("bezfrmr"), 902));
}

TEST(SpisLpu, AChangedTableIsReadAgainAndAMissingOneHoldsNoOrganisation) {
    RecheckInterval every(0);
    ListsFolder f({{"BezFrmr", 902, QDate()}});
    EXPECT_TRUE(LpuInList(spislpu::BezFrmr, 902));
    EXPECT_FALSE(LpuInList(spislpu::BezFrmr, 905));
    f.write({{"BezFrmr", 902, QDate()}, {"BezFrmr", 905, QDate()}});
    EXPECT_TRUE(LpuInList(spislpu::BezFrmr, 905));
    ASSERT_TRUE(QFile::remove(f.dir.filePath(QStringLiteral("SpisLpu.dbf"))));
    EXPECT_FALSE(LpuInList(spislpu::BezFrmr, 902));
}

TEST(SpisLpu, WithinTheIntervalTheTableLastReadServesAndAfterItTheChangeIsSeen) {
    RecheckInterval interval(200);
    ListsFolder f({{"BezFrmr", 902, QDate()}});
    QElapsedTimer since;
    since.start();
    EXPECT_FALSE(LpuInList(spislpu::BezFrmr, 905));
    f.write({{"BezFrmr", 902, QDate()}, {"BezFrmr", 905, QDate()}});
    // The file is not looked at again so soon (a slow machine may take longer than the interval).
    if (since.elapsed() < 150) {
        EXPECT_FALSE(LpuInList(spislpu::BezFrmr, 905));
    }
    QThread::msleep(250);
    EXPECT_TRUE(LpuInList(spislpu::BezFrmr, 905));
    // Another program folder is looked at at once.
    ListsFolder other({{"BezFrmr", 777, QDate()}});
    EXPECT_TRUE(LpuInList(spislpu::BezFrmr, 777));
    EXPECT_FALSE(LpuInList(spislpu::BezFrmr, 905));
}

TEST(SpisLpu, TheDeliveredFolderHasTheListsAndTheCentresAddress) {
    mkdata::FolderOptions o;
    mkdata::TempProgramFolder folder(o);
    shell::var::CurDir.set(folder.path() + QLatin1Char('/'));
    // The demo organisation 101 waits for a staff schedule loaded on 01.01.2024 or later.
    EXPECT_TRUE(LpuInList(spislpu::ShttFrmo, 101, dmy(31, 12, 2023)));
    EXPECT_FALSE(LpuInList(spislpu::ShttFrmo, 101, dmy(1, 1, 2024)));
    EXPECT_FALSE(LpuInList(spislpu::BezFrmr, 101));
    EXPECT_EQ(shelltest::readField(folder.path(), QStringLiteral("Complect"), QStringLiteral("EmailZent")),
              core::Value(QStringLiteral("zent-lorvek@example.net")));
}
