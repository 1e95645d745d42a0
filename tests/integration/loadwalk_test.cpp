// The load into the register writes Lorvek, Max, the person-level lists of a new row and the
// organisation's row. Cut at any write, by a failure or by the workstation going off, it leaves
// them in agreement: no list row without its register row, no number given twice, no stamp before
// the last row, and the clerk's next import finishes the work.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "integration/zagruzfinish.h"
#include "integration/zagruzplan.h"
#include "tests/integration/fixture.h"
#include "tests/support/faultwalk.h"
#include "tests/support/peer.h"

namespace {

// Both walks hand this list to the harness as the tables they are limited to: the register, Max,
// the organisation's row, then the person-level lists. expectAgreement takes its lists from
// zagruzplan::CopiedLists() instead, so a list added to the load has to be considered in both
// places.
const QStringList kTables{
    "Lorvek",       "Max",        "RecvLpu",        "Nagrad",    "Diplom",    "PosleVuz",      "Sertif",
    "Povish",       "Kateg",      "PerePodg",       "LichDelo",  "FrmrAdres", "FrmrObshObraz", "FrmrProfObr",
    "FrmrPosleVuz", "FrmrSertif", "FrmrDopProfObr", "FrmrKateg", "FrmrAkkred"};

QString readText(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return xmlline::DecodeFile(f.readAll());
}

// Reads, looks up, compares and loads as the clerk does; false when the load stopped.
bool importOnce(const QString& path, zagruzlrv::Counts* counts = nullptr) {
    data::Session& s = shell::Sess();
    // The steps depend on one another: LorvekXml is filled before its names are looked up, and
    // BuildProtokol compares the looked-up rows with the register into the second temporary table.
    data::Cursor& lx = UseTempPrg(s, QStringLiteral("LorvekXml"));
    zagruzlrv::FillLorvekXml(lx, zagruzlrv::ReadWorkers(readText(path)));
    zagruzlrv::LookupMappings(lx);
    data::Cursor& p = UseTempPrg(s, QStringLiteral("ProtokolZagrLrvXml"));
    const zagruzlrv::Counts n = zagruzlrv::BuildProtokol(lx, p, zagruzlrv::CurrentSwitches());
    if (counts) *counts = n;
    zagruzlrv::SetCounts(n);
    // With a counts pointer the call ends at the comparison and returns true, so a caller can ask
    // what still differs without loading anything. The load itself takes no arguments: it relies
    // on the counts set just above and on the two temporary tables, which therefore stay open
    // until it returns.
    const bool done = counts ? true : zagruzfinish::OkFinishZagrXmlToLrv();
    s.close(QStringLiteral("ProtokolZagrLrvXml"));
    s.close(QStringLiteral("LorvekXml"));
    return done;
}

// SetUp prepares one program folder and one import file, then closes the program again. Each test
// starts it itself with start(*f), because the walks need a fresh start for every trial.
class LoadWalk : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        // The mappings and the file, made once: Голубева moves to another department (her row is
        // excluded, a new one copies her lists), Семёнов's rate changes, a new worker comes.
        start(*f);
        data::Session& s = shell::Sess();
        hrfile::mapAll(s);
        data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
        l.clearFilter();
        l.setOrder(QString());
        QString workers, otd4, moved, stranger;
        for (l.goTop(); !l.eof(); l.skip()) {
            if (l.value("NoLorvek").logical()) continue;
            QString x = hrfile::workerXml(s, l);
            const int id = l.value("cShttLrv").toInt();
            // Row 4 serves as the source of a department name and still goes into the file
            // unchanged.
            if (id == 4) otd4 = x;
            if (id == 9) moved = x;
            // The stranger is row 16 under another СНИЛС and surname. Row 16 itself is also
            // written, so the load has to see two different people here.
            if (id == 16)
                stranger = inttest::withElement(inttest::withElement(x, "СНИЛС", "111-111-111 45"), "Фамилия",
                                                "Абдуллаев");
            if (id == 8) x = inttest::withElement(x, "Ставка", "0,25");
            // Row 9 is held back and changed after the loop, so it does not matter whether row 4
            // comes before or after it in the register.
            if (id != 9) workers += x;
        }
        // 11 is the length of the opening tag: nine letters and two brackets. The middle part runs
        // from there up to the closing tag, which gives the department exactly as the file spells
        // it, conditions of care included, so that its mapping row is found.
        const qsizetype a = otd4.indexOf("<Отделение>") + 11;
        moved = inttest::withElement(moved, "Отделение", otd4.mid(a, otd4.indexOf("</Отделение>") - a));
        path = files.filePath("Lorvek.xml");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(hrfile::cp1251(hrfile::document(workers + moved + stranger)));
        out.close();
        // Nothing may stay open from the preparation: the tests open the same folder again, one of
        // them from another process.
        closeMain();
        s.closeAll();
    }
    void TearDown() override {
        testsupport::closeModals();
        closeMain();
        shell::Sess().closeAll();
        shell::ResetSession();
        // The folder goes last, after the window, the tables and the session that were using its
        // files.
        f.reset();
    }

    // The tables agree: every list row belongs to a register row, no identifier twice, Max above
    // every identifier; returns the number of the organisation's comparisons.
    int expectAgreement(int n) {
        data::Session& s = shell::Sess();
        data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
        l.clearFilter();
        l.setOrder(QString());
        l.refresh();
        std::set<int> shtt, prsnl;
        for (l.goTop(); !l.eof(); l.skip()) {
            // insert().second is false when the number is already in the set, which is how a
            // number given twice shows up.
            EXPECT_TRUE(shtt.insert(l.value("cShttLrv").toInt()).second)
                << n << ": twice " << l.value("cShttLrv").toInt();
            // Excluded rows are collected too, since the loop does not look at NoLorvek. The lists
            // of Голубева's old row keep an owner that way.
            prsnl.insert(l.value("cPrsnl").toInt());
        }
        data::Cursor& max = s.cursor(QStringLiteral("Max"));
        max.refresh();
        max.goTo(1);
        // The set is ordered, so rbegin() is the largest number in use. Equality passes: Max may
        // hold the very number given last.
        EXPECT_GE(max.value("cShttLrv").toInt(), *shtt.rbegin()) << n;
        for (const QString& name : zagruzplan::CopiedLists()) {
            data::Cursor& c = s.cursor(name);
            c.clearFilter();
            c.refresh();
            for (c.goTop(); !c.eof(); c.skip())
                EXPECT_TRUE(prsnl.count(c.value("cPrsnl").toInt()))
                    << n << ": " << name.toStdString() << " row of " << c.value("cPrsnl").toInt()
                    << " has no owner";
        }
        data::Cursor& recv = s.cursor(QStringLiteral("RecvLpu"));
        recv.refresh();
        recv.goTo(1);
        return recv.value("KolSinhr").toInt();
    }
    // The next import completes the load: then a comparison finds every record matched, and
    // Голубева's row in use has her lists.
    void expectRepairedByTheNextImport(int n) {
        EXPECT_TRUE(importOnce(path)) << n;
        zagruzlrv::Counts c;
        // This second pass compares without loading, so its counts show what the import just
        // before it left undone.
        importOnce(path, &c);
        EXPECT_EQ(c.kolApp + c.kolDel, 0) << n;
        EXPECT_EQ(c.kolChange, 0) << n;
        data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
        int mp = 0;
        // After the move there are two rows of this surname, the excluded one and its replacement.
        // NoLorvek picks the one in use, and mp staying 0 means that none was found.
        for (l.goTop(); !l.eof(); l.skip())
            if (l.value("Fam").text() == "Голубева" && !l.value("NoLorvek").logical())
                mp = l.value("cPrsnl").toInt();
        ASSERT_NE(mp, 0) << n;
        data::Cursor& fa = shell::Sess().cursor(QStringLiteral("FrmrAdres"));
        int own = 0;
        for (fa.goTop(); !fa.eof(); fa.skip())
            if (fa.value("cPrsnl").toInt() == mp) ++own;
        // Exactly two address rows are expected. A list copied again by the repeated import would
        // give more, and a copy cut short and not completed would give fewer.
        EXPECT_EQ(own, 2) << n;
    }

    std::unique_ptr<shelltest::ShellFolder> f;
    QTemporaryDir files;
    QString path;
};

}  // namespace

