/*
 * Exercises the staff-list module: its save rules, the composite index key, the save itself, the
 * list, editor and picker dialogs, and two copies working on one data folder. A typical save test
 * calls PrepareEditShtat, puts values into the shared variables, queues an answer to the
 * confirmation and calls ZapisShtat, which takes its input from those variables. Results are then
 * read back from Shtat.dbf through a separately opened table, so a check sees what reached the
 * file and not just the shell's cursor. Dialog tests register a callback with whenModal before
 * opening the window, because the opening call returns only once the dialog has closed. The last
 * tests drive a second process that takes the operation lock or changes rows while an edit is
 * under way.
 */
#include "register/shtat/shtat.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/module.h"
#include "register/pickers/picker.h"
#include "register/shtat/shtatforms.h"
#include "register/shtat/shtatvars.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/sharedtables.h"
#include "tests/support/modal.h"
#include "tests/support/peer.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;
using shtat::ShtatValues;

namespace {

// The refusal heading and its reason are joined by a bare carriage return, with no line feed, so
// an expected message has to be built with the same character to compare equal.
const QString kCr = QStringLiteral("\r");
const QString kRefused = QStringLiteral("Ошибочное действие!") + kCr;

// Dereferences the parse result without checking it, so pass only literals that are valid
// decimals. Text is used instead of a double so that 0.01 or 999.99 arrives exactly.
core::Decimal dec(const char* s) {
    return *core::Decimal::parse(QString::fromLatin1(s));
}

// The rate comes as text for dec(), and the comment as UTF-8 so that Cyrillic literals survive.
// The two defaults give an empty comment and position code 0, which matters where a whole row is
// compared with values(...).
ShtatValues values(int cDol, int cOtd, int cVidOtd, const char* stav, const char* komment = "",
                   int codPosVse = 0) {
    ShtatValues v;
    v.cDol = cDol;
    v.cOtd = cOtd;
    v.cVidOtd = cVidOtd;
    v.StavShtat = dec(stav);
    v.Komment = QString::fromUtf8(komment);
    v.CodPosVse = codPosVse;
    return v;
}

// One row of Shtat.dbf as another program reads it from the file; deleted rows included.
struct FileRow {
    // Holds the six fields that the editor saves, so a row can be compared with values(...) in one
    // step.
    ShtatValues v;
    bool deleted = false;
};

// Esc as the user presses it: to the control that has the keyboard.
void pressEsc(QWidget* window) {
    // A window with no focused child gets the key itself, so the helper also works on a dialog
    // where nothing has taken focus yet.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Escape);
}

// Opens its own table on each call, so changes made by the shell, by a test or by another process
// are seen afresh. Deleted rows are kept to hold positions steady: record n is at index n - 1, and
// callers depend on that when they index by recno.
std::vector<FileRow> fileRows(const QString& dir) {
    auto t = dbf::Table::open(dir + QStringLiteral("/Shtat.dbf"));
    std::vector<FileRow> out;
    // Record numbers start at 1, so the loop runs up to and including recordCount().
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        t->goTo(r);
        FileRow row;
        row.v.cDol = t->value(QStringLiteral("cDol")).toInt();
        row.v.cOtd = t->value(QStringLiteral("cOtd")).toInt();
        row.v.cVidOtd = t->value(QStringLiteral("cVidOtd")).toInt();
        row.v.CodPosVse = t->value(QStringLiteral("CodPosVse")).toInt();
        row.v.StavShtat = t->value(QStringLiteral("StavShtat")).num();
        row.v.Komment = t->value(QStringLiteral("Komment")).text();
        row.deleted = t->deleted();
        out.push_back(row);
    }
    t->close();
    return out;
}

// Gives every test its own data folder with a shell started on it, so rows added or deleted by one
// test are not met by the next. The inherited script supplies answers to message boxes and records
// what was shown.
class ShtatTest : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        // The folder must exist before start(), which is given a reference to it. Tests rely on
        // the demo rows it contains, such as 4001/4/1 with a rate of 1.50.
        f = std::make_unique<ShellFolder>(QDate::currentDate());
        start(*f);
    }
    void TearDown() override {
        // Order matters here: dialogs left open by a failed test are closed while the shell still
        // runs, then the shell is shut down, and the folder it was working in goes last.
        testsupport::closeModals();
        shelltest::StartedShell::TearDown();
        f.reset();
    }
    data::Cursor& shtatCursor() { return shell::Sess().cursor(QStringLiteral("Shtat")); }
    QString dir() const { return f->dir(); }
    // The editor's save over values put into its variables, the confirmation answered.
    bool save(shtat::ShtatEditState& state, const ShtatValues& v) {
        // ZapisShtat takes its values from the editor's variables, so they are filled first. The
        // answer has to be queued before the call, since the question is asked inside it. The
        // return value is that of ZapisShtat: false when nothing was saved.
        shtat::ShtatValuesToVars(v);
        script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
        return shtat::ZapisShtat(state);
    }
    // The first row of the file holding this triple.
    uint32_t recnoOf(int cDol, int cOtd, int cVidOtd) {
        const auto rows = fileRows(dir());
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].v.cDol == cDol && rows[i].v.cOtd == cOtd && rows[i].v.cVidOtd == cVidOtd)
                return uint32_t(i + 1);
        // Zero can mean "not found" because record numbers start at 1; callers check for it before
        // using recno - 1 as an index. Deleted rows are searched too.
        return 0;
    }
    bool shownWait(const QString& text) const {
        // Looks through the wait messages recorded so far for an exact match, so blanks and
        // punctuation count.
        for (const auto& w : script.shown(forms::Kind::Wait))
            if (w.text == text) return true;
        return false;
    }
    std::unique_ptr<ShellFolder> f;
};

}  // namespace

