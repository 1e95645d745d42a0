// The export driver: its refusals, the file in the program folder, the marks after it, the copy
// dialog, and what a failure at any write leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

#include "platform/core/drive.h"
#include "platform/dbf/faultfs.h"
#include "platform/dbf/filesystem.h"
#include "register/variables.h"
#include "reports_export/variables.h"
#include "reports_export/vigruz.h"
#include "shell/sharedtables.h"
#include "shell/workareas.h"
#include "tests/reports_export/exportfixture.h"
#include "tests/support/modal.h"
#include "tests/support/peer.h"

using namespace exporttest;
using vigruz::CommentShare;

namespace {

const QChar kCr(13);

QString errorText(const QString& text) {
    return QStringLiteral("Ошибочное действие!") + kCr + text;
}

TEST(ExportDriver, TheCommentShareInWholeNumbers) {
    const struct {
        int comments, workers;
        bool maker;
        CommentShare expected;
    } cases[] = {
        {15, 100, false, CommentShare::Warn}, {16, 100, false, CommentShare::Refuse},
        {10, 100, false, CommentShare::Pass}, {11, 100, false, CommentShare::Warn},
        {6, 40, false, CommentShare::Warn},                                       // 6 is not more than 6.0
        {7, 40, false, CommentShare::Refuse}, {5, 0, false, CommentShare::Pass},  // 5 never counts
        {6, 0, false, CommentShare::Refuse},  {5, 10, false, CommentShare::Pass},
        {30, 100, true, CommentShare::Warn},  // the maker's site is warned, never refused
        {7, 40, true, CommentShare::Warn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vigruz::JudgeComments(c.comments, c.workers, c.maker), c.expected)
            << c.comments << "/" << c.workers << (c.maker ? " maker" : "");
}

TEST(ExportDriver, TheFileIsNamedAfterTheOrganisation) {
    EXPECT_EQ(vigruz::ExportFileName0(7), QStringLiteral("r007.txt"));
    EXPECT_EQ(vigruz::ExportFileName0(45), QStringLiteral("r045.txt"));
    EXPECT_EQ(vigruz::ExportFileName0(123), QStringLiteral("r123.txt"));
}

class Driver : public ExportShell {
  protected:
    void startDemo() {
        mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
        startOn(o);
    }
    // Runs the driver inside sole use, as the gate's button does; the copy dialog is left at once
    // (or handed to `inCopy`).
    void runDriver(std::function<void(vigruz::CopyFileLrvForm*)> inCopy = {}) {
        copyOpened = false;
        testsupport::whenModal<vigruz::CopyFileLrvForm>([this, inCopy](vigruz::CopyFileLrvForm* f) {
            copyOpened = true;
            if (inCopy) inCopy(f);
            f->Exit->click();
        });
        shell::SoleUse sole;
        ASSERT_TRUE(sole.held());
        vigruz::OkPrtOutLorvek();
        if (!copyOpened) testsupport::endModalWaits();
    }
    QString programFile(const QString& name) const { return shell::ProgramDir() + name; }
    static long long marked(const char* table) {
        data::Cursor& c = shell::Sess().cursor(QString::fromLatin1(table));
        return c.count([](const data::Cursor& r) { return r.logical(r.field("OkBaza")); });
    }
    static long long rows(const char* table) {
        return shell::Sess().cursor(QString::fromLatin1(table)).count();
    }
    static void unmarkAll() {
        for (const char* t : {"Lorvek", "FrmrLichDelo"}) {
            data::Cursor& c = shell::Sess().cursor(QString::fromLatin1(t));
            for (c.goTop(); !c.eof(); c.skip()) {
                c.setValue(QStringLiteral("OkBaza"), core::Value(false));
                c.commit();
            }
        }
    }
    static void writeText(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void makeMakerSite() {
        const QString dir = core::mapPath(QStringLiteral("C:\\LrvLpu.Dir\\LrvLpu50\\"));
        ASSERT_TRUE(QDir().mkpath(dir));
        writeText(dir + QStringLiteral("Lorvek.dbf"), "x");
    }
    // A folder of the golden organisation without a blocking error: its rows written in full.
    static mkdata::FolderOptions Folder() {
        mkdata::FolderOptions o = GoldenFolder();
        for (auto& row : o.replace["Lorvek"])
            for (const char* field : {"DateDol", "NomerPrik"}) {
                const bool has =
                    std::any_of(row.begin(), row.end(), [&](const auto& f) { return f.first == field; });
                if (!has) row.push_back({field, field[0] == 'D' ? D(2015, 1, 1) : T("1")});
            }
        return o;
    }
    bool copyOpened = false;
};

TEST_F(Driver, ASuccessfulRunMarksEveryRowLeavesTheQueueAndOffersTheCopy) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    expvar::KolRabSrav = 1000;
    data::Cursor& queue = shell::Sess().cursor("ZaprosFrmr");
    const long long queued = queue.count();
    ASSERT_GT(rows("FrmrLichDelo"), 0);
    // A copy of an earlier month's file in the root of C: goes.
    writeText(core::mapPath(QStringLiteral("C:\\r101.txt")), "old");
    runDriver();
    EXPECT_EQ(printed, QStringList{"Akt"});
    EXPECT_TRUE(copyOpened);
    EXPECT_TRUE(QFile::exists(programFile("r101.txt")));
    EXPECT_FALSE(QFile::exists(core::mapPath(QStringLiteral("C:\\r101.txt"))));
    EXPECT_EQ(marked("Lorvek"), rows("Lorvek"));
    EXPECT_EQ(marked("FrmrLichDelo"), rows("FrmrLichDelo"));
    EXPECT_EQ(queue.count(), queued);
    EXPECT_EQ(expvar::FileName.get(), programFile("r101.txt"));
    EXPECT_TRUE(
        script.messages().contains(QStringLiteral("Файл Лорвека сформирован.") + kCr +
                                   QStringLiteral("После отправки файла Лорвека в ЗЕНТ и загрузки данных "
                                                  "специалистом ЗЕНТ на портал ФРМР, обязательно проведите "
                                                  "синхронизацию Лорвека с ФРМР (см. раздел 2 инструкции к "
                                                  "программе).")))
        << script.messages().join("|").toStdString();
}

TEST_F(Driver, TooManyCommentsRefuseBeforeAnythingIsErased) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    writeText(programFile("r101.txt"), "earlier month");
    // The act's comments of the demo against no workers at all.
    expvar::KolRabSrav = 0;
    runDriver();
    const int comments = regvar::KolError.get();
    if (comments <= 5) GTEST_SKIP() << "the demo register has too few comments for the refusal";
    EXPECT_FALSE(copyOpened);
    EXPECT_EQ(readFile(programFile("r101.txt")), QByteArray("earlier month"));
    EXPECT_EQ(marked("Lorvek"), 0);
    ASSERT_FALSE(script.messages().isEmpty());
    EXPECT_TRUE(script.messages().last().startsWith(
        QStringLiteral("Файл Лорвека выгружаться не будет, так как количество комментариев по Лорвеку в Акте "
                       "приема-передачи (%1) перевысило 15 % от числа работников, занесенных в Лорвек (0). ")
            .arg(comments)));
}

TEST_F(Driver, ABlockingErrorErasesBothFilesAndWritesNone) {
    startOn(GoldenFolder());  // one worker without a date of appointment
    ASSERT_FALSE(HasFatalFailure());
    expvar::KolRabSrav = 1000;
    writeText(programFile("r007.txt"), "earlier month");
    writeText(core::mapPath(QStringLiteral("C:\\r007.txt")), "earlier month");
    runDriver();
    EXPECT_TRUE(regvar::ErrorVigruz.get());
    EXPECT_FALSE(QFile::exists(programFile("r007.txt")));
    EXPECT_FALSE(QFile::exists(core::mapPath(QStringLiteral("C:\\r007.txt"))));
    EXPECT_FALSE(copyOpened);
    EXPECT_EQ(marked("Lorvek"), 0);
    ASSERT_FALSE(script.messages().isEmpty());
    EXPECT_TRUE(script.messages().last().startsWith(
        errorText(QStringLiteral("Файл не выгружен по одной из следующих причин:"))));
}

TEST_F(Driver, OnTheMakersSiteTheFileIsWrittenDespiteTheErrorWithoutTheNotice) {
    startOn(GoldenFolder());
    ASSERT_FALSE(HasFatalFailure());
    makeMakerSite();
    expvar::KolRabSrav = 1000;
    runDriver();
    EXPECT_TRUE(regvar::ErrorVigruz.get());
    EXPECT_TRUE(QFile::exists(programFile("r007.txt")));
    EXPECT_TRUE(copyOpened);
    EXPECT_EQ(marked("Lorvek"), rows("Lorvek"));
    const QStringList m = script.messages();
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const QString& t) {
        return t.startsWith(errorText(QStringLiteral("Файл не выгружен по одной из следующих причин:")));
    }));
    EXPECT_FALSE(std::any_of(m.begin(), m.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Файл Лорвека сформирован."));
    }));
    // The file carries the 1500-character request only in part, and says so after the marks.
    EXPECT_TRUE(m.contains(QStringLiteral(
        "Запросы ФРМР (1), длина которых более 1200 символов, выгружены в файл Лорвека не полностью.")))
        << m.join("|").toStdString();
}

