/*
 * Starts the program on throwaway folders and compares what the user was shown, what the tables
 * hold afterwards and which globals were set. A start-up test first builds a ShellFolder, which
 * fixes the clock and resets the session, then edits single fields of the folder's tables, and
 * starts last, because the start reads what was written. A refused start shows as a null form with
 * its messages in the script, an accepted one as a main form that closeMain must close while the
 * folder still exists. The Password and StartHelpers tests call the shell's functions directly.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/resizable.h"
#include "platform/core/dates.h"
#include "platform/core/version.h"
#include "platform/data/session.h"
#include "shell/mainform.h"
#include "shell/sharedtables.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"
#include "tools/mkdata/setversion.h"

using shelltest::ShellFolder;

namespace {

// Character 13, the carriage return that separates the lines of the program's messages. Expected
// texts are compared whole, so a line feed in its place would fail them.
const QChar kCr(13);

// Taken as today by tests that don't care about a particular date, so their result does not depend
// on the day they are run.
QDate buildDay() {
    return core::buildDate();
}

// Start-up tests look at what the start showed: they start with tryStart, which keeps it.
class Start : public shelltest::StartedShell {};

}  // namespace

// Net is read after the refusal: Users still 0 and NoCorrect still false show that the file is
// looked for before the start counts itself in.
TEST_F(Start, MissingComplectEndsAtOnceAndLeavesNetUntouched) {
    ShellFolder f(buildDay());
    ASSERT_TRUE(QFile::remove(f.dir() + "/Complect.dbf"));
    EXPECT_EQ(tryStart(f), nullptr);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Ошибочное действие!") + kCr + "Не обнаружен файл Complect.dbf."});
    EXPECT_EQ(f.users(), 0);
    EXPECT_FALSE(f.net("NoCorrect").logical());
}

// The message has to carry both versions, the program's own first and the folder's second, and the
// refused start must not be counted in Users.
TEST_F(Start, VersionMismatchNamesBothVersions) {
    ShellFolder f(buildDay());
    shelltest::writeField(f.dir(), "Complect", "NomerVers", core::Value(QStringLiteral("20.01.01(01)")));
    EXPECT_EQ(tryStart(f), nullptr);
    const QString expected = QStringLiteral("Ошибочное действие!") + kCr + "Версия программы " +
                             core::versionTail() + " не стыкуется с версией базы данных 20.01.01(01).";
    EXPECT_EQ(script.messages(), QStringList{expected});
    EXPECT_EQ(f.users(), 0);
}

// A folder of another release is brought to this program's version with its data: it starts.
TEST_F(Start, AFolderBroughtToTheProgramsVersionStartsWithItsData) {
    // The order matters: spoil the version, write a name, see the start refused, convert the
    // folder, start again. The name is written before the conversion, so finding it at the end
    // shows that the conversion kept the data.
    ShellFolder f(buildDay());
    shelltest::writeField(f.dir(), "Complect", "NomerVers", core::Value(QStringLiteral("26.06.01(03)")));
    shelltest::writeField(f.dir(), "RecvLpu", "Lpu", core::Value(QStringLiteral("Больница №7")));
    // Without this refusal the later success would prove nothing about setFolderVersion.
    ASSERT_EQ(tryStart(f), nullptr);
    const mkdata::VersionChange c = mkdata::setFolderVersion(f.dir());
    EXPECT_EQ(c.before, QStringLiteral("26.06.01(03)"));
    EXPECT_EQ(c.after, core::versionTail());
    // Drops the message of the refused start, so that a failure below prints what the second start
    // showed.
    script.clear();
    ASSERT_NE(tryStart(f), nullptr) << script.messages().join("|").toStdString();
    EXPECT_EQ(shell::VarText("NomerVers"), core::versionTail());
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "Lpu").text(), QStringLiteral("Больница №7"));
}

// With no version to name, the text ends in a full stop straight after "базы данных", without a
// blank or an empty number before it.
TEST_F(Start, VersionMissingColumnEndsWithTheFullStopAtOnce) {
    ShellFolder f(buildDay());
    // A settings table of an older installation without the version column.
    const QString path = f.dir() + "/Complect.dbf";
    QFile::remove(path);
    dbf::Table::create(path, {{"Current", 'L', 1, 0}, {"PathDbf", 'C', 100, 0}, {"DateOtch", 'D', 8, 0}});
    auto t = dbf::Table::open(path);
    // The row is marked Current, so the refusal comes from the missing column and not from a
    // missing settings row, which the next test covers.
    t->append({core::Value(true), core::Value(QString()), core::Value(core::firstOfMonth(buildDay()))});
    t->close();
    EXPECT_EQ(tryStart(f), nullptr);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Ошибочное действие!") + kCr + "Версия программы " +
                          core::versionTail() + " не стыкуется с версией базы данных."});
}

// The version is still in the table, but its row is no longer the current one, so it reads as
// empty and gives the same message as a missing column.
TEST_F(Start, NoCurrentSettingsRowReadsEmptyAndFailsTheVersionCheck) {
    ShellFolder f(buildDay());
    shelltest::writeField(f.dir(), "Complect", "Current", core::Value(false));
    EXPECT_EQ(tryStart(f), nullptr);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Ошибочное действие!") + kCr + "Версия программы " +
                          core::versionTail() + " не стыкуется с версией базы данных."});
    EXPECT_EQ(f.users(), 0);
}

TEST_F(Start, CleanStartCountsInSetsGlobalsAndOpensTheSharedTables) {
    // Three days after the build, so that the DateProg check below can tell the build date from
    // the clock's date.
    ShellFolder f(buildDay().addDays(3));
    shell::MainForm* m = tryStart(f);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    // While the program runs, Users is 1 and NoCorrect is true; an orderly close takes both back,
    // as checked after closeMain.
    EXPECT_EQ(f.users(), 1);
    EXPECT_TRUE(f.net("NoCorrect").logical());
    EXPECT_EQ(shell::var::MyVersion.get(), core::versionText());
    EXPECT_EQ(shell::var::DateProg.get(), buildDay());
    EXPECT_TRUE(shell::Vars().has("Lpu"));
    EXPECT_EQ(shell::var::DniIntegrFrmr.get(), 365);
    EXPECT_EQ(shell::Sess().cursor("Lorvek").order().toLower(), "fio");
    // The shared tables have fixed work areas, so the number itself is part of what is checked.
    EXPECT_EQ(shell::Sess().areaOf("FrmrShtt"), 57);
    // Both ends of the title are compared and the month between them is left open.
    EXPECT_TRUE(m->windowTitle().startsWith(QStringLiteral("Лорвек. Для отчета по состоянию на 1 ")));
    EXPECT_TRUE(m->windowTitle().endsWith(QStringLiteral(" г. ") + core::versionText()));
    // The Russian layout is switched on at start and the user's own is asked for again at exit.
    ASSERT_FALSE(shell::KeyboardRequests().isEmpty());
    EXPECT_EQ(shell::KeyboardRequests().first(), shell::kRussianLayout);
    // closeMain also runs the pending events, so Net is read after the form has finished closing.
    closeMain();
    EXPECT_EQ(f.users(), 0);
    EXPECT_FALSE(f.net("NoCorrect").logical());
    EXPECT_EQ(shell::KeyboardRequests().last(), 0);
}

// The limit holds on both sides of the reporting date of 1 May 2026. 30 July is 90 days after it
// and quiet, 31 July is 91 and warned; 31 January is 90 days before it and quiet, 30 January is 91
// and warned.
TEST_F(Start, NinetyDayWarningBoundary) {
    struct Case {
        QDate today;
        bool warned;
    } cases[] = {{QDate(2026, 7, 30), false},
                 {QDate(2026, 7, 31), true},
                 {QDate(2026, 1, 31), false},
                 {QDate(2026, 1, 30), true}};
    for (const Case& c : cases) {
        // A script of its own for each case, put in front of the fixture's, keeps one case's
        // messages out of the next.
        forms::ScriptedDialogs local;
        forms::DialogsScope s(local);
        ShellFolder f(c.today);
        shelltest::writeField(f.dir(), "Complect", "DateOtch", core::Value(QDate(2026, 5, 1)));
        if (c.today < QDate(2026, 5, 1)) {
            // Keep the other warnings quiet: the stamps must not lie after the reporting month.
            shelltest::writeField(f.dir(), "RecvLpu", "DateRar", core::Value(QDate(2026, 4, 20)));
        }
        shell::MainForm* m = tryStart(f);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(
            local.messages().contains(QStringLiteral("Текущий месяц или системная дата указаны неверно !!!")),
            c.warned)
            << core::dtoc(c.today).toStdString() << " " << local.messages().join("|").toStdString();
        // Must come before the end of the round, where the ShellFolder resets the session and
        // removes the folder the form works on.
        closeMain();
    }
}

// Activate works the notice out again from the global dates, so the test moves DateProg without a
// new start. Against 1 March 2027, a program of 29 December 2026 is 62 days old and passes; one of
// 28 December is 63 days old and gets the notice.
TEST_F(Start, OutdatedNoticeAfterSixtyTwoDays) {
    ShellFolder f(buildDay());
    shell::MainForm* m = tryStart(f);
    ASSERT_NE(m, nullptr);
    auto* notice = m->findChild<QLabel*>("Ustarela");
    ASSERT_NE(notice, nullptr);
    const QDate otch(2027, 3, 1);
    shell::var::DateOtch.set(otch);
    shell::var::DateProg.set(otch.addDays(-62));
    m->Activate();
    EXPECT_TRUE(notice->text().isEmpty());
    shell::var::DateProg.set(otch.addDays(-63));
    m->Activate();
    EXPECT_EQ(notice->text(), QStringLiteral("Версия программы устарела. Программу необходимо обновить."));
    EXPECT_EQ(m->windowTitle(),
              QStringLiteral("Лорвек. Для отчета по состоянию на 1 марта 2027 г. ") + core::versionText());
    closeMain();
}

TEST_F(Start, ResizingTheMainWindowLaysItsControlsOutAgain) {
    ShellFolder f(buildDay());
    shell::MainForm* m = tryStart(f);
    ASSERT_NE(m, nullptr);
    QWidget* page = m->centralWidget();
    auto* lpu = m->findChild<QLabel*>("Lpu");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(lpu, nullptr);
    // Leaves a maximised state, if there is one, so that the resize below decides the size.
    m->showNormal();
    m->resize(700, 500);
    // Lets the resize event reach the form before the geometry is read.
    QCoreApplication::processEvents();
    // At the design width the factor would be 1 and an unscaled layout would pass too.
    ASSERT_NE(page->width(), 1024);
    // The organisation's label stands at 112, 240 with 800 by 60 on the 1024 by 700 design page.
    // The factors are public variables, kept to nine decimals.
    EXPECT_NEAR(kWidth, page->width() / 1024.0, 1e-9);
    EXPECT_NEAR(kHeight, page->height() / 700.0, 1e-9);
    // Each of the four numbers is scaled from the design and rounded by itself. At a page width of
    // 700 the left edge is 76.56, so 77, and the width 546.88, so 547.
    EXPECT_EQ(lpu->geometry(),
              QRect(qRound(page->width() * 112 / 1024.0), qRound(page->height() * 240 / 700.0),
                    qRound(page->width() * 800 / 1024.0), qRound(page->height() * 60 / 700.0)));
    closeMain();
}

namespace {
// An archive warning is this head, one middle line that differs by case, and the tail below. kCr
// stands earlier in the same file and is therefore initialised before these two.
const QString kArchiveHead = QStringLiteral("Сохранность данных по угрозой !!!") + kCr;
const QString kArchiveTail =
    kCr + QStringLiteral(
              "Создать архивную копию и отредактировать настройки можно, выбрав пункт "
              "\"Создание архивной копии\" (меню \"Сервис\").");
}  // namespace

// Ages are counted back from 1 June 2026, which is also the clock's day. An archive copy of 12
// April is 50 days old and passes, one of 11 April is 51 and warned; a comparison of 22 April is
// 40 days old and passes, one of 21 April is 41 and warned. An empty archive date has a text of
// its own.
TEST_F(Start, ArchiveAndComparisonWarnings) {
    const QDate otch(2026, 6, 1);
    struct Case {
        const char* name;
        QDate dateRar;
        QDate dtSinh;
        bool bakOnDataVolume;
        QStringList expected;  // middle lines of the archive warnings; "frmr" for the comparison warning
    } cases[] = {
        {"fresh", otch.addDays(-50), otch.addDays(-40), false, {}},
        {"old copy", otch.addDays(-51), otch.addDays(-40), false, {"Архивная копия давно не создавалась."}},
        {"no copy", QDate(), otch.addDays(-40), false, {"Архивная копия не создавалась."}},
        {"comparison", otch.addDays(-10), otch.addDays(-41), false, {"frmr"}},
        {"same volume",
         otch.addDays(-10),
         otch.addDays(-10),
         true,
         {"Архивная копия не должна находится на одном ресурсе с основными данными."}},
    };
    for (const Case& c : cases) {
        forms::ScriptedDialogs local;
        forms::DialogsScope s(local);
        ShellFolder f(otch);
        shelltest::writeField(f.dir(), "RecvLpu", "DateRar", core::Value(c.dateRar));
        shelltest::writeField(f.dir(), "RecvLpu", "DtSinhFrmr", core::Value(c.dtSinh));
        // The backup path lies inside the program folder, so both are on one volume by
        // construction.
        if (c.bakOnDataVolume)
            shelltest::writeField(f.dir(), "CompuOpt", "PathBak", core::Value(f.dir() + "/Bak/"));
        shell::MainForm* m = tryStart(f);
        ASSERT_NE(m, nullptr) << c.name;
        QStringList expected;
        for (const QString& e : c.expected) {
            // "frmr" is a mark, not a text: the comparison warning contains the date of the case
            // and is put together here.
            if (e == "frmr")
                expected << QStringLiteral("Синхронизация Лорвека с ФРМР давно не проводилась (") +
                                core::dtoc(c.dtSinh) +
                                "). В дальнейшем возможно проблемы при выгрузки файла Лорвека." + kCr +
                                "Проведите синхронизацию Лорвека с ФРМР.";
            else
                expected << kArchiveHead + e + kArchiveTail;
        }
        // The whole list is compared, so an extra warning fails the case as well as a missing one.
        EXPECT_EQ(local.messages(), expected) << c.name;
        for (const auto& shown : local.shown(forms::Kind::Message))
            EXPECT_EQ(shown.icon, forms::Icon::Stop) << c.name;
        closeMain();
    }
}

// An empty DateRar draws a warning in the "no copy" case above, so the silence here is owed to the
// marker file.
TEST_F(Start, MakerSiteModeSkipsTheWarnings) {
    ShellFolder f(QDate(2026, 6, 6));
    shelltest::writeField(f.dir(), "Complect", "DateOtch", core::Value(QDate(2026, 6, 1)));
    shelltest::writeField(f.dir(), "RecvLpu", "DateRar", core::Value(QDate()));
    shelltest::writeField(f.dir(), "RecvLpu", "DtSinhFrmr", core::Value(QDate()));
    QDir(f.drive.path()).mkpath("LrvLpu.Dir/LrvLpu50");
    // The marker is left empty, since its presence is enough. It goes into the temporary folder
    // that stands for drive C:.
    QFile marker(f.drive.path() + "/LrvLpu.Dir/LrvLpu50/Lorvek.dbf");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_TRUE(shell::OkLrvLpuDir());
    shell::MainForm* m = tryStart(f);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    closeMain();
}

namespace {
// Types into the password dialog once it is up and presses "Продолжить" for each attempt.
void typePassword(const QStringList& attempts) {
    // Call this before tryStart, which waits inside the modal dialog. The attempts are captured by
    // value because the caller's list is a temporary, gone by the time the dialog is up.
    testsupport::whenModal<shell::AskParol>([attempts](shell::AskParol* dlg) {
        for (const QString& a : attempts) {
            // The dialog closes itself on the right password or after the last permitted refusal;
            // the remaining attempts are then dropped.
            if (!dlg->isVisible()) break;
            dlg->Parol->setText(a);
            dlg->Prodolg->click();
        }
    });
}
}  // namespace

TEST_F(Start, PasswordAcceptedInItsNumericForms) {
    // Leading blanks, a leading zero and trailing letters all leave the value 123, which is what
    // gets compared.
    for (const QString& typed :
         {QStringLiteral("123"), QStringLiteral("  123"), QStringLiteral("0123"), QStringLiteral("123abc")}) {
        ShellFolder f(buildDay());
        shelltest::writeField(f.dir(), "CompuOpt", "SetParol", core::Value(true));
        shelltest::writeField(f.dir(), "CompuOpt", "ParolHash", core::Value(shell::ParolHash("123")));
        typePassword({typed});
        shell::MainForm* m = tryStart(f);
        EXPECT_NE(m, nullptr) << typed.toStdString();
        closeMain();
    }
}

TEST_F(Start, PasswordRefusedThreeTimesEndsWithoutCountingIn) {
    ShellFolder f(buildDay());
    shelltest::writeField(f.dir(), "CompuOpt", "SetParol", core::Value(true));
    shelltest::writeField(f.dir(), "CompuOpt", "ParolHash", core::Value(shell::ParolHash("123")));
    // The right password comes fourth on purpose: if the dialog took a fourth attempt, the start
    // would succeed and the null check below would fail.
    typePassword({"12", "1234", "321", "123"});
    EXPECT_EQ(tryStart(f), nullptr);
    EXPECT_EQ(script.shown(forms::Kind::Wait).last().text, QStringLiteral("Неправильный пароль"));
    EXPECT_EQ(f.users(), 0);
    // The digits are never stored: only the salted hash.
    const QString stored = shelltest::readField(f.dir(), "CompuOpt", "ParolHash").text();
    EXPECT_NE(stored.trimmed(), "123");
    EXPECT_TRUE(shell::ParolMatches("123", stored));
}

// "042", "42" and " 42x" all have the value 42. "4" is a beginning of it but another number, and
// an empty text on either side matches nothing.
TEST(Password, MatchesNumericValueOfTheTypedText) {
    const QString stored = shell::ParolHash("042");
    EXPECT_TRUE(shell::ParolMatches("42", stored));
    EXPECT_TRUE(shell::ParolMatches("042", stored));
    EXPECT_TRUE(shell::ParolMatches(" 42x", stored));
    EXPECT_FALSE(shell::ParolMatches("4", stored));
    EXPECT_FALSE(shell::ParolMatches("", stored));
    EXPECT_FALSE(shell::ParolMatches("42", ""));
    EXPECT_NE(shell::ParolHash("042"), stored);  // salted: the same digits hash apart
}

TEST(Password, TheDialogShowsTypedCharactersAsStars) {
    // A widget needs a QApplication, and there is no ShellFolder here to create one.
    shelltest::ensureApplication();
    shell::AskParol dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Вход в программу"));
    dlg.Parol->ensurePolished();  // as on the screen
    dlg.Parol->setText("042");
    EXPECT_EQ(dlg.Parol->displayText(), "***");
}

// Address parts are trimmed and joined by commas, and the empty Gorod leaves no comma behind. The
// version's 21.08.23 reads as year, month, day, and the number in brackets is ignored.
TEST(StartHelpers, AddressDateFromVersionAndVolumes) {
    shelltest::ensureApplication();
    shell::ResetSession();
    shell::var::Raion.set(QStringLiteral(" Северный район "));
    shell::var::Gorod.set(QString());
    shell::var::NasPunkt.set(QStringLiteral("с. Озёрное"));
    shell::var::Ulica.set(QStringLiteral("ул. Речная "));
    shell::var::Dom.set(QStringLiteral("5"));
    EXPECT_EQ(shell::BuildAdres(), QStringLiteral("Северный район, с. Озёрное, ул. Речная, 5"));
    EXPECT_EQ(shell::DateFromVersion(QStringLiteral("Версия 21.08.23(09)")), QDate(2021, 8, 23));
    QTemporaryDir a;
    // The second path does not exist yet and must still be placed on its volume. An empty path
    // shares a volume with nothing, and drive letters compare without regard to case.
    EXPECT_TRUE(shell::SameVolume(a.path(), a.path() + "/not/made/yet"));
    EXPECT_FALSE(shell::SameVolume(QString(), a.path()));
    EXPECT_TRUE(shell::SameVolume("D:\\Bak\\", "d:\\Data\\"));
    EXPECT_FALSE(shell::SameVolume("D:\\Bak\\", "E:\\Data\\"));
}
