/*
 * Checks the loading of departments and staff positions, from a text file or from the relay, into
 * the FrmrOtd and FrmrShtt tables, with the load date kept in RecvLpu. A typical test queues the
 * user's answers in script, runs a load, then compares the messages and the .dbf files on disk
 * with what is expected. A refused load must leave both tables and the date as they were; an
 * accepted one replaces both tables and writes the date last. Further tests break or kill the load
 * at successive writes and require that repeating it gives the complete result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "app/modules.h"
#include "federal_exchange/frmootdshtat.h"
#include "federal_exchange/relay.h"
#include "federal_exchange/variables.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/dbf/faultfs.h"
#include "platform/dbf/table.h"
#include "tests/federal_exchange/fakeserver.h"
#include "tests/support/faketransport.h"
#include "tests/support/faultwalk.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"
#include "tools/mkdata/samples.h"

namespace {

using forms::Button;
using shelltest::ShellFolder;
using testsupport::FakeTransport;

// The day the program believes it is. The default file is accepted only when it was last written
// on this date, so the tests set file times from it instead of from the real clock.
const QDate kToday(2026, 6, 10);
// Message lines are separated by a lone carriage return, so expected texts are built with it and
// not with a line feed.
const QString kCr = QString(QChar(13));
const QString kRefused = QStringLiteral("Ошибочное действие!") + kCr;
const QString kDone = QStringLiteral("Процесс завершен.");
const QString kNotChosen = kRefused + QStringLiteral("Файл FrmrOtd.txt не выбран.");

const char* const kTherapy = "1.2.643.5.1.13.13.12.2.35.99001.0.2";
const char* const kWards = "1.2.643.5.1.13.13.12.2.35.99001.0.2.1";

// A departments file: two departments (one of them a subdivision), a unit whose name only begins
// with the staff words, an empty row and staff rows, one named with blanks after the words.
QByteArray sampleFile() {
    // A row has seven tab-separated fields: OID, parent OID, name, then department OID,
    // subdivision OID, post code and rate, the last four used by staff rows. Departments leave the
    // staff fields empty or zero. The rates 1.00 and 0,5 show that both the point and the comma
    // are read.
    const QString text = QStringLiteral(
                             "%1\t\tТерапевтическое отделение\t\t\t0\t0\r\n"
                             "%2\t%1\tПалаты терапевтического отделения\t\t\t0\t0\r\n"
                             "1.2.3\t\tШтатное расписание поликлиники\t\t\t0\t0\r\n"
                             "\t\t\t%1\t\t202\t1.25\r\n"  // no name, no OID: dropped
                             "\t\tШтатное расписание\t%1\t%2\t205\t1.00\r\n"
                             "\t\tШтатное расписание   \t%1\t\t302\t0,5\r\n")
                             .arg(QLatin1String(kTherapy), QLatin1String(kWards));
    // The loader reads Windows-1251 bytes, so the text is encoded here; UTF-8 bytes would not
    // match the staff words.
    return core::encode(text, core::CodePage::Cp1251);
}

// One staff row and no department. A load of such content is refused before the question whether
// to proceed, so it also serves to show that a file was accepted and read.
QByteArray staffOnly() {
    return core::encode(QStringLiteral("\t\tШтатное расписание\t1.2\t\t202\t1.00\r\n"),
                        core::CodePage::Cp1251);
}

// One department and no staff row, which is a valid load: it leaves the schedule empty.
QByteArray departmentsOnly() {
    return core::encode(QStringLiteral("1.2\t\tАдминистрация\t\t\t0\t0\r\n"), core::CodePage::Cp1251);
}

// One shape for both tables, so that they share the reading and comparing code. A department fills
// a, b and c with its OID, parent OID and name; a position fills a and b with its department and
// subdivision OIDs, plus code and rate. Fields that a table does not use keep their defaults and
// compare equal.
struct Row {
    QString a, b, c;
    int code = 0;
    QString rate;
    bool operator==(const Row&) const = default;
};
// Lets a failed comparison print the rows in readable form.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.a.toStdString() << "|" << r.b.toStdString() << "|" << r.c.toStdString() << "|" << r.code
              << "|" << r.rate.toStdString();
}

// Starts the program over a demo folder and remembers both tables as they were, for the tests that
// expect a load to change nothing.
class Departments : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<ShellFolder>(kToday);
        start(*folder);
        beforeOtd = otd();
        beforeShtt = shtt();
        // With empty tables, a check that nothing changed would also pass after a load that had
        // wiped them.
        ASSERT_FALSE(beforeOtd.empty());
        ASSERT_FALSE(beforeShtt.empty());
    }

    // Writes a file with the given last-write date; returns its native path.
    static QString write(const QString& path, const QByteArray& bytes, const QDate& written = kToday) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The bytes must reach the file before its time is set, because a write made later, on
        // closing, would give it the current time again.
        f.flush();
        f.setFileTime(QDateTime(written, QTime(9, 0)), QFileDevice::FileModificationTime);
        f.close();
        return path;
    }
    // The place the program offers by default, translated to a path of this machine. Files are
    // written and checked here, while messages show the path in its displayed form.
    QString defaultPlace() const { return core::mapPath(FrmrOtdDefaultPath()); }

    std::vector<Row> rowsOf(const char* table, bool staff) const {
        std::vector<Row> out;
        // Opens the .dbf file itself instead of a session cursor, so the tests compare what was
        // really written to disk. Record numbers start at 1, and deleted records are skipped
        // because they stay in the file.
        auto t =
            dbf::Table::open(QDir(folder->dir()).filePath(QLatin1String(table) + QStringLiteral(".dbf")));
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            Row r;
            if (staff) {
                r.a = t->value(QStringLiteral("OtdOid")).text();
                r.b = t->value(QStringLiteral("SubOtdOid")).text();
                r.code = t->value(QStringLiteral("cDolFrmr")).toInt();
                // Kept as text, so that the number of decimals is compared too: a rate of 0,5 in
                // the file must come back as 0.50.
                r.rate = t->value(QStringLiteral("Stavka")).num().toString();
            } else {
                r.a = t->value(QStringLiteral("OtdOid")).text();
                r.b = t->value(QStringLiteral("FatherOid")).text();
                r.c = t->value(QStringLiteral("OtdFrmr")).text();
            }
            out.push_back(r);
        }
        t->close();
        return out;
    }
    std::vector<Row> otd() const { return rowsOf("FrmrOtd", false); }
    std::vector<Row> shtt() const { return rowsOf("FrmrShtt", true); }
    // The date of the last load as stored on disk; the running program's own copy is the variable
    // DtOtdShtt.
    QDate stamp() const {
        return shelltest::readField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DtOtdShtt"))
            .date();
    }

    void expectUnchanged() const {
        EXPECT_EQ(otd(), beforeOtd);
        EXPECT_EQ(shtt(), beforeShtt);
        // Works because the demo folder's stored date is not the test's today, so a date equal to
        // kToday can only come from a completed load.
        EXPECT_NE(stamp(), kToday);
    }

    std::unique_ptr<ShellFolder> folder;
    std::vector<Row> beforeOtd, beforeShtt;
};

// The counts for sampleFile: its six rows hold three departments and two staff positions, and the
// sixth is dropped for having no OID and no name.
const QString kSampleCounts = QStringLiteral("В подгруженных данных обнаружено отделений - 3,") + kCr +
                              QStringLiteral("записей текущего штатного расписания - 2.");
const QString kSampleLoaded = QStringLiteral("Загружено отделений: 3") + kCr +
                              QStringLiteral("Загружено записей текущего штатное расписания: 2");

// Rows must appear in the order of the file. The clinic unit is among the departments because its
// name only starts with the staff words.
void expectSampleLoaded(const std::vector<Row>& otd, const std::vector<Row>& shtt) {
    const QString therapy = QLatin1String(kTherapy);
    const QString wards = QLatin1String(kWards);
    EXPECT_EQ(otd,
              (std::vector<Row>{{therapy, "", QStringLiteral("Терапевтическое отделение"), 0, ""},
                                {wards, therapy, QStringLiteral("Палаты терапевтического отделения"), 0, ""},
                                {"1.2.3", "", QStringLiteral("Штатное расписание поликлиники"), 0, ""}}));
    EXPECT_EQ(shtt, (std::vector<Row>{{therapy, wards, "", 205, "1.00"}, {therapy, "", "", 302, "0.50"}}));
}

TEST_F(Departments, TheDefaultFileOfTodayReplacesBothTablesAndStampsTheDate) {
    write(defaultPlace(), sampleFile());
    // Answers are queued before the call, since the load asks its questions while it runs. The
    // second argument is text that the question is expected to contain.
    script.answer(Button::Ok,
                  QStringLiteral("загрузить файл ") + core::shownPath(FrmrOtdDefaultPath()) + " ?");
    script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
    OkZagruzFileOtdShtt();
    // "Штатное расписание" alone or with blanks is a staff row; a longer name is a department; the
    // row whose first three fields are empty is dropped.
    EXPECT_EQ(script.messages(), QStringList({kSampleCounts, kSampleLoaded, kDone}));
    expectSampleLoaded(otd(), shtt());
    // The date goes to the table and to the running program's variable, and both have to agree.
    EXPECT_EQ(stamp(), kToday);
    EXPECT_EQ(shell::VarDate(QStringLiteral("DtOtdShtt")), kToday);
    // Nothing left over means that both questions were really asked.
    EXPECT_EQ(script.pending(), 0);
    // The staging cursor is gone.
    EXPECT_EQ(shell::Sess().find(QStringLiteral("FrmrOtdShttTmp")), nullptr);
}

TEST_F(Departments, RefusedFilesChangeNothingAndEveryFileRoadEndsTheSame) {
    struct Case {
        const char* what;
        QByteArray content;  // of the default file; empty: none there
        QDate written;
        QString picked;  // what the file dialog returns; "-" for no dialog
        bool proceed;    // the answer at "продолжить загрузку ?" (asked only when counted)
        QStringList messages;
    };
    const QString other = QDir(folder->dir()).filePath(QStringLiteral("Other.txt"));
    // The content is a valid file, so when this one is picked only its name can be the reason for
    // the refusal.
    write(other, sampleFile());
    // The name differs from FrmrOtd.txt in letter case only and is accepted. The staff-only
    // content proves it: the message about missing departments appears only after the file has
    // been read.
    const QString picked =
        write(QDir(folder->dir()).filePath(QStringLiteral("sub/frmrotd.TXT")), staffOnly());
    const QString yesterday = QStringLiteral("Файл отделений должен быть от 10.06.2026.");
    const Case cases[] = {
        {"yesterday's file", sampleFile(), kToday.addDays(-1), "-", false, {kRefused + yesterday, kDone}},
        {"staff rows only",
         staffOnly(),
         kToday,
         "-",
         false,
         {kRefused + QStringLiteral("В подгруженных данных не найдено отделений.") + kCr +
              QStringLiteral("Загрузка выполняться не будет."),
          kDone}},
        {"refused at the count", sampleFile(), kToday, "-", false, {kSampleCounts, kDone}},
        {"cancelled dialog", {}, kToday, "", false, {kNotChosen, kDone}},
        {"another name picked", {}, kToday, other, false, {kNotChosen, kDone}},
        {"a name in other case, staff only",
         {},
         kToday,
         picked,
         false,
         {kRefused + QStringLiteral("В подгруженных данных не найдено отделений.") + kCr +
              QStringLiteral("Загрузка выполняться не будет."),
          kDone}},
        {"a picked name that does not exist",
         {},
         kToday,
         QDir(folder->dir()).filePath("FrmrOtd.txt"),
         false,
         {kDone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the messages of the previous case, so that each case is compared with its own
        // messages alone.
        script.clear();
        QFile::remove(defaultPlace());
        // With a default file in place the program first asks whether to load it. Without one it
        // goes straight to the file dialog, so no answer is queued for that question.
        if (!c.content.isEmpty()) {
            write(defaultPlace(), c.content, c.written);
            script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        }
        if (c.picked != QLatin1String("-")) script.pick(c.picked);
        // Only content that passes the checks leads to the counts and the question after them.
        // Queuing the answer in the other cases would leave it pending and fail the check below.
        if (c.messages.size() > 1 && c.messages.front() == kSampleCounts)
            script.answer(Button::Cancel, QStringLiteral("продолжить загрузку ?"));
        OkZagruzFileOtdShtt();
        EXPECT_EQ(script.messages(), c.messages);
        EXPECT_EQ(script.pending(), 0);
        expectUnchanged();
        EXPECT_EQ(shell::Sess().find(QStringLiteral("FrmrOtdShttTmp")), nullptr);
    }
}

TEST_F(Departments, RefusingTheDefaultFileOpensTheDialogInDriveC) {
    write(defaultPlace(), departmentsOnly());
    script.answer(Button::Cancel, QStringLiteral("загрузить файл "));
    // An empty path is what the dialog gives when the user cancels it.
    script.pick(QString());
    OkZagruzFileOtdShtt();
    const QList<forms::Shown> dialogs = script.shown(forms::Kind::OpenFile);
    // Exactly one dialog: refusing the default file leads to choosing another one, not to the end
    // of the load.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Выбор файла FrmrOtd.txt"));
    EXPECT_EQ(script.messages(), QStringList({kNotChosen, kDone}));
    expectUnchanged();
}

TEST_F(Departments, AFileWithoutStaffRowsEmptiesTheScheduleAndStillStamps) {
    write(defaultPlace(), departmentsOnly());
    script.answer(Button::Ok, QStringLiteral("загрузить файл "));
    script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
    OkZagruzFileOtdShtt();
    EXPECT_EQ(otd(), (std::vector<Row>{{"1.2", "", QStringLiteral("Администрация"), 0, ""}}));
    // The old schedule is removed even though the file brings no positions, so the load replaces
    // the table and does not merge into it.
    EXPECT_TRUE(shtt().empty());
    EXPECT_EQ(stamp(), kToday);
    EXPECT_EQ(shell::VarDate(QStringLiteral("DtOtdShtt")), kToday);
    EXPECT_EQ(script.messages().back(), kDone);
}

TEST_F(Departments, TheLoadKeepsWhatAnotherCopyWroteIntoTheDetails) {
    // Another workstation changed the organisation's details since this copy started.
    shelltest::writeField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("RukFio"),
                          QStringLiteral("Другой И.И."));
    write(defaultPlace(), departmentsOnly());
    script.answer(Button::Ok, QStringLiteral("загрузить файл "));
    script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
    OkZagruzFileOtdShtt();
    // Only the date may change in the details row. A load that wrote the whole row back from the
    // values read at start would undo the other workstation's RukFio.
    EXPECT_EQ(stamp(), kToday);
    EXPECT_EQ(shelltest::readField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("RukFio")).text(),
              QStringLiteral("Другой И.И."));
    // The running program takes over the value from disk as well, so a later save from memory does
    // not bring the old one back.
    EXPECT_EQ(shell::VarText(QStringLiteral("RukFio")), QStringLiteral("Другой И.И."));
}

TEST_F(Departments, TheDemoSampleFileReloadsTheDemoTables) {
    // The sample generator builds this file from the demo data, so loading it must reproduce the
    // tables the folder started with.
    const QStringList written = mkdata::writeSamples(QFileInfo(defaultPlace()).path());
    ASSERT_EQ(written, QStringList{defaultPlace()});
    QFile f(defaultPlace());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    write(defaultPlace(), bytes);  // dated the fixed today of the test
    script.answer(Button::Ok, QStringLiteral("загрузить файл "));
    script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
    OkZagruzFileOtdShtt();
    // The expected counts come from the tables read at the start, so the test follows the demo
    // data when it grows.
    EXPECT_EQ(script.messages().first(),
              QStringLiteral("В подгруженных данных обнаружено отделений - %1,").arg(beforeOtd.size()) + kCr +
                  QStringLiteral("записей текущего штатного расписания - %1.").arg(beforeShtt.size()));
    EXPECT_EQ(otd(), beforeOtd);
    EXPECT_EQ(shtt(), beforeShtt);
    EXPECT_EQ(stamp(), kToday);
}

// Every write of the replacement failing in turn: the failure is reported, the date of the last
// load stays as it was, the schedule holds what was there or a part of what came, and the same
// load repeated gives both tables whole.
TEST_F(Departments, AFailureAtAnyWriteIsReportedAndTheRepeatedLoadRepairs) {
    // Two files with different departments, three rows and four, so that each load in the walk
    // really changes a table. Loading the same file twice could hide a replacement that was never
    // made.
    const QByteArray files[] = {sampleFile(), departmentsOnly() + sampleFile()};
    // Sets up the file, clears the old messages and queues both answers each time, because a load
    // uses them up.
    auto load = [&](const QByteArray& content) {
        write(defaultPlace(), content);
        script.clear();
        script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
        OkZagruzFileOtdShtt();
    };
    // What each file gives when nothing fails.
    std::vector<Row> wantOtd[2], wantShtt[2];
    // The second file is loaded last here, which is why holds starts at 1 below.
    for (int i : {0, 1}) {
        load(files[i]);
        wantOtd[i] = otd();
        wantShtt[i] = shtt();
    }
    // True when part can be got from whole by leaving rows out, with the order kept. For part {A,
    // C} and whole {A, B, C}, j goes 1, 1, 2 and reaches the size of part. An empty part passes as
    // well.
    auto isSubsequence = [](const std::vector<Row>& part, const std::vector<Row>& whole) {
        size_t j = 0;
        for (const Row& r : whole)
            if (j < part.size() && part[j] == r) ++j;
        return j == part.size();
    };
    dbf::FaultyFileSystem fs;
    int holds = 1;  // the file the tables hold now; each load brings the other one
    int failures = 0;
    int completed = 0;  // loads in a row that ended before the write to break: the walk is over
    // Breaks the first write, then the second, and so on. It ends after two loads in a row in
    // which no write was reached that could break: the files alternate and may need different
    // numbers of writes, so both have to finish.
    for (int n = 1; completed < 2; ++n) {
        SCOPED_TRACE(n);
        const int i = 1 - holds;
        const std::vector<Row> oldShtt = shtt();
        // Puts an older date back before each trial, since the last good load left today's. It is
        // done outside the faulty file system, so this write is neither counted nor broken.
        shelltest::writeField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DtOtdShtt"),
                              core::Value(kToday.addDays(-3)));
        {
            // Only the load runs on the faulty file system; the counts start from zero, so n means
            // the nth write of this load.
            dbf::ScopedFileSystem scope(fs);
            fs.resetCounts();
            fs.failNth(dbf::FaultyFileSystem::Op::Write, n);
            load(files[i]);
            fs.clear();
        }
        // Set even when the load was broken, because the repeated load below completes the same
        // file and the next trial must bring the other one.
        holds = i;
        completed = fs.fired() ? 0 : completed + 1;
        if (fs.fired()) {
            const QStringList shown = script.messages();
            // The counts come first, then the failure, and the closing message last. The size is
            // checked before shown[1] is used.
            ASSERT_GE(shown.size(), 2);
            EXPECT_TRUE(shown[1].startsWith(
                kRefused + QStringLiteral("Загрузка отделений и штатного расписания не выполнена: ")))
                << shown[1].toStdString();
            EXPECT_EQ(shown.back(), kDone);
            ++failures;
            // The date is written last, and alone.
            EXPECT_EQ(stamp(), kToday.addDays(-3));
            // A cut during the removal leaves some of the old rows, and a cut during the filling
            // leaves some of the new ones. A mixture of both, or rows in another order, would
            // fail.
            EXPECT_TRUE(isSubsequence(shtt(), oldShtt) || isSubsequence(shtt(), wantShtt[i]));
        }
        // The same file again with nothing broken: whatever state the failure left, the repeat
        // must give complete tables and today's date.
        load(files[i]);
        EXPECT_EQ(otd(), wantOtd[i]);
        EXPECT_EQ(shtt(), wantShtt[i]);
        EXPECT_EQ(stamp(), kToday);
    }
    // Guards against a walk that passes because its faults were never reached.
    EXPECT_GT(failures, 20);
}

// The tables that a load writes. Both walks limit themselves to these, and the repaired state is
// compared over them.
const QStringList kLoaded = {QStringLiteral("FrmrOtd"), QStringLiteral("FrmrShtt"),
                             QStringLiteral("RecvLpu")};

// The walks run over a small schedule, so that each trial stays short: one department and one
// position before, two departments and one position after.
class DepartmentsWalk : public Departments {
  protected:
    // Neither starts the program nor takes the snapshots, unlike the base class: a walk starts it
    // anew for each trial. expectUnchanged therefore has nothing to compare with in these tests.
    void SetUp() override {
        app::InstallModules(shell::Sess(), shell::Vars());
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        o.replace[QStringLiteral("FrmrOtd")] = {
            {{"OtdOid", "1.1"}, {"FatherOid", ""}, {"OtdFrmr", "Старое"}}};
        o.replace[QStringLiteral("FrmrShtt")] = {
            {{"OtdOid", "1.1"}, {"SubOtdOid", ""}, {"cDolFrmr", 101}, {"Stavka", core::Decimal(1)}}};
        folder = std::make_unique<ShellFolder>(kToday, o);
    }
    // Shares no row with the tables set up above, so an old row that remains is easily told from a
    // new one.
    static QByteArray smallFile() {
        return core::encode(QStringLiteral("2.1\t\tНовое\t\t\t0\t0\r\n2.2\t2.1\tПалаты\t\t\t0\t0\r\n"
                                           "\t\tШтатное расписание\t2.1\t2.2\t202\t1.5\r\n"),
                            core::CodePage::Cp1251);
    }
};

TEST_F(DepartmentsWalk, TheReplacementFailingAtEachWrite) {
    closeMain();
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = kLoaded;
    // Used both as the action under test and as the repair, so it queues its own answers each
    // time.
    auto load = [&] {
        script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
        OkZagruzFileOtdShtt();
    };
    // Runs before each trial: the default file is written again and the program started over the
    // folder. The matching cleanup closes it, so that no tables stay open between trials.
    spec.prepare = [&] {
        write(defaultPlace(), smallFile());
        start(*folder);
    };
    spec.action = load;
    // Checks one trial in three steps: what the tables and the session hold after the cut, whether
    // the user was told, and whether repeating the load gives the same state as an unbroken one.
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_EQ(t.escaped, QString());
        EXPECT_EQ(t.now.problems, QStringList());
        // The running program reads what the files hold.
        EXPECT_EQ(testsupport::TagProblems(shell::Sess()), QStringList());
        // Compares the running program's cursor with the rows on disk, so a failed load must not
        // leave the session with a count of its own.
        EXPECT_EQ(shell::Sess().cursor(QStringLiteral("FrmrShtt")).count(),
                  t.now.rows(QStringLiteral("FrmrShtt")).size());
        EXPECT_TRUE(shell::Sess().find(QStringLiteral("FrmrOtdShttTmp")) == nullptr);
        // The state is already that of a complete load, so there is nothing to report or repair.
        if (t.now == t.after) return;
        // A cut is reported, the date stays, and the load repeated completes it.
        EXPECT_TRUE(script.messages().join(u'|').contains(QStringLiteral("не выполнена")));
        // Since the date is written last, a cut load must leave the details table exactly as it
        // was, which tells the user that the load did not finish.
        EXPECT_EQ(t.now.rows(QStringLiteral("RecvLpu")), t.before.rows(QStringLiteral("RecvLpu")));
        load();
        EXPECT_EQ(testsupport::ReadFolderState(folder->dir(), kLoaded), t.after)
            << testsupport::ReadFolderState(folder->dir(), kLoaded).diff(t.after).toStdString();
        EXPECT_EQ(testsupport::TagProblems(shell::Sess()), QStringList());
    };
    spec.cleanup = [&] { closeMain(); };
    EXPECT_GT(testsupport::FaultWalk(spec), 10);
}

TEST_F(DepartmentsWalk, TheReplacementKilledBeforeEachWrite) {
    closeMain();
    // The load runs in a separate process, so the file is handed over by its path and does not
    // have to be at the default place.
    const QString file = write(QDir(folder->dir()).filePath(QStringLiteral("FrmrOtd.txt")), smallFile());
    testsupport::KillWalkSpec spec;
    spec.dir = folder->dir();
    spec.program = QStringLiteral(FX_PEER);
    spec.args = {folder->dir()};
    spec.only = kLoaded;
    // The peer's own clock stamps the date; the day is all the walk compares.
    spec.action = {QStringLiteral("otdshtt ") + file};
    spec.check = [&](const testsupport::KillTrial& t) {
        // A killed process can show no message, so only the folder counts: it must hold the old
        // state, the new one, or something that the same action run again in a new process
        // repairs.
        testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
            EXPECT_EQ(testsupport::RunPeer(spec.program, spec.args, spec.action),
                      QStringList{QStringLiteral("ok")});
        });
    };
    EXPECT_GT(testsupport::KillWalk(spec), 10);
}

// --- The relay road -----------------------------------------------------------------------------

TEST_F(Departments, TheRelaysContentLoadsFromTheProgramFolderWithoutTheDateRule) {
    FakeTransport t;
    // A successful answer is the word OkZapros followed directly by the file's bytes in Base64.
    t.answerWith(fakeserver::soapAnswer("OkZapros" + Base64(sampleFile()).toLatin1()));
    script.answer(Button::Ok, QStringLiteral("загрузить справочник отделений и штатное расписание с ФРМО ?"));
    script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
    OkZagruzZentOtdShtt(t);
    // Both questions are asked and the counts shown as for a file, but this road ends without the
    // closing message about the finished process.
    EXPECT_EQ(script.messages(), QStringList({kSampleCounts, kSampleLoaded}));
    expectSampleLoaded(otd(), shtt());
    EXPECT_EQ(stamp(), kToday);
    QFile copy(shell::ProgramFile(QStringLiteral("FrmrOtd.txt")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The received bytes are kept unchanged in the program folder, and the default place, checked
    // next, stays unused.
    EXPECT_EQ(copy.readAll(), sampleFile());
    EXPECT_FALSE(QFile::exists(defaultPlace()));
    ASSERT_EQ(t.requests().size(), 1u);
    // The request must name the organisation by the program's own cLpu value.
    EXPECT_TRUE(
        t.requests()[0].body.contains("<cLpu>" + QByteArray::number(shell::VarInt("cLpu")) + "</cLpu>"));
}

TEST_F(Departments, TheRelaysStatusWordsAndRefusalsChangeNothing) {
    struct Case {
        const char* what;
        QByteArray answer;  // empty: the user refuses the first question
        QStringList messages;
    };
    const QString alarmNo =
        QStringLiteral("Не получен ответ от ФРМР/ФРМО (ЕГИСЗ).") + kCr +
        QStringLiteral("Рекомендуется сразу же повторить запрос, но не более двух-трех раз.");
    const QString alarmStop =
        QStringLiteral("Запросы к ФРМР/ФРМО (ЕГИСЗ) временно приостановлены (проблема на стороне ЕГИСЗ).") +
        kCr + QStringLiteral("Рекомендуется повторить запрос не раньше, чем через один час.");
    // The status words travel in Base64 in place of the file, so they have to be recognised after
    // decoding. An answer with nothing after OkZapros is a case of its own, and takes its message
    // from the caller's entry.
    const Case cases[] = {
        {"refused", {}, {}},
        {"NoFrmo", fakeserver::soapAnswer("OkZapros" + Base64("NoFrmo").toLatin1()), {alarmNo}},
        {"StopFrmo", fakeserver::soapAnswer("OkZapros" + Base64("StopFrmo").toLatin1()), {alarmStop}},
        {"not processed",
         fakeserver::soapAnswer("OkZapros"),
         {FindZentCaller(QStringLiteral("ZagruzShtatOtdZapros"))->notProcessed}},
        {"staff only",
         fakeserver::soapAnswer("OkZapros" + Base64(staffOnly()).toLatin1()),
         {kRefused + QStringLiteral("В подгруженных данных не найдено отделений.") + kCr +
          QStringLiteral("Загрузка выполняться не будет.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.clear();
        FakeTransport t;
        t.answerWith(c.answer);
        // An empty answer marks the case in which the user refuses. Then no request may go out,
        // which the request count below confirms.
        script.answer(c.answer.isEmpty() ? Button::Cancel : Button::Ok, QStringLiteral("с ФРМО ?"));
        OkZagruzZentOtdShtt(t);
        EXPECT_EQ(script.messages(), c.messages);
        EXPECT_EQ(t.requests().size(), c.answer.isEmpty() ? 0u : 1u);
        expectUnchanged();
    }
}

TEST_F(Departments, TheRelayRoadOverTheWire) {
    fakeserver::Server server;
    server.answer("/ZagruzShtatOtdZapros/",
                  fakeserver::framed(core::decode(sampleFile(), core::CodePage::Cp1251)));
    // Directs the program to the local server, so this test goes through the real curl transport
    // and HTTP in place of the fake one.
    shell::SetVar(QStringLiteral("ZentHost"), server.hostPort());
    auto transport = net::makeCurlTransport();
    script.answer(Button::Ok, QStringLiteral("с ФРМО ?"));
    script.answer(Button::Ok, QStringLiteral("продолжить загрузку ?"));
    OkZagruzZentOtdShtt(*transport);
    EXPECT_EQ(script.messages(), QStringList({kSampleCounts, kSampleLoaded}));
    expectSampleLoaded(otd(), shtt());
}

TEST_F(Departments, TheFormsButtonsTakeTheirRoads) {
    FakeTransport t;
    t.answerWith(fakeserver::soapAnswer("OkZapros" + Base64("StopFrmo").toLatin1()));
    // The form is given the transport, so its relay button can be tested without a network.
    FrmoOtdShtat f(t);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Загрузить отделения и штаты (ФРМО)"));
    EXPECT_EQ(f.ZagruzFile->text(),
              QStringLiteral("Загрузить справочник отделений и штатное расписание из файла"));
    EXPECT_EQ(f.ZagruzZent->text(),
              QStringLiteral("Загрузить справочник отделений и штатное расписание непосредственно с ФРМО"));
    EXPECT_EQ(f.Exit->text(), QStringLiteral("Выйти"));
    // There is no default file in this folder, so the button leads straight to the file dialog,
    // which is cancelled here.
    script.pick(QString());
    f.ZagruzFile->click();
    EXPECT_EQ(script.messages(), QStringList({kNotChosen, kDone}));
    script.clear();
    script.answer(Button::Ok, QStringLiteral("с ФРМО ?"));
    f.ZagruzZent->click();
    ASSERT_EQ(t.requests().size(), 1u);
    EXPECT_EQ(t.requests()[0].url, QStringLiteral("http://127.0.0.1:1/ZagruzShtatOtdZapros/"));
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(
        QStringLiteral("Запросы к ФРМР/ФРМО (ЕГИСЗ) временно приостановлены")));
    expectUnchanged();
}

TEST(FrmrOtdFile, RowsAreReadAsTheirFieldsSay) {
    const std::vector<FrmrOtdRow> rows = ReadFrmrOtd(core::encode(
        QStringLiteral(
            " 1.2 \t\t Отделение 'Север' \r\n\t\t\t\t\t\t\n\t\tШтатное расписание\t1.2\t\tx\t99999\nlast"),
        core::CodePage::Cp1251));
    // Three rows out of five lines: the one of tabs only is dropped, as is the empty remainder of
    // none; a line ending in a bare line feed counts, and so does the last one, which has a single
    // field and no line end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].OtdOid, QStringLiteral("1.2"));
    // Blanks around a field are removed and apostrophes become double quotes.
    EXPECT_EQ(rows[0].OtdFrmr, QStringLiteral("Отделение \"Север\""));
    EXPECT_FALSE(rows[0].staff());
    EXPECT_TRUE(rows[1].staff());
    EXPECT_EQ(rows[1].cDolFrmrShtat, 0);                   // not a number
    EXPECT_EQ(rows[1].StavkaFrmrShtat, core::Decimal(0));  // beyond the field
    EXPECT_EQ(rows[2].OtdOid, QStringLiteral("last"));
}

}  // namespace
