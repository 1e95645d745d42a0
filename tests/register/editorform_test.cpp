// The form RecvShttDol on a started program over the demo folder: its pages, Esc and "Выйти"
// with and without changes, the pickers as the form runs them (what each speciality picker offers,
// the exchange through the certificate speciality, a post picker closed without a choice), the
// side dialogs and "Записать".
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>

#include "app/modules.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "register/editor/lorvekapp.h"
#include "register/editor/recvshttdol.h"
#include "register/pickers/picker.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"
#include "tests/support/frmrfake.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shttdol::Mode;

// A picker that offers what the step asks for and takes the code the test names.
struct FakePicker {
    // Grows over the whole test and is not cleared here, so tests look at back() for the step just
    // run.
    std::vector<shttdol::PickRequest> requests;
    QList<long long> offered;  // of the last request
    long long take = 0;        // 0: closed without a choice
    // What pickShtat hands back; while it is unset, the staff-schedule step ends without a
    // position.
    std::optional<std::pair<int, int>> position;

    // The callbacks capture this and read take and position when they are called, so a test may
    // change them between clicks on an open form. The FakePicker must therefore outlive the form
    // that holds them.
    shttdol::Pickers pickers() {
        shttdol::Pickers p;
        p.pick = [this](const shttdol::PickRequest& r) -> std::optional<data::Record> {
            requests.push_back(r);
            offered.clear();
            data::Cursor& c = shell::Sess().cursor(r.dictionary);
            // Declared before the scan so that it covers the whole walk, which moves a cursor
            // shared through the session.
            data::CursorState keep(c);
            // The first field is taken to be the code, so this picker suits only dictionaries laid
            // out that way.
            const QString codeField = c.fields().front().name;
            std::optional<data::Record> chosen;
            // The walk goes on after a match, because offered has to list every row that passed
            // the filter. If a code occurred twice, the later row would be the one returned.
            for (c.goTop(); !c.eof(); c.skip()) {
                // A request without a subset offers the whole dictionary. The filter runs before
                // the comparison with take, so a code the form does not offer cannot be taken: the
                // result is then empty, as if the picker had been closed.
                if (r.subset && !r.subset(c)) continue;
                const long long code = c.value(codeField).num().toInt64();
                offered << code;
                if (code == take) chosen = c.scatter();
            }
            return chosen;
        };
        p.pickShtat = [this](int) { return position; };
        return p;
    }
};

