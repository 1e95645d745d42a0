/*
 * Tests the query modules that a user can run against the Lorvek table, both through shell::Zapros
 * with its dialogs and through ZaprosModule directly. A module is parsed as a whole first, where a
 * refusal gives a line and a reason, and is then run command by command. Each test sets up a shell
 * folder, starts the shell on it, queues the answers to the dialogs in script and then makes the
 * call. Results are read back from messages, shell variables and the table file on disk.
 */
#include "shell/zapros.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

// Message texts are split into lines by a single CR, so the expected strings are joined with it.
const QChar kCr(13);
const QString kSample = QStringLiteral(LORVEK_SOURCE_DIR "/data/zapros/Zapros.app");

struct Row {
    QDate dipl, dopObr;
    QString fam;
    bool deleted;
};

// Reads the table file through a handle of its own, so the rows show what reached the disk and not
// what the shell's cursor holds. Deleted rows are included. Records count from 1 and the vector
// from 0, so record 22 is rows[21].
std::vector<Row> lorvekRows(const QString& dir) {
    auto t = dbf::Table::open(dir + "/Lorvek.dbf");
    std::vector<Row> rows;
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        t->goTo(r);
        rows.push_back({t->value("DateDipl").date(), t->value("DateDopObr").date(), t->value("Fam").text(),
                        t->deleted()});
    }
    t->close();
    return rows;
}

// Changes one field straight in the file. The one test that uses it calls it before start, so the
// shell opens the table with the change already committed.
void setField(const QString& dir, uint32_t recno, const QString& field, const core::Value& v) {
    auto t = dbf::Table::open(dir + "/Lorvek.dbf");
    t->goTo(recno);
    t->setValue(field, v);
    t->commit();
    t->close();
}

// A hash of the whole file reveals a change in any byte, including headers and deletion marks that
// a comparison of field values could miss.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Returns void because ASSERT_TRUE needs that. A failure there leaves this helper, but not the
// test that called it.
void writeText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(core::encode(text, core::CodePage::Cp1251));
}

class ZaprosTest : public shelltest::StartedShell {};

}  // namespace

TEST_F(ZaprosTest, TheSampleModuleChangesTheRowsUnderItsCondition) {
    ShellFolder f(QDate(2026, 6, 10));
    // Two rows whose residency date lies before the diploma.
    setField(f.dir(), 2, "DateDopObr", core::Value(QDate(1994, 8, 31)));
    // Together with row 2 this gives the two rows that the message must report.
    setField(f.dir(), 6, "DateDopObr", core::Value(QDate(1998, 1, 1)));
    const std::vector<Row> before = lorvekRows(f.dir());
    int bad = 0;
    for (const Row& r : before)
        if (r.dopObr.isValid() && r.dipl.isValid() && r.dopObr < r.dipl) ++bad;
    // Makes sure that the sample data holds no further row of this kind; otherwise the count in
    // the message and the checks below would mean something else.
    ASSERT_EQ(bad, 2);
    ASSERT_TRUE(QFile::copy(kSample, f.drive.path() + "/Zapros.app"));
    start(f);
    // The answer is queued before the call, together with the text the question must show.
    script.answer(forms::Button::Ok, "выполнить запрос из файла " + f.drive.path() + "/Zapros.app ?");
    shell::Zapros();
    // The first message comes from the module itself, the second from the shell once the module
    // has ended.
    EXPECT_EQ(script.messages(),
              (QStringList{QStringLiteral("Очищена дата ординатуры (интернатуры) в строках: 2"),
                           QStringLiteral("Запрос из файла выполнен.")}));
    const std::vector<Row> after = lorvekRows(f.dir());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // Judged by the old values, since the new ones no longer show which rows were wrong. Those
        // rows must now have an empty date, all others the date they had, and no diploma date may
        // change.
        const bool wasBad =
            before[i].dopObr.isValid() && before[i].dipl.isValid() && before[i].dopObr < before[i].dipl;
        EXPECT_EQ(after[i].dopObr, wasBad ? QDate() : before[i].dopObr) << i + 1;
        EXPECT_EQ(after[i].dipl, before[i].dipl);
    }
    // Run again: nothing left to change.
    script.clear();
    // The second run works on the rows the first one left. An empty date does not count as earlier
    // than the diploma, so the module takes its other branch and says so.
    script.answer(forms::Button::Ok);
    shell::Zapros();
    EXPECT_EQ(script.messages().first(), QStringLiteral("Строк с датой ординатуры раньше даты диплома нет."));
}