// Pins down which message wins when several fields are missing. The checks go post, department,
// care conditions, rate, and a later failure replaces an earlier one: 0/0/1 with rate 1.00 lacks
// post and department and reports the department, while 0/0/0 with rate 0 reports the rate. Only a
// rate of exactly zero fails, so -0.50 passes.
TEST(ShtatRules, TheSaveReportsTheLastFailingTestOnly) {
    struct Case {
        ShtatValues v;
        const char* message;
    };
    const Case cases[] = {
        {values(0, 0, 0, "0"), "Не указано число ставок."},
        {values(0, 4, 1, "1.00"), "Не указана должность."},
        {values(4001, 0, 1, "1.00"), "Не указано отделение."},
        {values(4001, 4, 0, "1.00"), "Условия медицинской помощи не указаны."},
        {values(4001, 4, 1, "0"), "Не указано число ставок."},
        {values(0, 0, 1, "1.00"), "Не указано отделение."},
        {values(0, 0, 0, "1.00"), "Условия медицинской помощи не указаны."},
        {values(0, 4, 0, "0.50"), "Условия медицинской помощи не указаны."},
        {values(4001, 4, 1, "1.00"), ""},
        {values(4001, 4, 1, "-0.50"), ""},
        {values(4001, 4, 1, "0.01"), ""},
        {values(4001, 4, 1, "999.99"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.cDol << "/" << c.v.cOtd << "/" << c.v.cVidOtd << " "
                                        << c.v.StavShtat.toString().toStdString());
        EXPECT_EQ(shtat::TestShtat(c.v), QString::fromUtf8(c.message));
    }
}

// The key packs the triple into decimal places: cDol * 100000 + cOtd * 10 + cVidOtd. For 4001, 4,
// 1 that is 400100000 + 40 + 1 = 400100041. The department has four digits and the last number
// one, so 9999/9999/7 still fits without one part running into another.
TEST(ShtatRules, TheOtdDolKeyIdentifiesTheTriple) {
    EXPECT_EQ(shtat::OtdDolKey(4001, 4, 1), core::Decimal(400100041));
    EXPECT_EQ(shtat::OtdDolKey(4279, 10, 1), core::Decimal(427900101));
    EXPECT_EQ(shtat::OtdDolKey(9999, 9999, 7), core::Decimal(999999997));
}

TEST(ShtatRules, TheModuleServesTheMenuBarAndDeclaresTheEditorsVariables) {
    const shell::Module m = StaffRegisterModule();
    bool served = false;
    for (const shell::MenuHandlerDef& h : m.menuHandlers)
        served = served || h.procedure == QStringLiteral("Shtat");
    EXPECT_TRUE(served);
    // A fresh set of variables, apart from the one the running program uses, so that only the
    // module's own declareVariables can satisfy the checks below.
    data::Variables v;
    v.setDeclaredOnly(true);
    m.declareVariables(v);
    for (const char* n : {"cOtd", "cVidOtd", "CodPosVse", "StavShtat"})
        EXPECT_EQ(v.declaration(QString::fromLatin1(n))->type, core::ValueType::Number) << n;
    for (const char* n : {"Komment", "Dol", "Otd"})
        EXPECT_EQ(v.declaration(QString::fromLatin1(n))->type, core::ValueType::Text) << n;
}

// Covers both ways a save can stop before writing: a failed check, which must come before the
// question is asked, and a refused confirmation. After either one the mode is still APPEND, so the
// same add can be tried again.
TEST_F(ShtatTest, AFaultyRowShowsOnlyItsMessageAndNothingIsWritten) {
    const auto before = fileRows(dir());
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    shtat::ShtatValuesToVars(values(0, 0, 0, "0"));
    EXPECT_FALSE(shtat::ZapisShtat(state));
    EXPECT_EQ(script.messages(), QStringList{kRefused + QStringLiteral("Не указано число ставок.")});
    // The reason is also left in StrError, there without the heading that the message box puts in
    // front.
    EXPECT_EQ(regvar::StrError.get(), QStringLiteral("Не указано число ставок."));
    EXPECT_TRUE(script.shown(forms::Kind::Question).isEmpty());
    EXPECT_EQ(fileRows(dir()).size(), before.size());
    // Refusing the confirmation writes nothing either.
    shtat::ShtatValuesToVars(values(4001, 4, 1, "1.00"));
    script.answer(forms::Button::Cancel, QStringLiteral("записать данные ?"));
    EXPECT_FALSE(shtat::ZapisShtat(state));
    EXPECT_EQ(fileRows(dir()).size(), before.size());
    EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("APPEND"));
}

