/*
 * Tests the payroll part from its plain rules up to the whole program: the row editor, the import
 * of a workbook, the XML export, the dialogs and the work beside a second process. The first tests
 * call the rule and conversion functions directly. The later ones share a fixture that starts the
 * shell on a folder with six payroll rows, put in values through the report variables or the
 * dialogs, and read the table back from disk by a separate reader. Questions are answered from a
 * script that has to be filled before the call that asks them. The last test breaks the import at
 * its writes and expects a repeat to finish the job.
 */
#include "reports_export/zarpl/zarpl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include "app/modules.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/variables.h"
#include "reports_export/zarpl/zarplforms.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/faultwalk.h"
#include "tests/support/golden.h"
#include "tests/support/modal.h"
#include "tests/support/peer.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

// Refusals start with this text and a carriage return, then the reason; notices and results come
// without it.
const QString kRefused = QStringLiteral("Ошибочное действие!") + QChar(13);

// --- Rules without a program -------------------------------------------------------------------------

TEST(Zarpl, PayrollMonthIsTheMonthBeforeTheReportingMonth) {
    // January is the case that matters: both the month and the year have to step back.
    EXPECT_EQ(zarpl::PayrollMonth(QDate(2020, 1, 1)).year, 2019);
    EXPECT_EQ(zarpl::PayrollMonth(QDate(2020, 1, 1)).month, 12);
    EXPECT_EQ(zarpl::PayrollMonth(QDate(2024, 3, 1)).month, 2);
}

// The accepted years run from seven before the reporting year up to that year itself: for 2020
// from 2013, for 2024 from 2017. The last case breaks two rules, a duplicate month and a year too
// high, and the later check's text is the one shown.
TEST(Zarpl, TheEditorsChecksInOrderTheLastBlockingOneShown) {
    const QString dup = QStringLiteral("Запись по указаному месяцу уже существует.");
    const QString upper = QStringLiteral("Год завышен.");
    const QString lower = QStringLiteral("Год занижен. Такая ранняя отчетность не требуется.");
    const struct Case {
        QDate dateOtch;
        int god;
        bool duplicate;
        QString error;
    } cases[] = {
        {QDate(2020, 3, 1), 2012, false, lower}, {QDate(2020, 3, 1), 2013, false, {}},
        {QDate(2020, 3, 1), 2020, false, {}},    {QDate(2020, 3, 1), 2021, false, upper},
        {QDate(2024, 3, 1), 2016, false, lower}, {QDate(2024, 3, 1), 2017, false, {}},
        {QDate(2024, 3, 1), 2024, false, {}},    {QDate(2024, 3, 1), 2025, false, upper},
        {QDate(2024, 3, 1), 2024, true, dup},    {QDate(2024, 3, 1), 2025, true, upper},
    };
    for (const Case& c : cases) {
        zarpl::EditCheck check;
        check.dateOtch = c.dateOtch;
        check.row.god = c.god;
        check.row.mesec = 2;
        check.duplicate = c.duplicate;
        EXPECT_EQ(zarpl::EditZarplRules().run(check).error, c.error) << c.god << " at " << c.dateOtch.year();
    }
    // The three notices: shown, never blocking.
    zarpl::EditCheck check;
    // All three sums are over 100000, yet that notice comes once. The other two compare with
    // vsego, where 200000 and 150000 are both more than 100001.
    check.dateOtch = QDate(2020, 3, 1);
    check.row.god = 2020;
    check.row.vsego = core::Decimal(100001);
    check.row.dop = core::Decimal(200000);
    check.row.nalog = core::Decimal(150000);
    QStringList notices;
    core::RuleHooks hooks;
    // Notices reach the caller only through this hook and are collected in the order of the rules;
    // the verdict itself speaks of blocking.
    hooks.notice = [&](const QString& t) { notices << t; };
    const core::Verdict v = zarpl::EditZarplRules().run(check, hooks);
    EXPECT_FALSE(v.blocked());
    EXPECT_EQ(notices,
              (QStringList{QStringLiteral("Одна из сумм более 100000 руб."),
                           QStringLiteral("<Дополнительные выплаты> больше чем <Оплата труда>."),
                           QStringLiteral("<Начисления на оплату труда> больше чем <Оплата труда>.")}));
}