// Each test first sets what it needs in cLpu, izBazy and picker, then calls open(), which builds
// the editor and the form. Form and test share one Editor, so a test can act on the controls and
// read the result in ed.copy.
class EditorForm : public shelltest::StartedShell {
  protected:
    // The order matters: widgets need the application, the program starts on the folder, and the
    // cursor is fetched from the session once it has started.
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(kToday);
        start(*folder);
        lorvek = &shell::Sess().cursor(QStringLiteral("Lorvek"));
        frmr = std::make_unique<testsupport::RecordingFrmr>();
    }
    // The form goes first, while the tables and the session it works with are still there; the
    // base class ends the program last.
    void TearDown() override {
        form.reset();
        frmr.reset();
        shelltest::StartedShell::TearDown();
    }
    // cShttLrv is looked up as a field value, not as a record number. The row is located before
    // StartEditor because the editor starts from the cursor passed to it. With tablePickers the
    // real dictionary dialogs replace the fake, and the test has to drive them itself.
    void open(Mode mode, int cShttLrv = 4, bool tablePickers = false) {
        lorvek->locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        });
        ed = shttdol::StartEditor(mode, *lorvek, {}, kToday, names);
        RecvShttDolDeps deps;
        deps.names = &names;
        deps.pickers = tablePickers ? TablePickers() : picker.pickers();
        // cLpu and the reporting date are read here, once, so changing either after open() does
        // not reach this context.
        deps.ctx = {shell::var::DateOtch, kToday, cLpu};
        deps.today = kToday;
        deps.izBazy = izBazy;
        form = std::make_unique<RecvShttDolForm>(ed, deps);
        form->show();
        form->activateWindow();
        // Leaving a control is a focus change, which only an active window sees.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The cast gives null both for an unknown name and for a control of another class; the failure
    // message names the control in either case.
    template <class W = QWidget>
    W* at(const char* name) {
        auto* w = qobject_cast<W*>(form->control(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A button that opens a modal dialog does not return from click() until the dialog closes, so
    // the answer or the whenModal handler must be set up beforehand.
    void click(const char* name) { at<QPushButton>(name)->click(); }
    QString text(const char* name) { return at<QLineEdit>(name)->text(); }
    // The key goes to the focused control, as from a keyboard, and reaches the form's handling
    // from there; the form itself is the target only when nothing has focus. Pending events are
    // then run so that the outcome can be checked at once.
    void esc() {
        QWidget* f = form->focusWidget() ? form->focusWidget() : form.get();
        QTest::keyClick(f, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    // A fixed day, given to the folder, the editor and the form, keeps date checks independent of
    // the machine's clock.
    const QDate kToday{2026, 3, 12};
    std::unique_ptr<shelltest::ShellFolder> folder;
    data::Cursor* lorvek = nullptr;
    shttdol::TableNames names;
    FakePicker picker;
    // Declared before form, as names and picker are, since members are destroyed in reverse order
    // and the form uses all three.
    shttdol::Editor ed;
    std::unique_ptr<RecvShttDolForm> form;
    std::unique_ptr<testsupport::RecordingFrmr> frmr;
    std::function<bool(shttdol::Copy&)> izBazy;
    // The tests that need the "Из базы" button set this to 0 before open(); with 500 the button
    // stays hidden on an edited row.
    int cLpu = 500;
};

TEST_F(EditorForm, FivePagesOnTheRow) {
    open(Mode::Edit);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Реквизиты должности"));
    ASSERT_EQ(form->Pages->count(), 5);
    const QStringList captions = {"Основные данные", "Образование", "Учеба/Сертификат/Категории",
                                  "Включение/исключение", "Примечание"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form->Pages->tabText(i), captions[i]);
    EXPECT_EQ(text("Fam"), QStringLiteral("Волков"));
    EXPECT_EQ(text("Dol"), QStringLiteral("Врач-терапевт участковый (Врачи)"));
    EXPECT_EQ(at<forms::CodeCombo>("cVidOkl")->label(), QStringLiteral("основной"));
    EXPECT_TRUE(at("ChislNas")->isEnabled());
    EXPECT_TRUE(at("NoLorvek")->isEnabled());
    EXPECT_FALSE(at("eDateLrv")->isEnabled());
    // isVisibleTo asks about the button's own state relative to the form, not whether it is on
    // screen at this moment.
    EXPECT_FALSE(form->IzBazy->isVisibleTo(form.get()));
    // Either closed state is accepted: the field may be disabled or merely read-only.
    EXPECT_FALSE(at("StrUtochn")->isEnabled() && !at<QLineEdit>("StrUtochn")->isReadOnly());
    EXPECT_FALSE(at("NeUtochn")->isEnabled());
    // Filling the controls on opening must not count as a change, or Esc would ask its question on
    // an untouched row.
    EXPECT_FALSE(ed.ModiKarta);
}

TEST_F(EditorForm, EscWithoutChangesClosesAtOnce) {
    open(Mode::Edit);
    // No answer is queued, so a question here would be an unexpected one and fail the test.
    script.setThrowOnUnexpected(true);
    esc();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(script.shown().size(), 0);
}

TEST_F(EditorForm, EscAfterAChangeAsksAndStaysOnCancel) {
    open(Mode::Edit);
    at("Stav")->setFocus();
    QTest::keyClicks(at("Stav"), QStringLiteral("0"));
    // The flag is kept twice, in the editor and in the register's variable, and one keystroke has
    // to set both.
    EXPECT_TRUE(ed.ModiKarta);
    EXPECT_TRUE(regvar::ModiKarta.get());
    // Queued before the key is sent, because the question is asked and answered while Esc is being
    // handled.
    script.answer(forms::Button::Cancel, QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"));
    esc();
    EXPECT_TRUE(form->isVisible());
    // The same question comes again: Cancel kept the form open and left the change standing.
    script.answer(forms::Button::Ok, QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"));
    esc();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(script.pending(), 0);
    // The row is read again so that the check concerns the table, not the editor's copy; today's
    // date in ChgDate would mean that something had been written.
    lorvek->refresh();
    EXPECT_FALSE(lorvek->value(QStringLiteral("ChgDate")).date() == kToday);
}

TEST_F(EditorForm, ExitClosesWithoutAskingWithChanges) {
    open(Mode::Edit);
    QTest::keyClicks(at("Primech"), QStringLiteral("x"));
    EXPECT_TRUE(ed.ModiKarta);
    script.setThrowOnUnexpected(true);
    // Unlike Esc, this button closes a changed form without a question.
    form->Exit->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(script.shown().size(), 0);
}

TEST_F(EditorForm, WhatEachSpecialityPickerOffers) {
    open(Mode::Edit);
    // Over the demo dictionary: diploma specialities from the allowed list; internship ones of
    // staff groups 2 and 4 or 9999999 (40601 is not in it), not education-only; certificate ones
    // not education-only or 40100; training ones not education-only, in the training mode.
    const QList<long long> practice = {101,     102, 103, 104, 105, 106, 107, 108,
                                       9999999, 201, 202, 203, 204, 301, 302, 401};
    // The certificate picker offers the sixteen training codes plus 40100, seventeen in all; only
    // the training case expects uchRegim to be set.
    const struct {
        const char* button;
        QList<long long> offered;
        bool uchRegim;
    } cases[] = {
        {"SelectSpecDipl",
         {40100, 40201, 40401, 40802, 40803, 40804, 40805, 40300, 40500, 10000002, 10000007},
         false},
        {"SelectSpcDopObr", {101, 102, 103, 104, 105, 106, 107, 108, 9999999, 301, 302}, false},
        {"SelectSpec", practice + QList<long long>{40100}, false},
        {"SelectSpecUch", practice, true},
    };
    // All four clicks go to one open form with take at 0, so no picker returns a choice, and the
    // form still counts as changed.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        click(k.button);
        ASSERT_FALSE(picker.requests.empty());
        EXPECT_EQ(picker.requests.back().dictionary, QStringLiteral("rSpec"));
        EXPECT_EQ(picker.requests.back().uchRegim, k.uchRegim);
        QList<long long> got = picker.offered, want = k.offered;
        // The fake lists codes in the dictionary's current order, which is not what is tested, so
        // both sides are sorted.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_TRUE(ed.ModiKarta);
    }
    // The training picker ran last, so this shows that its mode is switched off again afterwards.
    EXPECT_FALSE(regvar::UchRegim.get());
}

TEST_F(EditorForm, TheDiplomaSpecialityGoesThroughTheCertificateOneAndLeavesIt) {
    open(Mode::Edit);
    const QString spec = text("Spec");
    // The starting value must be known and differ from the codes picked below; otherwise a
    // certificate speciality left overwritten could go unnoticed.
    ASSERT_EQ(ed.copy.row.cSpec, 101);
    picker.take = 40201;
    click("SelectSpecDipl");
    EXPECT_EQ(ed.copy.row.cSpecDipl, 40201);
    EXPECT_EQ(text("SpecDipl"), QStringLiteral("Педиатрия (Врачи)"));
    // The pick passes through cSpec on its way to cSpecDipl, so both the code and the text shown
    // must be back: 101 before, 40201 for the diploma, 101 after.
    EXPECT_EQ(ed.copy.row.cSpec, 101);
    EXPECT_EQ(text("Spec"), spec);
    // Closed without a choice: the target is empty, the certificate speciality still stands.
    picker.take = 0;
    click("SelectSpcDopObr");
    EXPECT_EQ(ed.copy.row.cSpcDopObr, 0);
    EXPECT_EQ(text("SpcDopObr"), QString());
    EXPECT_EQ(ed.copy.row.cSpec, 101);
    picker.take = 9999999;
    click("SelectSpecUch");
    EXPECT_EQ(ed.copy.row.cSpecUch, 9999999);
    EXPECT_EQ(ed.copy.row.cSpec, 101);
}

TEST_F(EditorForm, APostPickerClosedWithoutAChoiceEmptiesThePostAndKeepsTheDepartment) {
    open(Mode::Edit);
    const QString otd = text("Otd");
    // With an empty department the later comparison would hold even if the picker had wiped it.
    ASSERT_FALSE(otd.isEmpty());
    picker.take = 0;
    click("SelectDol");
    EXPECT_EQ(ed.copy.row.cDol, 0);
    EXPECT_EQ(text("Dol"), QString());
    // Status, cGrupDol and cSpec1 go with the post, so dropping the post has to reset them too.
    EXPECT_EQ(ed.copy.Status, 0);
    EXPECT_EQ(ed.copy.cGrupDol, 0);
    EXPECT_EQ(ed.copy.cSpec1, 0);
    EXPECT_EQ(text("Otd"), otd);
    // No post: neither the population nor, with no doctor test, the internship.
    EXPECT_FALSE(at("ChislNas")->isEnabled());
    EXPECT_EQ(ed.copy.row.DateDopObr, QDate());
    // A post with a staff-schedule position sets its department and conditions of care.
    picker.take = 4002;
    // The first number goes to cOtd and the second to cVidOtd: department 3 replaces the one kept
    // above, and cVidOtd becomes 2.
    picker.position = std::make_pair(3, 2);
    click("SelectDol");
    EXPECT_EQ(text("Dol"), QStringLiteral("Врач-терапевт (Врачи)"));
    EXPECT_EQ(ed.copy.row.cOtd, 3);
    EXPECT_EQ(text("Otd"), QStringLiteral("Хирургическое отделение"));
    EXPECT_EQ(ed.copy.row.cVidOtd, 2);
}

TEST_F(EditorForm, ReasonFiveOpensTheDateOfDeath) {
    open(Mode::Edit);
    // click() acts as the user would and runs the form's handler, which opens the reason and fills
    // the date.
    at<QCheckBox>("NoLorvek")->click();
    EXPECT_TRUE(at("cPrichina")->isEnabled());
    EXPECT_EQ(ed.copy.row.eDateLrv, kToday);  // the program's start-up date of this run
    auto* reason = at<forms::CodeCombo>("cPrichina");
    reason->setCode(5);
    // Setting the code from a program does not raise activated, which Qt keeps for a user's
    // choice, so it is emitted by hand to run the form's handler.
    emit reason->activated(reason->currentIndex());
    EXPECT_EQ(ed.copy.Prichina, QStringLiteral("Смерть"));
    // A disabled button ignores click(), and the dialog expected below would then never open.
    ASSERT_TRUE(at("DopRecvIskl")->isEnabled());
    // Registered before the click, since the dialog runs modally inside it.
    testsupport::whenModal<DopRecvIskl>([&](DopRecvIskl* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Дополнительный реквизит исключения из Лорвека"));
        auto* date = d->findChild<forms::DateEdit*>(QStringLiteral("DateSmerti"));
        ASSERT_NE(date, nullptr);
        // With no date stored yet, the dialog proposes the current day; the test changes it to
        // tell a stored value from the default.
        EXPECT_EQ(date->value(), kToday);
        date->setValue(QDate(2026, 3, 1));
        d->Exit->click();
    });
    click("DopRecvIskl");
    EXPECT_EQ(ed.copy.row.DateSmerti, QDate(2026, 3, 1));
    // Leaving reason 5 must also drop what was entered for it: 1 March 2026 becomes an empty date,
    // so no date of death stays in the row under another reason.
    reason->setCode(1);
    emit reason->activated(reason->currentIndex());
    EXPECT_FALSE(at("DopRecvIskl")->isEnabled());
    EXPECT_EQ(ed.copy.row.DateSmerti, QDate());
}

TEST_F(EditorForm, TheAdditionalDetailsDialog) {
    open(Mode::Edit);
    // Cleared so that the checks inside the dialog see only the effect of its own boxes.
    ed.ModiKarta = false;
    testsupport::whenModal<DopRecvPrimech>([&](DopRecvPrimech* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Дополнительные реквизиты (примечание)"));
        // Department 4, post 4001, diploma 40100: the three texts closed while empty.
        for (const char* n : {"DolDop", "OtdDop", "SpecDiplDp"})
            EXPECT_FALSE(d->findChild<QWidget*>(QString::fromLatin1(n))->isEnabled()) << n;
        d->findChild<QCheckBox*>(QStringLiteral("NoShtt"))->click();
        EXPECT_FALSE(ed.ModiKarta);  // the staff-schedule box does not count as a change
        d->findChild<QCheckBox*>(QStringLiteral("sVrachom"))->click();
        EXPECT_TRUE(ed.ModiKarta);
        d->Exit->click();
    });
    click("DopRecvPrimech");
    // Both boxes reach the row, although only the second one marked the form as changed.
    EXPECT_TRUE(ed.copy.row.NoShtt);
    EXPECT_TRUE(ed.copy.row.sVrachom);
}

TEST_F(EditorForm, SaveWritesAndTheNewRowsEditorGoesOnEditingIt) {
    open(Mode::Append);
    EXPECT_FALSE(at("NoLorvek")->isEnabled());
    // setText does not move the focus, and the formatting runs when a field is left. Hence the
    // walk Fam, Otch, Im: each step leaves the field whose handler is wanted.
    at<QLineEdit>("Fam")->setText(QStringLiteral("зайцев"));
    at<QLineEdit>("Fam")->setFocus();
    at<QLineEdit>("Otch")->setText(QStringLiteral("ильинична"));
    at<QLineEdit>("Otch")->setFocus();  // leaving Fam formats it
    at<QLineEdit>("Im")->setFocus();    // leaving Otch gives the sex
    EXPECT_EQ(text("Fam"), QStringLiteral("Зайцев"));
    EXPECT_EQ(ed.copy.row.Pol, QStringLiteral("Ж"));
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    click("SaveRecvShttDol");
    // After the first save the editor is in edit mode and holds the new record's number, so a
    // further save concerns that record.
    EXPECT_EQ(ed.mode, Mode::Edit);
    EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("EDIT"));
    EXPECT_FALSE(regvar::ModiKarta.get());
    EXPECT_GT(ed.recno, 0u);
    EXPECT_FALSE(at("NoLorvek")->isEnabled());  // still the editor of a new row
    // Read back through the cursor to show that the formatted surname is in the table, not just in
    // the form.
    lorvek->goTo(ed.recno);
    EXPECT_EQ(lorvek->value(QStringLiteral("Fam")).text(), QStringLiteral("Зайцев"));
}

TEST_F(EditorForm, TheDictionaryPickersOfTheRegister) {
    open(Mode::Edit, 4, true);
    // The diploma specialities of the demo dictionary that the allowed list holds.
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        // The same eleven diploma specialities that the fake picker was offered, now counted in
        // the real grid.
        EXPECT_EQ(p->Grid1->model()->rowCount(), 11);
        // Which code stands in the first row depends on the grid's order, so the result is checked
        // against the allowed list and not against a fixed code.
        p->Grid1->selectRow(0);
        p->OkSelect->click();
    });
    click("SelectSpecDipl");
    EXPECT_TRUE(shttdol::OfferedSpecDipl(ed.copy.row.cSpecDipl, 0, true));
    EXPECT_EQ(ed.copy.row.cSpec, 101);  // the certificate speciality as it was
    // A department chosen; then a picker left with Esc leaves its target empty.
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        EXPECT_EQ(p->objectName(), QStringLiteral("SelectOtd"));
        p->Grid1->selectRow(1);
        p->OkSelect->click();
    });
    click("SelectOtd");
    EXPECT_GT(ed.copy.row.cOtd, 0);
    // The text shown must match the code stored, whichever department the second row holds.
    EXPECT_EQ(text("Otd"), names.otd(ed.copy.row.cOtd));
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) { p->Exit->click(); });
    click("SelectUcheb");
    EXPECT_EQ(ed.copy.row.cUcheb, 0);
    EXPECT_EQ(text("Ucheb"), QString());
}

