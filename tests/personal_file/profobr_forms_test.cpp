/*
 * Drives the list of professional education, its editor, the sub-dialogs and the dictionary
 * pickers as real widgets for prepared workers. ProfObrForms opens a worker and the section and
 * hands the list or an editor to the test body without a modal loop. Where a modal form does open,
 * whenModal has to be called before the call that opens it, because that call does not return
 * until the form is closed. Messages and questions are gathered in script and sending calls in
 * frmr, and the tests check both along with the row and the widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "personal_file/forms/celevobuch.h"
#include "personal_file/forms/dokprizninostrobr.h"
#include "personal_file/forms/dubldok.h"
#include "personal_file/framework/savesection.h"
#include "personal_file/pickers/selectfrmrkvalifobr.h"
#include "personal_file/pickers/selectfrmrregion.h"
#include "personal_file/pickers/selectfrmrspecobr.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/profobr/frmrprofobr.h"
#include "personal_file/variables.h"
#include "register/pickers/picker.h"
#include "register/variables.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/modal.h"

namespace {

using pftest::PfShell;

// Sends the key to the child that has the focus within the form, as a real key press would go, and
// to the form itself if no child has it.
void key(QWidget* form, Qt::Key k) {
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, k);
}

class ProfObrForms : public PfShell {
  protected:
    // The list as the menu opens it, for the worker, without its modal loop.
    void inList(int cShttLrv, const std::function<void(pf::FrmrProfObrList&)>& body) {
        // The worker comes first, because the section's cursor then shows that worker's rows. The
        // list lives inside the callback and is gone when OpenSection returns, so the body must
        // not keep a reference to it.
        openWorker(cShttLrv);
        pf::OpenSection(pf::ProfObrSection(), [&] {
            pf::FrmrProfObrList list(cursor("FrmrProfObr"));
            body(list);
        });
    }
    // An editor on a new row of worker 2 (whose list is not empty: no diploma taken).
    void inEditor(const std::function<void(pf::EditFrmrProfObr&)>& body) {
        inList(2, [&](pf::FrmrProfObrList& list) {
            // APPEND with record number 0 stands for a row that is not in the table yet. The
            // editor works on its own row, which the tests reach through f.row().
            pf::EditFrmrProfObr f(list.table(), list.blankRow(), QStringLiteral("APPEND"), 0);
            f.Init();
            body(f);
        });
    }
};

// --- The list ------------------------------------------------------------------------------------

TEST_F(ProfObrForms, OnAnEmptyListOnlyAddActsAndItTakesTheDiploma) {
    // Worker 1 has no rows yet, which is the case where Add offers the data of the worker's
    // diploma.
    inList(1, [&](pf::FrmrProfObrList& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Профессиональное образование"));
        int opened = 0;
        data::Record added;
        // Takes the place of opening the modal editor, so Add returns at once and the row it
        // prepared can be looked at.
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t) {
            ++opened;
            EXPECT_EQ(mode, QStringLiteral("APPEND"));
            added = row;
        };
        // Without a current row these three must do nothing, and silently: no editor is opened and
        // no message is shown.
        list.Edit();
        list.Delete();
        list.Otprav();
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(script.shown().isEmpty());
        list.Add();
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(added.get(QStringLiteral("cPrsnl")).toInt(), 1);
        EXPECT_EQ(added.get(QStringLiteral("cMestoObr")).toInt(), 1);
        EXPECT_EQ(added.get(QStringLiteral("DateDok")).date(), QDate(1990, 6, 28));
        EXPECT_EQ(added.get(QStringLiteral("SeriaDok")).text(), QString());  // "---"
        EXPECT_EQ(added.get(QStringLiteral("NomerDok")).text(), QStringLiteral("1234567"));
    });
    // Otprav was among the calls above, so this shows that an empty list sends nothing.
    EXPECT_TRUE(frmr->calls.empty());
}

TEST_F(ProfObrForms, OnAListWithRowsAddStartsEmptyWithPlaceOne) {
    inList(2, [&](pf::FrmrProfObrList& list) {
        data::Record added;
        list.editorOpener = [&](const QString&, data::Record row, uint32_t) { added = row; };
        list.Add();
        // Place 1 is preset here as well, but date and number stay empty: the diploma is offered
        // for the first row, not for further ones.
        EXPECT_EQ(added.get(QStringLiteral("cMestoObr")).toInt(), 1);
        EXPECT_FALSE(added.get(QStringLiteral("DateDok")).date().isValid());
        EXPECT_EQ(added.get(QStringLiteral("NomerDok")).text(), QString());
        // Add prepares a row without writing it, so the table still has its one row.
        EXPECT_EQ(list.grid()->cursorModel()->rowCount(), 1);
    });
}

TEST_F(ProfObrForms, EditTakesTheRowAndTheNamesOfItsLinkedRows) {
    inList(2, [&](pf::FrmrProfObrList& list) {
        data::Record edited;
        QString mode;
        list.editorOpener = [&](const QString& m, data::Record row, uint32_t) {
            mode = m;
            edited = row;
        };
        // Tab moves the focus to visible widgets only, so the list has to be shown for this test.
        list.show();
        list.grid()->setFocus();
        QTest::keyClick(list.grid(), Qt::Key_Return);
        EXPECT_EQ(mode, QStringLiteral("EDIT"));
        // The number comes from the row itself. The three names below come from the dictionary
        // rows that its codes point to, as the test's name says.
        EXPECT_EQ(edited.get(QStringLiteral("NomerDok")).text(), QStringLiteral("7654321"));
        EXPECT_EQ(edited.get(QStringLiteral("SpecObr")).text(), QStringLiteral("Лечебное дело"));
        EXPECT_EQ(edited.get(QStringLiteral("VuzSuz")).text(),
                  QStringLiteral("Северогорский государственный медицинский университет"));
        EXPECT_EQ(edited.get(QStringLiteral("KvalifObr")).text(), QStringLiteral("Врач-лечебник"));
        // Tab in the grid goes to "Добавить".
        list.grid()->setFocus();
        QTest::keyClick(list.grid(), Qt::Key_Tab);
        // Asks the list for its focus child, not the application, so the result does not depend on
        // the window being active.
        EXPECT_EQ(list.focusWidget(), list.Dobavit);
        list.hide();
    });
}

TEST_F(ProfObrForms, EscClosesTheList) {
    openWorker(2);
    pf::OpenSection(pf::ProfObrSection(), [&] {
        // Set up before OpenFrmrProfObr(), which blocks in its modal loop until the key arrives
        // and closes the list.
        testsupport::whenModal<pf::FrmrProfObrList>([](pf::FrmrProfObrList* l) { key(l, Qt::Key_Escape); });
        pf::OpenFrmrProfObr();
    });
    // Looked at after the section has ended: the filter that limited the cursor to one worker must
    // not stay behind for other users of the table.
    EXPECT_FALSE(cursor("FrmrProfObr").hasFilter());
}

TEST_F(ProfObrForms, TheGridShowsTheListsColumns) {
    inList(2, [&](pf::FrmrProfObrList& list) {
        forms::CursorModel* m = list.grid()->cursorModel();
        QStringList headers, values;
        // Headers and values are read through the model, as the grid does, so the date is checked
        // in its display form: 30.06.2000.
        for (int c = 0; c < m->columnCount(); ++c) {
            headers << m->headerData(c, Qt::Horizontal).toString();
            values << m->data(m->index(0, c)).toString().trimmed();
        }
        EXPECT_EQ(headers, (QStringList{"Образовательное учреждение", "Специальность",
                                        "Дата выдачи документа", "Серия документа", "Номер документа"}));
        EXPECT_EQ(values, (QStringList{"Северогорский государственный медицинский университет",
                                       "Лечебное дело", "30.06.2000", "АБ", "7654321"}));
        auto* stp = list.findChild<QLabel*>(QStringLiteral("Stp"));
        // Stops the test here if the label is missing; the next line would use a null pointer.
        ASSERT_NE(stp, nullptr);
        EXPECT_EQ(stp->text(),
                  QStringLiteral("Если в справочнике нет учебного заведения, тогда надо обратиться в "
                                 "СТП ЕГИСЗ (портал СТП ЕГИСЗ, https://support.example.org, "
                                 "stp-egisz@example.org, 8-800-000-00-01)."));
    });
}

TEST_F(ProfObrForms, SendingNeedsAccreditationAndCallsTheSlotOnce) {
    // Worker 2 has no accreditation.
    inList(2, [&](pf::FrmrProfObrList& list) { list.Otprav(); });
    EXPECT_EQ(script.messages(),
              QStringList{"Ошибочное действие!\rДанные режим предназначен для работников, у "
                          "которых есть аккредитация."});
    EXPECT_TRUE(frmr->calls.empty());
    // Worker 3 has: the explanation, the question, one call, the closing message.
    script.clear();
    // The answer has to be prepared before Otprav asks. The text given with it is a part of the
    // expected question.
    script.answer(forms::Button::Ok, QStringLiteral("отправить данные о профессиональном образовании"));
    inList(3, [&](pf::FrmrProfObrList& list) { list.Otprav(); });
    // A list of one empty string means one call with an empty kind; two calls would give two
    // entries.
    EXPECT_EQ(frmr->kinds(QStringLiteral("OtpravOsnDataProfObrFrmr")), QStringList{QString()});
    const QStringList shown = script.messages();
    // An assertion, because the lines below index the list and would read past its end if a
    // message were missing.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0],
              QStringLiteral("Данный режим используется, когда работник отсутствует на ФРМР, но необходимо "
                             "загрузить в Лорвек аккредитацию работника.\rПроверьте наличие работника на "
                             "портале ФРМР. Для этого зайдите на портал ФРМР и там (на портале) нажмите "
                             "кнопку \"Создать\"."));
    EXPECT_EQ(
        shown[1],
        QStringLiteral("Процесс отправки данных о профессиональном образовании на портал ФРМР завершен."));
    // The question is counted apart from the two messages, so asking twice would fail here.
    const auto questions = script.shown(forms::Kind::Question);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(
        questions[0].text,
        QStringLiteral(
            "Вы действительно хотите отправить данные о профессиональном образовании на портал ФРМР ?"));
    // Declined: no call.
    script.clear();
    script.answer(forms::Button::Cancel);
    inList(3, [&](pf::FrmrProfObrList& list) { list.Otprav(); });
    // script is cleared between the parts but frmr is not: the one entry is still the call of the
    // accepted question, and declining has added none.
    EXPECT_EQ(frmr->kinds(QStringLiteral("OtpravOsnDataProfObrFrmr")).size(), 1);
}

TEST_F(ProfObrForms, SendingWithoutTheDirectSendGivesTheNotYetAvailableNotice) {
    // Destroys the old object before the new one is built. A plain assignment would build the new
    // one first, and for a moment both would exist.
    frmr.reset();
    // The set names the calls this object treats as not available, here the sending itself. The
    // notice must then name the button's action.
    frmr = std::make_unique<testsupport::RecordingFrmr>(QSet<QString>{"OtpravOsnDataProfObrFrmr"});
    script.answer(forms::Button::Ok);
    inList(3, [&](pf::FrmrProfObrList& list) { list.Otprav(); });
    EXPECT_EQ(script.messages().last(), shell::notAvailableText(QStringLiteral("Отправить данные на ФРМР")));
}

// A gated section: a false flag disables adding, deleting and saving.
class GatedList : public pf::SectionList {
  public:
    GatedList(const pf::SectionDef& d, data::Cursor& t)
        : pf::SectionList(d, t, QStringLiteral("x"), 600, 400) {}

  protected:
    // Opening an editor is not part of the gate test, so nothing happens here.
    void openEditor(const QString&, data::Record, uint32_t) override {}
};
class GatedEditor : public pf::SectionEditor {
  public:
    GatedEditor(const pf::SectionDef& d, data::Cursor& t, data::Record r)
        : pf::SectionEditor(d, t, std::move(r), QStringLiteral("APPEND"), 0, 400, 300) {
        // Created in the constructor, so the button exists by the time the test calls Init(). As a
        // child of the editor it is deleted together with it.
        Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    }

  protected:
    // An empty verdict has no error, so nothing in this editor objects to saving except the gate.
    core::Verdict check(const core::RuleHooks&) override { return {}; }
};

TEST_F(ProfObrForms, AFalseGateDisablesAddDeleteAndSave) {
    pf::SectionDef d = pf::ProfObrSection();
    // The gate is a pointer to a global flag, so its current value is read through it. The section
    // definition is a copy, and the real one keeps its own gate.
    d.gate = &pfvar::OkSertif;
    for (bool flag : {false, true}) {
        // Set before the forms are built. As true comes last in the loop, the flag is left true
        // after the test.
        pfvar::OkSertif = flag;
        inList(2, [&](pf::FrmrProfObrList& l) {
            // Shares the cursor of the list opened by inList and needs no section of its own.
            GatedList list(d, l.table());
            EXPECT_EQ(list.Dobavit->isEnabled(), flag);
            EXPECT_EQ(list.Udalit->isEnabled(), flag);
            // Editing stays possible with the gate closed, so a row can still be opened, but not
            // added, deleted or saved.
            EXPECT_TRUE(list.Redaktirovat->isEnabled());
            GatedEditor e(d, l.table(), list.blankRow());
            e.Init();
            EXPECT_EQ(e.Zapisat->isEnabled(), flag);
        });
    }
}

// --- The edit form -------------------------------------------------------------------------------

TEST_F(ProfObrForms, EnablingRules) {
    // One state of the record and what the form must make of it. The order of the flags is tied to
    // the array read from the form below, so a new control has to be added at the same place in
    // both.
    struct Case {
        const char* what;
        int place, level, spec;
        bool date, celev;
        // VuzSuz read-only, VibratVuzSuz, OkCelev enabled, cRespubObr, VibratStrana, Dokument,
        // VibratSpecObr, VibratKvalifObr, VibratRegion, Celev
        std::array<bool, 10> on;
        // Whether the target flag survives the rules. Its months, region and cancellation data
        // make sense only with it, so the month and region checks below follow this value too.
        bool celevAfter;
    };
    // The first line is the full case: place 1 with a date allows picking the institution, level 4
    // with speciality 7 allows the qualification, and the target opens its region and details. The
    // others each take something away. Without a date the institution cannot be picked, without a
    // speciality the qualification cannot, and without a level neither the speciality nor the
    // qualification can. Level 5 switches off the target and the qualification. Places 2 and 3
    // open the name for typing and drop the target.
    const Case cases[] = {
        {"place 1, level 4, speciality, date, target",
         1,
         4,
         7,
         true,
         true,
         {true, true, true, false, false, false, true, true, true, true},
         true},
        {"place 1 without date",
         1,
         4,
         7,
         false,
         false,
         {true, false, true, false, false, false, true, true, false, false},
         false},
        {"place 1 at level 5: no target, no qualification",
         1,
         5,
         3,
         true,
         true,
         {true, true, false, false, false, false, true, false, false, false},
         false},
        {"place 1, level 4, no speciality yet",
         1,
         4,
         0,
         true,
         false,
         {true, true, true, false, false, false, true, false, false, false},
         false},
        {"place 2",
         2,
         4,
         7,
         true,
         true,
         {false, false, false, true, false, false, true, true, false, false},
         false},
        {"place 3",
         3,
         4,
         7,
         true,
         true,
         {false, false, false, false, true, true, true, true, false, false},
         false},
        {"no level",
         1,
         0,
         0,
         true,
         false,
         {true, true, true, false, false, false, false, false, false, false},
         false},
    };
    for (const Case& c : cases) {
        // A new editor for each case, so that fields cleared by one case do not reach the next.
        inEditor([&](pf::EditFrmrProfObr& f) {
            data::Record& r = f.row();
            r.set(QStringLiteral("cMestoObr"), c.place);
            r.set(QStringLiteral("cUrovenObr"), c.level);
            r.set(QStringLiteral("cSpecObr"), c.spec);
            r.set(QStringLiteral("DateDok"), c.date ? QDate(2010, 6, 1) : QDate());
            r.set(QStringLiteral("OkCelev"), c.celev);
            // The fields of all places are filled at once. Whatever does not belong to the case's
            // place has to be cleared by the rules, and an empty field would not show that.
            r.set(QStringLiteral("cRespubObr"), 3);
            r.set(QStringLiteral("cStranaObr"), 4);
            r.set(QStringLiteral("StranaObr"), QStringLiteral("Беларусь"));
            r.set(QStringLiteral("cPrizn"), 1);
            r.set(QStringLiteral("MesCelev"), 40);
            r.set(QStringLiteral("cRegCelev"), 35);
            // The row was changed behind the widgets, so they are loaded again; firing "open" then
            // runs the rules as on opening the form.
            f.binding().load();
            f.fire(QStringLiteral("open"));
            const std::array<bool, 10> on = {f.VuzSuz->isReadOnly(),       f.VibratVuzSuz->isEnabled(),
                                             f.OkCelev->isEnabled(),       f.cRespubObr->isEnabled(),
                                             f.VibratStrana->isEnabled(),  f.Dokument->isEnabled(),
                                             f.VibratSpecObr->isEnabled(), f.VibratKvalifObr->isEnabled(),
                                             f.VibratRegion->isEnabled(),  f.Celev->isEnabled()};
            EXPECT_EQ(on, c.on) << c.what;
            EXPECT_EQ(r.get(QStringLiteral("OkCelev")).logical(), c.celevAfter) << c.what;
            // Of the three codes set above, republic 3 survives at place 2 alone, and country 4
            // and recognition 1 at place 3 alone.
            EXPECT_EQ(r.get(QStringLiteral("cRespubObr")).toInt(), c.place == 2 ? 3 : 0) << c.what;
            EXPECT_EQ(r.get(QStringLiteral("cStranaObr")).toInt(), c.place == 3 ? 4 : 0) << c.what;
            EXPECT_EQ(r.get(QStringLiteral("cPrizn")).toInt(), c.place == 3 ? 1 : 0) << c.what;
            // Months and region are kept or cleared together with the target flag: 40 and 35 if it
            // stays, otherwise 0.
            EXPECT_EQ(r.get(QStringLiteral("MesCelev")).toInt(), c.celevAfter ? 40 : 0) << c.what;
            EXPECT_EQ(r.get(QStringLiteral("cRegCelev")).toInt(), c.celevAfter ? 35 : 0) << c.what;
            EXPECT_EQ(f.StranaObr->text().isEmpty(), c.place != 3) << c.what;
        });
    }
}

TEST_F(ProfObrForms, TheInstitutionsTooltipShowsTheLast127Characters) {
    inEditor([&](pf::EditFrmrProfObr& f) {
        // The name has 227 characters, 100 of "a" and then 127 of "b". A tooltip cut from the
        // front, or one character too long, would hold an "a".
        const QString name = QString(100, QLatin1Char('a')) + QString(127, QLatin1Char('b'));
        f.row().set(QStringLiteral("VuzSuz"), name);
        f.binding().load();
        f.fire(QStringLiteral("open"));
        EXPECT_EQ(f.VuzSuz->toolTip(), QString(127, QLatin1Char('b')));
        // At place 3 the name is typed by hand and the tooltip is emptied, although the name
        // itself is still there.
        f.row().set(QStringLiteral("cMestoObr"), 3);
        f.binding().load();
        f.fire(QStringLiteral("open"));
        EXPECT_TRUE(f.VuzSuz->toolTip().isEmpty());
    });
}

TEST_F(ProfObrForms, ChangingPlaceLevelOrDateClearsWhatDependsOnIt) {
    inEditor([&](pf::EditFrmrProfObr& f) {
        // Run again before each part, because the part before has cleared some of these fields.
        auto fillChoices = [&f] {
            data::Record& r = f.row();
            r.set(QStringLiteral("cMestoObr"), 1);
            r.set(QStringLiteral("cUrovenObr"), 4);
            r.set(QStringLiteral("DateDok"), QDate(2010, 6, 1));
            r.set(QStringLiteral("cVuzSuz"), 1);
            r.set(QStringLiteral("VuzSuz"), QStringLiteral("СГМУ"));
            r.set(QStringLiteral("cSpecObr"), 7);
            r.set(QStringLiteral("SpecObr"), QStringLiteral("Лечебное дело"));
            r.set(QStringLiteral("cKvalifObr"), 9);
            r.set(QStringLiteral("KvalifObr"), QStringLiteral("Врач-лечебник"));
            f.binding().load();
        };
        auto code = [&f](const char* n) { return f.row().get(QString::fromLatin1(n)).toInt(); };
        // The date: institution (place 1), speciality and qualification.
        fillChoices();
        f.DateDok->setFocus();
        f.DateDok->setValue(QDate(2011, 6, 1));
        // The signal is sent by hand to stand for the user finishing the entry, since setting the
        // value from code is not the same as editing it.
        emit f.DateDok->editingFinished();
        // At place 1 the institution is picked for a certain date, so a new date makes the old
        // choice void, and the speciality and the qualification with it.
        EXPECT_EQ(code("cVuzSuz"), 0);
        EXPECT_EQ(code("cSpecObr"), 0);
        EXPECT_EQ(code("cKvalifObr"), 0);
        EXPECT_TRUE(f.SpecObr->text().isEmpty());
        // Without a speciality there is nothing to pick a qualification for, so clearing must also
        // bring the button up to date.
        EXPECT_FALSE(f.VibratKvalifObr->isEnabled());
        // The level: speciality and qualification only.
        fillChoices();
        f.cUrovenObr->setCode(2);
        // A combo box sends activated when the user picks an item, not when code sets one. The
        // argument is the position in the list, not the code set above.
        emit f.cUrovenObr->activated(1);
        // The institution does not depend on the level and is kept.
        EXPECT_EQ(code("cVuzSuz"), 1);
        EXPECT_EQ(code("cSpecObr"), 0);
        EXPECT_EQ(code("cKvalifObr"), 0);
        // The place: the institution only.
        fillChoices();
        f.cMestoObr->setCode(3);
        emit f.cMestoObr->activated(2);
        EXPECT_EQ(code("cVuzSuz"), 0);
        EXPECT_TRUE(f.VuzSuz->text().isEmpty());
        // The place decides how the institution is given, so nothing else is lost with it.
        EXPECT_EQ(code("cSpecObr"), 7);
    });
}

TEST_F(ProfObrForms, TheSubDialogsEditTheWorkingCopy) {
    inEditor([&](pf::EditFrmrProfObr& f) {
        f.row().set(QStringLiteral("cMestoObr"), 3);
        f.binding().load();
        // The rules have to run first: at place 3 they enable the Dokument button, and click() on
        // a disabled button does nothing.
        f.fire(QStringLiteral("open"));
        testsupport::whenModal<pf::DokPriznInostrObr>([](pf::DokPriznInostrObr* d) {
            // The number opens only after a kind of recognition has been chosen, which the next
            // lines do.
            EXPECT_FALSE(d->NomerPrizn->isEnabled());
            EXPECT_EQ(d->NomerPrizn->maxLength(), 9);
            d->cPrizn->setCode(1);
            emit d->cPrizn->activated(0);
            EXPECT_TRUE(d->NomerPrizn->isEnabled());
            d->NomerPrizn->setText(QStringLiteral("123456789"));
            d->Exit->click();
        });
        f.Dokument->click();
        // Read from the editor's row after the dialog is closed: the dialog has written into that
        // row and not into a copy of its own.
        EXPECT_EQ(f.row().get(QStringLiteral("cPrizn")).toInt(), 1);
        EXPECT_EQ(f.row().get(QStringLiteral("NomerPrizn")).text(), QStringLiteral("123456789"));

        // Place 1, level 4 and the target flag are what the rules need to enable the Celev button.
        f.row().set(QStringLiteral("cMestoObr"), 1);
        f.row().set(QStringLiteral("cUrovenObr"), 4);
        f.row().set(QStringLiteral("OkCelev"), true);
        f.binding().load();
        f.fire(QStringLiteral("open"));
        testsupport::whenModal<pf::CelevObuch>([](pf::CelevObuch* d) {
            EXPECT_FALSE(d->cPrichRast->isEnabled());
            // The reason can be given only once the cancellation box is ticked.
            d->OkRastorg->click();
            EXPECT_TRUE(d->cPrichRast->isEnabled());
            d->cPrichRast->setCode(2);
            d->MesCelev->setValue(core::Decimal(36));
            // Leaving with Esc keeps what was entered, as the three checks after the click show.
            // It is no way to cancel the changes.
            key(d, Qt::Key_Escape);
        });
        f.Celev->click();
        EXPECT_EQ(f.row().get(QStringLiteral("MesCelev")).toInt(), 36);
        EXPECT_TRUE(f.row().get(QStringLiteral("OkRastorg")).logical());
        EXPECT_EQ(f.row().get(QStringLiteral("cPrichRast")).toInt(), 2);

        testsupport::whenModal<pf::DublDok>([](pf::DublDok* d) {
            d->OkDubl->click();
            d->Exit->click();
        });
        f.Dubl->click();
        EXPECT_TRUE(f.row().get(QStringLiteral("OkDubl")).logical());
    });
}

// --- Pickers -------------------------------------------------------------------------------------

TEST_F(ProfObrForms, ASpecialityGroupIsRefusedAndThePickerStaysOpen) {
    data::Record chosen;
    // The handler tries a group first and then a speciality. It has to end with a choice or a
    // close, or SelectFrmrSpecObr below would not return.
    testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
        data::Cursor& d = p->dict();
        // Level 4 offers the group "Клиническая медицина" (2) and its specialities.
        ASSERT_TRUE(
            d.locate([](const data::Cursor& c) { return c.value(QStringLiteral("cSpecObr")).toInt() == 2; }));
        // A refused choice leaves the picker open and the cursor on the same row, so the user can
        // go on from there.
        EXPECT_FALSE(p->Choose());
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(d.value(QStringLiteral("cSpecObr")).toInt(), 2);
        ASSERT_TRUE(
            d.locate([](const data::Cursor& c) { return c.value(QStringLiteral("cSpecObr")).toInt() == 9; }));
        EXPECT_TRUE(p->Choose());
    });
    chosen = pf::SelectFrmrSpecObr(QDate(2010, 6, 1), 4);
    EXPECT_EQ(script.messages(),
              QStringList{"Ошибочное действие!\rВыбрана группа специальностей, а не специальность."});
    EXPECT_EQ(chosen.get(QStringLiteral("cSpecObr")).toInt(), 9);
    EXPECT_EQ(chosen.get(QStringLiteral("SpecObr")).text(), QStringLiteral("Педиатрия"));
    data::Cursor& d = cursor("FrmrSpecObr");
    // The picker filters and reorders a cursor that others use as well, so filter and order have
    // to be put back when it closes.
    EXPECT_FALSE(d.hasFilter());
    EXPECT_EQ(d.order().toLower(), QStringLiteral("cspecobr"));
}

TEST_F(ProfObrForms, ThePickersShowWhatTheLevelTheSpecialityAndTheDateAllow) {
    // Walks the cursor from the top to its end. The filter and the order in force decide which
    // codes come and in what sequence, so this must be called while the picker is open.
    auto codes = [](data::Cursor& d, const char* field) {
        QList<int> out;
        for (d.goTop(); !d.eof(); d.skip()) out << d.value(QLatin1String(field)).toInt();
        return out;
    };
    QList<int> spec2, spec4in2016, kvalif, vuz;
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        spec2 = codes(p->dict(), "cSpecObr");
        p->Exit->click();
    });
    pf::SelectFrmrSpecObr(QDate(2010, 6, 1), 2);
    EXPECT_EQ(spec2, (QList<int>{2, 3}));  // display order: "02", "08.01"
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        spec4in2016 = codes(p->dict(), "cSpecObr");
        p->Exit->click();
    });
    const data::Record none = pf::SelectFrmrSpecObr(QDate(2016, 1, 1), 4);
    // Closing without a choice gives a record with no fields at all, which is how a caller can
    // tell it from a chosen row.
    EXPECT_TRUE(none.names().isEmpty());
    EXPECT_FALSE(spec4in2016.contains(23));  // ended 31.12.2015
    EXPECT_TRUE(spec4in2016.contains(14));
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        EXPECT_EQ(p->objectName(), QStringLiteral("SelectFrmrKvalifObr"));
        // The qualification picker has no search line, so code shared by the pickers must allow
        // for a null StrPoisk.
        EXPECT_EQ(p->StrPoisk, nullptr);
        kvalif = codes(cursor("FrmrKvalifObr"), "cKvalifObr");
        p->Exit->click();
    });
    pf::SelectFrmrKvalifObr(QDate(2010, 6, 1), 4, 9);
    EXPECT_EQ(kvalif, (QList<int>{3}));  // 3 and 49, of which the dictionary holds 3
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
        vuz = codes(p->dict(), "cVuzSuz");
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Выбор образовательного учреждения (ФРМР)"));
        p->Exit->click();
    });
    // Institutions are limited by the date as well: in 1970 the first one was open and the second
    // was not yet.
    pf::SelectFrmrVuzSuz(QDate(1970, 1, 1));
    EXPECT_TRUE(vuz.contains(1));   // from 01.09.1960
    EXPECT_FALSE(vuz.contains(2));  // from 01.09.1975
}

TEST_F(ProfObrForms, TheRegionSearchKeepsTheFocusWhenNothingIsLeft) {
    data::Record chosen;
    testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Выбор региона (ФРМР)"));
        p->StrPoisk->setFocus();
        p->StrPoisk->setText(QStringLiteral("нет такого"));
        // A search that leaves no rows is reported, and the user is kept in the search line to
        // correct the text.
        EXPECT_FALSE(p->LeaveSearch());
        EXPECT_EQ(p->focusWidget(), p->StrPoisk);  // the dialog may not be the active window yet
        // Found although the name is written "г. Москва": case does not matter, and the text may
        // stand anywhere in the name.
        p->StrPoisk->setText(QStringLiteral("москва"));
        EXPECT_TRUE(p->LeaveSearch());
        EXPECT_EQ(p->Grid1->cursorModel()->rowCount(), 1);
        p->OkSelect->click();
    });
    chosen = pf::SelectFrmrRegion();
    EXPECT_EQ(script.messages(), QStringList{"Ошибочное действие!\rЭлементы отсутствуют."});
    EXPECT_EQ(chosen.get(QStringLiteral("cRegion")).toInt(), 77);
    EXPECT_EQ(chosen.get(QStringLiteral("Region")).text(), QStringLiteral("г. Москва"));
    // The choice marks the card as modified through this global flag.
    EXPECT_TRUE(regvar::ModiKarta.get());
    EXPECT_FALSE(cursor("FrmrRegion").hasFilter());
    EXPECT_EQ(cursor("FrmrRegion").order().toLower(), QStringLiteral("cregion"));
}

TEST_F(ProfObrForms, TheRegionAndCountryPickersFillTheTargetRegionAndTheCountry) {
    inEditor([&](pf::EditFrmrProfObr& f) {
        f.row().set(QStringLiteral("cMestoObr"), 1);
        f.row().set(QStringLiteral("cUrovenObr"), 4);
        // With the target switched off the rules would clear the region again, so the flag is set
        // before a region is picked.
        f.row().set(QStringLiteral("OkCelev"), true);
        f.binding().load();
        f.fire(QStringLiteral("open"));
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
            p->StrPoisk->setText(QStringLiteral("Москва"));
            ASSERT_TRUE(p->LeaveSearch());
            p->OkSelect->click();
        });
        f.PickRegion();
        EXPECT_EQ(f.row().get(QStringLiteral("cRegCelev")).toInt(), 77);
        EXPECT_EQ(f.RegCelev->text(), QStringLiteral("г. Москва"));
        // The country is kept at place 3 alone, so the place is changed and the rules run again
        // before the second picker.
        f.row().set(QStringLiteral("cMestoObr"), 3);
        f.binding().load();
        f.fire(QStringLiteral("open"));
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
            EXPECT_EQ(p->objectName(), QStringLiteral("SelectStrana"));
            p->StrPoisk->setText(QStringLiteral("Армения"));
            ASSERT_TRUE(p->LeaveSearch());
            p->OkSelect->click();
        });
        f.PickStrana();
        EXPECT_EQ(f.row().get(QStringLiteral("cStranaObr")).toInt(), 2);
        EXPECT_EQ(f.StranaObr->text(), QStringLiteral("Армения"));
    });
}

TEST_F(ProfObrForms, APickerClosedWithoutAChoiceLeavesTheFieldEmpty) {
    inEditor([&](pf::EditFrmrProfObr& f) {
        f.row().set(QStringLiteral("cMestoObr"), 1);
        f.row().set(QStringLiteral("DateDok"), QDate(2010, 6, 1));
        // An institution is filled in beforehand, to show that closing the picker with Esc empties
        // the field and does not bring the old choice back.
        f.row().set(QStringLiteral("cVuzSuz"), 1);
        f.row().set(QStringLiteral("VuzSuz"), QStringLiteral("СГМУ"));
        f.binding().load();
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) { key(p, Qt::Key_Escape); });
        f.PickVuzSuz();
        EXPECT_EQ(f.row().get(QStringLiteral("cVuzSuz")).toInt(), 0);
        EXPECT_TRUE(f.VuzSuz->text().isEmpty());
        // A choice fills code and name and runs the rules.
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
            // These letters do not occur in the institution's full name; the picker finds it by
            // the short name, which its default search covers.
            p->StrPoisk->setText(QStringLiteral("ПМА"));
            EXPECT_TRUE(p->Search());
            p->grid()->setFocus();
            // Enter in the grid takes the current row, the same as the OkSelect button used in the
            // tests above.
            QTest::keyClick(p->grid(), Qt::Key_Return);
        });
        f.PickVuzSuz();
        EXPECT_EQ(f.row().get(QStringLiteral("cVuzSuz")).toInt(), 2);
        EXPECT_EQ(f.VuzSuz->text(), QStringLiteral("Приозерская медицинская академия"));
    });
}

}  // namespace

namespace {

// The certificate's institution is searched in the names only; the other sections' pickers look
// in the short names too.
TEST_F(ProfObrForms, TheCertificatesInstitutionPickerSearchesTheNamesOnly) {
    // A short name that no name holds.
    data::Cursor& d = cursor("FrmrVuzSuz");
    QString sokr;
    for (d.goTop(); !d.eof() && sokr.isEmpty(); d.skip()) {
        const QString s = d.value(QStringLiteral("VuzSuzSokr")).text().trimmed();
        // The pickers below are opened for this same date. A short name that is empty, or whose
        // institution is not valid on the date, would tell nothing about the search.
        if (s.isEmpty() || !pf::VuzSuzValidOn(d, QDate(2020, 1, 1))) continue;
        bool inAName = false;
        for (const uint32_t n : d.visibleRecnos()) {
            d.goTo(n);
            if (d.value(QStringLiteral("VuzSuz")).text().contains(s, Qt::CaseInsensitive)) inAName = true;
        }
        if (!inAName) {
            sokr = s;
            break;
        }
    }
    // Without such a short name both ways of searching would find the same rows, and the
    // comparison below would prove nothing.
    ASSERT_FALSE(sokr.isEmpty()) << "the dictionary has no short name outside the names";
    // The same text is searched both ways, so the difference in the result can come only from the
    // search mode.
    for (const auto by : {pf::VuzSuzSearch::NameOrShortName, pf::VuzSuzSearch::NameOnly}) {
        bool found = false;
        testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
            p->StrPoisk->setText(sokr);
            found = p->Search();
            // Closes the picker whether or not anything was found; otherwise the modal call below
            // would not return.
            p->Exit->click();
        });
        script.setThrowOnUnexpected(false);
        pf::SelectFrmrVuzSuz(QDate(2020, 1, 1), {}, by);
        // The short name must be found when short names are searched too, and must not be found
        // when the names alone are.
        EXPECT_EQ(found, by == pf::VuzSuzSearch::NameOrShortName) << sokr.toStdString();
    }
}

}  // namespace
