#include "shell/arccopy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "dbfpeer.h"
#include "platform/core/version.h"
#include "platform/data/session.h"
#include "platform/os/archive.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

const QChar kCr(13);
const QDate kToday(2026, 6, 15);
const QString kHead = QStringLiteral("Ошибочное действие!") + kCr + "Архивная копия не создана." + kCr;

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

class ArcCopy : public shelltest::StartedShell {
  protected:
    // The archive folder, an existing folder of the C: drive.
    QString bakFolder(const ShellFolder& f) {
        QDir(f.drive.path()).mkpath("CopyLrv");
        return f.drive.path() + "/CopyLrv/";
    }
    bool ended() {
        QCoreApplication::processEvents();
        return main.isNull() || !main->isVisible();
    }
};

}  // namespace

TEST_F(ArcCopy, ThreeCopiesOnOneDayAreNumberedAndEachEndsTheProgram) {
    ShellFolder f(kToday);
    const QString bak = bakFolder(f);
    const QStringList names = {"r260615", "r2606151", "r2606152"};
    for (const QString& name : names) {
        start(f);
        shell::var::PathBak.set(bak);
        shell::OkArcCopyLrv();
        EXPECT_EQ(script.messages(),
                  (QStringList{QStringLiteral("Архивная копия находится в файле ") + bak + name + ".zip",
                               QStringLiteral("Выход из программы.")}));
        EXPECT_TRUE(QFile::exists(bak + name + ".zip")) << name.toStdString();
        EXPECT_FALSE(QFile::exists(bak + "Bak.zip"));
        EXPECT_TRUE(ended());
        // Counted out once; the next start has no unclean end to repair.
        EXPECT_EQ(f.users(), 0);
        EXPECT_FALSE(f.net("NoCorrect").logical());
        EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "DateRar").date(), kToday);
        EXPECT_EQ(shelltest::readField(f.dir(), "CompuOpt", "PathBak").text(), bak);
        main.clear();
        shell::ResetSession();
        shell::ResetEnding();
    }
}

TEST(ArcKeptName, TheTenthNameIsReusedOnceAllAreTaken) {
    QTemporaryDir dir;
    const QString bak = dir.path() + "/";
    EXPECT_EQ(shell::ArcKeptName(bak, kToday), "r260615");
    touch(bak + "r260615.zip");
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(shell::ArcKeptName(bak, kToday), "r260615" + QString::number(n));
        touch(bak + "r260615" + QString::number(n) + ".zip");
    }
    EXPECT_EQ(shell::ArcKeptName(bak, kToday), "r26061510");
    touch(bak + "r26061510.zip");
    EXPECT_EQ(shell::ArcKeptName(bak, kToday), "r26061510");
    // Another day starts again without a number.
    EXPECT_EQ(shell::ArcKeptName(bak, kToday.addDays(1)), "r260616");
}

