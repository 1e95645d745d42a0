/*
 * Drives the postgraduate-education list, its editor and the degree dialog as a user would: clicks
 * buttons, answers the modal pickers they open and compares the controls, the row and the table.
 * SetUp builds a folder with its own dictionary rows, makes worker 1 the current worker and raises
 * the gate flag, and each test then works inside an opened section. Answers and modal handlers are
 * set up before the click or call that needs them, because that call returns only when its dialogs
 * are closed. Requests go to a recording fake, whose note keeps the state of the table at the
 * moment of each call.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrnauka.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/poslevuz/editfrmruchstep.h"
#include "personal_file/poslevuz/frmrposlevuz.h"
#include "personal_file/variables.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/addmode.h"
#include "tests/support/modal.h"

namespace {

using pftest::with;

// Request kinds as the recording fake lists them, compared in order of sending.
const QString kCreate = QStringLiteral("PersonEducationPostgraduateCreate");
const QString kUpdate = QStringLiteral("PersonEducationPostgraduateUpdate");
const QString kDelete = QStringLiteral("PersonEducationPostgraduateDelete");

// One row of the degree speciality dictionary. Parent holds the code of the heading row, 0 for a
// heading itself: 73 hangs under 72, 401 under 400. A withdrawn speciality gets dateEnd as
// day.month.year text.
mkdata::Row naukaSpec(int code, const char* name, int parent, const char* dateEnd = "") {
    return {{"cNaukaSpec", code}, {"NaukaSpec", name}, {"Parent", parent}, {"DateEnd", dateEnd}};
}

// Worker 1's main post ended an internship in therapy (federal speciality 1); his second post one
// in the obsolete general practice (federal 10, withdrawn).
class PosleVuzForm : public pftest::PfShell {
  protected:
    // Repeats the steps of PfShell::SetUp instead of calling it, because the folder is built from
    // its options once and the extra rows must be in them by then. openWorker comes after start,
    // as it looks the worker up in an open cursor.
    void SetUp() override {
        mkdata::FolderOptions o = pftest::folderOptions();
        auto& lorvek = o.replace[QStringLiteral("Lorvek")];
        // Indexes follow the order of the Lorvek rows in folderOptions: 0 is the main post of
        // worker 1, 4 the second post. Inserting a worker before them there would shift these.
        lorvek[0] = with(with(lorvek[0], "DateDopObr", QDate(2017, 8, 31)), "cSpcDopObr", 101);
        lorvek[4] = with(with(lorvek[4], "DateDopObr", QDate(2016, 8, 31)), "cSpcDopObr", 110);
        // Local codes map to federal ones through cSpecFrmr: 101 gives 1 and 110 gives 10. The
        // add-mode test expects the federal code, so a 101 in its row would be a failure.
        o.replace[QStringLiteral("rSpec")] = {
            {{"cSpec", 101}, {"Spec", "Терапия"}, {"Status", 2}, {"cSpecFrmr", 1}},
            {{"cSpec", 110}, {"Spec", "ОВП"}, {"Status", 2}, {"cSpecFrmr", 10}}};
        o.replace[QStringLiteral("FrmrNaukaOtr")] = {
            {{"cNaukaOtr", 17}, {"NaukaOtr", "Медицинские науки"}},
            {{"cNaukaOtr", 10}, {"NaukaOtr", "Фармацевтические науки"}}};
        // Eight rows have Parent 72, and 455 among them ended before the test date. The degree
        // dialog test counts how many of these the picker offers.
        o.replace[QStringLiteral("FrmrNaukaSpec")] = {naukaSpec(72, "Клиническая медицина", 0),
                                                      naukaSpec(73, "Внутренние болезни", 72),
                                                      naukaSpec(74, "Хирургия", 72),
                                                      naukaSpec(400, "Фармация", 0),
                                                      naukaSpec(401, "Фармацевтическая химия", 400),
                                                      naukaSpec(443, "Кардиология", 72),
                                                      naukaSpec(445, "Педиатрия", 72),
                                                      naukaSpec(452, "Неврология", 72),
                                                      naukaSpec(453, "Онкология", 72),
                                                      naukaSpec(454, "Фтизиатрия", 72),
                                                      naukaSpec(455, "Гигиена", 72, "01.01.2020")};
        folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, o);
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        frmr = std::make_unique<testsupport::RecordingFrmr>();
        openWorker(1);
        // A global flag that the gate test lowers, so it is raised again for every test of this
        // fixture.
        pfvar::OkPosleVuz = true;
        // The stored key of the current row at each call: kind, speciality, first degree speciality,
        // duplicate mark.
        frmr->onCall = [](const testsupport::FrmrCall&) {
            // Reads the table, not the request, so the note tells whether the row had already been
            // written when the request was made. An internship in speciality 1 with no degree and
            // no duplicate mark gives "1/1/0/F rows=1"; an empty table gives "eof rows=0".
            data::Cursor& t = cursor("FrmrPosleVuz");
            if (t.eof()) return QStringLiteral("eof rows=") + QString::number(t.count());
            auto n = [&t](const char* f) { return QString::number(t.value(QString::fromLatin1(f)).toInt()); };
            return n("cVidPosle") + QLatin1Char('/') + n("cSpecDop") + QLatin1Char('/') + n("cNaukaSpc1") +
                   QLatin1Char('/') + (t.value(QStringLiteral("OkDubl")).logical() ? "T" : "F") +
                   QStringLiteral(" rows=") + QString::number(t.count());
        };
    }
    // A failed ASSERT inside body leaves only the body, and the checks after inSection still run.
    void inSection(const std::function<void()>& body) { pf::OpenSection(pf::PosleVuzSection(), body); }

    // A new row for worker 1 with place 1 and kind 1, the same two defaults the add-mode test
    // expects from the list. The name fields are set to empty text beside their codes.
    static data::Record blank(data::Cursor& t) {
        data::Record r = data::Cursor::blankRecord(t.fields());
        for (const char* f :
             {"VuzSuz", "StranaObr", "SpecDop", "RegCelev", "NaukaOtr", "NaukaSpc1", "NaukaSpc2"})
            r.set(QString::fromLatin1(f), QString());
        r.set(QStringLiteral("cPrsnl"), 1);
        r.set(QStringLiteral("cMestoObr"), 1);
        r.set(QStringLiteral("cVidPosle"), 1);
        return r;
    }
    // A finished internship of worker 1.
    static void fill(pf::EditFrmrPosleVuz& f) {
        // Values go straight into the row, and load() at the end brings them to the controls.
        // Entry in 2016 and a diploma in 2017 make a course of one year, which the advisory test
        // lengthens to two.
        data::Record& r = f.row();
        r.set(QStringLiteral("sGodPosle"), 2016);
        r.set(QStringLiteral("SeriaDok"), QStringLiteral("ИН"));
        r.set(QStringLiteral("NomerDok"), QStringLiteral("012345"));
        r.set(QStringLiteral("DateDok"), QDate(2017, 8, 31));
        r.set(QStringLiteral("cVuzSuz"), 1);
        r.set(QStringLiteral("VuzSuz"),
              QStringLiteral("Северогорский государственный медицинский университет"));
        r.set(QStringLiteral("cSpecDop"), 1);
        r.set(QStringLiteral("SpecDop"), QStringLiteral("Терапия (Врачебные специальности)"));
        f.binding().load();
    }
};

TEST_F(PosleVuzForm, AddModesTakeTheInternshipAndOnlyASpecialityStillInForce) {
    // One way out of the add-mode question and the row it must hand to the editor; how names the
    // control to press. A code of 0 with an empty name means that no speciality was carried over.
    struct Case {
        const char* how;
        QDate date;
        int cSpecDop;
        QString specDop;
    };
    // Exit gives the same row as Regim1, the main post's internship. Regim2 takes the second post:
    // its date is kept, but federal speciality 10 is withdrawn, so the code stays 0. Regim3 starts
    // with neither date nor speciality.
    const Case cases[] = {
        {"Regim1", QDate(2017, 8, 31), 1, QStringLiteral("Терапия (Врачебные специальности)")},
        {"Exit", QDate(2017, 8, 31), 1, QStringLiteral("Терапия (Врачебные специальности)")},
        {"Regim2", QDate(2016, 8, 31), 0, QString()},
        {"Regim3", QDate(), 0, QString()},
    };
    for (const Case& c : cases) {
        inSection([&] {
            data::Cursor& t = cursor("FrmrPosleVuz");
            pf::FrmrPosleVuzList list(t);
            data::Record seen;
            // Stands in for the editor and keeps the row it would have received. No editor opens
            // and nothing is saved, so the cases do not affect one another.
            list.editorOpener = [&](const QString&, data::Record row, uint32_t) { seen = std::move(row); };
            testsupport::chooseAddMode(
                c.how, [](pf::FrmrAppRegimAskForm* f) { EXPECT_FALSE(f->Regim4->isEnabled()); });
            list.Add();
            // seen is new for each case and stays without fields if Add never reaches the opener;
            // the check stops the body before the reads below.
            ASSERT_TRUE(seen.has(QStringLiteral("cSpecDop"))) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("cMestoObr")).toInt(), 1) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("cVidPosle")).toInt(), 1) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("DateDok")).date(), c.date) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("cSpecDop")).toInt(), c.cSpecDop) << c.how;
            EXPECT_EQ(seen.get(QStringLiteral("SpecDop")).text(), c.specDop) << c.how;
        });
    }
}

// Takes one row through its whole life and checks the order of request and write. Each note must
// show the table before the change, while the values sent with create and update are the new ones.
TEST_F(PosleVuzForm, CreateAndUpdateBeforeTheWriteWithTheStoredKeyDeleteBefore) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrPosleVuz");
        pf::EditFrmrPosleVuz f(t, blank(t), QStringLiteral("APPEND"), 0);
        f.Init();
        fill(f);
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        ASSERT_TRUE(f.Save());
        // Now a residency, a duplicate: the update still names the stored internship.
        f.row().set(QStringLiteral("cVidPosle"), 2);
        // The kind and the duplicate mark are both changed, so a request made after the write
        // would be noted as 2/1/0/T instead of 1/1/0/F.
        f.row().set(QStringLiteral("OkDubl"), true);
        f.binding().load();
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        ASSERT_TRUE(f.Save());
        pf::FrmrPosleVuzList list(t);
        t.goTop();
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись?"));
        list.Delete();
        EXPECT_EQ(t.count(), 0);
    });
    // Must be an ASSERT: the lines below index three calls.
    ASSERT_EQ(frmr->kinds(), (QStringList{kCreate, kUpdate, kDelete}));
    EXPECT_EQ(frmr->calls[0].note, QStringLiteral("eof rows=0"));
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("cVidPosle")).toInt(), 1);
    // The stored row is still the internship, kind 1, while the values sent already carry kind 2.
    EXPECT_EQ(frmr->calls[1].note, QStringLiteral("1/1/0/F rows=1"));
    EXPECT_EQ(frmr->calls[1].values.get(QStringLiteral("cVidPosle")).toInt(), 2);
    // The row is still in the table with the updated key, so the delete request went out before
    // the deletion.
    EXPECT_EQ(frmr->calls[2].note, QStringLiteral("2/1/0/T rows=1"));
}

TEST_F(PosleVuzForm, TheYearAdvisoryShowsWithTheStopIconAndTheRowIsSaved) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrPosleVuz");
        pf::EditFrmrPosleVuz f(t, blank(t), QStringLiteral("APPEND"), 0);
        f.Init();
        fill(f);
        // 2017 to 2019 is two years, over the one year named in the message. The advisory does not
        // stop the save: Save returns true and the row is there.
        f.row().set(QStringLiteral("sGodPosle"), 2017);
        f.row().set(QStringLiteral("DateDok"), QDate(2019, 6, 30));
        f.binding().load();
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        EXPECT_TRUE(f.Save());
        EXPECT_EQ(t.count(), 1);
    });
    const auto shown = script.shown(forms::Kind::Message);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Время обучения более года."));
    EXPECT_EQ(shown[0].icon, forms::Icon::Stop);
}

TEST_F(PosleVuzForm, InProgressEmptiesTheDiplomaAndTheDateChangeEmptiesTheTypedName) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrPosleVuz");
        pf::EditFrmrPosleVuz f(t, blank(t), QStringLiteral("APPEND"), 0);
        f.Init();
        fill(f);
        f.OkUchNast->click();
        EXPECT_EQ(f.SeriaDok->text(), QString());
        EXPECT_EQ(f.NomerDok->text(), QString());
        // The date field's text can keep the dots of its mask, so they are removed before the
        // comparison with empty text.
        EXPECT_EQ(f.DateDok->text().trimmed().remove(QLatin1Char('.')), QString());
        EXPECT_FALSE(f.SeriaDok->isEnabled());
        EXPECT_FALSE(f.DateDok->isEnabled());
        EXPECT_FALSE(f.UchStep->isEnabled());
        EXPECT_TRUE(f.VibratVuzSuz->isEnabled());
        // The second click takes the mark off again, so the steps below start from a finished
        // course.
        f.OkUchNast->click();
        // Place 3 (the list's third line): a typed name, then a new diploma date empties it.
        f.cMestoObr->setCurrentIndex(2);
        // Changing the index in code does not send activated, which Qt keeps for a choice by the
        // user, so the test sends it itself. The same holds for place 2 below.
        emit f.cMestoObr->activated(2);
        EXPECT_FALSE(f.VuzSuz->isReadOnly());
        EXPECT_TRUE(f.Dokument->isEnabled());
        f.VuzSuz->setText(QStringLiteral("Minsk State Medical University"));
        f.DateDok->setValue(QDate(2018, 6, 30));
        emit f.DateDok->editingFinished();
        EXPECT_EQ(f.VuzSuz->text(), QString());
        EXPECT_FALSE(f.OkCelev->isEnabled());
        // At place 2 the course cannot be in progress.
        f.cMestoObr->setCurrentIndex(1);
        emit f.cMestoObr->activated(1);
        EXPECT_FALSE(f.OkUchNast->isEnabled());
        EXPECT_TRUE(f.cRespubObr->isEnabled());
    });
}

TEST_F(PosleVuzForm, InProgressTheInstitutionPickerOffersThoseOpenForTheYearOfEntry) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrPosleVuz");
        pf::EditFrmrPosleVuz f(t, blank(t), QStringLiteral("APPEND"), 0);
        f.Init();
        // Only the year of entry is set, and with the course in progress there is no diploma date,
        // so 1970 is what the offered institutions are judged by.
        f.row().set(QStringLiteral("sGodPosle"), 1970);
        f.binding().load();
        f.OkUchNast->click();
        ASSERT_TRUE(f.VibratVuzSuz->isEnabled());
        // Opened in 1958, 1960 and 1970 and still open; the school closed in 1995 and those opened
        // later are not offered.
        QStringList offered;
        testsupport::whenModal<pickers::PickerForm>([&offered](pickers::PickerForm* p) {
            data::Cursor& d = p->dict();
            for (d.goTop(); !d.eof(); d.skip())
                offered << d.text(d.field(QStringLiteral("VuzSuzSokr"))).trimmed();
            // The walk leaves the cursor past the last row. Back at the top it stands on the first
            // name, СГМУ, which is the institution with code 1 expected below.
            d.goTop();
            p->OkSelect->click();
        });
        f.VibratVuzSuz->click();
        // In name order.
        EXPECT_EQ(offered, (QStringList{"СГМУ", "СМК", "СЭУ"}));
        EXPECT_EQ(f.row().get(QStringLiteral("cVuzSuz")).toInt(), 1);
        EXPECT_EQ(f.VuzSuz->text(), QStringLiteral("Северогорский государственный медицинский университет"));
    });
}

TEST_F(PosleVuzForm, TheDegreeDialogEmptiesTheSpecialitiesOfAnOldBranchAndBranch17OffersSix) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrPosleVuz");
        data::Record row = blank(t);
        // Kind 3 closes the medical speciality button and opens the degree dialog. The row starts
        // with branch 10 and its speciality 401, so that changing the branch has something to
        // empty.
        row.set(QStringLiteral("cVidPosle"), 3);
        row.set(QStringLiteral("cNaukaOtr"), 10);
        row.set(QStringLiteral("NaukaOtr"), QStringLiteral("Фармацевтические науки"));
        row.set(QStringLiteral("cNaukaSpc1"), 401);
        row.set(QStringLiteral("NaukaSpc1"), QStringLiteral("Фармацевтическая химия"));
        pf::EditFrmrPosleVuz f(t, row, QStringLiteral("APPEND"), 0);
        f.Init();
        EXPECT_FALSE(f.VibratSpecDop->isEnabled());
        ASSERT_TRUE(f.UchStep->isEnabled());
        testsupport::whenModal<pf::EditFrmrUchStep>([](pf::EditFrmrUchStep* d) {
            EXPECT_EQ(d->NaukaSpc1->text(), QStringLiteral("Фармацевтическая химия"));
            // The picker opens from inside the dialog, so its handler is set here, just before the
            // click that needs it.
            testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
                EXPECT_EQ(p->objectName(), QStringLiteral("SelectFrmrNaukaOtr"));
                EXPECT_EQ(p->windowTitle(), QStringLiteral("Выбор отрасли науки (ФРМР)"));
                EXPECT_EQ(p->StrPoisk, nullptr);
                // In name order: "Медицинские науки" (17) first.
                p->OkSelect->click();
            });
            d->VibratNaukaOtr->click();
            EXPECT_EQ(d->NaukaOtr->text(), QStringLiteral("Медицинские науки"));
            // Speciality 401 belongs to the old branch: the choice of branch 17 must clear both
            // its name and its code.
            EXPECT_EQ(d->NaukaSpc1->text(), QString());
            EXPECT_EQ(d->row().get(QStringLiteral("cNaukaSpc1")).toInt(), 0);
            testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) {
                EXPECT_EQ(p->objectName(), QStringLiteral("SelectFrmrNaukaSpec"));
                EXPECT_EQ(p->windowTitle(), QStringLiteral("Выбор специальности ученой степени (ФРМР)"));
                // Fewer than the seven children of 72 that have not ended, so the parent and the
                // end date alone do not explain the offer. The first by name is 73, taken below.
                EXPECT_EQ(p->Grid1->cursorModel()->rowCount(), 6);
                p->OkSelect->click();
            });
            d->VibratNaukaSpc1->click();
            EXPECT_EQ(d->NaukaSpc1->text(), QStringLiteral("Внутренние болезни"));
            // Closed without a choice: that speciality is emptied.
            d->row().set(QStringLiteral("cNaukaSpc2"), 443);
            d->binding().load();
            testsupport::whenModal<pickers::PickerForm>([](pickers::PickerForm* p) { p->Exit->click(); });
            d->VibratNaukaSpc2->click();
            EXPECT_EQ(d->row().get(QStringLiteral("cNaukaSpc2")).toInt(), 0);
            // The list counts from 0 and the codes from 1: index 1 comes back as 2.
            d->cVidUchStp->setCurrentIndex(1);
            d->Exit->click();
        });
        f.UchStep->click();
        // The dialog was left through Exit, and its choices are nevertheless in the editor's row.
        EXPECT_EQ(f.row().get(QStringLiteral("cNaukaOtr")).toInt(), 17);
        EXPECT_EQ(f.row().get(QStringLiteral("cNaukaSpc1")).toInt(), 73);
        EXPECT_EQ(f.row().get(QStringLiteral("cVidUchStp")).toInt(), 2);
    });
}

TEST_F(PosleVuzForm, WithoutTheGateRowsOpenButNothingCanBeAddedDeletedOrSaved) {
    // Lowered after SetUp and before the list and the editor are made, since both are checked
    // right after they are built.
    pfvar::OkPosleVuz = false;
    inSection([&] {
        data::Cursor& t = cursor("FrmrPosleVuz");
        pf::FrmrPosleVuzList list(t);
        EXPECT_FALSE(list.Dobavit->isEnabled());
        EXPECT_FALSE(list.Udalit->isEnabled());
        EXPECT_TRUE(list.Redaktirovat->isEnabled());
        pf::EditFrmrPosleVuz f(t, blank(t), QStringLiteral("EDIT"), 0);
        f.Init();
        EXPECT_FALSE(f.Zapisat->isEnabled());
        // Marking the course as in progress switches other controls on and off; it must not bring
        // the save button back.
        f.OkUchNast->click();
        EXPECT_FALSE(f.Zapisat->isEnabled());
    });
}

}  // namespace