// The first save turns the add into an edit of the row just written: the mode changes to EDIT and
// state.recno takes the new record number. The second save must then overwrite that record; if
// either were left as it was, pressing the button twice could add two rows.
TEST_F(ShtatTest, TwoSavesOfOneAddLeaveOneRowWithTheSecondValues) {
    const size_t before = fileRows(dir()).size();
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    ASSERT_TRUE(save(state, values(4104, 6, 1, "0.75", "первая", 340)));
    EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("EDIT"));
    // An added row goes to the end of the file, so with n records before the save its number is n
    // + 1.
    EXPECT_EQ(state.recno, uint32_t(before + 1));
    EXPECT_EQ(shtatCursor().recno(), state.recno);
    EXPECT_TRUE(shownWait(QStringLiteral("Данные записаны")));
    ASSERT_TRUE(save(state, values(4105, 7, 2, "1.25", "вторая", 350)));
    const auto rows = fileRows(dir());
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back().v, values(4105, 7, 2, "1.25", "вторая", 350));
    // The lock has to be given up on both sides: in this process and in the shared flag that other
    // copies see.
    EXPECT_FALSE(shell::LockOperHeld());
    EXPECT_FALSE(f->net("LockOper").logical());
}

// A triple is not unique in the table, so its rate is the sum over its rows: the demo's 1.50 plus
// the added 0.50 gives 2.00. Code that reads only one matching row would get the wrong total.
TEST_F(ShtatTest, ASecondRowOfATripleIsAcceptedAndReadersAddBothRates) {
    data::Cursor& c = shtatCursor();
    EXPECT_EQ(shtat::StavShtatSum(c, 4001, 4, 1), dec("1.50"));
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    ASSERT_TRUE(save(state, values(4001, 4, 1, "0.50", "", 110)));
    int rows = 0;
    for (const FileRow& r : fileRows(dir())) rows += r.v.cDol == 4001 && r.v.cOtd == 4 && r.v.cVidOtd == 1;
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(shtat::StavShtatSum(c, 4001, 4, 1), dec("2.00"));
    // The demo's own pair of one triple.
    EXPECT_EQ(shtat::StavShtatSum(c, 4003, 3, 2), dec("3.00"));
    // Differs from the summed triple only in the last number, so the zero shows that all three
    // parts must match and that a triple without rows gives 0, not an error.
    EXPECT_EQ(shtat::StavShtatSum(c, 4001, 4, 2), core::Decimal(0));
    // The reader left the table as it stood.
    EXPECT_EQ(c.order(), QString());
    // The sum has to search the shared cursor, so it must put back both order and position;
    // otherwise a caller standing on a row would go on with a different one.
    EXPECT_EQ(c.recno(), state.recno);
}

TEST_F(ShtatTest, TheOtdDolTagHoldsTheKeyOfTheTriple) {
    data::Cursor& c = shtatCursor();
    // seek() looks in the current order, so the tag is selected first. The last line returns the
    // cursor to record order.
    c.setOrder(QStringLiteral("OtdDol"));
    ASSERT_TRUE(c.seek(core::Value(core::Decimal(400100041))));
    EXPECT_EQ(c.value(QStringLiteral("cDol")).toInt(), 4001);
    EXPECT_EQ(c.value(QStringLiteral("cOtd")).toInt(), 4);
    EXPECT_EQ(c.value(QStringLiteral("cVidOtd")).toInt(), 1);
    EXPECT_EQ(c.currentKey(), core::Value(core::Decimal(400100041)));
    c.setOrder(QString());
}

TEST_F(ShtatTest, ARateOfZeroIsRefusedAndAnyOtherWritten) {
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    shtat::ShtatValuesToVars(values(4106, 8, 1, "0"));
    EXPECT_FALSE(shtat::ZapisShtat(state));
    EXPECT_EQ(script.messages(), QStringList{kRefused + QStringLiteral("Не указано число ставок.")});
    for (const char* stav : {"-0.50", "0.01"}) {
        SCOPED_TRACE(stav);
        // Each rate needs a fresh APPEND, because a successful save leaves the editor in EDIT mode
        // and the next save would change the row just written.
        state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
        ASSERT_TRUE(save(state, values(4106, 8, 1, stav)));
        EXPECT_EQ(fileRows(dir()).back().v.StavShtat, dec(stav));
    }
}

