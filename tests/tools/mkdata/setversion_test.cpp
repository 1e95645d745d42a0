// Bringing an existing folder to the program's version: only the version column changes, a
// folder that cannot be brought along is refused with nothing written.
#include "tools/mkdata/setversion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/core/version.h"
#include "platform/dbf/table.h"
#include "tests/support/printers.h"
#include "tools/mkdata/mkdata.h"

namespace {

// Gives the whole file for comparison before and after an operation. A file that cannot be opened
// gives an empty array.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two settings rows of another release (an older row and the current one), each with its own
// reporting month.
QString twoRowsOfAnotherRelease(const QString& dir) {
    // Expects a folder just made, whose settings table has a single row, and returns the path of
    // that table.
    const QString path = dir + "/Complect.dbf";
    auto t = dbf::Table::open(path);
    t->goTo(1);
    t->setValue("Current", core::Value(false));
    t->setValue("NomerVers", core::Value(QStringLiteral("25.03.01(02)")));
    t->setValue("DateOtch", core::Value(QDate(2026, 5, 1)));
    t->commit();
    // The second row starts as a copy of the first, so columns not set below hold the same valid
    // values. The copy is taken after the first row's changes, and the three fields that must
    // differ are then overwritten.
    std::vector<core::Value> row;
    for (int i = 0; i < t->fieldCount(); ++i) row.push_back(t->value(i));
    t->append(row);
    // The appended row is number 2, because the table held one row before.
    t->goTo(2);
    t->setValue("Current", core::Value(true));
    t->setValue("NomerVers", core::Value(QStringLiteral("26.06.01(03)")));
    t->setValue("DateOtch", core::Value(QDate(2026, 6, 1)));
    t->commit();
    // Closed so that the changes are on disk before the version tool opens the file.
    t->close();
    return path;
}

}  // namespace

// Gives the two rows different months and flags, so that a change reaching beyond the version
// column, or values swapped between rows, would show.
TEST(SetFolderVersion, EveryRowTakesTheProgramsVersionAndNothingElseChanges) {
    mkdata::registerAllTables();
    mkdata::FolderOptions o;
    o.demo = true;
    mkdata::TempProgramFolder folder(o);
    const QString complect = twoRowsOfAnotherRelease(folder.path());
    // Lorvek stands for the tables that the version change must leave alone; it is compared byte
    // for byte afterwards.
    const QByteArray lorvekBefore = bytes(folder.path() + "/Lorvek.dbf");

    const mkdata::VersionChange c = mkdata::setFolderVersion(folder.path());
    EXPECT_EQ(c.before, QStringLiteral("26.06.01(03)"));  // the current row's
    EXPECT_EQ(c.after, core::versionTail());
    // The older row counts as well, although it is not the current one.
    EXPECT_EQ(c.rowsChanged, 2);
    auto t = dbf::Table::open(complect);
    ASSERT_EQ(t->recordCount(), 2u);
    // Indexed by record number minus one, matching the months that the helper gave to rows 1 and
    // 2.
    const QDate months[] = {QDate(2026, 5, 1), QDate(2026, 6, 1)};
    for (uint32_t n = 1; n <= 2; ++n) {
        t->goTo(n);
        EXPECT_EQ(t->value("NomerVers").text(), core::versionTail()) << n;
        EXPECT_EQ(t->value("DateOtch").date(), months[n - 1]) << n;
        EXPECT_EQ(t->value("Current").logical(), n == 2) << n;
    }
    t->close();
    EXPECT_EQ(bytes(folder.path() + "/Lorvek.dbf"), lorvekBefore);

    // Already at the version: nothing is written.
    const QByteArray after = bytes(complect);
    const mkdata::VersionChange again = mkdata::setFolderVersion(folder.path());
    EXPECT_EQ(again.rowsChanged, 0);
    EXPECT_EQ(again.before, core::versionTail());
    // Comparing bytes covers the table header too, so even a rewrite with equal values that
    // touched the header would be noticed.
    EXPECT_EQ(bytes(complect), after);
}

TEST(SetFolderVersion, AFolderThatCannotBeBroughtAlongIsRefusedWithNothingWritten) {
    QTemporaryDir empty;
    try {
        mkdata::setFolderVersion(empty.path());
        ADD_FAILURE() << "no error for a folder without Complect.dbf";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.message().contains("Complect.dbf")) << e.message().toStdString();
    }
    // A settings table without the version column.
    QTemporaryDir old;
    // The name is in capitals on purpose: the error must be about the missing column, which means
    // that the file was found despite its different case.
    const QString path = old.filePath("COMPLECT.DBF");
    // Each entry gives name, type, width and decimals. The version column is left out; the rest is
    // a valid table.
    dbf::Table::create(path, {{"Current", 'L', 1, 0}, {"DateOtch", 'D', 8, 0}});
    auto t = dbf::Table::open(path);
    t->append({core::Value(true), core::Value(QDate(2026, 6, 1))});
    t->close();
    const QByteArray before = bytes(path);
    try {
        mkdata::setFolderVersion(old.path());
        ADD_FAILURE() << "no error for a table without NomerVers";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.message().contains("NomerVers")) << e.message().toStdString();
    }
    // The refusal must come before a write, so the file has to be identical to its state before
    // the call.
    EXPECT_EQ(bytes(path), before);
}

TEST(SetFolderVersion, TheToolSaysWhatItDidAndRefusesBadArguments) {
    const QString tool = QStringLiteral(LORVEK_BINARY_DIR "/tools/mkdata/mkdata");
    QTemporaryDir dir;
    const QString target = dir.filePath("prog");
    QProcess p;
    p.start(tool, {"--empty", target});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);
    // A new folder already has the program's version, so it is set back first to give the tool
    // something to change.
    twoRowsOfAnotherRelease(target);
    p.start(tool, {"--set-version", target});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains(core::versionTail().toLatin1()));
    // A missing folder argument and a surplus one are usage errors with exit code 2. A well-formed
    // call on a folder that does not exist ends with 1.
    struct Case {
        QStringList args;
        int exit;
    } cases[] = {{{"--set-version"}, 2},
                 {{"--set-version", target, "x"}, 2},
                 {{"--set-version", dir.filePath("none")}, 1}};
    for (const Case& c : cases) {
        p.start(tool, c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.exit) << c.args.join(' ').toStdString();
    }
}
