// The register list's dialogs offscreen over the demo folder, their messages answered by a
// script and the editors and pickers beside them replaced by fakes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include "app/modules.h"
#include "platform/data/session.h"
#include "register/editor/recvshttdol.h"
#include "register/list/browlorvek.h"
#include "register/list/filter.h"
#include "register/list/seams.h"
#include "register/pickers/picker.h"
#include "register/statusdates/statusforms.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/variables.h"
#include "tests/support/frmrfake.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;
using testsupport::whenModal;

namespace {

// SetUp builds the folder for this fixed day, so the rows do not depend on the day of the run.
// Expected dates are computed from DateOtch rather than spelled out.
const QDate kToday(2026, 12, 8);
const QChar CR('\r');
// The expected refusals are this heading, a bare carriage return and then the specific sentence.
// The messages are compared whole, so a newline in place of CR would fail them. CR has to stay
// declared above this line, because constants in one file are initialised in order of declaration.
const QString kRefused = QStringLiteral("Ошибочное действие!") + CR;

// Spins the event loop until the condition holds (or a deadline passes).
bool Until(const std::function<bool()>& done, int ms = 10000) {
    // The condition is tested before the first pass, so one that already holds returns without
    // handling an event. The 20 ms caps a single pass over the pending events; it is not a pause,
    // and the loop keeps polling until the deadline.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition that came true during the last pass still counts after
    // the deadline. The condition must therefore bear being called repeatedly.
    return done();
}

// A key typed into a dialog reaches its focused control, as the keyboard's would.
void Key(QWidget* dialog, Qt::Key key) {
    // QWidget::focusWidget() names the child that last took focus inside the dialog even when its
    // window is not the active one, which suits an offscreen run. With no such child the dialog
    // itself gets the key.
    QWidget* to = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(to, key);
}

// Builds the condition afresh from the current filter variables. Called after the filter dialog
// has closed, it shows whether a choice made there left something behind that would still restrict
// the list.
bool BuildLorvekConditionIsEmpty() {
    return reglist::BuildLorvekCondition(reglist::FilterValues::fromVariables()).empty();
}

// Fixture for the list's tests: a started shell over its own demo folder, with the editors behind
// the list replaced by recorders. The tests share the Lorvek cursor with the open forms, so moving
// it here moves the row the list's buttons act on, and fam() tells which row a form has left it
// on.
class ListForms : public shelltest::StartedShell {
  protected:
    // The order matters: the folder must exist before start() opens the shell on it, and the
    // modules go in between.
    void SetUp() override {
        folder = std::make_unique<ShellFolder>(kToday);
        // As the program does: the modules first, so that their start hooks run at the start.
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
    }
    void TearDown() override {
        // The shell is taken down while its folder object still exists, the reverse of SetUp.
        shelltest::StartedShell::TearDown();
        folder.reset();
    }
    data::Cursor& lorvek() { return shell::Sess().cursor(QStringLiteral("Lorvek")); }
    // Past the last row this gives an empty string instead of reading a column, so a lost position
    // shows up as a failed name comparison.
    QString fam() { return lorvek().eof() ? QString() : lorvek().value(QStringLiteral("Fam")).text(); }
    // Sets a column of the demo row of the post assignment.
    void setColumn(int cShttLrv, const char* column, const core::Value& v) {
        // Walks the rows in the cursor's current order and leaves the cursor on the row changed.
        // FAIL() returns from this helper alone: the test is marked failed, but its body goes on.
        data::Cursor& l = lorvek();
        for (l.goTop(); !l.eof(); l.skip())
            if (l.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv) {
                l.setValue(QString::fromLatin1(column), v);
                l.commit();
                return;
            }
        FAIL() << "no row " << cShttLrv;
    }
    // Opens the filter dialog from the menu, then the list, runs `inList` in it and closes both.
    void inList(const std::function<void(reglist::BrowLorvekForm*)>& act,
                const std::function<void(reglist::OpenLorvekForm*)>& before = {}) {
        // Checked at the end, because the assertions live in a callback: if the list did not open,
        // they would be skipped silently and the test would pass.
        bool ran = false;
        whenModal<reglist::OpenLorvekForm>([&](reglist::OpenLorvekForm* filter) {
            if (before) before(filter);
            // Armed before the click, because the click comes back only once the list has closed.
            // The hooks nest the same way as the dialogs do.
            whenModal<reglist::BrowLorvekForm>([&](reglist::BrowLorvekForm* list) {
                // A failed ASSERT inside the callback leaves just that callback, so the list is
                // still rejected below and the modal loops unwind instead of hanging.
                act(list);
                ran = true;
                list->reject();
            });
            filter->BrowLorvek->click();
            filter->reject();
        });
        shell::runMenuProcedure(QStringLiteral("OpenLorvek"));
        EXPECT_TRUE(ran);
    }
    std::unique_ptr<ShellFolder> folder;
    QStringList editorCalls;  // mode and the row's surname
    // The fakes write to editorCalls through `this`, so that member is declared above this one: it
    // is built earlier and destroyed later. They record the call and return at once, with no
    // dialog to answer.
    reglist::ScopedListSeams seams{[this] {
        reglist::ListSeams s;
        s.recvShttDol = [this](const QString& mode) {
            // The surname is noted just for the two modes that start from an existing row. In
            // other modes the entry is the mode followed by a space, so "EDIT Соколов" proves both
            // the mode and the row the cursor stood on.
            editorCalls << mode + QLatin1Char(' ') +
                               (mode == QLatin1String("EDIT") || mode == QLatin1String("APPENDPODOB")
                                    ? fam()
                                    : QString());
        };
        s.recvPrsnl = [this] { editorCalls << QStringLiteral("RecvPrsnl ") + fam(); };
        return s;
    }()};
};

TEST_F(ListForms, TheMenuBarRunsOpenLorvekAndTheFilterStartsFromItsDefaults) {
    EXPECT_EQ(shell::menuHandlerOwner(QStringLiteral("OpenLorvek")), QStringLiteral("register"));
    // Both variables are set to values unlike the defaults before the dialog opens, so the checks
    // below prove that opening resets them instead of finding them already right.
    regvar::cDolFilter = 4049;
    regvar::VseStartDateLrv = false;
    const QDate otch = shell::var::DateOtch;
    bool shown = false;
    whenModal<reglist::OpenLorvekForm>([&](reglist::OpenLorvekForm* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Просмотр и редактирование Лорвека"));
        EXPECT_TRUE(d->VseStartDateLrv->isChecked());
        EXPECT_FALSE(d->sDateLrvFilter1->isEnabled());
        // The default window runs 15 days to either side of DateOtch: the start dates from 15 days
        // before it, the end dates up to 15 days after.
        EXPECT_EQ(d->sDateLrvFilter1->value(), otch.addDays(-15));
        EXPECT_EQ(d->eDateLrvFilter2->value(), otch.addDays(15));
        // A box unticked enables its own two dates at once.
        d->VseEndDateLrv->click();
        // The second check is the other half of the rule: unticking the end-date box must leave
        // the start-date pair disabled.
        EXPECT_TRUE(d->eDateLrvFilter1->isEnabled());
        EXPECT_FALSE(d->sDateLrvFilter2->isEnabled());
        EXPECT_EQ(d->cVidOklFilter->count(), 4);
        // Item indexes count from zero while setCode() takes the code kept in the rows: the text
        // at index 1 is the one the list shows for rows chosen with code 2.
        EXPECT_EQ(d->cVidOklFilter->itemText(1), QStringLiteral("внутреннее совместительство"));
        Key(d, Qt::Key_Escape);
    });
    shell::runMenuProcedure(QStringLiteral("OpenLorvek"));
    EXPECT_TRUE(shown);
    // The 4049 planted above is gone even though the dialog was left with Esc, so the reset
    // happens on opening and does not wait for a button.
    EXPECT_EQ(regvar::cDolFilter.get(), 0);
}

TEST_F(ListForms, APostChosenThenSelectAgainAndEscClearsThatCondition) {
    QStringList seen;
    whenModal<reglist::OpenLorvekForm>([&](reglist::OpenLorvekForm* d) {
        // The first time the user picks the first post of the list; the second time he leaves
        // the picker with Esc.
        whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
            // Read while the picker is open: the posts are then ordered by Dol and the filter mode
            // is 1, giving "Dol 1". The end of the test checks that the order is back to cDol and
            // that no filter is left, since the cursor is shared.
            seen << shell::Sess().cursor(QStringLiteral("rDol")).order() + QLatin1Char(' ') +
                        QString::number(p->filterMode());
            // No row is moved to, so the button takes the row the picker opened on.
            p->Grid1->setFocus();
            p->OkSelect->click();
        });
        d->SelectDolFilter->click();
        EXPECT_FALSE(d->DolFilter->text().isEmpty());
        EXPECT_NE(regvar::cDolFilter.get(), 0);
        EXPECT_TRUE(d->DolFilter->text().endsWith(QLatin1Char(')'))) << d->DolFilter->text().toStdString();
        // Each hook answers one picker, so the second click needs its own.
        whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) { Key(p, Qt::Key_Escape); });
        d->SelectDolFilter->click();
        // Leaving the picker with Esc does not keep the earlier choice: both the text shown and
        // the code behind it are emptied, so the two cannot disagree.
        EXPECT_EQ(d->DolFilter->text(), QString());
        EXPECT_EQ(regvar::cDolFilter.get(), 0);
        d->reject();
    });
    shell::runMenuProcedure(QStringLiteral("OpenLorvek"));
    EXPECT_EQ(seen, (QStringList{"Dol 1"}));
    EXPECT_EQ(shell::Sess().cursor(QStringLiteral("rDol")).order(), QStringLiteral("cDol"));
    EXPECT_FALSE(shell::Sess().cursor(QStringLiteral("rDol")).hasFilter());
    // The variables outlive the dialog, so the condition is built once more after it has closed.
    EXPECT_TRUE(BuildLorvekConditionIsEmpty());
}

