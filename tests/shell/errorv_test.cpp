/*
 * Checks what happens after an error, from the wording of its box to the end of the program. The
 * text tests call the rewriting, box and number functions directly, with no shell started. The
 * fixture tests run the handler against a started shell and then read the scripted dialogs, the
 * tables on disk and the main window. Which tables are marked, and whether the user is counted out
 * of Net, depends on the kind of error. Checks on the closed window come after processEvents(),
 * which gives queued work a chance to run.
 */
#include "shell/errorv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/core/drive.h"
#include "platform/dbf/error.h"
#include "shell/mainform.h"
#include "shell/sharedtables.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {
// Separates the lines inside the box texts.
const QChar kCr(13);

class ErrorHandler : public shelltest::StartedShell {};
}  // namespace

// The rewriting gives the text for the log, and the box is then chosen by number and text. For
// 1098 the phrase is replaced when words stand before it, but a message that is the phrase alone
// stays unchanged. For 1925 the number does not decide by itself: oleTree and PROGRESBAR get the
// setup advice, while Grid1 gets the general box.
TEST(ErrorVTexts, RewritingAndBoxesOfTheKnownKinds) {
    struct Case {
        int number;
        const char* message;
        const char* logged;
        const char* special;  // nullptr: the general box
    } cases[] = {
        {1098, "Нет член массива", "Нет элемент массива", nullptr},
        {1098, "член массива", "член массива", nullptr},
        {15, "bad header", "Нарушение структуры файла", nullptr},
        {108, "locked", "Конфликт доступа: 108", nullptr},
        {1705, "denied", "Конфликт доступа: 1705", nullptr},
        {1683, "tag", "Для таблицы Lorvek тэг индекса не найден", nullptr},
        {26, "order", "Таблица Lorvek не имеет установленного порядка индексации", nullptr},
        {1426, "ole", "Excel (Word) надо закрыть", nullptr},
        {1958, "drv", "Драйвер принтера не определен",
         "Поверьте работоспособность принтера или сделайте его <используемым по умолчанию>."},
        {1925, "Unknown member oleTree", "Unknown member oleTree",
         "Необходимо запустить SetupOcx.exe из каталога SETUP."},
        {1925, "Unknown member PROGRESBAR", "Unknown member PROGRESBAR",
         "Необходимо запустить SetupOcx.exe из каталога SETUP."},
        {1925, "Unknown member Grid1", "Unknown member Grid1", nullptr},
    };
    for (const Case& c : cases) {
        QString logged = shell::ErrorVRewrite(c.number, QString::fromUtf8(c.message), "Lorvek");
        EXPECT_EQ(logged, QString::fromUtf8(c.logged)) << c.number;
        // The box is given the rewritten text, not the original message, so the general box shows
        // the same wording as the log.
        shell::ErrorVBox box = shell::ErrorVBoxFor(c.number, logged, "OpenLorvek", "OpenLorvek", 7);
        if (c.special) {
            EXPECT_FALSE(box.general) << c.number;
            EXPECT_EQ(box.text, QString::fromUtf8(c.special));
        } else {
            EXPECT_TRUE(box.general) << c.number;
            EXPECT_EQ(box.text, "Произошла ошибка: " + logged + kCr + "Программа: OpenLorvek" + kCr +
                                    "Стек программ: OpenLorvek" + kCr + "Строка: 7");
        }
    }
    // Two more numbers with boxes of their own; just the choice is checked here, not the wording.
    EXPECT_FALSE(shell::ErrorVBoxFor(138, "x", "p", "s", 1).general);
    EXPECT_FALSE(shell::ErrorVBoxFor(1661, "x", "p", "s", 1).general);
}