// Checks that a save compares the values with those loaded by PrepareEditShtat and writes just the
// differences. The comment in v is the old one, unchanged by this editor, so the newer comment in
// the file must survive while the rate goes from 1.75 to 2.25.
TEST_F(ShtatTest, AnEditWritesOnlyTheFieldsTheEditorChanged) {
    const uint32_t recno = recnoOf(4101, 4, 1);
    ASSERT_NE(recno, 0u);
    data::Cursor& c = shtatCursor();
    // The cursor must stand on the row before PrepareEditShtat("EDIT"), which takes the record
    // number and the starting values from there.
    c.goTo(recno);
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("EDIT"));
    EXPECT_EQ(state.recno, recno);
    EXPECT_EQ(shtatvar::Dol.get(), QStringLiteral("Медицинская сестра участковая"));
    EXPECT_EQ(shtatvar::Otd.get(), QStringLiteral("Поликлиника"));
    EXPECT_EQ(shtatvar::StavShtat.get(), dec("1.75"));
    // Another writer changes the comment meanwhile (as a second copy would, through the file).
    {
        // Goes through a separate table object, so the editor's state and variables learn nothing
        // of the change. It is committed and closed before the save so that the save can find it
        // in the file.
        auto t = dbf::Table::open(dir() + QStringLiteral("/Shtat.dbf"));
        t->goTo(recno);
        t->setValue(QStringLiteral("Komment"), core::Value(QStringLiteral("от кадровой службы")));
        t->commit();
        t->close();
    }
    ShtatValues v = shtat::ShtatValuesFromVars();
    v.StavShtat = dec("2.25");
    ASSERT_TRUE(save(state, v));
    const FileRow row = fileRows(dir())[recno - 1];
    EXPECT_EQ(row.v.StavShtat, dec("2.25"));
    EXPECT_EQ(row.v.Komment, QStringLiteral("от кадровой службы"));
    EXPECT_EQ(row.v.cDol, 4101);
}