// Every write of the file and of the marks, every sync, open and rename failing in turn: the file
// is there and every row marked, or no file is there at all; the error says the file was not made.
TEST_F(Driver, AFailureAtAnyWriteLeavesNoFileOrAFileWithItsMarks) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    expvar::FileName0 = QStringLiteral("r101.txt");
    expvar::FileName = programFile("r101.txt");
    dbf::FaultyFileSystem faulty;
    int calls[size_t(dbf::FaultyFileSystem::Op::Count_)] = {};
    {
        dbf::ScopedFileSystem use(faulty);
        ASSERT_TRUE(vigruz::WriteAndMark());
        for (auto op : {dbf::FaultyFileSystem::Op::Open, dbf::FaultyFileSystem::Op::Write,
                        dbf::FaultyFileSystem::Op::Sync, dbf::FaultyFileSystem::Op::Rename})
            calls[size_t(op)] = faulty.calls(op);
    }
    const QByteArray complete = readFile(expvar::FileName.get());
    ASSERT_FALSE(complete.isEmpty());
    int walked = 0;
    for (auto op : {dbf::FaultyFileSystem::Op::Open, dbf::FaultyFileSystem::Op::Write,
                    dbf::FaultyFileSystem::Op::Sync, dbf::FaultyFileSystem::Op::Rename}) {
        for (int n = 1; n <= calls[size_t(op)]; ++n) {
            QFile::remove(expvar::FileName.get());
            unmarkAll();
            script.clear();
            bool ok = false;
            {
                dbf::ScopedFileSystem use(faulty);
                faulty.resetCounts();
                faulty.failNth(op, n);
                try {
                    ok = vigruz::WriteAndMark();
                } catch (const std::exception&) {
                    ADD_FAILURE() << "escaped: " << dbf::FaultyFileSystem::opName(op) << " " << n;
                }
                faulty.clear();
            }
            const char* what = dbf::FaultyFileSystem::opName(op);
            EXPECT_FALSE(QFile::exists(expvar::FileName.get() + ".tmp")) << what << " " << n;
            if (ok) {
                // A call the writer does not need for the file (a journal's) failed and was mended.
                EXPECT_EQ(readFile(expvar::FileName.get()), complete) << what << " " << n;
                EXPECT_EQ(marked("Lorvek"), rows("Lorvek")) << what << " " << n;
            } else {
                EXPECT_FALSE(QFile::exists(expvar::FileName.get())) << what << " " << n;
                ASSERT_EQ(script.messages().size(), 1) << what << " " << n;
                EXPECT_TRUE(script.messages()[0].startsWith(
                    errorText(QStringLiteral("Файл Лорвека не сформирован (ошибка записи: "))))
                    << script.messages()[0].toStdString();
                ++walked;
            }
        }
    }
    EXPECT_GT(walked, 3);
    // The walk's end: a repeat gives the file and every mark.
    unmarkAll();
    ASSERT_TRUE(vigruz::WriteAndMark());
    EXPECT_EQ(readFile(expvar::FileName.get()), complete);
    EXPECT_EQ(marked("Lorvek"), rows("Lorvek"));
    EXPECT_EQ(marked("FrmrLichDelo"), rows("FrmrLichDelo"));
}