TEST(Zarpl, WorkbookCellsAreReadWithTheirOwnType) {
    using core::Value;
    EXPECT_EQ(zarpl::AhdDate(Value(QDate(1980, 5, 10))), QDate(1980, 5, 10));
    EXPECT_EQ(zarpl::AhdDate(Value(QDateTime(QDate(1980, 5, 10), QTime(8, 30)))), QDate(1980, 5, 10));
    EXPECT_EQ(zarpl::AhdDate(Value(QStringLiteral(" 10.05.1980 "))), QDate(1980, 5, 10));
    // A number is taken as a spreadsheet serial date, a count of days from 30 December 1899: day
    // 29221 is 1 January 1980.
    EXPECT_EQ(zarpl::AhdDate(Value(core::Decimal(29221))), QDate(1980, 1, 1));
    // A day that does not exist gives the null date, not the nearest real one.
    EXPECT_EQ(zarpl::AhdDate(Value(QStringLiteral("31.02.1980"))), QDate());
    EXPECT_EQ(zarpl::AhdDate(Value(true)), QDate());
    EXPECT_EQ(zarpl::AhdNumber(Value(core::Decimal::parse("1234.5").value())),
              core::Decimal::parse("1234.5").value());
    // The number at the start of the text counts and the words after it are dropped; a text with
    // no number gives 0, and so does an empty cell.
    EXPECT_EQ(zarpl::AhdNumber(Value(QStringLiteral(" 2020 год"))), core::Decimal(2020));
    EXPECT_EQ(zarpl::AhdNumber(Value(QStringLiteral("12,75"))), core::Decimal::parse("12.75").value());
    EXPECT_EQ(zarpl::AhdNumber(Value(QStringLiteral("нет"))), core::Decimal());
    EXPECT_EQ(zarpl::AhdNumber(Value()), core::Decimal());

    const QDate otch(2020, 3, 1);
    // The cells in the order of the workbook's columns: name, date of birth, year, month and the
    // three sums. Only the date, year and month vary between the cases.
    auto row = [](const QDate& b, int god, int mesec) {
        return std::vector<core::Value>{Value(QStringLiteral("иванов иван")),
                                        Value(b),
                                        Value(god),
                                        Value(mesec),
                                        Value(1),
                                        Value(2),
                                        Value(3)};
    };
    // 15 and 100 years: both bounds strict, counted as 5478.75 and 36525 days.
    const QDate february(2020, 2, 1);
    // The month matters here: from 1 February 2005 to 1 February 2020 there are three leap days,
    // 15 * 365 + 3 = 5478, which is below 5478.75. Counted to 1 March there would be a fourth, and
    // 5479 days would pass.
    EXPECT_FALSE(zarpl::ReadAhdRow(row(QDate(2005, 2, 1), 2020, 1), february));  // exactly 15: 5478 days
    EXPECT_TRUE(zarpl::ReadAhdRow(row(QDate(2005, 1, 31), 2020, 1), february));  // 5479 days
    // 100 * 365 + 25 leap days = 36525, the bound itself, which is refused; a birth one day later
    // gives 36524 and passes.
    EXPECT_FALSE(zarpl::ReadAhdRow(row(QDate(1920, 3, 1), 2020, 2), otch));      // 36525 days
    EXPECT_TRUE(zarpl::ReadAhdRow(row(QDate(1920, 3, 2), 2020, 2), otch));
    EXPECT_TRUE(zarpl::ReadAhdRow(row(QDate(1980, 1, 1), 2013, 12), otch));
    // The year has the same limits as in the editor: for a reporting date in 2020, 2013 is the
    // first accepted and 2021 is too late.
    EXPECT_FALSE(zarpl::ReadAhdRow(row(QDate(1980, 1, 1), 2012, 12), otch));
    EXPECT_FALSE(zarpl::ReadAhdRow(row(QDate(1980, 1, 1), 2021, 1), otch));
    EXPECT_FALSE(zarpl::ReadAhdRow(row(QDate(1980, 1, 1), 2020, 0), otch));
    // The name gets capital first letters, and a name of two words keeps a blank at its end, so a
    // comparison has to allow for it.
    EXPECT_EQ(zarpl::ReadAhdRow(row(QDate(1980, 1, 1), 2020, 2), otch)->fio, QStringLiteral("Иванов Иван "));
}

TEST(Zarpl, TextsOfTheXmlFile) {
    EXPECT_EQ(zarpl::FederalDate(QDate(2020, 2, 29)), QStringLiteral("2020-02-29T00:00:00"));
    EXPECT_EQ(zarpl::VidDolAhd(2), QStringLiteral("врач"));
    // Codes 6 and 0 give an empty text, not an error.
    EXPECT_EQ(zarpl::VidDolAhd(6), QString());
    EXPECT_EQ(zarpl::VidDolAhd(0), QString());
    // Text and attribute values are escaped differently: in text the quotation mark stays and > is
    // replaced, in an attribute it is the other way round. Both replace & and <.
    EXPECT_EQ(zarpl::XmlText(QStringLiteral("a&b<c>\"")), QStringLiteral("a&amp;b&lt;c&gt;\""));
    EXPECT_EQ(zarpl::XmlAttr(QStringLiteral("a&b<c>\"")), QStringLiteral("a&amp;b&lt;c>&quot;"));
    EXPECT_EQ(zarpl::Win1251toUtf8(QStringLiteral("  Высшая ")), QStringLiteral("Высшая"));
}