// A typed table error has to become a number before the texts can be chosen. A locked record and a
// table in use share 108, and an exception that is not a table error becomes 1098. So a
// RecordLocked error ends up with the text "Конфликт доступа: 108".
TEST(ErrorVTexts, TypedErrorsMapOntoTheKnownNumbers) {
    EXPECT_EQ(shell::ErrorNumberOf(dbf::Error(dbf::ErrorKind::Corrupt, "a.dbf", "x")), 15);
    EXPECT_EQ(shell::ErrorNumberOf(dbf::Error(dbf::ErrorKind::RecordLocked, "a.dbf", "x")), 108);
    EXPECT_EQ(shell::ErrorNumberOf(dbf::Error(dbf::ErrorKind::InUse, "a.dbf", "x")), 108);
    EXPECT_EQ(shell::ErrorNumberOf(dbf::Error(dbf::ErrorKind::ReadOnly, "a.dbf", "x")), 111);
    EXPECT_EQ(shell::ErrorNumberOf(dbf::Error(dbf::ErrorKind::NoSuchTag, "a.dbf", "x")), 1683);
    EXPECT_EQ(shell::ErrorNumberOf(dbf::Error(dbf::ErrorKind::Io, "a.dbf", "x")), 1705);
    EXPECT_EQ(shell::ErrorNumberOf(std::runtime_error("x")), 1098);
}