TEST_F(Driver, TheFileIsCopiedOverWhatIsThereButNeverOntoItself) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    expvar::KolRabSrav = 1000;
    QTemporaryDir other;
    writeText(other.filePath("r101.txt"), "last month");
    const QString folder = other.path() + QLatin1Char('/');
    // No C:\MyTemp\ as the copy dialog opens (the act's pass may have made one).
    vigruz::SetDriverPauseHook([] { QDir(core::mapPath(QStringLiteral("C:\\MyTemp"))).removeRecursively(); });
    std::vector<QStringList> shown;
    runDriver([&](vigruz::CopyFileLrvForm* f) {
        EXPECT_EQ(f->FileName0->text(), QStringLiteral("r101.txt"));
        EXPECT_EQ(f->DirName->text(), shell::ProgramDir());
        EXPECT_FALSE(f->CopyMyTempLrv->isEnabled());  // no C:\MyTemp\ as the dialog opened
        // C:\MyTemp\ made while the dialog is open: the button stays as it was.
        QDir().mkpath(core::mapPath(QStringLiteral("C:\\MyTemp")));
        EXPECT_FALSE(f->CopyMyTempLrv->isEnabled());
        for (const QString& target : {folder, shell::ProgramDir(), QString()}) {
            script.clear();
            script.pick(target);
            f->CopyDirLrv->click();
            shown.push_back(script.messages());
        }
    });
    vigruz::SetDriverPauseHook({});
    ASSERT_EQ(shown.size(), 3u);
    const QByteArray written = readFile(programFile("r101.txt"));
    EXPECT_EQ(shown[0], QStringList{QStringLiteral("Процесс копирования завершен.")});
    EXPECT_EQ(readFile(other.filePath("r101.txt")), written);
    EXPECT_FALSE(QFile::exists(other.filePath("r101.txt.tmp")));
    // Onto itself: nothing copied, the file intact.
    EXPECT_EQ(shown[1], QStringList{errorText(QStringLiteral("Сбой при работе с носителем информации.") +
                                              kCr + QStringLiteral("Процесс копирования не завершен !"))});
    EXPECT_EQ(readFile(programFile("r101.txt")), written);
    EXPECT_FALSE(expvar::OkCopy.get());  // the last copy tried was the one onto itself
    EXPECT_EQ(shown[2], QStringList{errorText(QStringLiteral("Путь для копирования указан некорректно."))});

    // A medium that fails while the copy is written: the error, and the folder as it was.
    writeText(other.filePath("r101.txt"), "last month");
    script.clear();
    {
        dbf::FaultyFileSystem faulty;
        dbf::ScopedFileSystem use(faulty);
        faulty.failNth(dbf::FaultyFileSystem::Op::Write, 1, dbf::FaultyFileSystem::Fault::DiskFull);
        vigruz::CopyLrvTo(folder);
        EXPECT_TRUE(faulty.fired());
    }
    EXPECT_EQ(script.messages(), shown[1]);
    EXPECT_FALSE(expvar::OkCopy.get());
    EXPECT_EQ(readFile(other.filePath("r101.txt")), QByteArray("last month"));
    EXPECT_FALSE(QFile::exists(other.filePath("r101.txt.tmp")));

    // With C:\MyTemp\ there as the dialog opens, its button copies there.
    script.clear();
    bool copiedToMyTemp = false;
    testsupport::whenModal<vigruz::CopyFileLrvForm>([&](vigruz::CopyFileLrvForm* f) {
        EXPECT_TRUE(f->CopyMyTempLrv->isEnabled());
        f->CopyMyTempLrv->click();
        copiedToMyTemp = true;
        f->Exit->click();
    });
    vigruz::CopyFileLrv();
    EXPECT_TRUE(copiedToMyTemp);
    EXPECT_EQ(readFile(core::mapPath(QStringLiteral("C:\\MyTemp\\r101.txt"))), written);
}

}  // namespace