TEST_F(ListForms, TheListHasItsColumnsAndWithAConditionTheCount) {
    inList(
        [&](reglist::BrowLorvekForm* list) {
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Просмотр и редактирование. Список Лорвека"));
            // An ASSERT, because the header checks below use fixed positions up to 48 and mean
            // nothing if the number of columns differs.
            ASSERT_EQ(list->model->columnCount(), 49);
            auto header = [&](int i) { return list->model->headerData(i, Qt::Horizontal).toString(); };
            EXPECT_EQ(header(0), QStringLiteral("Искл."));
            EXPECT_EQ(header(8), QStringLiteral("Условия медицинский помощи"));
            EXPECT_EQ(header(34), QStringLiteral("Дата включения  в Лорвек"));
            EXPECT_EQ(header(48), QStringLiteral("Специальность по диплому (доп.)"));
            // Only the rows of the kind chosen, in name order; the post's name through the relation.
            EXPECT_EQ(list->model->rowCount(), 3);
            EXPECT_EQ(list->model->data(list->model->index(0, 1)).toString(), QStringLiteral("Богданова"));
            EXPECT_EQ(list->model->data(list->model->index(0, 6)).toString(),
                      QStringLiteral("внутреннее совместительство"));
            EXPECT_FALSE(list->model->data(list->model->index(0, 4)).toString().isEmpty());
            // The first column carries its value as a check state, not as text, hence the other
            // role.
            EXPECT_EQ(list->model->data(list->model->index(0, 0), Qt::CheckStateRole).toInt(),
                      int(Qt::Unchecked));
        },
        [](reglist::OpenLorvekForm* f) { f->cVidOklFilter->setCode(2); });
    // The count announced must agree with the three rows the model showed. The script keeps the
    // text, so it can be read after the dialogs have closed.
    EXPECT_EQ(script.waitText(), QStringLiteral("Всего выбрано записей: 3"));
    // The condition names the variable, not its value: with code 2 chosen the text still reads
    // m.cVidOklFilter.
    EXPECT_EQ(regvar::StrFilter.get(), QStringLiteral("cVidOkl = m.cVidOklFilter"));
    // The list's filter and relations went with it.
    EXPECT_FALSE(lorvek().hasFilter());
    // The cursor belongs to the session and outlives the list, so relations left on it would still
    // act on whatever uses it next.
    EXPECT_TRUE(lorvek().relationChildren().empty());
}