TEST_F(ZaprosTest, AModuleWithAnythingOutsideTheLanguageIsRefusedAndChangesNothing) {
    ShellFolder f(QDate(2026, 6, 10));
    writeText(f.drive.path() + "/Zapros.app", QStringLiteral("SELECT Lorvek\r\n"
                                                             "DELETE ALL\r\n"
                                                             "REPLACE Fam WITH 'X' ALL\r\n"
                                                             "RUN rm -rf /\r\n"));
    const QByteArray before = digest(f.dir() + "/Lorvek.dbf");
    start(f);
    script.answer(forms::Button::Ok, QStringLiteral("выполнить запрос"));
    shell::Zapros();
    EXPECT_EQ(
        script.messages(),
        QStringList{QStringLiteral("Ошибочное действие!") + kCr + "Запрос из файла " + f.drive.path() +
                    "/Zapros.app не выполнен." + kCr + "Строка 4: команда «RUN» не входит в язык запросов."});
    // The file is compared byte by byte through its hash, and the shell's open cursor is then
    // checked as well for its 29 rows.
    EXPECT_EQ(digest(f.dir() + "/Lorvek.dbf"), before);
    EXPECT_EQ(shell::Sess().cursor("Lorvek").count(), 29);
}

TEST_F(ZaprosTest, RefusalsNameTheLineAndTheReason) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    struct Case {
        const char* module;
        int line;
        const char* reason;
    } cases[] = {
        {"SELECT Lorvek\nUSE C:\\Other.dbf", 2, "команда «USE» не входит в язык запросов."},
        {"SELECT Lorvek\nERASE Lorvek.dbf", 2, "команда «ERASE» не входит в язык запросов."},
        {"! ls", 1, "команда «!» не входит в язык запросов."},
        {"SELECT Lorvek\nx = 1\nDO Other.prg", 3, "команда «DO» не входит в язык запросов."},
        {"SELECT Complect", 1, "таблица «Complect» не открыта или недоступна запросу."},
        {"SELECT 72", 1, "таблица «72» не открыта или недоступна запросу."},
        {"SELECT Lorvek\nx = CompuOpt.ParolHash", 2, "таблица «CompuOpt» недоступна запросу."},
        {"SELECT Lorvek\nREPLACE Fam WITH FOPEN('x') ALL", 2, "функция «FOPEN» не входит в язык запросов."},
        {"PathDbf = 'C:\\'", 1, "переменная «PathDbf» задает папку программы и запросом не меняется."},
        {"STORE 'x' TO a, m.CurDir", 1, "переменная «CurDir» задает папку программы и запросом не меняется."},
        {"REPLACE Fam WITH 'x'", 1, "таблица не выбрана: команде должна предшествовать SELECT."},
        {"SELECT Lorvek\nREPLACE NoSuch WITH 1", 2, "нет поля «NoSuch» в таблице Lorvek."},
        {"SELECT Lorvek\nSCAN\nDELETE", 2, "нет ENDSCAN к SCAN этой строки."},
        {"SELECT Lorvek\nIF .T.\nx = 1\nENDSCAN", 4, "ENDSCAN без начала блока."},
        {"SELECT Lorvek\nx = &macro", 2, "ошибка в выражении «&macro»"},
        {"SELECT Lorvek\nDELETE WHILE .T.", 2, "непонятное условие «WHILE .T.»: ожидается ALL или FOR."},
        {"ENDIF", 1, "ENDIF без начала блока."},
    };
    for (const Case& c : cases) {
        // A new refusal for each case, so that a line or reason from the case before cannot make
        // this one pass.
        shell::ZaprosRefusal r;
        EXPECT_FALSE(shell::ZaprosModule::parse(QString::fromUtf8(c.module), &r)) << c.module;
        EXPECT_EQ(r.line, c.line) << c.module;
        // Compares just the beginning, so the parser may add details after the expected text, as
        // with the expression error for &macro.
        EXPECT_TRUE(r.reason.startsWith(QString::fromUtf8(c.reason)))
            << c.module << " -> " << r.reason.toStdString();
    }
}