// The row is marked deleted after the editor has loaded it, so the save has to look at the row
// again before writing. The confirmation is answered with Ok, yet the save fails, the old rate
// 1.50 stays and the operation lock is released on this path too.
TEST_F(ShtatTest, ARowDeletedMeanwhileIsNotWritten) {
    const uint32_t recno = recnoOf(4102, 2, 2);
    ASSERT_NE(recno, 0u);
    shtatCursor().goTo(recno);
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("EDIT"));
    {
        auto t = dbf::Table::open(dir() + QStringLiteral("/Shtat.dbf"));
        t->goTo(recno);
        t->deleteRecord();
        t->commit();
        t->close();
    }
    ShtatValues v = shtat::ShtatValuesFromVars();
    v.StavShtat = dec("3.00");
    EXPECT_FALSE(save(state, v));
    EXPECT_EQ(script.messages(),
              QStringList{kRefused +
                          QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.")});
    const FileRow row = fileRows(dir())[recno - 1];
    EXPECT_TRUE(row.deleted);
    EXPECT_EQ(row.v.StavShtat, dec("1.50"));
    EXPECT_FALSE(shownWait(QStringLiteral("Данные записаны")));
    EXPECT_FALSE(shell::LockOperHeld());
}

// Walks the register and requires a rate above zero for each post, department and care-conditions
// triple found there, so that the demo data of the two tables agree. StavShtatSum works on the
// staff cursor and leaves the walk over Lorvek undisturbed.
TEST_F(ShtatTest, EveryTripleOfTheDemoRegisterHasAStaffRow) {
    data::Cursor& lv = shell::Sess().cursor(QStringLiteral("Lorvek"));
    data::Cursor& c = shtatCursor();
    int triples = 0;
    for (lv.goTop(); !lv.eof(); lv.skip()) {
        const int cDol = lv.value(QStringLiteral("cDol")).toInt();
        const int cOtd = lv.value(QStringLiteral("cOtd")).toInt();
        const int cVidOtd = lv.value(QStringLiteral("cVidOtd")).toInt();
        EXPECT_GT(shtat::StavShtatSum(c, cDol, cOtd, cVidOtd), core::Decimal(0))
            << lv.value(QStringLiteral("Fam")).text().toStdString() << " " << cDol << "/" << cOtd << "/"
            << cVidOtd;
        ++triples;
    }
    // Keeps the test from passing on an empty or nearly empty register, where the loop would check
    // little or nothing.
    EXPECT_GT(triples, 20);
}

// --- Dialogs ---------------------------------------------------------------------------------

TEST_F(ShtatTest, TheListShowsItsColumnsAndKeys) {
    // Shows that the callback ran at all; without it a dialog that never opened would pass
    // unnoticed. It is set before the first ASSERT, since a failed ASSERT inside a lambda leaves
    // only the lambda.
    bool ran = false;
    testsupport::whenModal<shtat::BrowShtatForm>([&](shtat::BrowShtatForm* b) {
        ran = true;
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Штатное расписание (\"Реквизиты должности\")"));
        EXPECT_TRUE(b->windowFlags() & Qt::WindowMaximizeButtonHint);
        QAbstractItemModel* m = b->Grid1->model();
        const QStringList headers = {"Наименование должности", "Наименование отделения", "Ставок",
                                     "Условия медицинской помощи", "Комментарий"};
        ASSERT_EQ(m->columnCount(), headers.size());
        for (int i = 0; i < headers.size(); ++i)
            EXPECT_EQ(m->headerData(i, Qt::Horizontal).toString(), headers[i]) << i;
        // In the order of the position codes: the chief physician first, the last the catch-all post.
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("Главный врач"));
        EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Администрация"));
        EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("1.00"));
        EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("Стационарная медицинская помощь"));
        EXPECT_EQ(m->data(m->index(m->rowCount() - 1, 0)).toString(), QStringLiteral("Прочие должности"));
        // fileRows counts deleted rows and the grid does not show them, so the two numbers agree
        // only while the demo file has no deleted row and no filter is set.
        EXPECT_EQ(m->rowCount(), int(fileRows(dir()).size()));
        // Rows of one position code keep their record order: the vacancy comes after its pair.
        int first = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString() == QStringLiteral("Врач-хирург")) {
                // Only the first surgeon row may have an empty comment; a later one must be the
                // vacancy. If none is met, first stays -1 and the check after the loop fails.
                if (first < 0) {
                    first = r;
                    EXPECT_EQ(m->data(m->index(r, 4)).toString(), QString());
                } else {
                    EXPECT_EQ(m->data(m->index(r, 4)).toString(), QStringLiteral("вакансия"));
                }
            }
        EXPECT_GE(first, 0);
        b->activateWindow();
        b->Grid1->setFocus();
        ASSERT_EQ(b->focusWidget(), b->Grid1);
        // Tab must leave the grid for the add button and not step from cell to cell. Focus is put
        // back afterwards because the Enter key below is meant for the grid.
        QTest::keyClick(b->Grid1, Qt::Key_Tab);
        EXPECT_EQ(b->focusWidget(), b->Dobav);
        b->Grid1->setFocus();
        // Enter edits the current row.
        bool edited = false;
        // Registered before the key is sent, because the key press opens the editor and returns
        // only after it has closed.
        testsupport::whenModal<shtat::EditShtatForm>([&](shtat::EditShtatForm* e) {
            edited = true;
            EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("EDIT"));
            EXPECT_EQ(e->Dol->text(), QStringLiteral("Главный врач"));
            EXPECT_EQ(e->Otd->text(), QStringLiteral("Администрация"));
            EXPECT_EQ(e->cVidOtd->currentText(), QStringLiteral("Стационарная медицинская помощь"));
            EXPECT_EQ(e->StavShtat->value(), dec("1.00"));
            // No relation moves the dictionaries while the editor is open.
            EXPECT_TRUE(shtatCursor().relationChildren().empty());
            pressEsc(e);
        });
        QTest::keyClick(b->Grid1, Qt::Key_Return);
        EXPECT_TRUE(edited);
        // Opening the editor dropped the relations; the list needs both of them again to show
        // names from the dictionaries beside each row.
        EXPECT_EQ(shtatCursor().relationChildren().size(), 2u);
        QTest::keyClick(b->Grid1, Qt::Key_Escape);
    });
    shtat::BrowShtat();
    EXPECT_TRUE(ran);
    // The list works on the session's shared cursor, so on closing it must take away its order,
    // filter and relations, or the next user of the cursor would inherit them.
    data::Cursor& c = shtatCursor();
    EXPECT_EQ(c.order(), QString());
    EXPECT_FALSE(c.hasFilter());
    EXPECT_TRUE(c.relationChildren().empty());
}

// The list reads the filters from variables, so they can be set without the entry dialog. Code 0
// means no filter on posts. An add then takes over the filtered department, code and name
// together, and leaves the other fields empty.
TEST_F(ShtatTest, AddUnderADepartmentFilterStartsWithTheDepartmentAndNoPost) {
    regvar::cOtdFilter.set(4);
    regvar::OtdFilter.set(QStringLiteral("Поликлиника"));
    regvar::cDolFilter.set(0);
    bool ran = false;
    testsupport::whenModal<shtat::BrowShtatForm>([&](shtat::BrowShtatForm* b) {
        ran = true;
        QAbstractItemModel* m = b->Grid1->model();
        ASSERT_EQ(m->rowCount(), 4);  // 4001, 4013, 4101 and 4104 of department 4
        for (int r = 0; r < m->rowCount(); ++r)
            EXPECT_EQ(m->data(m->index(r, 1)).toString(), QStringLiteral("Поликлиника")) << r;
        bool opened = false;
        testsupport::whenModal<shtat::EditShtatForm>([&](shtat::EditShtatForm* e) {
            opened = true;
            EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("APPEND"));
            EXPECT_EQ(e->Otd->text(), QStringLiteral("Поликлиника"));
            EXPECT_EQ(shtatvar::cOtd.get(), 4);
            EXPECT_EQ(e->Dol->text(), QString());
            EXPECT_EQ(regvar::cDol.get(), 0);
            EXPECT_EQ(e->cVidOtd->code(), 0);
            EXPECT_EQ(e->StavShtat->value(), core::Decimal(0));
            // Saved as it stands: the post is missing, the rest too; the last test speaks.
            e->ZapisShtat->click();
            EXPECT_EQ(script.messages(), QStringList{kRefused + QStringLiteral("Не указано число ставок.")});
            e->Exit->click();
        });
        b->Dobav->click();
        EXPECT_TRUE(opened);
        b->Exit->click();
    });
    shtat::BrowShtat();
    EXPECT_TRUE(ran);
}

