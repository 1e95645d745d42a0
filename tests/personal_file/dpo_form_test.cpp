/*
 * Drives the list, the editor and the speciality picker of additional professional education, with
 * register calls recorded instead of sent. A test enters the section, lets the list or its own
 * code prepare a row, builds the editor on it and saves. For every recorded call the fixture also
 * notes the state of the table at that moment, which is how the tests tell whether a call came
 * before or after the write. Modal windows and questions block the code that opens them, so their
 * answers are armed beforehand.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "personal_file/dopprofobr/frmrdopprofobr.h"
#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "personal_file/variables.h"
#include "platform/forms/scripteddialogs.h"
#include "register/pickers/picker.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/addmode.h"
#include "tests/support/modal.h"

namespace {

using pftest::with;

// The kinds under which the recorder lists the three register calls; the tests compare them in
// order.
const QString kCreate = QStringLiteral("PersonEducationExtCreate");
const QString kUpdate = QStringLiteral("PersonEducationExtUpdate");
const QString kDelete = QStringLiteral("PersonEducationExtDelete");

// Worker 1's main post carries the date of his last qualification upgrade and therapy (federal
// speciality 1); his second post another date and the obsolete general practice (federal 10,
// withdrawn on 01.01.2016) through a local speciality made for the test.
class DpoForm : public pftest::PfShell {
  protected:
    void SetUp() override {
        mkdata::FolderOptions o = pftest::folderOptions();
        // A reference into the options, so the edits below change the tables the folder is made
        // from. Rows 0 and 4 are the two posts of worker 1, so the shared options must already
        // hold at least five rows here.
        auto& lorvek = o.replace[QStringLiteral("Lorvek")];
        lorvek[0] = with(with(lorvek[0], "DtPovKv", QDate(2023, 11, 2)), "cSpec", 101);
        lorvek[4] = with(with(lorvek[4], "DtPovKv", QDate(2021, 5, 5)), "cSpec", 110);
        // The bridge from local to federal codes: a post with cSpec 101 gives federal speciality
        // 1, one with cSpec 110 gives the withdrawn 10.
        o.replace[QStringLiteral("rSpec")] = {
            {{"cSpec", 101}, {"Spec", "Терапия"}, {"Status", 2}, {"cSpecFrmr", 1}},
            {{"cSpec", 110}, {"Spec", "ОВП"}, {"Status", 2}, {"cSpecFrmr", 10}}};
        folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, o);
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        frmr = std::make_unique<testsupport::RecordingFrmr>();
        openWorker(1);
        pfvar::OkDopProfObr = true;
        // Runs while the call is being made and returns a note on the cursor's row and the row
        // count, for example "ПП/240012/19.04.2024 rows=1". This shows what the table held at that
        // time, apart from the values being sent.
        frmr->onCall = [](const testsupport::FrmrCall&) {
            data::Cursor& t = cursor("FrmrDopProfObr");
            // Past the end there is no row to read the key from, so just the count is noted.
            if (t.eof()) return QStringLiteral("eof rows=") + QString::number(t.count());
            return t.text(t.field(QStringLiteral("SeriaDok"))) + QLatin1Char('/') +
                   t.text(t.field(QStringLiteral("NomerDok"))) + QLatin1Char('/') +
                   t.date(t.field(QStringLiteral("DateDok"))).toString(QStringLiteral("dd.MM.yyyy")) +
                   QStringLiteral(" rows=") + QString::number(t.count());
        };
    }
    void inSection(const std::function<void()>& body) { pf::OpenSection(pf::DopProfObrSection(), body); }

    // Fills the row with values that pass the checks of a save; a test then spoils the one it is
    // about. The values are set in the row, and load() brings them to the controls, so a later
    // change to the row needs another load().
    static void fill(pf::EditFrmrDopProfObr& f, const char* nomer) {
        data::Record& r = f.row();
        r.set(QStringLiteral("cPrsnl"), 1);
        r.set(QStringLiteral("cVidDopObr"), 3);
        r.set(QStringLiteral("DateDok"), QDate(2024, 4, 19));
        r.set(QStringLiteral("SeriaDok"), QStringLiteral("ПП"));
        r.set(QStringLiteral("NomerDok"), QString::fromUtf8(nomer));
        r.set(QStringLiteral("KolChasov"), 504);
        r.set(QStringLiteral("Tema"), QStringLiteral("Организация здравоохранения"));
        r.set(QStringLiteral("cVuzSuz"), 5);
        r.set(QStringLiteral("cSpecDop"), 9);
        f.binding().load();
    }
};

// What "Добавить" prepares in each add mode.
TEST_F(DpoForm, AddModesPrefillFromTheMainPostAChosenPostOrNothing) {
    struct Case {
        const char* how;
        QDate date;
        int cSpecDop;
        QString specDop;
    };
    // Regim1 takes the date 02.11.2023 and speciality 101, which becomes 1, from the main post;
    // leaving the question by Exit gives the same. Regim2 takes 05.05.2021 and 110, which becomes
    // 10, from the second post. Regim3 leaves the date null and the code 0.
    const Case cases[] = {
        {"Regim1", QDate(2023, 11, 2), 1, QStringLiteral("Терапия (Врачебные специальности)")},
        {"Exit", QDate(2023, 11, 2), 1, QStringLiteral("Терапия (Врачебные специальности)")},
        // The withdrawn speciality is taken over; the save refuses it.
        {"Regim2", QDate(2021, 5, 5), 10,
         QStringLiteral("Общая врачебная практика (семейная медицина) устар. (Врачебные специальности)")},
        {"Regim3", QDate(), 0, QString()},
    };
    for (const Case& c : cases) {
        inSection([&] {
            data::Cursor& t = cursor("FrmrDopProfObr");
            pf::FrmrDopProfObrList list(t);
            // Kept outside the hook, so the prepared row can be checked after Add() has returned.
            data::Record seen;
            list.editorOpener = [&](const QString& mode, data::Record row, uint32_t) {
                EXPECT_EQ(mode, QStringLiteral("APPEND"));
                seen = std::move(row);
            };
            // Armed before Add(), which asks for the mode. The callback also checks that the
            // fourth mode is not on offer here.
            testsupport::chooseAddMode(
                c.how, [](pf::FrmrAppRegimAskForm* f) { EXPECT_FALSE(f->Regim4->isEnabled()); });
            list.Add();
            // If the hook was never called, seen has no fields, and the test stops here instead of
            // comparing blanks.
            ASSERT_TRUE(seen.has(QStringLiteral("cSpecDop"))) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("cPrsnl")).toInt(), 1) << c.how;
            // The kind of education is 1 in every mode, even in the one that takes nothing from a
            // post.
            EXPECT_EQ(seen.get(QStringLiteral("cVidDopObr")).toInt(), 1) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("DateDok")).date(), c.date) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("cSpecDop")).toInt(), c.cSpecDop) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("SpecDop")).text(), c.specDop) << c.how;
        });
    }
}

TEST_F(DpoForm, AWithdrawnPrefilledSpecialityIsRefusedAtTheSave) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrDopProfObr");
        data::Record row = data::Cursor::blankRecord(t.fields());
        // The blank record is made from the table's fields; the two display texts the editor shows
        // are added to it by hand, as the list is not used here.
        row.set(QStringLiteral("VuzSuz"), QString());
        row.set(QStringLiteral("SpecDop"), QString());
        pf::EditFrmrDopProfObr f(t, row, QStringLiteral("APPEND"), 0);
        fill(f, "240012");
        // Everything else in the row is acceptable, so the refusal can come from the speciality
        // alone.
        f.row().set(QStringLiteral("cSpecDop"), 10);
        f.binding().load();
        // No answer is queued for the "записать ?" question: the refusal is expected before it is
        // asked.
        EXPECT_FALSE(f.Save());
        EXPECT_EQ(t.count(), 0);
    });
    EXPECT_EQ(script.messages(),
              QStringList{"Ошибочное действие!\rУказана недействующая специальность.\rНеобходимо "
                          "заново выбрать специальность из справочника."});
    EXPECT_TRUE(frmr->calls.empty());
}

TEST_F(DpoForm, CreateBeforeTheWriteUpdateWithTheOldKeyDeleteBefore) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrDopProfObr");
        pf::FrmrDopProfObrList list(t);
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t recno) {
            pf::EditFrmrDopProfObr f(t, std::move(row), mode, recno);
            f.Init();
            fill(f, "240012");
            // Each save asks once, so one answer is queued before each of the two.
            script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
            ASSERT_TRUE(f.Save());
            // After the first save the same form is in edit mode, so the second save updates the
            // row just added and does not append another.
            EXPECT_EQ(f.TipKnopki(), QStringLiteral("EDIT"));
            // The number and the date change together, so the note of the update can show whether
            // the table still held the old ones.
            f.row().set(QStringLiteral("NomerDok"), QStringLiteral("240099"));
            f.row().set(QStringLiteral("DateDok"), QDate(2024, 5, 20));
            f.binding().load();
            script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
            ASSERT_TRUE(f.Save());
        };
        testsupport::answerAddMode("Regim3");
        list.Add();
        // Puts the cursor on the one saved row, which is what Delete() is to remove.
        t.goTop();
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись?"));
        list.Delete();
        EXPECT_EQ(t.count(), 0);
    });
    ASSERT_EQ(frmr->kinds(), (QStringList{kCreate, kUpdate, kDelete}));
    // At the create call the table is still empty: the register is asked before the row is
    // written.
    EXPECT_EQ(frmr->calls[0].note, QStringLiteral("eof rows=0"));
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("NomerDok")).text(), QStringLiteral("240012"));
    // At the update the table still holds 240012 of 19.04.2024, while the values sent already
    // carry 240099.
    EXPECT_EQ(frmr->calls[1].note, QStringLiteral("ПП/240012/19.04.2024 rows=1"));
    EXPECT_EQ(frmr->calls[1].values.get(QStringLiteral("NomerDok")).text(), QStringLiteral("240099"));
    // At the delete call the row is still there with its second number and date; the count of 0
    // above was taken after the deletion.
    EXPECT_EQ(frmr->calls[2].note, QStringLiteral("ПП/240099/20.05.2024 rows=1"));
}

TEST_F(DpoForm, AJoinedNumberIsAdvisedWithTheStopIconAndStillSaved) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrDopProfObr");
        data::Record row = data::Cursor::blankRecord(t.fields());
        row.set(QStringLiteral("VuzSuz"), QString());
        row.set(QStringLiteral("SpecDop"), QString());
        pf::EditFrmrDopProfObr f(t, row, QStringLiteral("APPEND"), 0);
        // The serial is filled in as well, yet the number is long enough to be taken for both
        // joined together. This is advice, not a refusal, so the save goes on to its question.
        fill(f, "77240012345");
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        EXPECT_TRUE(f.Save());
        EXPECT_EQ(t.count(), 1);
    });
    // The log is read by kind here, because the icon matters as well as the text.
    const auto shown = script.shown(forms::Kind::Message);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Номер документа указан некорректно, так как серия и номер указаны слитно."));
    EXPECT_EQ(shown[0].icon, forms::Icon::Stop);
    EXPECT_EQ(frmr->kinds(), QStringList{kCreate});
}

TEST_F(DpoForm, LeavingTheSubjectNormalisesItAndTypingADateDropsTheInstitution) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrDopProfObr");
        data::Record row = data::Cursor::blankRecord(t.fields());
        row.set(QStringLiteral("VuzSuz"), QStringLiteral("СИПК"));
        row.set(QStringLiteral("SpecDop"), QString());
        // With a code and a date in the row, the institution button is enabled after Init, so its
        // closing further down is a real change.
        row.set(QStringLiteral("cVuzSuz"), 5);
        row.set(QStringLiteral("DateDok"), QDate(2024, 4, 19));
        pf::EditFrmrDopProfObr f(t, row, QStringLiteral("APPEND"), 0);
        f.Init();
        EXPECT_TRUE(f.VibratVuzSuz->isEnabled());
        // The tidying puts a space before the opening bracket and after the closing one, removes
        // those just inside the brackets and reduces double spaces to one.
        f.Tema->setText(QStringLiteral("Терапия(  основы )и  кардиология"));
        // setText does not emit editingFinished, so leaving the field is imitated by the signal.
        emit f.Tema->editingFinished();
        EXPECT_EQ(f.row().get(QStringLiteral("Tema")).text(),
                  QStringLiteral("Терапия (основы) и кардиология"));
        EXPECT_EQ(f.Tema->text(), QStringLiteral("Терапия (основы) и кардиология"));
        f.DateDok->setFocus();
        f.DateDok->selectAll();
        // The date is emptied by a key press, as a user would do it, and then the field is left.
        // After both steps the institution has lost its code and its text, and the button is
        // closed.
        QTest::keyClick(f.DateDok, Qt::Key_Delete);
        emit f.DateDok->editingFinished();
        EXPECT_EQ(f.row().get(QStringLiteral("cVuzSuz")).toInt(), 0);
        EXPECT_EQ(f.VuzSuz->text(), QString());
        EXPECT_FALSE(f.VibratVuzSuz->isEnabled());
    });
}

TEST_F(DpoForm, TheSpecialityPickerOffersTheCurrentOnesAndLeavesTheDisplayForm) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrDopProfObr");
        data::Record row = data::Cursor::blankRecord(t.fields());
        row.set(QStringLiteral("VuzSuz"), QString());
        row.set(QStringLiteral("SpecDop"), QString());
        pf::EditFrmrDopProfObr f(t, row, QStringLiteral("APPEND"), 0);
        f.Init();
        // The click on the button does not return until the picker closes, so the code that works
        // inside the picker is set up first.
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
            EXPECT_EQ(p->objectName(), QStringLiteral("SelectFrmrSpecDop"));
            EXPECT_EQ(p->windowTitle(), QStringLiteral("Выбор специальности (ФРМР)"));
            // 17 specialities, one of them withdrawn; in name order "Акушерское дело" comes first.
            EXPECT_EQ(p->Grid1->cursorModel()->rowCount(), 16);
            p->OkSelect->click();
        });
        f.VibratSpecDop->click();
        // The first row in name order was accepted: the code goes into the row, and the form shows
        // the name with its group in brackets.
        EXPECT_EQ(f.row().get(QStringLiteral("cSpecDop")).toInt(), 22);
        EXPECT_EQ(f.SpecDop->text(),
                  QStringLiteral("Акушерское дело (Специальности среднего медицинского персонала)"));
        // Left without a choice: the speciality is empty.
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) { p->Exit->click(); });
        // Leaving the picker does not keep the earlier choice: code 22 is replaced by 0 and the
        // text is emptied.
        f.VibratSpecDop->click();
        EXPECT_EQ(f.row().get(QStringLiteral("cSpecDop")).toInt(), 0);
        EXPECT_EQ(f.SpecDop->text(), QString());
        // The picker accepts any row its caller offers: a withdrawn one too.
        testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
            EXPECT_EQ(p->Grid1->cursorModel()->rowCount(), 1);
            p->OkSelect->click();
        });
        // Calls the picker directly with a condition that admits just the withdrawn speciality 10.
        // Leaving out withdrawn ones is thus the editor's condition, not a rule of the picker.
        const data::Record r = pf::SelectFrmrSpecDop([](const data::Cursor& c) {
            return c.number(c.field(QStringLiteral("cSpecDop"))) == core::Decimal(10);
        });
        EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 10);
        EXPECT_EQ(
            r.get(QStringLiteral("SpecDop")).text(),
            QStringLiteral("Общая врачебная практика (семейная медицина) устар. (Врачебные специальности)"));
    });
}

TEST_F(DpoForm, WithoutTheGateRowsOpenButNothingCanBeAddedDeletedOrSaved) {
    // Turned off before the list and the editor are built, since SetUp has opened the gate.
    pfvar::OkDopProfObr = false;
    inSection([&] {
        data::Cursor& t = cursor("FrmrDopProfObr");
        pf::FrmrDopProfObrList list(t);
        EXPECT_FALSE(list.Dobavit->isEnabled());
        EXPECT_FALSE(list.Udalit->isEnabled());
        EXPECT_TRUE(list.Redaktirovat->isEnabled());
        data::Record row = data::Cursor::blankRecord(t.fields());
        row.set(QStringLiteral("VuzSuz"), QString());
        row.set(QStringLiteral("SpecDop"), QString());
        // A blank row in edit mode with record number 0 is enough here, as nothing is saved and
        // only the state of the button is checked.
        pf::EditFrmrDopProfObr f(t, row, QStringLiteral("EDIT"), 0);
        f.Init();
        EXPECT_FALSE(f.Zapisat->isEnabled());
    });
}

}  // namespace