// A query makes its own variables by assigning to them; they last until the run is reset. A
// variable the system declared keeps its type: a query cannot turn the month into a text.
TEST_F(ZaprosTest, OwnVariablesAndTheSystemsDeclaredOnes) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    const QDate otch = shell::var::DateOtch.get();
    shell::ZaprosRefusal r;
    auto m = shell::ZaprosModule::parse(QStringLiteral("Total = 5\nDateOtch = 'май'\n"), &r);
    ASSERT_TRUE(m) << r.line << " " << r.reason.toStdString();
    try {
        m->run();
        // ADD_FAILURE, unlike FAIL, does not leave the test, so the variables below are still
        // checked.
        ADD_FAILURE() << "the query ran";
    } catch (const core::Error& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral(
                "Запрос из файла, строка 2: Переменной 'DateOtch' типа D присваивается значение типа C"));
    }
    EXPECT_EQ(shell::var::DateOtch.get(), otch);
    EXPECT_EQ(shell::VarInt("Total"), 5);
    closeMain();
    shell::Run().reset();
    EXPECT_FALSE(shell::Vars().has("Total"));
}

TEST_F(ZaprosTest, CommandsOfTheLanguage) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    // Also covers the notation: a line starting with * and text after && are comments, SELE stands
    // for SELECT, and a semicolon at the end continues a command on the next line. RECALL follows
    // DELETE on purpose, because it has to bring back a row that was just deleted.
    const QString module = QStringLiteral(
        "* every command once\n"
        "SELE Lorvek   && shortened\n"
        "GO TOP\n"
        "First = Fam\n"
        "SKIP 2\n"
        "Third = Fam\n"
        "GO BOTTOM\n"
        "LOCATE FOR Fam = 'Кузнецова'\n"
        "Found = .NOT. EOF()\n"
        "STORE 0 TO Doctors, Others\n"
        "SCAN FOR cVidOkl = 1\n"
        "  IF INLIST(cDol, 4049, 4051)\n"
        "    Doctors = Doctors + 1\n"
        "  ELSE\n"
        "    Others = Others + 1\n"
        "  ENDIF\n"
        "ENDSCAN\n"
        "REPLACE Primech WITH 'внеш.', ChislNas WITH ChislNas + 1 FOR cVidOkl = 3\n"
        "DELETE FOR cVidOkl = 2\n"
        "RECALL FOR Fam = 'Волков'\n"
        "Month = MONTH(m.DateOtch)\n"
        "MESSAGE 'Врачей: ' + ;\n"
        "        ALLTRIM(STR(Doctors))\n");
    shell::ZaprosRefusal r;
    auto m = shell::ZaprosModule::parse(module, &r);
    ASSERT_TRUE(m) << r.line << " " << r.reason.toStdString();
    m->run();
    // The register's name order.
    EXPECT_EQ(shell::VarText("First").trimmed(), QStringLiteral("Андреева"));
    // GO TOP stood on the first name and SKIP 2 moved two rows on in the same order, so this is
    // the third name and not the name in record 3.
    EXPECT_EQ(shell::VarText("Third").trimmed(), QStringLiteral("Богданова"));
    EXPECT_TRUE(shell::VarBool("Found"));
    EXPECT_EQ(shell::VarInt("Doctors"), 2);
    // Doctors and Others together make 24, the number of rows that SCAN FOR cVidOkl = 1 visited;
    // each of them takes exactly one branch of the IF.
    EXPECT_EQ(shell::VarInt("Others"), 22);
    EXPECT_EQ(shell::VarInt("Month"), shell::var::DateOtch.get().month());
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Врачей: 2")});
    const std::vector<Row> rows = lorvekRows(f.dir());
    // Rows 22 to 24 are internal part-time posts: deleted, and Волков's brought back.
    EXPECT_TRUE(rows[22].deleted);
    EXPECT_TRUE(rows[23].deleted);
    EXPECT_FALSE(rows[21].deleted);
    EXPECT_EQ(rows[21].fam, QStringLiteral("Волков"));
    auto t = dbf::Table::open(f.dir() + "/Lorvek.dbf");
    // Here goTo takes the record number itself, so this is record 21, one of those with cVidOkl =
    // 3. Both fields of the single REPLACE must have changed.
    t->goTo(21);
    EXPECT_EQ(t->value("Primech").text(), QStringLiteral("внеш."));
    EXPECT_EQ(t->value("ChislNas").toInt(), 1);
    // Record 1 does not meet the FOR condition, so its note must still be empty.
    t->goTo(1);
    EXPECT_EQ(t->value("Primech").text(), QString());
    t->close();
}