TEST_F(ShtatTest, DeleteAsksAndSaysSoWithTwoBlanks) {
    // Counts undeleted rows only: deleting marks a record and does not shrink the file, so
    // fileRows().size() would not change.
    const size_t live = [&] {
        size_t n = 0;
        for (const FileRow& r : fileRows(dir())) n += !r.deleted;
        return n;
    }();
    bool ran = false;
    testsupport::whenModal<shtat::BrowShtatForm>([&](shtat::BrowShtatForm* b) {
        ran = true;
        const int rows = b->Grid1->model()->rowCount();
        b->Grid1->cursorModel()->goRow(1);
        b->Grid1->syncToCursor();
        // The record number is noted before the delete, so the later check does not depend on
        // where the cursor lands once the row has left the list.
        const uint32_t gone = shtatCursor().recno();
        // The same button is tried with both answers: Cancel must leave the row count alone, and
        // Ok must lower it by one.
        script.answer(forms::Button::Cancel, QStringLiteral("удалить запись ?"));
        b->Udal->click();
        EXPECT_EQ(b->Grid1->model()->rowCount(), rows);
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись ?"));
        b->Udal->click();
        EXPECT_EQ(b->Grid1->model()->rowCount(), rows - 1);
        EXPECT_TRUE(shownWait(QStringLiteral("Запись  удалена.")));
        EXPECT_TRUE(fileRows(dir())[gone - 1].deleted);
        b->Exit->click();
    });
    shtat::BrowShtat();
    EXPECT_TRUE(ran);
    size_t now = 0;
    for (const FileRow& r : fileRows(dir())) now += !r.deleted;
    EXPECT_EQ(now, live - 1);
}

// Starts with both filters filled in, codes and names, so the empty fields show that the procedure
// clears them on entry and does not carry over an earlier choice.
TEST_F(ShtatTest, TheMenuProcedureEmptiesTheFiltersAndOpensTheEntryDialog) {
    regvar::cOtdFilter.set(4);
    regvar::OtdFilter.set(QStringLiteral("Поликлиника"));
    regvar::cDolFilter.set(4001);
    regvar::DolFilter.set(QStringLiteral("Врач-терапевт участковый (Врачи)"));
    bool ran = false;
    testsupport::whenModal<shtat::RegimOrderShtatForm>([&](shtat::RegimOrderShtatForm* r) {
        ran = true;
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Штатное расписание (\"Реквизиты должности\")"));
        EXPECT_EQ(r->OtdFilter->text(), QString());
        EXPECT_EQ(r->DolFilter->text(), QString());
        EXPECT_EQ(regvar::cOtdFilter.get(), 0);
        EXPECT_EQ(regvar::cDolFilter.get(), 0);
        EXPECT_EQ(r->BrowShtat->text(), QStringLiteral("Ввод\\Просмотр"));
        r->Exit->click();
    });
    shtat::Shtat();
    EXPECT_TRUE(ran);
}