TEST_F(ListForms, WithoutAConditionNoCountIsShown) {
    // A filter still set on the shared cursor would make the expected number too small, so it is
    // cleared before counting.
    lorvek().clearFilter();
    const long long all = lorvek().count();
    // Guards the comparison below: with an empty or tiny table, equal counts would prove little.
    ASSERT_GT(all, 20);
    inList([&](reglist::BrowLorvekForm* list) { EXPECT_EQ(list->model->rowCount(), all); });
    EXPECT_FALSE(script.waitShown());
    EXPECT_EQ(regvar::StrFilter.get(), QString());
}

TEST_F(ListForms, GridKeysTabEnterAndALetterThatSearches) {
    inList([&](reglist::BrowLorvekForm* list) {
        list->Grid->setFocus();
        // Focus arrives through the event loop, so the test waits for it; a key sent earlier could
        // land on another widget.
        ASSERT_TRUE(Until([&] { return QApplication::focusWidget() == list->Grid; }));
        QTest::keyClick(list->Grid, Qt::Key_Tab);
        // Tab leaves the grid for the next control instead of moving to the next cell.
        EXPECT_EQ(QApplication::focusWidget(), list->AppendLrv);

        list->Grid->setFocus();
        // Making a cell current also moves the Lorvek cursor, so fam() on the next line already
        // reads the third row.
        list->Grid->setCurrentIndex(list->model->index(2, 1));
        const QString third = fam();
        QTest::keyClick(list->Grid, Qt::Key_Return);
        EXPECT_EQ(editorCalls, QStringList{"EDIT " + third});

        bool searched = false;
        // Armed before the letter is sent, because the box opens later, from the event loop.
        testsupport::whenShown<reglist::PrsnlPosForm>([&](reglist::PrsnlPosForm* s) {
            EXPECT_EQ(s->windowTitle(), QStringLiteral("Поиск работника по фамилии"));
            EXPECT_EQ(s->FamPoisk->text(), QStringLiteral("м"));
            // The caret must stand after the letter with the letter kept, so that further typing
            // continues it: "м" and then "ороз" gives "мороз", which finds Морозова.
            EXPECT_EQ(s->FamPoisk->cursorPosition(), 1);
            s->FamPoisk->insert(QStringLiteral("ороз"));  // typed after the letter
            QTest::keyClick(s->FamPoisk, Qt::Key_Return);
            searched = true;
        });
        list->Grid->setFocus();
        // The letter as the Russian layout types it.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("м"));
        // Sent straight to the grid, with the character carried as the event's text and no key
        // code.
        QApplication::sendEvent(list->Grid, &key);
        ASSERT_TRUE(Until([&] { return searched; }));
        // Waits for the search box to be gone and the list to be the modal window again before the
        // row is looked at.
        ASSERT_TRUE(Until([&] { return QApplication::activeModalWidget() == list; }));
        EXPECT_EQ(fam(), QStringLiteral("Морозова"));
        // The search moves the cursor; the grid's highlighted row must follow it, or the buttons
        // would act on a row other than the one seen.
        EXPECT_EQ(list->model->currentRow(), list->Grid->currentIndex().row());
    });
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

namespace {
// Sends one key press per character directly to the widget, wherever the focus is. The event loop
// does not run in between, so a whole string arrives before a box requested by its first letter
// can open.
void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &key);
    }
}
// The same direct delivery for a key without text, such as Enter or Esc.
void press(QWidget* w, int k) {
    QKeyEvent key(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &key);
}
}  // namespace