// --- Through the program ---------------------------------------------------------------------------

// The reporting month of these tests is March 2020 (the folder is made on its 10th).
const QDate kToday(2020, 3, 10);

// One number n serves as both cPrsnl and cShttLrv, so each post made here belongs to a person of
// its own. Department and rate are the same for all.
mkdata::Row worker(int n, const char* pensN, const char* fam, const char* im, const char* otch,
                   const QDate& b, int cDol, int cVidOkl = 1, bool excluded = false, int cKateg = 0) {
    return {{"cPrsnl", n},
            {"cShttLrv", n},
            {"PensN", QString::fromUtf8(pensN)},
            {"Fam", QString::fromUtf8(fam)},
            {"Im", QString::fromUtf8(im)},
            {"Otch", QString::fromUtf8(otch)},
            {"bDate", b},
            {"cDol", cDol},
            {"cOtd", 4},
            {"cVidOkl", cVidOkl},
            {"Stav", core::Decimal(1)},
            {"cKateg", cKateg},
            {"NoLorvek", excluded}};
}

// A payroll row; the sums are given as text so that kopecks stay exact, and each text must be a
// valid decimal.
mkdata::Row pay(int cPrsnl, int god, int mesec, const char* vsego, const char* dop, const char* nalog) {
    return {{"cPrsnl", cPrsnl},
            {"GodZarpl", god},
            {"MesecZarpl", mesec},
            {"SummVsego", core::Decimal::parse(vsego).value()},
            {"SummDop", core::Decimal::parse(dop).value()},
            {"SummNalog", core::Decimal::parse(nalog).value()}};
}

// A diploma row with a fixed cFedUcheb; a worker may have several, told apart by the year.
mkdata::Row diploma(int cPrsnl, int cFedSpcDp, int god) {
    return {{"cPrsnl", cPrsnl}, {"cFedUcheb", 1}, {"cFedSpcDp", cFedSpcDp}, {"GodDiplom", god}};
}

// The demo folder with the register, diplomas and payroll replaced, so the sums in the tests
// depend on nothing but these rows.
mkdata::FolderOptions payrollFolder() {
    mkdata::FolderOptions o = ShellFolder::demoOptions();
    o.replace["Lorvek"] = {
        worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович", QDate(1980, 5, 10), 4001, 1, false, 3),
        worker(2, "222-222-222 22", "Петрова", "Анна", "Сергеевна", QDate(1985, 3, 1), 4281, 3),
        worker(3, "000-123-456 00", "Сидоров", "Петр", "Николаевич", QDate(1970, 12, 12), 4001),
        worker(4, "444-444-444 44", "Кузнецов", "Олег", "Олегович", QDate(1980, 1, 1), 4101),
        worker(5, "555-555-555 55", "Орлов", "Глеб", "Юрьевич", QDate(1975, 7, 7), 4001, 1, true),
        // An internal part-time post is no candidate of the import.
        worker(6, "666-666-666 66", "Неизвестный", "Иван", "Иванович", QDate(1990, 1, 1), 4001, 2),
    };
    // Иванов has an older diploma then a later one: the later gives the speciality.
    o.replace["Diplom"] = {diploma(1, 3, 1995), diploma(1, 2, 2002), diploma(3, 2, 1992), diploma(4, 4, 2000),
                           diploma(2, 1, 2004)};
    // February has a row for each of workers 1 to 4, January only for 1 and 3. Worker 4 therefore
    // has January free, and worker 1 has two months that can collide.
    o.replace["Zarpl"] = {
        pay(1, 2020, 2, "30000.50", "5000", "9060.15"), pay(2, 2020, 2, "12000", "0", "3624"),
        pay(3, 2020, 2, "41000", "100", "12000"),       pay(4, 2020, 2, "18000", "1000", "5400"),
        pay(1, 2020, 1, "29000", "0", "8758"),          pay(3, 2020, 1, "41000", "0", "12382")};
    return o;
}