TEST_F(EditorForm, FromTheBaseFillsANewRowWithoutCountingAsAChange) {
    // Set before open(), which copies it into the context.
    cLpu = 0;
    // Stands in for the search of the base: it fills the copy directly and returns true, which the
    // form takes as success and answers by showing the new values.
    izBazy = [](shttdol::Copy& c) {
        c.row.Fam = QStringLiteral("Березина");
        c.row.cSpcDopObr = 103;
        c.row.DateDopObr = QDate(2014, 8, 31);
        return true;
    };
    open(Mode::Append);
    ASSERT_TRUE(form->IzBazy->isVisibleTo(form.get()));
    form->IzBazy->click();
    EXPECT_EQ(text("Fam"), QStringLiteral("Березина"));
    EXPECT_FALSE(ed.ModiKarta);
    // Once the row has been filled, the button is withdrawn.
    EXPECT_FALSE(form->IzBazy->isVisibleTo(form.get()));
    // No post yet, but the internship the base brought stays open.
    EXPECT_TRUE(at("DateDopObr")->isEnabled());
}

TEST_F(EditorForm, TheEntryTakesTheListsRelationsOffAndPutsThemBack) {
    // The orders, the relation and the current row are set up as a list would leave them, so that
    // there is something to take off and restore. goTo uses the record number here, whereas open()
    // searches by code.
    data::Cursor& rOtd = shell::Sess().cursor(QStringLiteral("rOtd"));
    data::Cursor& rPrich = shell::Sess().cursor(QStringLiteral("rPrich"));
    rOtd.setOrder(QStringLiteral("cOtd"));
    rPrich.setOrder(QStringLiteral("cPrichina"));
    lorvek->setRelation(QStringLiteral("cOtd"), rOtd);
    lorvek->goTo(4);
    const QString notice = QStringLiteral(
        "Если отчет по состоянию на 01.03.2026 отправлен в ЗЕНТ, \rто отчетный "
        "месяц необходимо изменить.");
    // Today is 12 March 2026. A reporting date of 5 March gives no notice, 1 March gives one, and
    // 1 November 2025 gives two, with the wrong-month warning first.
    const struct {
        QDate otch;
        QStringList notices;
    } cases[] = {
        {QDate(2026, 3, 5), {}},
        {QDate(2026, 3, 1), {notice}},
        {QDate(2025, 11, 1),
         {QStringLiteral("Текущий месяц или системная дата указаны неверно !!!"),
          QStringLiteral(
              "Если отчет по состоянию на 01.11.2025 отправлен в ЗЕНТ, \rто отчетный месяц необходимо "
              "изменить.")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.otch.toString().toStdString());
        shell::var::DateOtch = k.otch;
        script.clear();
        // Set on purpose, so that the check inside the form proves that the entry clears it.
        regvar::ModiKarta = true;
        // These checks run while the form is open, when the relation must be off and rPrich in its
        // CodPos order. Exit then lets RecvShttDol return, and the checks after the call see the
        // restored state.
        testsupport::whenModal<RecvShttDolForm>([&](RecvShttDolForm* f) {
            EXPECT_TRUE(lorvek->relationChildren().empty());
            EXPECT_EQ(rPrich.order(), QStringLiteral("CodPos"));
            EXPECT_FALSE(regvar::ModiKarta.get());
            EXPECT_EQ(regvar::TipKnopki.get(), QStringLiteral("EDIT"));
            EXPECT_EQ(f->editor().copy.row.Fam, QStringLiteral("Волков"));
            f->Exit->click();
        });
        // Does not return until the form is closed, so the handler above has to be in place first.
        RecvShttDol(QStringLiteral("EDIT"));
        EXPECT_EQ(script.messages(), k.notices);
        EXPECT_EQ(lorvek->relationKeys(), QStringList{QStringLiteral("cOtd")});
        EXPECT_EQ(lorvek->recno(), 4u);
        EXPECT_EQ(rPrich.order(), QStringLiteral("cPrichina"));
    }
}

// Pictures of the five pages, when a folder for them is given (run under Xvfb by hand).
TEST_F(EditorForm, Screenshots) {
    // Without the variable the test is skipped, so ordinary runs need neither a screen nor the
    // capture program.
    const QString dir = qEnvironmentVariable("LORVEK_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
    open(Mode::Edit, 1);
    // The whole root window is captured, so the form is put in its corner.
    form->move(0, 0);
    for (int i = 0; i < 5; ++i) {
        form->Pages->setCurrentIndex(i);
        // The page needs time to be laid out and painted before an outside program takes the
        // picture.
        for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
        QTest::qWait(200);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     dir + QStringLiteral("/editor-page%1.png").arg(i + 1)});
    }
    testsupport::whenModal<DopRecvPrimech>([&](DopRecvPrimech* d) {
        QTest::qWait(200);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     dir + QStringLiteral("/editor-dopprimech.png")});
        d->Exit->click();
    });
    click("DopRecvPrimech");
}

}  // namespace