TEST_F(ListForms, ColumnsFitTheirRowsOwnDictionaryTextsAndTheCheckBoxColumnIsNarrow) {
    inList([&](reglist::BrowLorvekForm* list) {
        int post = -1, excluded = -1;
        // Columns are looked up by header here, so reordering them does not upset this test. The
        // -1 left when a header is absent is caught by the two ASSERTs below.
        for (int c = 0; c < list->model->columnCount(); ++c) {
            const QString h = list->model->headerData(c, Qt::Horizontal).toString();
            if (h == QStringLiteral("Должность")) post = c;
            if (h == QStringLiteral("Искл.")) excluded = c;
        }
        ASSERT_GE(post, 0);
        ASSERT_GE(excluded, 0);
        // Each row shows its own post, read through the relations the list works with.
        QSet<QString> posts;
        for (int r = 0; r < list->model->rowCount(); ++r)
            posts.insert(list->model->data(list->model->index(r, post)).toString());
        // If the relation did not follow the row, the same post would repeat down the column and
        // the set would hold one text. More than three different ones show it is read row by row.
        EXPECT_GT(posts.size(), 3);
        // Widths are measured with the grid's own font, since a text's width in pixels depends on
        // it.
        const QFontMetrics fm(list->Grid->font());
        for (const QString& p : posts)
            EXPECT_LE(fm.horizontalAdvance(p), list->Grid->columnWidth(post)) << p.toStdString();
        EXPECT_LT(list->Grid->columnWidth(excluded), 60);
    });
}

TEST_F(ListForms, TheSearchBoxKeepsEveryKeyClosesOnEscAndHandsTheEnterAfterToTheList) {
    inList([&](reglist::BrowLorvekForm* list) {
        list->Grid->setFocus();
        ASSERT_TRUE(Until([&] { return QApplication::focusWidget() == list->Grid; }));
        list->Grid->setCurrentIndex(list->model->index(0, 1));
        // Kept as the row to compare with after both Esc cases, in which the list must not move.
        const QString first = fam();

        // Typed faster than the box opens, then while the box is shown but the window manager
        // has not given it the keyboard yet: every key reaches the box, in order.
        bool typed = false;
        testsupport::whenShown<reglist::PrsnlPosForm>([&](reglist::PrsnlPosForm* s) {
            // The surname comes in three parts: "мор" to the grid before the box exists, "оз" to
            // the grid while the box is shown, and "ов" to the box itself. The text reads "мороз"
            // at this check and "морозов" when Enter is pressed.
            typeInto(list->Grid, QStringLiteral("оз"));
            EXPECT_EQ(s->FamPoisk->text(), QStringLiteral("мороз"));
            typeInto(s->FamPoisk, QStringLiteral("ов"));
            // This Enter also goes to the grid and must be passed on to the box. Taken by the
            // list, it would open the editor, and editorCalls below would hold one entry more.
            press(list->Grid, Qt::Key_Return);
            typed = true;
        });
        typeInto(list->Grid, QStringLiteral("мор"));
        ASSERT_TRUE(Until([&] { return typed; }));
        // The next key is meant for the list, so the test waits until the list's window is active
        // again.
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == list; }));
        EXPECT_EQ(fam(), QStringLiteral("Морозова"));
        EXPECT_EQ(list->Grid->currentIndex().row(), list->model->currentRow());
        // The first Enter after the search opens the row found.
        QTest::keyClick(list->Grid, Qt::Key_Return);
        EXPECT_EQ(editorCalls, QStringList{"EDIT Морозова"});

        // Esc closes the box without a search and without a message: the list stays on its row.
        list->Grid->setCurrentIndex(list->model->index(0, 1));
        bool closed = false;
        testsupport::whenShown<reglist::PrsnlPosForm>([&](reglist::PrsnlPosForm* s) {
            typeInto(s->FamPoisk, QStringLiteral("щщщ"));
            QTest::keyClick(s->FamPoisk, Qt::Key_Escape);
            // Checked straight after the key, without an event pass: Esc closes the box at once.
            closed = !s->isVisible();
        });
        typeInto(list->Grid, QStringLiteral("щ"));
        ASSERT_TRUE(Until([&] { return closed; }));
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == list; }));
        EXPECT_EQ(fam(), first);
        // An Esc typed ahead, before the box is shown, closes it just the same.
        typeInto(list->Grid, QStringLiteral("а"));
        press(list->Grid, Qt::Key_Escape);
        // The box is a child of the list, and findChildren() also returns hidden children, so this
        // waits until the box is destroyed, not just closed.
        ASSERT_TRUE(Until([&] { return list->findChildren<reglist::PrsnlPosForm*>().isEmpty(); }));
        EXPECT_EQ(fam(), first);
        EXPECT_TRUE(list->isVisible());
    });
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST_F(ListForms, ASearchThatFindsNothingStaysOnTheRow) {
    // PrsnlPosSeek is called directly here, without a form, on the cursor in surname order. The
    // last check makes sure the search leaves that order in place.
    lorvek().setOrder(QStringLiteral("Fio"));
    lorvek().goTop();
    lorvek().skip(3);
    // Three rows down from the top, so that staying put can be told from going back to the first
    // row.
    const uint32_t stood = lorvek().recno();
    // The spaces around the surname are dropped. A search without a match shows the message,
    // returns false and puts the cursor back on the record it stood on.
    EXPECT_FALSE(reglist::PrsnlPosSeek(lorvek(), QStringLiteral("  щукин ")));
    EXPECT_EQ(lorvek().recno(), stood);
    EXPECT_EQ(script.messages(), QStringList{"Работник не найден."});
    // Three capitals are enough: the match ignores case and compares the start of the surname.
    EXPECT_TRUE(reglist::PrsnlPosSeek(lorvek(), QStringLiteral("ВОЛ")));
    EXPECT_EQ(fam(), QStringLiteral("Волков"));
    // An empty box is the leading part of every surname: the first row.
    EXPECT_TRUE(reglist::PrsnlPosSeek(lorvek(), QStringLiteral("  ")));
    EXPECT_EQ(fam(), QStringLiteral("Андреева"));
    EXPECT_EQ(lorvek().order(), QStringLiteral("Fio"));
}