// The module parses, because putting a text into the numeric cDol shows up only when the command
// runs. The error must then carry the number of the line in the module, here 3.
TEST_F(ZaprosTest, ARunTimeFailureNamesTheLine) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    shell::ZaprosRefusal r;
    auto m =
        shell::ZaprosModule::parse(QStringLiteral("SELECT Lorvek\nGO TOP\nREPLACE cDol WITH 'текст'"), &r);
    ASSERT_TRUE(m);
    try {
        m->run();
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Запрос из файла, строка 3: ")))
            << e.what();
    }
    // Record 1 by number, which is not the row GO TOP chose: that one follows the name order. It
    // shows that the table can still be read after the failure.
    EXPECT_EQ(lorvekRows(f.dir())[0].fam, QStringLiteral("Соколов"));
}

TEST_F(ZaprosTest, TheFileIsPickedWhenThereIsNoneInDriveC) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    // The folder has to exist first, as opening a file for writing does not create it.
    QDir(f.drive.path()).mkpath("In");
    const QString other = f.drive.path() + "/In/Other.app";
    const QString mine = f.drive.path() + "/In/MyZapros.app";
    writeText(other, "MESSAGE 'x'");
    writeText(mine, "MESSAGE 'из выбранного файла'");
    const QString refused = QStringLiteral("Ошибочное действие!") + kCr + "Файл Zapros.app не выбран.";
    // Cancelled, a file of another name, a name that does not exist.
    for (const QString& pick : {QString(), other, f.drive.path() + "/In/NoZapros.app"}) {
        // Clearing drops the messages and dialogs of the previous pick, so that exactly one
        // refusal and one file dialog are expected in each round.
        script.clear();
        script.pick(pick);
        shell::Zapros();
        EXPECT_EQ(script.messages(), QStringList{refused}) << pick.toStdString();
        // ASSERT and not EXPECT, because first() on the next line needs a list that is not empty.
        ASSERT_EQ(script.shown(forms::Kind::OpenFile).size(), 1);
        EXPECT_EQ(script.shown(forms::Kind::OpenFile).first().title,
                  QStringLiteral("Выбор файла для выполнения запроса"));
    }
    // A refused confirmation says nothing more.
    script.clear();
    script.pick(mine);
    // The question shows the full path of the picked file. MyZapros.app gets this far while
    // Other.app was refused, so the name need not be exactly Zapros.app.
    script.answer(forms::Button::Cancel, QStringLiteral("выполнить запрос из файла ") + mine + " ?");
    shell::Zapros();
    EXPECT_TRUE(script.messages().isEmpty());
    script.clear();
    script.pick(mine);
    script.answer(forms::Button::Ok);
    shell::Zapros();
    EXPECT_EQ(script.messages(), (QStringList{QStringLiteral("из выбранного файла"),
                                              QStringLiteral("Запрос из файла выполнен.")}));
    // No queued answer may be left over, which would mean that an expected dialog never appeared.
    EXPECT_EQ(script.pending(), 0);
}