// Follows one visit to the entry dialog: choose a department, choose a post, open the list, drop
// the department filter with Esc and open the list again. The steps build on each other, so their
// order cannot be changed.
TEST_F(ShtatTest, TheFilterPickersWorkInFilterModeAndLeavingWithEscRemovesTheFilter) {
    bool ran = false;
    testsupport::whenModal<shtat::RegimOrderShtatForm>([&](shtat::RegimOrderShtatForm* r) {
        ran = true;
        // The department: picked in filter mode.
        testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
            EXPECT_EQ(p->objectName(), QStringLiteral("SelectOtd"));
            EXPECT_TRUE(p->filterMode());
            data::Cursor& otd = shell::Sess().cursor(QStringLiteral("rOtd"));
            // Moves the dictionary's cursor directly and then brings the grid into line with it;
            // OkSelect takes the row the picker stands on.
            ASSERT_TRUE(otd.locate(
                [](const data::Cursor& c) { return c.value(QStringLiteral("cOtd")).toInt() == 3; }));
            p->Grid1->syncToCursor();
            p->OkSelect->click();
        });
        r->SelectOtdFilter->click();
        EXPECT_EQ(regvar::cOtdFilter.get(), 3);
        EXPECT_EQ(r->OtdFilter->text(), QStringLiteral("Хирургическое отделение"));
        EXPECT_EQ(shtatvar::cOtd.get(), 0) << "filter mode leaves the editor's department alone";
        // The post: the same, shown with its group.
        testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
            EXPECT_EQ(p->objectName(), QStringLiteral("SelectDol"));
            EXPECT_TRUE(p->filterMode());
            data::Cursor& dol = shell::Sess().cursor(QStringLiteral("rDol"));
            ASSERT_TRUE(dol.locate(
                [](const data::Cursor& c) { return c.value(QStringLiteral("cDol")).toInt() == 4003; }));
            p->Grid1->syncToCursor();
            p->OkSelect->click();
        });
        r->SelectDolFilter->click();
        EXPECT_EQ(regvar::cDolFilter.get(), 4003);
        EXPECT_EQ(r->DolFilter->text(), QStringLiteral("Врач-хирург (Врачи)"));
        // Both filters: the list holds the two rows of that post and department.
        testsupport::whenModal<shtat::BrowShtatForm>([&](shtat::BrowShtatForm* b) {
            EXPECT_EQ(b->Grid1->model()->rowCount(), 2);
            b->Exit->click();
        });
        r->BrowShtat->click();
        // "Выбрать" and Esc in the picker: the department filter is gone, the post's stays.
        testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) { pressEsc(p); });
        r->SelectOtdFilter->click();
        EXPECT_EQ(regvar::cOtdFilter.get(), 0);
        EXPECT_EQ(r->OtdFilter->text(), QString());
        EXPECT_EQ(regvar::cDolFilter.get(), 4003);
        testsupport::whenModal<shtat::BrowShtatForm>([&](shtat::BrowShtatForm* b) {
            // Still two rows without the department filter, because both rows of post 4003 belong
            // to department 3. The names checked below confirm that the post filter is still in
            // force.
            EXPECT_EQ(b->Grid1->model()->rowCount(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(b->Grid1->model()->data(b->Grid1->model()->index(i, 0)).toString(),
                          QStringLiteral("Врач-хирург"));
            b->Exit->click();
        });
        r->BrowShtat->click();
        r->Exit->click();
    });
    shtat::Shtat();
    EXPECT_TRUE(ran);
    // The dictionaries stand in their code orders, unfiltered.
    EXPECT_EQ(shell::Sess().cursor(QStringLiteral("rOtd")).order(), QStringLiteral("cOtd"));
    EXPECT_FALSE(shell::Sess().cursor(QStringLiteral("rDol")).hasFilter());
}

TEST_F(ShtatTest, TheEditorsPostPickerGivesThePostWithItsGroupAndPositionCode) {
    shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    // An arbitrary marker value: leaving the picker must not touch the position code, and a
    // starting value of 0 could not tell "kept" from "cleared".
    shtatvar::CodPosVse.set(77);
    // Leaving without a choice: no post, the position code as it was.
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        EXPECT_EQ(p->objectName(), QStringLiteral("SelectDolShtat"));
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Выбор должности"));
        const QStringList headers = {"Наименование", "Комментарий", "Код позиции", "Внутр. код"};
        for (int i = 0; i < headers.size(); ++i)
            EXPECT_EQ(p->Grid1->model()->headerData(i, Qt::Horizontal).toString(), headers[i]) << i;
        pressEsc(p);
    });
    // Set to a post beforehand so that the 0 afterwards proves that leaving without a choice
    // clears the code. The position code is treated differently and stays at 77.
    regvar::cDol.set(4049);
    shtat::SelectDolShtat();
    EXPECT_EQ(regvar::cDol.get(), 0);
    EXPECT_EQ(shtatvar::Dol.get(), QString());
    EXPECT_EQ(shtatvar::CodPosVse.get(), 77);
    // Lowered first, so that finding it true afterwards shows that the choice itself marked the
    // data as changed.
    regvar::ModiKarta.set(false);
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        data::Cursor& dol = shell::Sess().cursor(QStringLiteral("rDol"));
        ASSERT_TRUE(dol.locate(
            [](const data::Cursor& c) { return c.value(QStringLiteral("cDol")).toInt() == 4001; }));
        p->Grid1->syncToCursor();
        p->OkSelect->click();
    });
    shtat::SelectDolShtat();
    EXPECT_EQ(regvar::cDol.get(), 4001);
    EXPECT_EQ(shtatvar::Dol.get(), QStringLiteral("Врач-терапевт участковый (Врачи)"));
    EXPECT_EQ(shtatvar::CodPosVse.get(), 110);
    EXPECT_TRUE(regvar::ModiKarta.get());
    EXPECT_EQ(shell::Sess().cursor(QStringLiteral("rDol")).order(), QStringLiteral("cDol"));
}

// --- Two workstations ------------------------------------------------------------------------