namespace {

// "Из базы" is looked at on opening and after a post is chosen: a surname typed and left keeps
// the button, which then refuses with the base's own message; choosing a post then hides it.
TEST_F(EditorForm, FromTheBaseAfterASurnameIsTypedRefusesAndAPostChoiceHidesIt) {
    cLpu = 0;
    // The base present, so that the refusal is the typed identity's.
    data::TableDef def = *data::Catalogue::instance().find(QStringLiteral("LorvekApp"));
    // Created in the program's folder, where the import looks for it; no rows are added.
    data::create(def, shell::ProgramDir(), true);
    // Only an empty file with the index's name is made: its presence is what this test needs, as
    // the refusal comes before any row is chosen.
    QFile cdx(shell::ProgramFile(QStringLiteral("LorvekApp.cdx")));
    ASSERT_TRUE(cdx.open(QIODevice::WriteOnly));
    cdx.close();
    izBazy = [this](shttdol::Copy& c) {
        return shttdol::IzBazy(c, names, [](data::Cursor& a) { return !a.eof(); });
    };
    open(Mode::Append);
    ASSERT_TRUE(form->IzBazy->isVisibleTo(form.get()));
    at<QLineEdit>("Fam")->setText(QStringLiteral("зайцев"));
    at<QLineEdit>("Fam")->setFocus();
    at<QLineEdit>("Im")->setFocus();  // the surname left
    EXPECT_EQ(text("Fam"), QStringLiteral("Зайцев"));
    // The surname is already filled, yet the button remains, because leaving a field does not look
    // at it again.
    ASSERT_TRUE(form->IzBazy->isVisibleTo(form.get()));
    // Earlier messages are dropped so that the list compared below holds the refusal alone.
    script.clear();
    form->IzBazy->click();
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Ошибочное действие!\r") +
                                             QStringLiteral("Подружаемые реквизиты частично заполнены.")});
    EXPECT_EQ(text("Fam"), QStringLiteral("Зайцев"));
    // A post chosen looks again: the identity is no longer empty.
    picker.take = 4002;
    // The pick itself succeeds; what matters is that the form now checks the identity again, finds
    // the surname and hides the button.
    click("SelectDol");
    EXPECT_FALSE(form->IzBazy->isVisibleTo(form.get()));
}

}  // namespace