TEST_F(ListForms, PersonalDetailsAndListsAreRefusedOnKinds2And4) {
    // Row 26 is turned into kind 4 so that, with row 22, the loop below meets both refused kinds.
    setColumn(26, "cVidOkl", core::Value(4));  // Лебедева holds a combined post
    const QString details = QStringLiteral(
        "Реквизиты персонала указываются только по <основному окладу> и <внешнему совместительству>.");
    const QString lists =
        QStringLiteral(
            "Списки (ФРМР) формируются только по <основному окладу> и <внешнему совместительству>.") +
        CR + QStringLiteral("Внутренние совместительства и совмещения заносятся вместе с основным окладом.");
    testsupport::RecordingFrmr frmr;
    inList([&](reglist::BrowLorvekForm* list) {
        for (int cShttLrv : {22, 26}) {
            for (lorvek().goTop(); !lorvek().eof(); lorvek().skip())
                if (lorvek().value(QStringLiteral("cShttLrv")).toInt() == cShttLrv) break;
            // The cursor was moved behind the grid's back; without this the grid would still stand
            // on its old row when the buttons are clicked.
            list->Grid->syncToCursor();
            list->RecvPrsnl->click();
            list->PrsnlSpis->click();
        }
        // A main post opens both.
        EXPECT_TRUE(reglist::PrsnlPosSeek(lorvek(), QStringLiteral("Соколов")));
        list->Grid->syncToCursor();
        list->RecvPrsnl->click();
    });
    // Two refusals per row, in the order of the clicks. The main post that follows adds none, so
    // four entries are the full list.
    EXPECT_EQ(script.messages(),
              (QStringList{kRefused + details, kRefused + lists, kRefused + details, kRefused + lists}));
    EXPECT_EQ(editorCalls, QStringList{"RecvPrsnl Соколов"});
    // The refusal comes before the call: the section menu was not reached for either row.
    EXPECT_TRUE(frmr.kinds(QStringLiteral("PrsnlSpis")).isEmpty());
}

TEST_F(ListForms, TheSectionMenuOpensWithTheWorkerContext) {
    testsupport::RecordingFrmr frmr;
    QStringList context;
    // The variables are copied at the moment of the call, since what counts is what the section
    // finds in them then, not what they hold after it returns.
    frmr.onCall = [&](const testsupport::FrmrCall& c) {
        if (c.slot == QLatin1String("PrsnlSpis"))
            context << QString::number(regvar::cPrsnl.get()) << regvar::Fio.get() << regvar::PensN.get();
        return QString();
    };
    shell::SetVar(QStringLiteral("DtIntegrMo"), core::Value(shell::var::DateOtch.get().addDays(-30)));
    inList([&](reglist::BrowLorvekForm* list) {
        ASSERT_TRUE(reglist::PrsnlPosSeek(lorvek(), QStringLiteral("Соколов")));
        list->Grid->syncToCursor();
        list->PrsnlSpis->click();
    });
    EXPECT_EQ(frmr.calls.size(), 1u);
    EXPECT_EQ(context, (QStringList{"1", "Соколов Андрей Викторович", "044-969-602 99"}));
}