// Starts the program anew for each test on the payroll folder. Modules are installed first, then
// the shell is started; the tests rely on the reporting date being the first day of March 2020.
class ZarplRun : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        folder = std::make_unique<ShellFolder>(kToday, payrollFolder());
        // The modules have to be in place before start() runs.
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        ASSERT_EQ(shell::var::DateOtch.get(), QDate(2020, 3, 1));
        // The name has quotation marks and an ampersand, which XML does not take as they are.
        shell::var::Lpu = QStringLiteral("ГБУЗ \"Больница & Ко\"");
    }
    void TearDown() override {
        shelltest::StartedShell::TearDown();
        // The start hooks and menu handlers are cleared by hand, so what one test installed does
        // not reach the next.
        shell::ClearStartHooks();
        shell::clearMenuHandlers();
    }
    // The session's own cursor, shared with the code under test: moving it in a test moves it for
    // the program too.
    data::Cursor& zarplCursor() { return shell::Sess().cursor(QStringLiteral("Zarpl")); }
    // The rows of Zarpl as another program reads them: "cPrsnl god mesec vsego dop nalog".
    QStringList stored() const {
        // Opens the table file by itself, past the session, so a row shows up only once it has
        // been written. Deleted rows are skipped and the rest come in record order, which puts an
        // appended row last.
        QStringList out;
        auto t = dbf::Table::open(folder->dir() + QStringLiteral("/Zarpl.dbf"));
        // Record numbers start at 1, so the last one equals recordCount().
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            QStringList f;
            for (const char* name : {"cPrsnl", "GodZarpl", "MesecZarpl", "SummVsego", "SummDop", "SummNalog"})
                f << t->value(QString::fromLatin1(name))
                         .num()
                         .toString(QByteArray(name).startsWith("Summ") ? 2 : 0);
            out << f.join(u' ');
        }
        t->close();
        return out;
    }
    void putAhd(const QString& name = QStringLiteral("АХД.xls")) {
        const QString to = folder->drive.filePath(name);
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(to);
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(LORVEK_SOURCE_DIR "/tests/reports_export/fixtures/АХД.xls"), to));
    }
    // The name is made of the stored INN and the current day, 10 March 2020, not of the payroll
    // month. Each month exported in a test therefore goes to the same file.
    QString xmlPath() const {
        return folder->drive.filePath(QStringLiteral("zarplata3512000129_20200310.XML"));
    }
    // Opens the editor on a row (0: a new row) and saves what the variables hold.
    bool save(zarpl::EditState& state) {
        // The answer is queued first, since the question is asked inside ZapisZarpl.
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        return zarpl::ZapisZarpl(state);
    }
    // Finds a record number by worker and month, 0 when there is no such row. It moves the shared
    // cursor, so a test has to place the cursor itself before opening the editor.
    uint32_t recnoOf(int cPrsnl, int god, int mesec) {
        data::Cursor& c = zarplCursor();
        // Takes in what was written since the cursor last read the table.
        c.refresh();
        c.locate([=](const data::Cursor& r) {
            return r.value(QStringLiteral("cPrsnl")).toInt() == cPrsnl &&
                   r.value(QStringLiteral("GodZarpl")).toInt() == god &&
                   r.value(QStringLiteral("MesecZarpl")).toInt() == mesec;
        });
        return c.eof() ? 0 : c.recno();
    }
    std::unique_ptr<ShellFolder> folder;
};

TEST_F(ZarplRun, TheEditorAddsOnceThenEditsTheSameRow) {
    regvar::cPrsnl = 4;
    // Sets the editor's variables and returns the state that save() passes on. APPEND starts a new
    // row, while EDIT takes the row the cursor stands on.
    zarpl::EditState st = zarpl::PrepareEditZarpl(QStringLiteral("APPEND"), zarplCursor());
    // A new row proposes the month before the reporting month.
    EXPECT_EQ(zarpl::GodZarpl.get(), 2020);
    EXPECT_EQ(zarpl::MesecZarpl.get(), 2);
    // The worker already has February: refused, nothing written.
    const QStringList before = stored();
    // The proposed February 2020 collides with the row worker 4 already has.
    EXPECT_FALSE(save(st));
    EXPECT_EQ(script.messages(),
              QStringList{kRefused + QStringLiteral("Запись по указаному месяцу уже существует.")});
    EXPECT_EQ(stored(), before);
    // January is free: appended, and the editor goes on editing that row.
    script.clear();
    zarpl::MesecZarpl = 1;
    zarpl::SummVsego = core::Decimal(17000);
    // A successful save changes the passed state from APPEND to EDIT.
    EXPECT_TRUE(save(st));
    EXPECT_EQ(st.mode, QStringLiteral("EDIT"));
    EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("EDIT"));
    zarpl::SummDop = core::Decimal(1500);
    // Without that change this second save would add another January row, or be refused as a
    // duplicate of the first.
    EXPECT_TRUE(save(st));
    QStringList after = before;
    // One new row holding the values of both saves, at the end because it was appended.
    after << QStringLiteral("4 2020 1 17000.00 1500.00 0.00");
    EXPECT_EQ(stored(), after);
    // Editing a row onto the month of another row of the worker is refused; its own month is not.
    script.clear();
    // The cursor has to stand on the row before EDIT is prepared.
    zarplCursor().goTo(recnoOf(1, 2020, 1));
    regvar::cPrsnl = 1;
    st = zarpl::PrepareEditZarpl(QStringLiteral("EDIT"), zarplCursor());
    // The row is left out of its own duplicate check, so saving it with its month unchanged is no
    // collision.
    EXPECT_TRUE(save(st));
    zarpl::MesecZarpl = 2;
    EXPECT_FALSE(save(st));
    EXPECT_EQ(script.messages().value(0),
              kRefused + QStringLiteral("Запись по указаному месяцу уже существует."));
    // Notices do not stop the save; a year outside the accepted ones does.
    script.clear();
    zarpl::MesecZarpl = 1;
    // 40000 is more than the 29000 in the row, which is worth a notice but no refusal.
    zarpl::SummDop = core::Decimal(40000);
    EXPECT_TRUE(save(st));
    EXPECT_EQ(script.messages().value(0),
              QStringLiteral("<Дополнительные выплаты> больше чем <Оплата труда>."));
    script.clear();
    zarpl::GodZarpl = 2021;
    // The row's year would now be 2021 under a reporting date in 2020.
    EXPECT_FALSE(save(st));
    EXPECT_EQ(script.messages().last(), kRefused + QStringLiteral("Год завышен."));
}