TEST_F(ArcCopy, TheArchiveHoldsTheTablesTempLrvProgramAndManualWithoutTheAddressTables) {
    ShellFolder f(kToday);
    const QString d = f.dir() + "/";
    for (const char* n : {"Kladr.dbf", "KLADR.CDX", "Street.dbf", "Street.cdx", "Adres35.dbf", "adres35.cdx",
                          "Adres35.fpt", "Extra.CDX", "notes.txt", "LrvLpu.exe", "Instruct.doc"})
        touch(d + n);
    QDir(d).mkpath("TempLrv/Sub");
    touch(d + "TempLrv/Index1.idx");
    touch(d + "TempLrv/Sub/a.txt");
    QDir(d).mkpath("Other");
    touch(d + "Other/Lorvek.dbf");
    const QString bak = bakFolder(f);
    start(f);
    shell::var::PathBak.set(bak);
    shell::OkArcCopyLrv();
    const QStringList names = os::archiveNames(bak + "r260615.zip");
    for (const char* n : {"Lorvek.dbf", "Complect.dbf", "CompuOpt.dbf", "Net.dbf", "RecvLpu.dbf",
                          "Adres35.fpt", "Extra.CDX", "LrvLpu.exe", "Instruct.doc", "TempLrv/",
                          "TempLrv/Index1.idx", "TempLrv/Sub/", "TempLrv/Sub/a.txt"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n;
    for (const char* n : {"Kladr.dbf", "KLADR.CDX", "Street.dbf", "Street.cdx", "Adres35.dbf", "adres35.cdx",
                          "notes.txt", "Other/Lorvek.dbf", "Other/"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(n))) << n;
    // Every table of the folder but the address tables, and nothing of the change journals.
    int tables = 0;
    for (const QString& file : QDir(d).entryList({"*.dbf", "*.DBF"}, QDir::Files)) {
        const bool address = file.startsWith("Kladr", Qt::CaseInsensitive) ||
                             file.startsWith("Street", Qt::CaseInsensitive) ||
                             file.startsWith("Adres", Qt::CaseInsensitive);
        if (!address) {
            ++tables;
            EXPECT_TRUE(names.contains(file)) << file.toStdString();
        }
    }
    EXPECT_GE(tables, 55);
    for (const QString& n : names) EXPECT_FALSE(n.endsWith(".chg", Qt::CaseInsensitive)) << n.toStdString();
}

TEST_F(ArcCopy, RefusedWhileAnotherCopyHoldsTheControlTable) {
    ShellFolder f(kToday);
    const QString bak = bakFolder(f);
    start(f);
    shelltest::DbfPeer other(shelltest::DbfPeer::hold(f.dir() + "/Net.dbf"));
    ASSERT_EQ(other.line(), "held");
    shell::var::PathBak.set(bak);
    shell::OkArcCopyLrv();
    EXPECT_EQ(script.messages(), QStringList{kHead + "С программой работают пользователи."});
    EXPECT_EQ(QDir(bak).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(ended());
    EXPECT_EQ(f.users(), 1);
    EXPECT_TRUE(f.net("NoCorrect").logical());
    // The program goes on with its tables.
    EXPECT_NE(shell::Sess().find("Lorvek"), nullptr);
    other.finish();
}

TEST_F(ArcCopy, NoRegisterTableIsRefusedWithItsMessage) {
    ShellFolder f(kToday);
    const QString bak = bakFolder(f);
    start(f);
    ASSERT_TRUE(QFile::remove(f.dir() + "/Lorvek.dbf"));
    shell::var::PathBak.set(bak);
    shell::OkArcCopyLrv();
    EXPECT_EQ(script.messages(), QStringList{kHead + "Не обнаружена база данных."});
    EXPECT_EQ(QDir(bak).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(ended());
    EXPECT_EQ(f.users(), 1);
}

TEST_F(ArcCopy, AnArchiveThatCannotBeWrittenEndsTheProgramWithItsMessage) {
    ShellFolder f(kToday);
    const QString bak = bakFolder(f);
    // A folder in the way of the working file.
    QDir(bak).mkpath("Bak.zip/x");
    start(f);
    shell::var::PathBak.set(bak);
    shell::OkArcCopyLrv();
    EXPECT_EQ(script.messages(), (QStringList{kHead + "Не создан файл " + bak + "Bak.zip.",
                                              QStringLiteral("Выход из программы.")}));
    EXPECT_TRUE(ended());
    EXPECT_EQ(f.users(), 0);
    EXPECT_EQ(QDir(bak).entryList({"r*"}, QDir::Files), QStringList());
}

TEST_F(ArcCopy, DataElsewhereGoIntoTheArchiveAndTheDataFolderIsStamped) {
    ShellFolder f(kToday);
    mkdata::FolderOptions dataOptions = ShellFolder::demoOptions();
    mkdata::TempProgramFolder data(dataOptions);
    shelltest::writeField(f.dir(), "Complect", "PathDbf", core::Value(data.path() + "/"));
    shelltest::writeField(f.dir(), "RecvLpu", "DateRar", core::Value(QDate(2020, 1, 1)));
    shelltest::writeField(data.path(), "RecvLpu", "DateRar", core::Value(QDate(2020, 1, 1)));
    QFile::remove(f.dir() + "/Lorvek.dbf");  // the program folder holds no data of its own
    const QString bak = bakFolder(f);
    start(f);
    ASSERT_EQ(shell::DataDir(), data.path() + "/");
    shell::var::PathBak.set(bak);
    shell::OkArcCopyLrv();
    ASSERT_TRUE(QFile::exists(bak + "r260615.zip")) << script.messages().join("|").toStdString();
    const QStringList names = os::archiveNames(bak + "r260615.zip");
    const QString sub = QDir(data.path()).dirName() + "/";
    EXPECT_TRUE(names.contains("Complect.dbf"));
    EXPECT_TRUE(names.contains(sub + "Lorvek.dbf"));
    EXPECT_TRUE(names.contains(sub + "Net.dbf"));
    EXPECT_FALSE(names.contains("Lorvek.dbf"));
    EXPECT_EQ(shelltest::readField(data.path(), "RecvLpu", "DateRar").date(), kToday);
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "DateRar").date(), QDate(2020, 1, 1));
    EXPECT_EQ(shelltest::readField(data.path(), "Net", "Users").toInt(), 0);
}

TEST_F(ArcCopy, TheDialogChecksTheFolderChangesItAndMakesTheCopy) {
    ShellFolder f(kToday);
    const QString bak = f.drive.path() + "/Elsewhere/";
    QDir().mkpath(bak);
    start(f);
    script.pick("");  // the first browse is cancelled
    script.pick(bak);
    script.answer(forms::Button::Ok, QStringLiteral("записать настройки и создать архивную копию ?"));
    QString shownBak, shownRar;
    bool closed = false;
    testsupport::whenModal<shell::ArcCopyLrvForm>([&](shell::ArcCopyLrvForm* d) {
        shownBak = d->PathBak->text();
        shownRar = d->PathWinRar->text();
        EXPECT_TRUE(d->PathWinRar->isReadOnly());
        d->OkArcCopyLrv->click();  // the default folder does not exist
        d->ChgPathBak->click();    // cancelled: the folder stays
        EXPECT_EQ(d->PathBak->text(), QStringLiteral("C:\\CopyLrv\\"));
        d->PathBak->setText("");
        d->OkArcCopyLrv->click();
        d->ChgPathBak->click();
        EXPECT_EQ(d->PathBak->text(), bak);
        EXPECT_EQ(shelltest::readField(f.dir(), "CompuOpt", "PathBak").text(), bak);
        d->OkArcCopyLrv->click();
        closed = !d->isVisible();
        if (!closed) d->close();
    });
    shell::ArcCopyLrv();
    EXPECT_EQ(shownBak, QStringLiteral("C:\\CopyLrv\\"));
    EXPECT_EQ(shownRar, QStringLiteral("C:\\Program Files\\WinRar\\"));
    const QString wrong =
        QStringLiteral("Ошибочное действие!") + kCr + "Путь для архивной копии указан неверено.";
    const QString sameVolume =
        QStringLiteral("Сохранность данных под угрозой !!!") + kCr +
        "Архивные копии необходимо располагать на другом физическом носителе, отличным от "
        "того, на котором раположены основные данные Лорвека.";
    EXPECT_EQ(script.messages(), (QStringList{wrong, wrong, sameVolume,
                                              "Архивная копия находится в файле " + bak + "r260615.zip",
                                              "Выход из программы."}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(QFile::exists(bak + "r260615.zip"));
    EXPECT_EQ(script.pending(), 0);
}