namespace {

// Runs a second program on the same data folder and talks to it line by line: it reports "started"
// once, then answers each command with "ok". Every send waits for its answer, so when it returns
// true the other side has confirmed the command and the test can go on without sleeping.
class ShtatPeer : public testsupport::PeerProcess {
  public:
    explicit ShtatPeer(const QString& dir) : PeerProcess(QStringLiteral(SHTAT_PEER), {dir}, Ending::Kill) {
        // The base class's started() must be named in full: this class's own started() hides it
        // and would only return started_, which is still false here. The peer counts as started
        // once its first line has arrived, not merely when the process runs.
        started_ = PeerProcess::started() && readLine(kAnswerMs) == "started";
    }
    bool started() const { return started_; }
    bool send(const QString& cmd) {
        // Qualified for the same reason: a plain send() would call this method again without end.
        PeerProcess::send(cmd);
        return readLine(kAnswerMs) == "ok";
    }
    bool exit() {
        const bool ok = send(QStringLiteral("exit"));
        // Waits up to ten seconds for the process to end, but the result tells only whether the
        // command was answered.
        process().waitForFinished(10000);
        return ok;
    }

  private:
    static constexpr int kAnswerMs = 20000;
    bool started_ = false;
};

}  // namespace

// The save has to wait for the lock while still running the event loop, since the timer that makes
// the peer let go fires in this same thread. A save that blocked the thread would never see the
// lock released.
TEST_F(ShtatTest, ASaveWaitsWhileTheOtherCopyHoldsTheOperationLock) {
    ShtatPeer peer(dir());
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(peer.send(QStringLiteral("lockoper")));
    const size_t before = fileRows(dir()).size();
    bool released = false;
    size_t rowsWhileHeld = 0;
    QTimer::singleShot(1500, [&] {
        // Counted just before the release, so it shows what was in the file while the lock was
        // still held.
        rowsWhileHeld = fileRows(dir()).size();
        released = peer.send(QStringLiteral("unlockoper"));
    });
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(save(state, values(4201, 9, 1, "0.50")));
    EXPECT_TRUE(released);
    // The limit is below the timer's 1500 ms because the timer is started before the clock: the
    // time spent in PrepareEditShtat is missing from the measured wait.
    EXPECT_GE(t.elapsed(), 1400);
    EXPECT_EQ(rowsWhileHeld, before) << "nothing written while the other copy held the lock";
    EXPECT_TRUE(shownWait(QStringLiteral("Операция блокирована")));
    EXPECT_TRUE(shownWait(QStringLiteral("Данные записаны")));
    EXPECT_EQ(fileRows(dir()).size(), before + 1);
    ASSERT_TRUE(peer.exit());
}

// A lock must not outlive its holder. The peer is killed without unlocking, and the save must
// succeed on the spot: in under 900 ms and without the wait message.
TEST_F(ShtatTest, AHolderKilledLetsTheSaveTakeTheLockAtOnce) {
    ShtatPeer peer(dir());
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(peer.send(QStringLiteral("lockoper")));
    peer.kill();
    // Waits until the killed process is really gone, so that the save does not race against its
    // ending.
    peer.process().waitForFinished(10000);
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("APPEND"));
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(save(state, values(4211, 9, 1, "1.00")));
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_FALSE(shownWait(QStringLiteral("Операция блокирована")));
    EXPECT_EQ(fileRows(dir()).back().v, values(4211, 9, 1, "1.00"));
}

TEST_F(ShtatTest, TheOtherCopysCommentAndThisEditorsRateBothSurvive) {
    ShtatPeer peer(dir());
    ASSERT_TRUE(peer.started());
    const uint32_t recno = recnoOf(4005, 2, 2);
    ASSERT_NE(recno, 0u);
    shtatCursor().goTo(recno);
    shtat::ShtatEditState state = shtat::PrepareEditShtat(QStringLiteral("EDIT"));
    // The command carries the record number and then the comment text, blanks included. It is sent
    // after PrepareEditShtat, so this editor still holds the old comment when it saves.
    ASSERT_TRUE(peer.send(QStringLiteral("komment %1 совмещение с дежурствами").arg(recno)));
    ShtatValues v = shtat::ShtatValuesFromVars();
    v.StavShtat = dec("1.50");
    ASSERT_TRUE(save(state, v));
    const FileRow row = fileRows(dir())[recno - 1];
    EXPECT_EQ(row.v.StavShtat, dec("1.50"));
    EXPECT_EQ(row.v.Komment, QStringLiteral("совмещение с дежурствами"));
    // A row the other copy deletes is not written by this one.
    ASSERT_TRUE(peer.send(QStringLiteral("delete %1").arg(recno)));
    v.StavShtat = dec("2.00");
    // Drops the messages recorded so far, so the list compared below holds only what the second
    // save shows.
    script.clear();
    EXPECT_FALSE(save(state, v));
    EXPECT_EQ(script.messages(),
              QStringList{kRefused +
                          QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.")});
    // The file keeps 1.50 from the first save; the 2.00 must not reach a row that the other copy
    // has deleted.
    EXPECT_EQ(fileRows(dir())[recno - 1].v.StavShtat, dec("1.50"));
    ASSERT_TRUE(peer.exit());
}