TEST_F(ZarplRun, JanuaryProposesDecemberOfTheYearBefore) {
    // Set after the start, so only the proposal for a new row is tested here, not the choice of
    // the reporting month.
    shell::var::DateOtch = QDate(2020, 1, 1);
    regvar::cPrsnl = 1;
    zarpl::PrepareEditZarpl(QStringLiteral("APPEND"), zarplCursor());
    EXPECT_EQ(zarpl::GodZarpl.get(), 2019);
    EXPECT_EQ(zarpl::MesecZarpl.get(), 12);
}

TEST_F(ZarplRun, TheImportReplacesAWorkersMonthOrAddsIt) {
    putAhd();
    script.answer(forms::Button::Ok, QStringLiteral("АХД.xls"));
    zarpl::DoZagruzAhd();
    // The first line adds up the four new rows: 41000 + 25000 + 18000 + 20000 = 104000, and 12000
    // + 1000 = 13000 for the additional payments. A worker not found in the register is counted
    // and summed but not stored.
    const QString notice = QStringLiteral(
                               "Добавлено записей по АХД: 4 (Суммы: 104000.00, 13000.00, 34989.99)\r"
                               "Заменено записей по АХД: 1 (Суммы: 30000.50, 5000.00, 9060.15)\r"
                               "Не найдено в Лорвеке работников: 1 (Суммы: 15000.00, 500.00, 4530.00)")
                               .replace(u'\r', QChar(13));
    EXPECT_EQ(script.messages(), (QStringList{notice, QStringLiteral("Процесс завершен.")}));
    const QStringList first = stored();
    // The replaced row has the same sums as before, so only the counts in the message show that it
    // was written.
    EXPECT_TRUE(first.contains(QStringLiteral("1 2020 2 30000.50 5000.00 9060.15")));
    EXPECT_TRUE(first.contains(QStringLiteral("3 2019 12 41000.00 12000.00 15999.99")));  // a text date
    EXPECT_TRUE(
        first.contains(QStringLiteral("2 2020 1 25000.00 0.00 7550.00")));  // numbers as texts, date-time
    EXPECT_TRUE(first.contains(QStringLiteral("4 2020 1 18000.00 1000.00 5400.00")));  // a serial date
    EXPECT_TRUE(
        first.contains(QStringLiteral("5 2020 2 20000.00 0.00 6040.00")));  // only an excluded row matched
    // Six rows at the start and four added; the replaced one does not change the number.
    EXPECT_EQ(first.size(), 10);
    // The import has to leave the shared cursor in the order of cPrsnl and with no filter, as the
    // next user of the cursor finds it.
    EXPECT_EQ(zarplCursor().order(), QStringLiteral("cPrsnl"));
    EXPECT_FALSE(zarplCursor().hasFilter());
    // The same workbook again replaces every row and adds none.
    script.clear();
    script.answer(forms::Button::Ok, QStringLiteral("АХД.xls"));
    zarpl::DoZagruzAhd();
    // Now all five matched rows, the four added before and the one replaced, are found by worker
    // and month.
    EXPECT_TRUE(script.messages().value(0).startsWith(
        QStringLiteral("Добавлено записей по АХД: 0 (Суммы: 0.00, 0.00, 0.00)\rЗаменено записей по АХД: 5")));
    EXPECT_EQ(stored(), first);
}