TEST_F(ListForms, TheAddDialogRefusesUnderAConditionAndHandsTheSixValues) {
    testsupport::RecordingFrmr frmr;
    // Plays the part of the load by writing the worker's data to the variables the query reads its
    // result from.
    frmr.onLoad = [](const QString&) {
        regvar::Fam = QStringLiteral("Петрова");
        regvar::Im = QStringLiteral("Ольга");
        regvar::Otch = QStringLiteral("Ивановна");
        regvar::Inn = QStringLiteral("500100732259");
        regvar::bDate = QDate(1990, 3, 4);
    };
    QStringList handed;
    // Starts from the seams already in force and replaces one of them, so the fixture's recvPrsnl
    // stays a fake.
    reglist::ListSeams s = reglist::listSeams();
    s.recvShttDol = [&](const QString& mode) {
        // The mode and the six values are joined while the editor is being called. An invalid date
        // formats as an empty string, so a call with nothing to hand over reads "APPEND||||||".
        handed << mode + "|" + regvar::PensNTmp.get() + "|" + regvar::FamTmp.get() + "|" +
                      regvar::ImTmp.get() + "|" + regvar::OtchTmp.get() + "|" + regvar::InnTmp.get() + "|" +
                      regvar::bDateTmp.get().toString(QStringLiteral("dd.MM.yyyy"));
    };
    reglist::ScopedListSeams fake(s);

    // With a condition: the three refusals, nothing opens.
    inList(
        [&](reglist::BrowLorvekForm* list) {
            // The Add dialog stays open after a refusal, so one visit can try all three buttons.
            whenModal<reglist::AppendLrvForm>([&](reglist::AppendLrvForm* a) {
                EXPECT_EQ(a->windowTitle(), QStringLiteral("Добавление записи в Лорвек"));
                a->Append->click();
                a->AppendPodob->click();
                a->AppendFrmr->click();
                a->reject();
            });
            list->AppendLrv->click();
        },
        [](reglist::OpenLorvekForm* f) { f->OkStatusFilter->click(); });
    EXPECT_EQ(
        script.messages(),
        (QStringList{
            kRefused + "Использовать кнопку <Добавить> возможно при отсутствии фильтра в предыдущей форме.",
            kRefused +
                "Использовать кнопку <Добавить подобную> возможно при отсутствии фильтра в предыдущей форме.",
            kRefused + "Использовать кнопку возможно при отсутствии фильтра в предыдущей форме."}));
    EXPECT_TRUE(handed.isEmpty());

    // Without one: a query that ran, then a dialog closed without a query.
    script.clear();
    inList([&](reglist::BrowLorvekForm* list) {
        whenModal<reglist::AppendLrvForm>([&](reglist::AppendLrvForm* a) {
            a->Append->click();
            whenModal<reglist::OsnDataZaprosFrmrForm>([&](reglist::OsnDataZaprosFrmrForm* q) {
                EXPECT_EQ(q->windowTitle(), QStringLiteral("Запрос к ФРМР"));
                // The last two digits are a checksum: the nine digits are weighted 9 down to 1,
                // giving 9+8+14+12+15+12+12+8+5 = 95. Without a valid number the query would be
                // refused before asking anything.
                q->PensN->setValue(QStringLiteral("112-233-445 95"));
                // The answer is queued ahead of the click that raises the question, because the
                // click does not return until the question is answered.
                script.answer(forms::Button::Ok,
                              QStringLiteral("отправить запрос на данные работника ФРМР ?"));
                q->OkZapros->click();
                q->reject();
            });
            a->AppendFrmr->click();
            whenModal<reglist::OsnDataZaprosFrmrForm>([&](reglist::OsnDataZaprosFrmrForm* q) {
                // Also a valid number: its weighted sum is 165, and 165 mod 101 = 64.
                q->PensN->setValue(QStringLiteral("123-456-789 64"));
                Key(q, Qt::Key_Escape);
            });
            a->AppendFrmr->click();
            a->reject();
        });
        list->AppendLrv->click();
    });
    EXPECT_EQ(script.messages(), QStringList{"Процесс загрузки данных работника с ФРМР завершен."});
    EXPECT_EQ(frmr.kinds(QStringLiteral("ZaprosZagruzDataFrmr")), QStringList{"LorvekOsnData"});
    // The plain Add hands over six blanks, the completed query all six values. The dialog left
    // with Esc still hands over the number typed, but the other five are blank, so nothing carries
    // over from the worker loaded just before.
    EXPECT_EQ(handed, (QStringList{"APPEND||||||",
                                   "APPENDFRMR|112-233-445 95|Петрова|Ольга|Ивановна|500100732259|04.03.1990",
                                   "APPENDFRMR|123-456-789 64|||||"}));
}

TEST_F(ListForms, TheQueryRefusesAWrongSnilsAndShowsTheNoticeWithoutTheLoad) {
    testsupport::RecordingFrmr frmr;
    // The last number is one off: its digits give the checksum 95, not 96.
    for (const char* pens : {"", "000-000-000 00", "112-233-445 96"}) {
        regvar::PensN = QString::fromLatin1(pens);
        // The button's procedure is called directly; it takes the number from the variable, so no
        // dialog is needed.
        reglist::OkOsnDataZaprosFrmr();
    }
    EXPECT_EQ(script.messages(), QStringList(3, kRefused + "СНИЛС не указан или указан неверно."));
    EXPECT_TRUE(frmr.calls.empty());
    script.clear();
    // This recorder is told to leave the load's slot unfilled. The number is valid this time, so
    // the query gets past the check and ends in the notice.
    testsupport::RecordingFrmr unfilled({QStringLiteral("ZaprosZagruzDataFrmr")});
    regvar::PensN = QStringLiteral("112-233-445 95");
    reglist::OkOsnDataZaprosFrmr();
    EXPECT_EQ(script.messages(), QStringList{shell::notAvailableText(QStringLiteral("Отправить запрос"))});
}