namespace {

// While the driver holds sole use (paused after the act), another copy cannot start on the
// folder; once the guard is gone it can. Inside the guard the sole-use test and the reindex use
// the held control table.
TEST_F(Driver, SoleUseIsHeldWhileTheDriverRuns) {
    startOn(Folder());
    ASSERT_FALSE(HasFatalFailure());
    expvar::KolRabSrav = 1000;
    QStringList peerSaid;
    vigruz::SetDriverPauseHook([&] {
        EXPECT_TRUE(shell::OkExclusive());
        EXPECT_TRUE(shell::Sess().cursorIn(kAreaNet)->exclusive());
        testsupport::PeerProcess other(QStringLiteral(EXPORT_PEER), {folder->dir()});
        ASSERT_TRUE(other.started());
        peerSaid << other.readLine(30000) << other.readLine(30000);
        other.finish();
    });
    {
        testsupport::whenModal<vigruz::CopyFileLrvForm>([](vigruz::CopyFileLrvForm* f) { f->Exit->click(); });
        shell::SoleUse sole;
        ASSERT_TRUE(sole.held());
        shell::Reind();  // the gate's reindex inside the guard
        EXPECT_TRUE(shell::Sess().cursorIn(kAreaNet)->exclusive());
        vigruz::OkPrtOutLorvek();
        EXPECT_TRUE(shell::SoleUseHeld());
    }
    vigruz::SetDriverPauseHook({});
    EXPECT_FALSE(shell::SoleUseHeld());
    EXPECT_FALSE(shell::Sess().cursorIn(kAreaNet)->exclusive());
    EXPECT_EQ(peerSaid, (QStringList{QStringLiteral("refused"),
                                     QStringLiteral("message ") +
                                         errorText(QStringLiteral("Файловый ресурс не доступен."))}));
    EXPECT_TRUE(QFile::exists(programFile("r007.txt")));
    testsupport::PeerProcess after(QStringLiteral(EXPORT_PEER), {folder->dir()});
    ASSERT_TRUE(after.started());
    EXPECT_EQ(after.readLine(30000), QStringLiteral("started"));
    EXPECT_EQ(after.run(QStringLiteral("exit"), 30000), QStringLiteral("ok"));
    after.finish();
    // With the other copy running, the guard holds nothing.
    testsupport::PeerProcess running(QStringLiteral(EXPORT_PEER), {folder->dir()});
    ASSERT_EQ(running.readLine(30000), QStringLiteral("started"));
    {
        shell::SoleUse sole;
        EXPECT_FALSE(sole.held());
        EXPECT_FALSE(shell::OkExclusive());
    }
    EXPECT_EQ(running.run(QStringLiteral("exit"), 30000), QStringLiteral("ok"));
}

}  // namespace