TEST_F(ZarplRun, TheImportRefusesAMissingOrWronglyNamedFile) {
    // An empty pick stands for a file dialog closed without a choice.
    script.pick(QString());
    zarpl::DoZagruzAhd();
    EXPECT_EQ(script.messages(), QStringList{kRefused + QStringLiteral("Файл не выбран.")});
    script.clear();
    // The content is a good workbook; the name alone makes the import refuse it.
    putAhd(QStringLiteral("Зарплата.xls"));
    script.pick(folder->drive.filePath(QStringLiteral("Зарплата.xls")));
    zarpl::DoZagruzAhd();
    EXPECT_EQ(script.messages(), QStringList{kRefused + QStringLiteral("Файл АХД.xls не выбран.")});
    // A workbook with no acceptable row.
    script.clear();
    putAhd(QStringLiteral("ахд.XLS"));
    QFile::remove(folder->drive.filePath(QStringLiteral("ахд.XLS")));
    {
        QFile f(folder->drive.filePath(QStringLiteral("АХД.xls")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The right name with content that cannot be read: the import refuses it with a text about
        // the file, and the six rows stay.
        f.write("not a workbook");
    }
    script.answer(forms::Button::Ok, QStringLiteral("АХД.xls"));
    zarpl::DoZagruzAhd();
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[0].startsWith(kRefused + QStringLiteral("Файл ")))
        << script.messages()[0].toStdString();
    EXPECT_EQ(stored().size(), 6);
}

// Compares whole files, so a change in layout, order or escaping shows as well as a wrong value. A
// month without rows, or with every row left out, still gives a file, with zero sums in the
// message.
TEST_F(ZarplRun, TheXmlFileByteForByte) {
    const struct Case {
        int god, mesec;
        const char* golden;
        int records;
    } cases[] = {{2020, 2, "tests/reports_export/golden/zarpl/february.xml", 2},
                 {2019, 6, "tests/reports_export/golden/zarpl/norows.xml", 0},
                 {2020, 1, "tests/reports_export/golden/zarpl/allleftout.xml", 0}};
    // January's rows all fail: Иванов's is there, but his post is given a group-6 post for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // This change of post stays in the folder for the rest of the test, so the January case
        // has to come last; February needs worker 1 in his first post.
        if (c.mesec == 1) {
            data::Cursor& lorvek = shell::Sess().cursor(QStringLiteral("Lorvek"));
            lorvek.refresh();
            lorvek.locate(
                [](const data::Cursor& r) { return r.value(QStringLiteral("cPrsnl")).toInt() == 1; });
            lorvek.setValue(QStringLiteral("cDol"), core::Value(4281));
            lorvek.commit();
        }
        script.clear();
        zarpl::GodZarpl = c.god;
        zarpl::MesecZarpl = c.mesec;
        zarpl::OkVigruzAhd();
        ASSERT_EQ(script.messages().size(), 1);
        // In February workers 1 and 4 remain: 30000.50 + 18000 = 48000.50, 5000 + 1000 = 6000 and
        // 9060.15 + 5400 = 14460.15.
        EXPECT_TRUE(
            script.messages()[0].endsWith(QStringLiteral("Выгружено записей по АХД: %1").arg(c.records) +
                                          (c.records ? QStringLiteral(" (Суммы: 48000.50, 6000.00, 14460.15)")
                                                     : QStringLiteral(" (Суммы: 0.00, 0.00, 0.00)"))))
            << script.messages()[0].toStdString();
        EXPECT_TRUE(script.messages()[0].startsWith(
            QStringLiteral("Файл ") + QDir::toNativeSeparators(xmlPath()) + QStringLiteral(" сформирован.")));
        const QByteArray bytes = golden::readFile(xmlPath());
        EXPECT_TRUE(golden::matchesGolden(bytes, QString::fromLatin1(c.golden)));
        // Both the golden and the written file read as UTF-8 XML.
        for (const QByteArray& b : {bytes, golden::readGoldenFile(QString::fromLatin1(c.golden))}) {
            QXmlStreamReader r(b);
            // The encoding is known only after the first token, the start of the document, has
            // been read.
            r.readNext();
            EXPECT_EQ(r.documentEncoding(), QStringLiteral("UTF-8"));
            while (!r.atEnd()) r.readNext();
            // Reading to the end is what proves the file well formed; an error also ends the loop.
            EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        }
    }
}