TEST_F(ListForms, TheStatusDatesListEditsAControlDate) {
    const QDate otch = shell::var::DateOtch;
    // The demo's Степанова is on long leave with a control date now passed; Орлова's date is
    // still ahead.
    bool edited = false;
    whenModal<reglist::OpenLorvekForm>([&](reglist::OpenLorvekForm* filter) {
        whenModal<statusdates::BrowNeAktStatusForm>([&](statusdates::BrowNeAktStatusForm* list) {
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Неактуальные контрольные даты статуса в Лорвеке"));
            ASSERT_EQ(list->model->rowCount(), 1);
            EXPECT_EQ(list->model->data(list->model->index(0, 0)).toString(), QStringLiteral("Степанова"));
            EXPECT_EQ(list->model->data(list->model->index(0, 3)).toString(),
                      otch.addDays(-20).toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_EQ(list->model->data(list->model->index(0, 4)).toString(),
                      QStringLiteral("Долговременный отпуск (больничный)"));
            EXPECT_FALSE(list->Dol->text().isEmpty());
            whenModal<statusdates::EditDataStatusForm>([&](statusdates::EditDataStatusForm* e) {
                EXPECT_EQ(e->Hint->text(), QStringLiteral("(не более 60 дней от даты отчетного месяца)"));
                // One day past the limit of 60: the date is refused before the confirmation is
                // asked, and the editor stays open for another try.
                e->DateStatus->setValue(otch.addDays(61));
                e->SaveDataStatus->click();
                // The button fills in the latest date allowed, exactly 60 days after DateOtch, so
                // the save that follows is on the edge of the range and accepted.
                e->MaxDateStatus->click();
                EXPECT_EQ(e->DateStatus->value(), otch.addDays(60));
                script.answer(forms::Button::Ok, QStringLiteral("записать контрольную дату ?"));
                e->SaveDataStatus->click();
                edited = true;
                e->reject();
            });
            list->Grid->setFocus();
            QTest::keyClick(list->Grid, Qt::Key_Return);
            // The new date lies ahead, so the row no longer meets the list's condition and leaves
            // it as soon as the editor closes.
            EXPECT_EQ(list->model->rowCount(), 0);
            // Nothing left to edit: the button writes nothing.
            list->EditDataStatus->click();
            list->reject();
        });
        filter->BrowNeAktStatus->click();
        // Nothing passed any more: only the message.
        filter->BrowNeAktStatus->click();
        filter->reject();
    });
    shell::runMenuProcedure(QStringLiteral("OpenLorvek"));
    EXPECT_TRUE(edited);
    EXPECT_EQ(
        script.messages(),
        (QStringList{kRefused + "Контрольная дата слишком велика.", "Запись произведена.",
                     "Работников с неактуальными контрольными датами статуса в Лорвеке на данный отчетный "
                     "месяц не обнаружено."}));
    EXPECT_FALSE(lorvek().hasFilter());
    // The list has moved the shared cursor, so the row is looked up again by its number before the
    // stored date is read.
    for (lorvek().goTop(); !lorvek().eof(); lorvek().skip())
        if (lorvek().value(QStringLiteral("cShttLrv")).toInt() == 13) break;
    EXPECT_EQ(lorvek().value(QStringLiteral("DateStatus")).date(), otch.addDays(60));
}

}  // namespace

namespace {

// One road end to end: the menu, the filter, the list, the post-assignment editor on a row, its
// rate changed and written, and the list showing the new rate.
TEST_F(ListForms, ARateChangedInThePostAssignmentEditorShowsInTheList) {
    // Puts empty seams over the fixture's fakes for this test, so the button opens the real
    // editor.
    reglist::ScopedListSeams realEditors({});
    QString shownRate;
    inList([&](reglist::BrowLorvekForm* list) {
        ASSERT_TRUE(reglist::PrsnlPosSeek(lorvek(), QStringLiteral("Соколов")));
        list->Grid->syncToCursor();
        const int row = list->Grid->currentIndex().row();
        EXPECT_EQ(list->model->data(list->model->index(row, 12)).toString(), QStringLiteral("1.00"));
        whenModal<RecvShttDolForm>([&](RecvShttDolForm* f) {
            // The editor works on its own copy of the row; this confirms that the copy was taken
            // from the row found by the search.
            EXPECT_EQ(f->editor().copy.row.Fam, QStringLiteral("Соколов"));
            auto* stav = qobject_cast<forms::NumberEdit*>(f->control(QStringLiteral("Stav")));
            ASSERT_NE(stav, nullptr);
            stav->setFocus();
            // A mantissa of 75 with two decimals is 75 / 100 = 0.75, the text expected in the
            // list.
            stav->setValue(core::Decimal::fromMantissa(75, 2));
            // Moves the focus off the rate before saving, as a user going on to the next field
            // would, so that the entry is finished first.
            f->control(QStringLiteral("DateDol"))->setFocus();
            script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
            f->Save->click();
            f->Exit->click();
        });
        list->RecvShttDol->click();
        // The row is taken from the grid again, since its index may have changed after the editor.
        // The text is kept because the list is closed by the time it is compared.
        shownRate = list->model->data(list->model->index(list->Grid->currentIndex().row(), 12)).toString();
        EXPECT_EQ(fam(), QStringLiteral("Соколов"));
    });
    EXPECT_EQ(shownRate, QStringLiteral("0.75")) << script.messages().join("|").toStdString();
}

}  // namespace