TEST_F(LoadWalk, AFailureAtEachWriteStopsWithItsCountAndNoStampsAndTheNextImportFinishes) {
    int kolBefore = 0;
    bool done = false;
    testsupport::FaultWalkSpec spec;
    spec.dir = f->dir();
    spec.only = kTables;
    spec.prepare = [&] {
        start(*f);
        // The counter is read before the faulty load, so that check can tell whether a stopped
        // load touched it.
        kolBefore = expectAgreement(0);
    };
    spec.action = [&] {
        // The messages are cleared so that the last one examined in check belongs to this trial.
        script.clear();
        done = importOnce(path);
    };
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_TRUE(t.escaped.isEmpty()) << t.n << ": " << t.escaped.toStdString();
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.n << ": " << t.now.problems.join("; ").toStdString();
        EXPECT_TRUE(testsupport::TagProblems(shell::Sess()).isEmpty()) << t.n;
        const int kol = expectAgreement(t.n);
        if (!done) {
            ASSERT_FALSE(script.messages().isEmpty()) << t.n;
            EXPECT_TRUE(script.messages().last().startsWith(
                "Ошибочное действие!\rЗагрузка прервана: записано строк - "))
                << t.n << ": " << script.messages().last().toStdString();
            // A load that stopped must leave the organisation's counter where prepare found it.
            EXPECT_EQ(kol, kolBefore) << t.n;
        }
        // This comes last because it writes: it runs the import again and would hide the state
        // that the checks above examine.
        expectRepairedByTheNextImport(t.n);
    };
    spec.cleanup = [&] {
        closeMain();
        shell::Sess().closeAll();
        shell::ResetSession();
    };
    // The floor keeps the test from passing when the walk has met hardly any writes.
    EXPECT_GT(testsupport::FaultWalk(spec), 20);
}