TEST_F(ErrorHandler, GeneralCaseLogsShowsMarksNetAndClosesTheMainWindow) {
    mkdata::FolderOptions o = ShellFolder::demoOptions();
    o.errorLog = true;
    ShellFolder f(QDate::currentDate(), o);
    start(f);
    // Establishes that the start counted this copy in; without it the zero at the end would not
    // show that the exit counted it out.
    ASSERT_EQ(f.users(), 1);
    {
        shell::HandlerScope scope("OpenLorvek");
        shell::ErrorV(1098, "Нет член массива", "OpenLorvek", 12);
    }
    // Lets queued events run before the window and the user count are examined.
    QCoreApplication::processEvents();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0], "Произошла ошибка: Нет элемент массива" + QString(kCr) +
                                        "Программа: OpenLorvek" + kCr + "Стек программ: OpenLorvek" + kCr +
                                        "Строка: 12");
    EXPECT_EQ(script.shown().last().title, "Ошибка");
    // The log holds the rewritten message, the program name and the line as separate fields, while
    // the box joins them into one text.
    EXPECT_EQ(shelltest::readField(f.dir(), "Error", "ErrMess").text(), "Нет элемент массива");
    EXPECT_EQ(shelltest::readField(f.dir(), "Error", "Program").text(), "OpenLorvek");
    EXPECT_EQ(shelltest::readField(f.dir(), "Error", "LineNomer").toInt(), 12);
    EXPECT_TRUE(f.net("Error").logical());
    EXPECT_TRUE(shelltest::readField(f.dir(), "CompuOpt", "ErrorLocal").logical());
    EXPECT_EQ(shell::MainWindowPtr(), nullptr);  // closed through its normal exit
    EXPECT_EQ(f.users(), 0);
    // Once the exit has run, later errors end the program quietly.
    script.clear();
    // The window is already gone at this point, so this call must neither show a dialog nor start
    // a second closing.
    shell::ErrorV(1098, "again", "x", 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

namespace {
// Raises a second error while the closing shows the leftover files.
class ErrorWhileClosing : public forms::ScriptedDialogs {
  public:
    // The base class records the message first, so the list of leftover files precedes anything
    // the nested error shows. The flag is set before ErrorV() is called, so that a message shown
    // from inside that call cannot raise the error again without end.
    void message(const QString& title, const QString& text, forms::Icon icon) override {
        forms::ScriptedDialogs::message(title, text, icon);
        if (text.startsWith(QStringLiteral("В каталоге ")) && !raised) {
            raised = true;
            shell::ErrorV(1098, "again", "AskLeftoverFiles", 2);
        }
    }
    bool raised = false;
};
class ErrorHandlerClosing : public shelltest::StartedShellWith<ErrorWhileClosing> {};
}  // namespace

// Two errors, but one error box: the second arrives during the closing and gives just the wait
// window. The two messages expected are the first error's box and the list of leftover files.
TEST_F(ErrorHandlerClosing, LeftoverFilesAreStillOfferedAndErrorsDuringTheClosingOnlySaySo) {
    ShellFolder f(QDate::currentDate());
    start(f);
    QDir(f.drive.path()).mkpath("MyTemp");
    QFile file(f.drive.path() + "/MyTemp/Nagrad.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Drops what the start recorded, so that the counts below belong to the error alone. The
    // answer is queued after the clearing and before the error, because the question comes up
    // inside the closing.
    script.clear();
    script.answer(forms::Button::Cancel, "удалить эти файлы ?");
    shell::ErrorV(1098, "first", "OpenLorvek", 3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(script.raised);
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[0].startsWith("Произошла ошибка: first"));
    EXPECT_EQ(script.messages()[1],
              "В каталоге " + f.drive.path() + "/MyTemp/ имеются файлы:" + QString(kCr) + "Nagrad.txt.");
    EXPECT_EQ(script.shown(forms::Kind::Question).size(), 1);
    ASSERT_EQ(script.shown(forms::Kind::Wait).size(), 1);
    EXPECT_EQ(script.shown(forms::Kind::Wait)[0].text, "Выход по ошибке");
    // The closing went on to the normal exit.
    EXPECT_EQ(shell::MainWindowPtr(), nullptr);
    EXPECT_EQ(f.users(), 0);
    // Cancel was the answer to the question about deleting, so the file must still be there.
    EXPECT_TRUE(QFile::exists(f.drive.path() + "/MyTemp/Nagrad.txt"));
}

// A printer failure still closes the main window, but its special box replaces the general one and
// the Error field of Net stays false, unlike in the general case.
TEST_F(ErrorHandler, PrinterErrorShowsItsBoxButDoesNotMarkNet) {
    ShellFolder f(QDate::currentDate());
    start(f);
    shell::ErrorV(1958, "driver", "RepToPrt", 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(
        script.messages(),
        QStringList{"Поверьте работоспособность принтера или сделайте его <используемым по умолчанию>."});
    EXPECT_FALSE(f.net("Error").logical());
    EXPECT_EQ(shell::MainWindowPtr(), nullptr);
}

// Writing to a read-only file takes a shorter way out: the program is marked as ending, but the
// normal exit that lowers Users in Net is not run. The count therefore stays at 1 instead of
// falling to 0.
TEST_F(ErrorHandler, ReadOnlyWriteEndsWithoutCountingOut) {
    ShellFolder f(QDate::currentDate());
    start(f);
    shell::ErrorV(111, "read-only", "SaveShtat", 5);
    EXPECT_EQ(script.messages(),
              QStringList{"Ошибочное действие!" + QString(kCr) +
                          "Вы сделали попытку записи в файл, который имеет признак только для чтения."});
    EXPECT_TRUE(shell::Ending());
    EXPECT_EQ(f.users(), 1);  // still counted in: the next start repairs it
    // The normal exit has not removed the window here, so the test deletes it itself.
    delete main.data();
}

// With Net.dbf gone, the message about the lost resource replaces the text of the error passed in,
// and the window still closes.
TEST_F(ErrorHandler, VanishedNetEndsWithTheResourceMessageOnly) {
    mkdata::FolderOptions o = ShellFolder::demoOptions();
    o.errorLog = true;
    ShellFolder f(QDate::currentDate(), o);
    start(f);
    // The table is renamed after the start, since the start itself needs it.
    ASSERT_TRUE(QFile::rename(f.dir() + "/Net.dbf", f.dir() + "/Net.gone"));
    script.clear();
    shell::ErrorV(1098, "lost", "OpenLorvek", 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.messages(),
              QStringList{"Ошибочное действие!" + QString(kCr) + "Файловый ресурс не доступен."});
    EXPECT_EQ(shell::MainWindowPtr(), nullptr);
    // Nothing was logged.
    auto log = dbf::Table::open(f.dir() + "/Error.dbf");
    // The folder was made with errorLog on, as in the general case, so the empty table shows that
    // this path skips the logging.
    EXPECT_EQ(log->recordCount(), 0u);
}

TEST_F(ErrorHandler, HandlersReportWhatTheyDoNotCatch) {
    ShellFolder f(QDate::currentDate());
    start(f);
    ASSERT_TRUE(shell::DoError());
    // The exception does not leave RunHandler(). It is turned into number 108 and reported under
    // the name given as the first argument, which is why "Программа: Shtat" is expected.
    shell::RunHandler("Shtat", [] { throw dbf::Error(dbf::ErrorKind::RecordLocked, "Shtat.dbf", "locked"); });
    QCoreApplication::processEvents();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("Произошла ошибка: Конфликт доступа: 108" + QString(kCr) +
                                                "Программа: Shtat"));
    EXPECT_EQ(shell::MainWindowPtr(), nullptr);
}

// The exit may take back only what this copy added. Here the single user and the NoCorrect mark
// belong to another copy, so lowering the count to 0 or clearing the mark would be wrong while
// that copy runs.
TEST_F(ErrorHandler, AnEndBeforeCountingInLeavesTheOtherCopiesCount) {
    ShellFolder f(QDate::currentDate());
    shelltest::writeField(f.dir(), "Net", "Users", core::Value(1));  // another copy runs
    shelltest::writeField(f.dir(), "Net", "NoCorrect", core::Value(true));
    // start() is not used in this test, so the folder has to be set by hand before OpenNet() is
    // called.
    shell::var::CurDir.set(f.dir() + "/");
    shell::OpenNet();  // open as the start-up has it before the password
    ASSERT_FALSE(shell::CountedIn());
    shell::Vixod();
    EXPECT_EQ(f.users(), 1);
    EXPECT_TRUE(f.net("NoCorrect").logical());
}

// A shared table that the start finds damaged is named in the error's text.
TEST_F(ErrorHandler, ADamagedSharedTableAtTheStartIsNamed) {
    ShellFolder f(QDate::currentDate());
    // The name on disk may differ in case from the one written here, and the expected text below
    // needs the path as it really is.
    const QString path = core::findCaseInsensitive(QDir(f.dir()).filePath(QStringLiteral("Shtat.dbf")));
    ASSERT_FALSE(path.isEmpty());
    {
        // The inner block closes the file, and so writes the bytes out, before the start opens the
        // table.
        QFile t(path);
        ASSERT_TRUE(t.open(QIODevice::ReadWrite));
        // Bytes 10 and 11 of a DBF header hold the record length, low byte first. 01 00 makes it
        // 1, room for the deletion mark and no field data.
        t.seek(10);
        t.write(QByteArray("\x01\x00", 2));  // a record length the fields do not fill
    }
    // As the program's main does with what the start throws.
    try {
        // The exception has to come out of tryStart() to reach the catch below; a start that
        // succeeds is reported as a failure of the test.
        tryStart(f);
        ADD_FAILURE() << "started";
    } catch (const std::exception& e) {
        shell::ErrorVFor(e);
    }
    QCoreApplication::processEvents();
    const QString text = script.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Нарушение структуры файла ") + core::shownPath(path)))
        << text.toStdString();
}

// The path is an optional last argument. Without it the text ends after the general wording; with
// it the path follows after a blank, in the form shownPath() gives.
TEST(ErrorVTexts, TheCorruptionTextNamesTheFileWhenKnown) {
    EXPECT_EQ(shell::ErrorVRewrite(15, "x", "Lorvek"), "Нарушение структуры файла");
    EXPECT_EQ(shell::ErrorVRewrite(15, "x", "Lorvek", "/data/Shtat.dbf"),
              "Нарушение структуры файла " + core::shownPath("/data/Shtat.dbf"));
}