namespace {

// Pictures of the filter dialog, the list and the status dates' list and editor, when a folder
// for them is given (run under Xvfb by hand).
void Shot(QWidget* w, const QString& file) {
    // The picture is taken of the whole screen, so the window is put in its corner first. The
    // event passes and the pause give it time to be painted.
    w->move(0, 0);
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    QTest::qWait(300);
    // `import` is ImageMagick's screen capture program. execute() waits for it to finish, so the
    // window is not closed before the picture is taken.
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
}

TEST_F(ListForms, Screenshots) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOTS");
    // GTEST_SKIP returns from the test body, so an ordinary run opens no window here.
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
    whenModal<reglist::OpenLorvekForm>([&](reglist::OpenLorvekForm* filter) {
        filter->VseStartDateLrv->click();
        filter->cVidOklFilter->setCode(1);
        Shot(filter, dir + QStringLiteral("/reglist-filter.png"));
        // The two changes made for the picture are undone, so the list opens without a condition
        // and shows its full set of rows.
        filter->VseStartDateLrv->click();
        filter->cVidOklFilter->setCode(0);
        whenModal<reglist::BrowLorvekForm>([&](reglist::BrowLorvekForm* list) {
            list->Grid->setFocus();
            Shot(list, dir + QStringLiteral("/reglist-list.png"));
            // The 49 columns do not fit on one screen; half of the scroll range brings the middle
            // ones into view.
            list->Grid->horizontalScrollBar()->setValue(list->Grid->horizontalScrollBar()->maximum() / 2);
            Shot(list, dir + QStringLiteral("/reglist-list-middle.png"));
            whenModal<reglist::AppendLrvForm>([&](reglist::AppendLrvForm* a) {
                Shot(a, dir + QStringLiteral("/reglist-append.png"));
                a->reject();
            });
            list->AppendLrv->click();
            list->reject();
        });
        filter->BrowLorvek->click();
        whenModal<statusdates::BrowNeAktStatusForm>([&](statusdates::BrowNeAktStatusForm* list) {
            Shot(list, dir + QStringLiteral("/reglist-neaktstatus.png"));
            whenModal<statusdates::EditDataStatusForm>([&](statusdates::EditDataStatusForm* e) {
                Shot(e, dir + QStringLiteral("/reglist-editdatastatus.png"));
                e->reject();
            });
            list->EditDataStatus->click();
            list->reject();
        });
        filter->BrowNeAktStatus->click();
        filter->reject();
    });
    shell::runMenuProcedure(QStringLiteral("OpenLorvek"));
}

}  // namespace

namespace {

TEST_F(ListForms, AStatusDateOfARowDeletedMeanwhileIsNotWritten) {
    bool edited = false;
    whenModal<reglist::OpenLorvekForm>([&](reglist::OpenLorvekForm* filter) {
        whenModal<statusdates::BrowNeAktStatusForm>([&](statusdates::BrowNeAktStatusForm* list) {
            whenModal<statusdates::EditDataStatusForm>([&](statusdates::EditDataStatusForm* e) {
                // Another workstation deletes the row while the editor is open.
                data::Session other;
                data::UseOptions o;
                o.alias = QStringLiteral("Lorvek");
                o.tags = std::vector<data::TagDef>{};
                // A separate session with its own cursor on the same table file, so its moves and
                // changes do not touch the cursor the editor uses.
                data::Cursor& theirs = other.use(lorvek().path(), o);
                // The list and its editor work on the shared cursor, so its record number is that
                // of the row being edited.
                theirs.goTo(lorvek().recno());
                theirs.deleteRecord();
                // The deletion has to be written out before Save is clicked, or the first session
                // could not see it.
                theirs.commit();
                e->MaxDateStatus->click();
                // The date is valid and the question is answered with OK, so the deleted row is
                // the one reason left to refuse. It is found at the write itself, after the
                // confirmation.
                script.answer(forms::Button::Ok, QStringLiteral("записать контрольную дату ?"));
                e->SaveDataStatus->click();
                edited = true;
                e->reject();
            });
            list->EditDataStatus->click();
            list->reject();
        });
        filter->BrowNeAktStatus->click();
        filter->reject();
    });
    shell::runMenuProcedure(QStringLiteral("OpenLorvek"));
    EXPECT_TRUE(edited);
    // A single message: the refusal takes the place of "Запись произведена." and does not come in
    // addition to it.
    EXPECT_EQ(script.messages(),
              QStringList{kRefused + "Запись удалена на другом рабочем месте. Данные не записаны."});
}

}  // namespace