TEST_F(LoadWalk, AWorkstationSwitchedOffAtEachWriteLeavesTablesTheNextImportFinishes) {
    testsupport::KillWalkSpec spec;
    spec.dir = f->dir();
    spec.program = QStringLiteral(INTEGRATION_PEER);
    spec.args = {f->dir()};
    spec.only = kTables;
    // The load runs in the peer process, which can be cut off at a write. The check then opens the
    // folder it left from this process.
    spec.action = {"load " + path};
    spec.check = [&](const testsupport::KillTrial& t) {
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.n << ": " << t.now.problems.join("; ").toStdString();
        start(*f);
        expectAgreement(t.n);
        expectRepairedByTheNextImport(t.n);
        // This walk sets no cleanup, so check itself closes what it started before the next trial
        // uses the folder.
        closeMain();
        shell::Sess().closeAll();
        shell::ResetSession();
    };
    EXPECT_GT(testsupport::KillWalk(spec), 20);
}

// Another workstation adds rows through AppendLorvek while the load adds its own: no number twice.
TEST_F(LoadWalk, HundredNewRowsBesideAPeerAddingHundred) {
    start(*f);
    data::Session& s = shell::Sess();
    QString workers;
    for (int i = 0; i < 100; ++i) {
        QString x = readText(path);
        // The first record of the file is the pattern for all hundred. 11 is the length of the
        // closing tag, so the cut includes it.
        const qsizetype a = x.indexOf("<Работник>");
        const qsizetype b = x.indexOf("</Работник>") + 11;
        x = x.mid(a, b - a);
        // The number is padded to three digits: i = 7 gives 200-000-007 00. СНИЛС and surname both
        // differ in each copy, which makes a hundred new people.
        x = inttest::withElement(x, "СНИЛС", QStringLiteral("200-000-%1 00").arg(i, 3, 10, QChar('0')));
        workers += inttest::withElement(x, "Фамилия", QStringLiteral("Новый%1").arg(i));
    }
    QString all = readText(path);
    all.replace("</Работники>", workers + "</Работники>");
    const QString many = files.filePath("Lorvek2.xml");
    {
        QFile out(many);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(hrfile::cp1251(all));
    }
    const QString dataDir = QFileInfo(s.cursor(QStringLiteral("Lorvek")).path()).absolutePath();
    testsupport::PeerProcess peer(QStringLiteral(REGISTER_PEER),
                                  QStringList{dataDir, QStringLiteral("100"), QStringLiteral("Сосед")});
    ASSERT_TRUE(peer.started());
    // The peer reports ready before it is told to go, so its start-up time does not eat into the
    // overlap of the two writers.
    ASSERT_EQ(peer.readLine(20000), "ready");
    peer.send(QStringLiteral("go"));
    EXPECT_TRUE(importOnce(many)) << script.messages().join("|").toStdString();
    EXPECT_EQ(peer.readLine(60000), "done");
    EXPECT_EQ(peer.finish(), 0);
    data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
    l.refresh();
    l.clearFilter();
    std::set<int> shtt, prsnl;
    int rows = 0, peers = 0;
    for (l.goTop(); !l.eof(); l.skip()) {
        ++rows;
        if (l.value("Fam").text() == "Сосед") ++peers;
        shtt.insert(l.value("cShttLrv").toInt());
        prsnl.insert(l.value("cPrsnl").toInt());
    }
    EXPECT_EQ(peers, 100);
    // The peer adds 100 rows and the file 100 new workers. The last 2 are Голубева's replacement
    // row and the stranger, which leaves 29 for the rows there at the start.
    EXPECT_EQ(rows, 29 + 100 + 100 + 2);
    // A set drops repeats, so a size equal to the row count proves that each row has its own
    // number. The same holds for cPrsnl below.
    EXPECT_EQ(int(shtt.size()), rows);
    EXPECT_EQ(int(prsnl.size()), rows);
}
