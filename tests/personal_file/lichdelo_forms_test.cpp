/*
 * Drives the personal-file list, its editor, the pickers and the periods' editor over the demo
 * data, with dialogs answered by the tests. The fixture starts the shell on a copy of the data,
 * and open places the cursors, sets the worker context and builds the editor from the row the list
 * hands over. Modal windows block the call that opens them, so their handlers and the scripted
 * answers have to be queued before the click or the save. Requests to the federal register are
 * caught by RecordingFrmr, and the tests compare their kinds and order. The list, the editors and
 * the tests share the session's cursors, so moving one in a test is seen by the forms.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QThread>
#include <memory>

#include "app/modules.h"
#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/lichdelo/frmrlichdelo.h"
#include "personal_file/lichdelo/pickers.h"
#include "personal_file/neispol/frmrneispol.h"
#include "personal_file/pickers/selectfrmrdol.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "tests/support/addmode.h"
#include "tests/support/frmrfake.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::ShellFolder;
using testsupport::whenModal;

// Oid of the therapeutic department, which has one subdivision with the same oid and .1 at the
// end.
const QString kTherapy = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.2");

// Keeps one shell, one list and one editor for each test. Tests reach the editor's controls
// directly and read its row, so they see the state before anything is saved.
class LichDeloForms : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        // The modules are installed into the session and variables before the shell is started on
        // the folder.
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<ShellFolder>(QDate(2026, 6, 10));
        start(*folder);
    }
    void TearDown() override {
        // Goes from the inside out: the forms work on the session's cursors, so they are destroyed
        // before the main window is closed, and the folder with the tables goes last.
        editor.reset();
        list.reset();
        closeMain();
        folder.reset();
    }
    static data::Cursor& cur(const char* alias) { return shell::Sess().cursor(QLatin1String(alias)); }

    // The editor over the demo record `cLichDelo`, as the list opens it, shown without a loop.
    void open(long long cLichDelo) {
        data::Cursor& t = cur("FrmrLichDelo");
        // Stops the helper when the demo has no such record; the cursor then stays on the found
        // row, which both the list and the editor use.
        ASSERT_TRUE(t.locate([&](const data::Cursor& c) {
            return c.value(QStringLiteral("cLichDelo")).num().toInt64() == cLichDelo;
        }));
        const int owner = t.value(QStringLiteral("cPrsnl")).toInt();
        data::Cursor& lorvek = cur("Lorvek");
        // The worker context is taken from the current row of Lorvek, so that cursor has to stand
        // on the owner of the record first.
        ASSERT_TRUE(lorvek.locate(
            [&](const data::Cursor& c) { return c.value(QStringLiteral("cPrsnl")).toInt() == owner; }));
        pf::SetWorkerContext(lorvek);
        list = std::make_unique<pf::FrmrLichDeloList>(t);
        data::Record captured;
        uint32_t recno = 0;
        // Takes the place of opening the editor: Edit hands over the prepared row and its record
        // number, and the test builds the editor from them without entering a modal loop.
        list->editorOpener = [&](const QString&, data::Record row, uint32_t n) {
            captured = std::move(row);
            recno = n;
        };
        list->Edit();
        editor = std::make_unique<pf::EditFrmrLichDelo>(t, captured, QStringLiteral("EDIT"), recno);
        // Shown without exec, so the pending events are processed by hand before a test looks at
        // the controls.
        editor->show();
        QCoreApplication::processEvents();
    }
    // Setting the text from code is not a finished edit, so the signal that the editor reacts to
    // is emitted by hand. An empty text clears the end date.
    void setEnd(const char* text) {
        editor->eDate->setText(QString::fromLatin1(text));
        emit editor->eDate->editingFinished();
    }
    // A combo box reports activated for a choice by the user and not for a change from code, so
    // the signal is sent here.
    void setBasis(int code) {
        editor->cOsnovUvol->setCode(code);
        emit editor->cOsnovUvol->activated(editor->cOsnovUvol->currentIndex());
    }
    // Reads the editor's working row and not the control, which shows what a save would start
    // from.
    QString value(const char* name) { return editor->row().get(QLatin1String(name)).text(); }

    std::unique_ptr<ShellFolder> folder;
    std::unique_ptr<pf::FrmrLichDeloList> list;
    std::unique_ptr<pf::EditFrmrLichDelo> editor;
};

// The controls depend on each other in a chain: an end date enables the basis, and basis 2 enables
// the reason. Going back along the chain also clears what was chosen, so no reason or basis
// remains in the row behind a disabled control.
TEST_F(LichDeloForms, TheEndBasisAndTheReasonAreEnabledByTheEndAndTheBasis) {
    open(5);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Редактирование личного дела"));
    EXPECT_FALSE(editor->cOsnovUvol->isEnabled());
    EXPECT_FALSE(editor->VibratPrich->isEnabled());
    EXPECT_TRUE(editor->VibratSubOtd->isEnabled());  // the record has a subdivision
    EXPECT_EQ(editor->SubOtd->text(), QStringLiteral("Палаты терапевтического отделения"));
    EXPECT_EQ(editor->OtdFrmr->text(), QStringLiteral("Терапевтическое отделение"));

    setEnd("31.05.2026");
    EXPECT_TRUE(editor->cOsnovUvol->isEnabled());
    EXPECT_FALSE(editor->VibratPrich->isEnabled());
    setBasis(2);
    EXPECT_TRUE(editor->VibratPrich->isEnabled());
    // Puts a reason into the row without the picker, so that the change to basis 1 has something
    // to clear.
    editor->row().set(QStringLiteral("cPrichUvol"), 17);
    editor->row().set(QStringLiteral("PrichUvol"), QStringLiteral("Сокращение"));
    setBasis(1);
    EXPECT_FALSE(editor->VibratPrich->isEnabled());
    EXPECT_EQ(editor->row().get(QStringLiteral("cPrichUvol")).toInt(), 0);
    EXPECT_EQ(value("PrichUvol"), QString());
    // Without an end the basis loses its value too, not only its enabled state.
    setEnd("");
    EXPECT_FALSE(editor->cOsnovUvol->isEnabled());
    EXPECT_EQ(editor->row().get(QStringLiteral("cOsnovUvol")).toInt(), 0);
}

// Choosing a department recounts its subdivisions and drops the one chosen before. The cursor
// FrmrOtd serves both pickers under different filters and orders, so the end of the test checks
// that it is handed back as it was.
TEST_F(LichDeloForms, TheDepartmentPickerCountsTheSubdivisions) {
    open(4);  // the polyclinic, no subdivision
    EXPECT_FALSE(editor->VibratSubOtd->isEnabled());
    // Builds the handler for one choice: it moves the dictionary's cursor to the oid, brings the
    // grid to that row and confirms. The oid is copied into the handler, which runs later, inside
    // the modal loop.
    auto choose = [](const QString& oid) {
        return [oid](pickers::PickerForm* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Выбор структурного подразделения (ФРМР)"));
            data::Cursor& d = cur("FrmrOtd");
            ASSERT_TRUE(d.locate(
                [&](const data::Cursor& c) { return c.value(QStringLiteral("OtdOid")).text() == oid; }));
            f->Grid1->syncToCursor();
            f->OkSelect->click();
        };
    };
    // Queued before the click, because the click returns only after the picker is closed.
    whenModal<pickers::PickerForm>(choose(kTherapy));
    editor->VibratOtd->click();
    EXPECT_EQ(value("OtdOid"), kTherapy);
    EXPECT_EQ(editor->OtdFrmr->text(), QStringLiteral("Терапевтическое отделение"));
    EXPECT_TRUE(editor->row().get(QStringLiteral("OkSubOtd")).logical());
    EXPECT_TRUE(editor->VibratSubOtd->isEnabled());

    whenModal<pickers::PickerForm>([](pickers::PickerForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Выбор отделения стационара (ФРМР)"));
        // The picker shows just the subdivisions of the department chosen above, and this one has
        // a single row.
        EXPECT_EQ(cur("FrmrOtd").count(), 1);
        f->OkSelect->click();
    });
    editor->VibratSubOtd->click();
    EXPECT_EQ(value("SubOtdOid"), kTherapy + QStringLiteral(".1"));

    // A department without subdivisions clears the one chosen and disables its button.
    whenModal<pickers::PickerForm>(choose(QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.4")));
    editor->VibratOtd->click();
    EXPECT_FALSE(editor->row().get(QStringLiteral("OkSubOtd")).logical());
    EXPECT_FALSE(editor->VibratSubOtd->isEnabled());
    EXPECT_EQ(value("SubOtdOid"), QString());
    // Closed without a choice: the department stays empty.
    whenModal<pickers::PickerForm>([](pickers::PickerForm* f) { f->reject(); });
    editor->VibratOtd->click();
    // The department ending in .0.4 was confirmed just before, so the empty value means that
    // closing the picker without a choice clears the earlier one.
    EXPECT_EQ(value("OtdOid"), QString());
    EXPECT_EQ(cur("FrmrOtd").order(), QStringLiteral("OtdOid"));  // the dictionary's own order again
    EXPECT_FALSE(cur("FrmrOtd").hasFilter());
}

TEST_F(LichDeloForms, TheReasonPickerReturnsTheTrimmedName) {
    // Record 24 is the demo's closed one, so the reason button can be used without entering an end
    // date first.
    open(24);
    whenModal<pickers::PickerForm>([](pickers::PickerForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Причины увольнения (ФРМР)"));
        data::Cursor& d = cur("FrmrPrichUvol");
        ASSERT_TRUE(d.locate(
            [](const data::Cursor& c) { return c.value(QStringLiteral("cPrichUvol")).toInt() == 2; }));
        f->Grid1->syncToCursor();
        f->OkSelect->click();
    });
    editor->VibratPrich->click();
    EXPECT_EQ(editor->row().get(QStringLiteral("cPrichUvol")).toInt(), 2);
    EXPECT_EQ(editor->PrichUvol->text(), QStringLiteral("Соглашение сторон"));
}

// The dictionary holds group headings among the posts, recognised by an empty Grup. Choosing a
// heading gives a message and keeps the picker open, and a real post can then be chosen in the
// same window.
TEST_F(LichDeloForms, ThePostPickerRefusesAGroupRow) {
    open(4);
    whenModal<pickers::PickerForm>([this](pickers::PickerForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Выбор должности (ФРМР)"));
        data::Cursor& d = f->dict();
        ASSERT_TRUE(
            d.locate([](const data::Cursor& c) { return c.value(QStringLiteral("Grup")).text().isEmpty(); }));
        f->grid()->syncToCursor();
        // Called directly to get its result: false means refused, and the window must still be
        // visible afterwards.
        EXPECT_FALSE(f->Choose());
        EXPECT_TRUE(f->isVisible());
        ASSERT_TRUE(d.locate([](const data::Cursor& c) {
            return c.value(QStringLiteral("Grup")).text() == QStringLiteral("Врачи");
        }));
        f->grid()->syncToCursor();
        f->OkSelect->click();
        (void)this;
    });
    editor->VibratDol->click();
    // Read after the picker has closed, but the message was given by the refused choice inside it.
    EXPECT_EQ(script.messages().value(0),
              QStringLiteral("Ошибочное действие!\rВыбрана группа специальностей, а не специальность."));
    EXPECT_TRUE(editor->DolFrmr->text().endsWith(QStringLiteral(" (Врачи)")))
        << editor->DolFrmr->text().toStdString();
    EXPECT_NE(editor->row().get(QStringLiteral("cDolFrmr")).toInt(), 0);
}

// A refused save must leave no request behind, and an accepted one exactly one update. The rate
// 0.2 is outside the four allowed values and 0.75 is one of them.
TEST_F(LichDeloForms, ASaveRunsTheRulesAndQueuesTheUpdate) {
    open(4);
    testsupport::RecordingFrmr frmr;
    editor->Stavka->setText(QStringLiteral("0.2"));
    EXPECT_FALSE(editor->SaveLichDelo());
    EXPECT_EQ(script.messages().value(0),
              QStringLiteral(
                  "Ошибочное действие!\rСтавка должна принимать следующие значения: 0.25, 0.5, 0.75, 1.0."));
    EXPECT_TRUE(frmr.calls.empty());
    // Drops the first message, so that the text printed on failure belongs to the second save.
    script.clear();
    editor->Stavka->setText(QStringLiteral("0.75"));
    script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
    EXPECT_TRUE(editor->SaveLichDelo()) << script.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(frmr.kinds(), QStringList{QStringLiteral("PersonCardUpdate")});
    // The saved value is read from the table's current row, so the save has to leave the cursor on
    // the record it wrote.
    EXPECT_EQ(cur("FrmrLichDelo").value(QStringLiteral("Stavka")).num().toString(2), QStringLiteral("0.75"));
    EXPECT_EQ(script.waitText(), QStringLiteral("Запись произведена"));
}

// The same form is saved twice. The first save creates the record and switches the mode, so the
// second one updates it instead of adding another; the kinds of the two requests show this.
TEST_F(LichDeloForms, AnAddTurnsTheEditorToEditMode) {
    open(4);
    testsupport::RecordingFrmr frmr;
    data::Cursor& t = cur("FrmrLichDelo");
    // Record number 0 goes with APPEND: there is no stored row yet. The row comes from the list's
    // first add mode and is then overwritten field by field.
    pf::EditFrmrLichDelo add(t, list->newRow(1), QStringLiteral("APPEND"), 0);
    add.show();
    QCoreApplication::processEvents();
    // A combined post in the children's polyclinic, whose position is held in full.
    add.row().set(QStringLiteral("OtdOid"), QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.5"));
    add.row().set(QStringLiteral("cDolFrmr"), 204);
    add.row().set(QStringLiteral("cVidOkl"), 4);
    add.row().set(QStringLiteral("Stavka"), core::Decimal(0));
    add.row().set(QStringLiteral("sDate"), QDate(2026, 5, 4));
    // The values were set in the row behind the controls, so the binding is loaded before the save
    // reads the form.
    add.binding().load();
    // One answer for each of the two saves, since each asks its question again.
    script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
    script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
    // Both results are kept before they are checked, so the failure text holds the messages of
    // both saves.
    const bool first = add.SaveLichDelo();
    const bool second = add.SaveLichDelo();
    EXPECT_TRUE(first && second) << script.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(frmr.kinds(),
              (QStringList{QStringLiteral("PersonCardCreate"), QStringLiteral("PersonCardUpdate")}));
    EXPECT_EQ(add.mode(), QStringLiteral("EDIT"));
    EXPECT_EQ(add.row().get(QStringLiteral("cLichDelo")).num().toInt64(), 27);  // the demo's largest is 26
}

// Mode 1 fills the new row from the worker's register row and translates the local post 4001 to
// the federal 201 with its text. Department and end date stay empty because they have to be
// entered. Mode 3 gives a blank row that still carries the worker's number.
TEST_F(LichDeloForms, AddMode1TakesTheRegisterRowsStartKindRateAndFederalPost) {
    open(4);  // worker 4's main post: local post 4001, federal post 201
    const data::Record r = list->newRow(1);
    EXPECT_EQ(r.get(QStringLiteral("sDate")).date(), QDate(2005, 9, 1));
    EXPECT_EQ(r.get(QStringLiteral("cVidOkl")).toInt(), 1);
    EXPECT_EQ(r.get(QStringLiteral("Stavka")).num().toString(2), QStringLiteral("1.00"));
    EXPECT_EQ(r.get(QStringLiteral("cDolFrmr")).toInt(), 201);
    EXPECT_EQ(r.get(QStringLiteral("DolFrmr")).text(), QStringLiteral("Врач-терапевт участковый (Врачи)"));
    EXPECT_EQ(r.get(QStringLiteral("OtdOid")).text(), QString());
    EXPECT_FALSE(r.get(QStringLiteral("eDate")).date().isValid());
    const data::Record blank = list->newRow(3);
    EXPECT_EQ(blank.get(QStringLiteral("cDolFrmr")).toInt(), 0);
    EXPECT_EQ(blank.get(QStringLiteral("cPrsnl")).toInt(), 4);
}

// Mode 4 asks before it sends anything. Cancel leaves the list of calls empty, and the second
// round with Ok sends one load request for FrmrLichDelo.
TEST_F(LichDeloForms, AddMode4LoadsFromTheFederalRegisterAfterTheQuestion) {
    open(4);
    shell::Sess().select(QStringLiteral("FrmrLichDelo"));
    testsupport::RecordingFrmr frmr;
    script.answer(forms::Button::Cancel, QStringLiteral("отправить запрос на данные личного дела ФРМР ?"));
    // Also checks that the mode is offered as enabled before it is chosen.
    testsupport::answerAddMode("Regim4",
                               [](pf::FrmrAppRegimAskForm* f) { EXPECT_TRUE(f->Regim4->isEnabled()); });
    list->AddLichDelo();
    EXPECT_TRUE(frmr.calls.empty());
    script.answer(forms::Button::Ok, QStringLiteral("отправить запрос на данные личного дела ФРМР ?"));
    testsupport::answerAddMode("Regim4");
    list->AddLichDelo();
    // Kinds are filtered by the request's name here, so the result lists the tables asked for.
    EXPECT_EQ(frmr.kinds(QStringLiteral("ZaprosZagruzDataFrmr")),
              QStringList{QStringLiteral("FrmrLichDelo")});
    // The closing message is the last one given; earlier ones of the same test remain in the
    // script.
    EXPECT_EQ(script.messages().value(script.messages().size() - 1),
              QStringLiteral("Процесс загрузки данных личного дела с ФРМР завершен."));
}

// The list works on the shared cursor FrmrNeIspol with a filter and an order of its own. Both are
// checked inside the window and again after it closes, when the filter is gone and the order is
// cPrsnl.
TEST_F(LichDeloForms, ThePeriodsListIsRestrictedToTheRecordAndRestoredAfter) {
    open(6);  // worker 5's record with one period
    data::Cursor& n = cur("FrmrNeIspol");
    whenModal<pf::FrmrNeIspolList>([&](pf::FrmrNeIspolList* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Временное неисполнение функциональных обязанностей"));
        EXPECT_EQ(n.count(), 1);
        EXPECT_EQ(n.order(), QStringLiteral("sDateNeis"));
        f->reject();
    });
    list->OpenNeIspol();
    EXPECT_FALSE(n.hasFilter());
    EXPECT_EQ(n.order(), QStringLiteral("cPrsnl"));
}

TEST_F(LichDeloForms, APeriodIsCheckedAndSavedThroughItsEditor) {
    open(9);  // worker 8's record with the demo's open period
    testsupport::RecordingFrmr frmr;
    data::Cursor& t = cur("FrmrLichDelo");
    // Copies the fields of the current personal file to the shared variables before the period's
    // editor is built, while the cursor stands on record 9.
    t.scatterTo(shell::Vars());
    // The record number ties the period's editor to its personal file; it is taken before the save
    // can move the cursor.
    const uint32_t card = t.recno();
    data::Record blank = data::Cursor::blankRecord(cur("FrmrNeIspol").fields());
    pf::EditFrmrNeIspol form(cur("FrmrNeIspol"), blank, QStringLiteral("APPEND"), 0, card);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Редактирование временного неисполнение функциональных обязанностей"));
    // The blank record fails on the missing start date, and the form stays usable for the second
    // attempt.
    EXPECT_FALSE(form.SaveNeIspol());
    EXPECT_EQ(script.messages().value(0),
              QStringLiteral("Ошибочное действие!\rНе указана дата начала временного "
                             "неисполнения функциональных обязанностей."));
    // An earlier, closed period beside the open one.
    form.cPrichNeis->setCode(5);
    form.sDateNeis->setText(QStringLiteral("01.02.2020"));
    form.eDateNeis->setText(QStringLiteral("01.03.2020"));
    script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
    EXPECT_TRUE(form.SaveNeIspol()) << script.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(frmr.kinds(), QStringList{QStringLiteral("PersonCardUpdate")});
    // The request carries the personal file and not the period: its values belong to record 9.
    EXPECT_EQ(frmr.calls[0].values.get(QStringLiteral("cLichDelo")).toInt(), 9);
    EXPECT_EQ(form.mode(), QStringLiteral("EDIT"));
    // The test entered neither number, so the editor itself must have written the personal file 9
    // and its worker 8 into the new period.
    EXPECT_EQ(cur("FrmrNeIspol").value(QStringLiteral("cLichDelo")).toInt(), 9);
    EXPECT_EQ(cur("FrmrNeIspol").value(QStringLiteral("cPrsnl")).toInt(), 8);
}

// Under a display (xvfb-run with LORVEK_SHOT set to a file) the editor over the demo's closed
// record is photographed.
TEST_F(LichDeloForms, Screenshot) {
    const QString shot = qEnvironmentVariable("LORVEK_SHOT");
    // Without the variable the test is skipped, so an ordinary run needs neither a display nor the
    // import program.
    if (shot.isEmpty()) GTEST_SKIP() << "LORVEK_SHOT not set";
    open(24);
    if (main) main->hide();
    editor->move(20, 20);
    // Processes events for 20 rounds of 50 ms, about a second, so that the window is painted
    // before the whole screen is captured.
    auto photograph = [](const QString& file) {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(50);
        }
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), file});
    };
    photograph(shot);
    editor->hide();
    // The list of the worker with the closed record, and the periods' editor.
    data::Cursor& t = cur("FrmrLichDelo");
    // The column's number is looked up once and captured by value, as the filter runs for each
    // row.
    const int owner = t.field(QStringLiteral("cPrsnl"));
    t.setFilter([owner](const data::Cursor& c) { return c.value(owner).toInt() == 11; });
    t.setOrder(QStringLiteral("sDate"));
    t.goTop();
    list->grid()->refresh();
    if (main) main->show();
    list->move(20, 20);
    list->show();
    // The other pictures are named by replacing edit.png in the given path, so the variable has to
    // end with that name for them to get files of their own.
    photograph(QString(shot).replace(QStringLiteral("edit.png"), QStringLiteral("list.png")));
    list->hide();
    // The filter was set for the picture of the list and is removed from the shared cursor
    // afterwards.
    t.clearFilter();
    data::Record period = data::Cursor::blankRecord(cur("FrmrNeIspol").fields());
    period.set(QStringLiteral("cPrichNeis"), 2);
    period.set(QStringLiteral("sDateNeis"), QDate(2012, 3, 1));
    period.set(QStringLiteral("eDateNeis"), QDate(2013, 9, 1));
    pf::EditFrmrNeIspol neispol(cur("FrmrNeIspol"), period, QStringLiteral("EDIT"), 1, editor->savedRecno());
    neispol.move(20, 20);
    neispol.show();
    photograph(QString(shot).replace(QStringLiteral("edit.png"), QStringLiteral("neispol.png")));
    neispol.hide();
    data::Cursor& dol = cur("FrmrDol");
    // The picker is shown in the order of StrPos; the filter and the order cDolFrmr are put back
    // after the picture.
    dol.setOrder(QStringLiteral("StrPos"));
    pickers::PickerForm picker(pf::SelectFrmrDolSection(), dol, pf::DolFrmrCurrent);
    picker.move(20, 20);
    picker.show();
    photograph(QString(shot).replace(QStringLiteral("edit.png"), QStringLiteral("selectdol.png")));
    picker.hide();
    dol.clearFilter();
    dol.setOrder(QStringLiteral("cDolFrmr"));
    // Enlarged, every control rescaled with the window.
    if (main) main->hide();
    editor->show();
    editor->raise();
    // Thirty per cent larger in integer arithmetic: a width of 800 becomes 800 * 13 / 10 = 1040.
    // Multiplying first keeps the fraction from being lost.
    editor->resize(editor->width() * 13 / 10, editor->height() * 13 / 10);
    photograph(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-large.png")));
    // Only the first picture is checked for existence; the others are meant to be looked at.
    EXPECT_TRUE(QFile::exists(shot));
}

}  // namespace