TEST_F(ZarplRun, TheXmlFileIsWrittenWholeOrNotAtAllAndOnlyUnderATenDigitInn) {
    zarpl::GodZarpl = 2020;
    zarpl::MesecZarpl = 2;
    // Its place taken by a folder: the rename fails, no file is left, the failure is said.
    ASSERT_TRUE(QDir().mkpath(xmlPath()));
    // A folder cannot be replaced by a file of the same name, so the export fails at its last
    // step, when the content is already written elsewhere.
    zarpl::OkVigruzAhd();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(
        script.messages()[0].startsWith(kRefused + QStringLiteral("Файл не сформирован (ошибка записи: ")))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(QFileInfo(xmlPath()).isDir());
    // The temporary file has to be gone as well, not only the final one.
    EXPECT_EQ(QDir(folder->drive.path()).entryList(QDir::Files), QStringList());
    // Cleared away so that the last check of the test can ask for an entirely empty folder.
    ASSERT_TRUE(QDir(xmlPath()).removeRecursively());
    // The name is made of the stored INN: anything but ten digits is refused.
    for (const char* inn : {"35120001", "..\\..\\x12", "351200012A"}) {
        // The three values are too short, have path separators, and have ten characters of which
        // one is a letter; a check of the length alone would let the last one through.
        script.clear();
        shell::var::InnLpu = QString::fromUtf8(inn);
        zarpl::OkVigruzAhd();
        EXPECT_EQ(script.messages(),
                  QStringList{kRefused + QStringLiteral("ИНН организации указан некорректно.")});
    }
    // A refused INN leaves neither a file nor a folder behind.
    EXPECT_EQ(QDir(folder->drive.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList());
}

// --- The dialogs ---------------------------------------------------------------------------------------

TEST_F(ZarplRun, TheListEditsOnEnterTabsToAddAndAsksBeforeDeleting) {
    // The list shows the rows of the worker in regvar::cPrsnl, so it is set before the dialog
    // opens.
    regvar::cPrsnl = 1;
    regvar::Fio = QStringLiteral("Иванов Иван Иванович");
    bool seen = false;
    testsupport::whenModal<zarpl::ZarplForm>([&](zarpl::ZarplForm* f) {
        seen = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Зарплата медперсонала (АХД)"));
        EXPECT_EQ(f->Fio->text(), QStringLiteral("Иванов Иван Иванович"));
        // Only the worker's two months, January first.
        EXPECT_EQ(f->Grid1->model()->rowCount(), 2);
        EXPECT_EQ(f->Grid1->model()->data(f->Grid1->model()->index(0, 0)).toString(),
                  QStringLiteral("январь"));
        EXPECT_EQ(f->Grid1->model()->headerData(4, Qt::Horizontal).toString(),
                  QStringLiteral("Начисления на оплату труда"));
        f->Grid1->setFocus();
        // Tab leaves the grid for the add button instead of going from cell to cell.
        QTest::keyClick(f->Grid1, Qt::Key_Tab);
        EXPECT_EQ(f->focusWidget(), f->Dobav);
        f->Grid1->setFocus();
        // Return in the grid opens the editor and blocks until it closes, so its steps are
        // registered before the key is sent.
        testsupport::whenModal<zarpl::EditZarplForm>([&](zarpl::EditZarplForm* e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Редактирование начислений зарплаты (АХД)"));
            EXPECT_EQ(e->state.mode, QStringLiteral("EDIT"));
            EXPECT_EQ(e->MesecZarpl->currentText(), QStringLiteral("январь"));
            EXPECT_EQ(e->GodZarpl->text().trimmed(), QStringLiteral("2020"));
            // The sum is typed with a decimal comma.
            e->SummVsego->setText(QStringLiteral("29500,25"));
            script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
            e->ZapisZarpl->click();
            e->Exit->click();
        });
        QTest::keyClick(f->Grid1, Qt::Key_Return);
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись?"));
        f->Udal->click();
        EXPECT_EQ(f->Grid1->model()->rowCount(), 1);
        f->Exit->click();
    });
    zarpl::Zarpl();
    EXPECT_TRUE(seen);
    const QStringList rows = stored();
    EXPECT_FALSE(rows.contains(QStringLiteral("1 2020 1 29000.00 0.00 8758.00")));
    // Closing the list has to undo the order and filter it put on the shared cursor.
    EXPECT_EQ(zarplCursor().order(), QStringLiteral("cPrsnl"));
    EXPECT_FALSE(zarplCursor().hasFilter());
    // Nothing left in the script means that both questions, on saving and on deleting, were really
    // asked.
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(ZarplRun, TheMonthOfTheXmlFileIsThePayrollMonth) {
    bool seen = false;
    // Both handlers are registered before the outer dialog opens: the click on DoVigruzAhd in the
    // outer one brings up this one.
    testsupport::whenModal<zarpl::MesecVigruzAhdForm>([&](zarpl::MesecVigruzAhdForm* f) {
        seen = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Выбор месяца для выгрузки файла"));
        // The proposal is February, the month before the reporting date of 1 March.
        EXPECT_EQ(f->MesecZarpl->currentText(), QStringLiteral("февраль"));
        EXPECT_EQ(f->GodZarpl->text().trimmed(), QStringLiteral("2020"));
        EXPECT_EQ(f->OkVigruzAhd->text(), QStringLiteral("Выгрузить АХД"));
        f->OkVigruzAhd->click();
        f->Exit->click();
    });
    testsupport::whenModal<zarpl::ZagruzVigruzAhdForm>([&](zarpl::ZagruzVigruzAhdForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Загрузка-выгрузка АХД (зарплата медперсонала)"));
        f->DoVigruzAhd->click();
        f->Exit->click();
    });
    zarpl::ZagruzVigruzAhd();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(QFileInfo::exists(xmlPath()));
}

// --- Two workstations and cuts ---------------------------------------------------------------------------

TEST_F(ZarplRun, ARowDeletedOrHeldByAnotherWorkstationIsNotWritten) {
    // A second process working on the same folder; it takes one command at a time and answers each
    // with a line.
    testsupport::PeerProcess peer(QStringLiteral(ZARPL_PEER), {folder->dir()});
    ASSERT_TRUE(peer.started());
    // Waiting for this line makes sure that the other side is up before it is given a lock to
    // take.
    ASSERT_EQ(peer.readLine(), QStringLiteral("started"));
    const int keep = dbf::defaultLockTimeout();
    // With 300 ms a held record is refused quickly. The setting is a default for the whole
    // process, so the old value is kept and put back at the end.
    dbf::setDefaultLockTimeout(300);
    regvar::cPrsnl = 1;
    const uint32_t at = recnoOf(1, 2020, 2);
    zarplCursor().goTo(at);
    // The editor is opened before the other side locks or deletes the row, so the save itself has
    // to discover both.
    zarpl::EditState st = zarpl::PrepareEditZarpl(QStringLiteral("EDIT"), zarplCursor());
    zarpl::SummVsego = core::Decimal(31000);
    ASSERT_EQ(peer.run(QStringLiteral("lock %1").arg(at)), QStringLiteral("ok"));
    // The row is still there, only held: the save gives up and asks for a later try.
    EXPECT_FALSE(save(st));
    EXPECT_EQ(
        script.messages(),
        QStringList{kRefused +
                    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.")});
    ASSERT_EQ(peer.run(QStringLiteral("unlock %1").arg(at)), QStringLiteral("ok"));
    ASSERT_EQ(peer.run(QStringLiteral("delete %1").arg(at)), QStringLiteral("ok"));
    script.clear();
    // The lock is gone but so is the row. The save must neither bring it back nor append a new
    // one.
    EXPECT_FALSE(save(st));
    EXPECT_EQ(script.messages(),
              QStringList{kRefused +
                          QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.")});
    EXPECT_FALSE(stored().contains(QStringLiteral("1 2020 2 31000.00 5000.00 9060.15")));
    dbf::setDefaultLockTimeout(keep);
    peer.run(QStringLiteral("exit"));
}

TEST_F(ZarplRun, TheImportCutAtEachWriteIsCompletedByItsRepeat) {
    putAhd();
    // The shell that SetUp started is closed first, because each trial starts its own on a
    // restored folder.
    closeMain();
    shell::ResetSession();
    const QStringList only = {QStringLiteral("Zarpl")};
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = only;
    // Runs ahead of a trial: the script is emptied, so the messages checked later belong to this
    // trial alone.
    spec.prepare = [&] {
        script.clear();
        start(*folder);
    };
    auto run = [&] {
        script.answer(forms::Button::Ok, QStringLiteral("АХД.xls"));
        zarpl::DoZagruzAhd();
    };
    spec.action = run;
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_TRUE(t.escaped.isEmpty()) << "trial " << t.n << ": " << t.escaped.toStdString();
        EXPECT_TRUE(t.now.problems.isEmpty())
            << "trial " << t.n << ": " << t.now.problems.join("; ").toStdString();
        // If the table is not what a full run makes, the user must have been told that the import
        // was interrupted.
        if (t.now != t.after) {
            EXPECT_TRUE(
                script.messages().value(0).startsWith(kRefused + QStringLiteral("Загрузка прервана: ")))
                << "trial " << t.n << ": " << script.messages().join("|").toStdString();
        }
        // Each row stands on its own; the import again brings the table to what one run makes.
        const QString said = script.messages().join(QLatin1Char('|'));
        script.clear();
        run();
        // The table is compared with that of an undisturbed run. The repeat replaces rows already
        // stored and adds the rest, so none is doubled.
        const testsupport::FolderState repeated = testsupport::ReadFolderState(folder->dir(), only);
        EXPECT_TRUE(repeated == t.after)
            << "trial " << t.n << ": " << repeated.diff(t.after).toStdString() << " | "
            << script.messages().join("|").toStdString() << " | action: " << said.toStdString();
    };
    // The folder is put back between trials: no table of a trial stays open into the next.
    spec.cleanup = [&] {
        closeMain();
        shell::ResetSession();
    };
    EXPECT_GT(testsupport::FaultWalk(spec), 2);

    // The same import in a separate process that is killed, so no error handling or closing code
    // gets to run.
    testsupport::KillWalkSpec kill;
    kill.dir = folder->dir();
    kill.program = QStringLiteral(ZARPL_PEER);
    kill.args = {folder->dir()};
    kill.only = only;
    kill.action = {QStringLiteral("import")};
    kill.check = [&](const testsupport::KillTrial& t) {
        // A state between before and after is accepted only if one more import by a fresh process
        // completes it.
        testsupport::ExpectBeforeAfterOrRepaired(
            t, [&] { testsupport::RunPeer(kill.program, kill.args, {QStringLiteral("import")}); });
    };
    EXPECT_GT(testsupport::KillWalk(kill), 2);
}

}  // namespace
