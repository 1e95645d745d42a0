/*
 * Drives the certificate, category and general education forms against real table cursors, from
 * the prefill out of the worker's register row to the saved row and the request queued for the
 * federal register. The fixture opens worker 1, and a test then writes the register fields it
 * needs, sets the gate flags in pfvar and works inside OpenSection or on a form directly. Two
 * recorders carry the results: script holds the scripted answers and the messages shown, frmr the
 * requests queued. An answer or a modal handler has to be registered before the call that asks for
 * it.
 */
#include <gtest/gtest.h>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/kateg/frmrkateg.h"
#include "personal_file/obshobraz/frmrobshobraz.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/sertif/frmrsertif.h"
#include "personal_file/variables.h"
#include "platform/data/guards.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/addmode.h"
#include "tests/support/modal.h"

namespace {

using pftest::PfShell;

// Starts each test with worker 1 open; the helpers change that worker's register row and make
// empty rows for the forms.
class SectionForms : public PfShell {
  protected:
    void SetUp() override {
        PfShell::SetUp();
        openWorker(1);
    }
    // Writes fields of the worker's register row of cShttLrv (the post-assignment editor's work).
    void setLorvek(int cShttLrv, const std::vector<std::pair<const char*, core::Value>>& values) {
        data::Cursor& l = cursor("Lorvek");
        // locate() moves the cursor that the rest of the program shares, so the record number is
        // kept and restored at the end; otherwise the current worker could change under the test.
        const uint32_t keep = l.recno();
        // ASSERT_TRUE returns from this helper alone, not from the calling test, and compiles only
        // while the helper returns void.
        ASSERT_TRUE(l.locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        }));
        {
            // The inner block ends the lock's life before the cursor moves back to the kept
            // record.
            data::RecordLock lock(l);
            for (const auto& [f, v] : values) l.setValue(QString::fromLatin1(f), v);
            lock.commit();
        }
        l.goTo(keep);
    }
    static data::Record blank(const char* table) { return data::Cursor::blankRecord(cursor(table).fields()); }
};

TEST_F(SectionForms, CertificateFromTheMainPostAndFromAChosenPostAlike) {
    // The serial has 8 characters and the number 15, both over their limits of 6 and 13, so each
    // prefill below has to shorten the two and report both. cSpec 0 leaves the speciality out of
    // it.
    setLorvek(1, {{"DtVidProdl", QDate(2019, 4, 2)},
                  {"SeriaSert", "АБ  12-3"},
                  {"NomerSert", "123456789012345"},
                  {"cSpec", 0}});
    // Taken after setLorvek, so that the context can't predate the register values under test.
    const pf::WorkerContext w = pf::WorkerContext::current();
    data::Record main = blank("FrmrSertif");
    // The second argument is the way of filling: 1 takes the main post, 2 lets the user choose a
    // post, 3 leaves the form blank.
    pf::PrefillSertifRow(main, 1, w, pf::SertifTableLookups());
    // the chooser opens on the worker's first post, which is this one
    data::Record chosen = blank("FrmrSertif");
    // Mode 2 asks for the post in a modal chooser, so the click on its button is arranged before
    // the prefill is called.
    testsupport::whenModal<pf::FrmrSelectRecvDolForm>(
        [](pf::FrmrSelectRecvDolForm* f) { f->Vibrat->click(); });
    pf::PrefillSertifRow(chosen, 2, w, pf::SertifTableLookups());
    for (const data::Record& r : {main, chosen}) {
        // The double blank and the hyphen go, which leaves 5 characters; the number keeps its last
        // 13 digits, losing the leading 12.
        EXPECT_EQ(r.get(QStringLiteral("SeriaDok")).text(), QStringLiteral("АБ123"));
        EXPECT_EQ(r.get(QStringLiteral("NomerDok")).text(), QStringLiteral("3456789012345"));
        EXPECT_EQ(r.get(QStringLiteral("DateExamen")).date(), QDate(2019, 4, 2));
        // The register gives the examination date only; the issue date is left for the user.
        EXPECT_FALSE(r.get(QStringLiteral("DateVidach")).date().isValid());
    }
    const QStringList once{QStringLiteral("Серия сертификата приведена к 6 знакам."),
                           QStringLiteral("Номер сертификата приведен к 13 знакам.")};
    // Each of the two prefills reports the serial first and the number second, hence the same pair
    // twice.
    EXPECT_EQ(script.messages(), once + once);
    // the blank form takes nothing
    data::Record none = blank("FrmrSertif");
    pf::PrefillSertifRow(none, 3, w, pf::SertifTableLookups());
    EXPECT_EQ(none.get(QStringLiteral("SeriaDok")).text(), QString());
}

TEST_F(SectionForms, CertificateUpdateIsQueuedWithTheStoredKey) {
    // Runs while a request is being queued and notes the key the table's current row holds at that
    // moment, which shows whether the row was already overwritten.
    frmr->onCall = [](const testsupport::FrmrCall&) {
        data::Cursor& t = cursor("FrmrSertif");
        return t.text(t.field(QStringLiteral("SeriaDok"))) + QLatin1Char('/') +
               t.text(t.field(QStringLiteral("NomerDok"))) + QLatin1Char('/') +
               t.date(t.field(QStringLiteral("DateExamen"))).toString("dd.MM.yyyy");
    };
    pfvar::OkSertif = true;
    pf::OpenSection(pf::SertifSection(), [&] {
        data::Cursor& t = cursor("FrmrSertif");
        data::Record r = blank("FrmrSertif");
        r.set(QStringLiteral("cPrsnl"), 1);
        r.set(QStringLiteral("VuzSuz"), QString());
        r.set(QStringLiteral("SpecDop"), QString());
        pf::EditFrmrSertif f(t, r, QStringLiteral("APPEND"), 0);
        f.Init();
        f.row().set(QStringLiteral("DateExamen"), QDate(2019, 4, 2));
        f.row().set(QStringLiteral("DateVidach"), QDate(2019, 4, 20));
        f.row().set(QStringLiteral("SeriaDok"), QStringLiteral("АБ"));
        f.row().set(QStringLiteral("NomerDok"), QStringLiteral("1234567"));
        f.row().set(QStringLiteral("cVuzSuz"), 1);
        f.row().set(QStringLiteral("cSpecDop"), 2);
        // The values were set in the row, not typed, so the boxes are loaded from it before the
        // form is used further.
        f.binding().load();
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        // Inside the lambda a failed ASSERT leaves only the lambda; the checks after OpenSection
        // still run.
        ASSERT_TRUE(f.Save()) << script.messages().join(QLatin1Char('|')).toStdString();
        // The same form is saved again: it was opened with APPEND, but its row now exists, so the
        // second request has to be an update.
        f.NomerDok->setText(QStringLiteral("7654321"));
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        ASSERT_TRUE(f.Save());
    });
    ASSERT_EQ(frmr->kinds(), (QStringList{QStringLiteral("PersonEducationCertCreate"),
                                          QStringLiteral("PersonEducationCertUpdate")}));
    // The note has the old number 1234567 while the request's values carry 7654321: the update is
    // queued before the row is rewritten, so the old key can still be read.
    EXPECT_EQ(frmr->calls[1].note, QStringLiteral("АБ/1234567/02.04.2019"));
    EXPECT_EQ(frmr->calls[1].values.get(QStringLiteral("NomerDok")).text(), QStringLiteral("7654321"));
}

TEST_F(SectionForms, CertificateSerialBoxDropsRunsOfBlanksWhenLeft) {
    pfvar::OkSertif = true;
    data::Cursor& t = cursor("FrmrSertif");
    data::Record r = blank("FrmrSertif");
    r.set(QStringLiteral("VuzSuz"), QString());
    r.set(QStringLiteral("SpecDop"), QString());
    pf::EditFrmrSertif f(t, r, QStringLiteral("APPEND"), 0);
    f.Init();
    EXPECT_FALSE(f.VibratVuzSuz->isEnabled());  // no examination date yet
    f.SeriaDok->setText(QStringLiteral("А  Б 1"));
    // setText() does not emit editingFinished, so leaving the box is imitated by hand. The run of
    // two blanks goes altogether, the single one before the 1 stays.
    emit f.SeriaDok->editingFinished();
    EXPECT_EQ(f.SeriaDok->text(), QStringLiteral("АБ 1"));
    f.row().set(QStringLiteral("cVuzSuz"), 3);
    f.row().set(QStringLiteral("VuzSuz"), QStringLiteral("Училище"));
    f.binding().load();
    f.DateExamen->setText(QStringLiteral("01.02.2020"));
    // textEdited comes from a user's typing and not from setText(), and the institution is dropped
    // in answer to typing, so the test has to emit it.
    emit f.DateExamen->textEdited(f.DateExamen->text());
    emit f.DateExamen->editingFinished();
    EXPECT_EQ(f.row().get(QStringLiteral("cVuzSuz")).toInt(), 0);  // typing the date drops the institution
    EXPECT_TRUE(f.VibratVuzSuz->isEnabled());
}

TEST_F(SectionForms, NonMedicalWorkerCategoryHasOnlyThePost) {
    // The register row does have a speciality, so the 0 expected in cSpecDop below shows that the
    // prefill leaves it out for a non-medical worker.
    setLorvek(1, {{"DateKateg", QDate(2021, 11, 3)}, {"cKateg", 3}, {"cSpec", 40100}});
    pfvar::OkKategNeMed = true;
    pfvar::OkObshObraz = false;
    pfvar::OkKateg = false;
    data::Record r = blank("FrmrKateg");
    r.set(QStringLiteral("SpecDop"), QString());
    r.set(QStringLiteral("DolFrmr"), QString());
    pf::PrefillKategRow(r, 1, pf::WorkerContext::current(), true, pf::KategTableLookups());
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 0);
    EXPECT_EQ(r.get(QStringLiteral("cKateg")).toInt(), 3);
    pf::EditFrmrKateg f(cursor("FrmrKateg"), r, QStringLiteral("APPEND"), 0);
    f.Init();
    EXPECT_FALSE(f.VibratSpecDop->isEnabled());
    EXPECT_TRUE(f.VibratDol->isEnabled());
    EXPECT_TRUE(f.Zapisat->isEnabled());
    // Post 20 does not count as a non-medical one, so the save is refused before anything is
    // queued; the empty call list at the end checks that.
    f.row().set(QStringLiteral("cDolFrmr"), 20);
    f.binding().load();
    EXPECT_FALSE(f.Save());
    EXPECT_EQ(
        script.messages().last(),
        QStringLiteral("Ошибочное действие!\rТак как в разделе \"Профессиональное образование\" указано "
                       "немедицинское образование, то необходимо указать немедицинскую должность."));
    EXPECT_TRUE(frmr->calls.empty());
}

TEST_F(SectionForms, CategoryWithoutAnyGateIsOnlyViewed) {
    pfvar::OkKategNeMed = false;
    pfvar::OkObshObraz = false;
    pfvar::OkKateg = false;
    {
        data::Cursor& t = cursor("FrmrKateg");
        // The row goes straight into the table, because with all three gates shut the list offers
        // no way to add one.
        t.appendRecord([] {
            data::Record r = data::Cursor::blankRecord(cursor("FrmrKateg").fields());
            r.set(QStringLiteral("cPrsnl"), 1);
            r.set(QStringLiteral("cKateg"), 2);
            r.set(QStringLiteral("DateKateg"), QDate(2020, 1, 1));
            r.set(QStringLiteral("cSpecDop"), 2);
            return r;
        }());
    }
    pf::OpenSection(pf::KategSection(), [&] {
        pf::FrmrKategList list(cursor("FrmrKateg"));
        EXPECT_FALSE(list.Dobavit->isEnabled());
        EXPECT_FALSE(list.Udalit->isEnabled());
        EXPECT_TRUE(list.Redaktirovat->isEnabled());
        bool opened = false;
        // Takes the place of the modal editor, so the form can be examined here without being
        // shown. The flag proves the handler ran; without it a list that opened nothing would
        // pass.
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t recno) {
            opened = true;
            EXPECT_EQ(mode, QStringLiteral("EDIT"));
            EXPECT_EQ(row.get(QStringLiteral("cKateg")).toInt(), 2);
            pf::EditFrmrKateg f(cursor("FrmrKateg"), row, mode, recno);
            f.Init();
            EXPECT_FALSE(f.Zapisat->isEnabled());
            // a medical worker: the speciality's picker, not the post's
            EXPECT_TRUE(f.VibratSpecDop->isEnabled());
            EXPECT_FALSE(f.VibratDol->isEnabled());
        };
        list.Edit();
        EXPECT_TRUE(opened);
    });
}

TEST_F(SectionForms, GeneralEducationLoadFromTheFederalRegister) {
    pf::OpenSection(pf::ObshObrazSection(), [&] {
        pf::FrmrObshObrazList list(cursor("FrmrObshObraz"));
        script.answer(forms::Button::Cancel,
                      QStringLiteral("отправить запрос на данные о среднем (общем) образовании ФРМР ?"));
        list.Zagruz();
        // Cancel must stop the load before its request. The same call is then repeated with Ok, so
        // the single entry found at the end belongs to the second run.
        EXPECT_TRUE(frmr->kinds(QStringLiteral("ZaprosZagruzDataFrmr")).isEmpty());
        script.answer(forms::Button::Ok,
                      QStringLiteral("отправить запрос на данные о среднем (общем) образовании ФРМР ?"));
        list.Zagruz();
    });
    // Given a request name, kinds() yields what those requests were for, here the table to load,
    // and not the request names themselves.
    EXPECT_EQ(frmr->kinds(QStringLiteral("ZaprosZagruzDataFrmr")),
              QStringList{QStringLiteral("FrmrObshObraz")});
    EXPECT_EQ(script.messages().last(),
              QStringLiteral("Процесс загрузки данных о среднем (общем) образовании с ФРМР завершен."));
}

TEST_F(SectionForms, GeneralEducationRowsQueueTheirRequests) {
    pf::OpenSection(pf::ObshObrazSection(), [&] {
        data::Cursor& t = cursor("FrmrObshObraz");
        for (const char* nomer : {"111", "222"}) {
            // A new form for each row keeps both saves appends. The rows differ in the document
            // number alone, and each queues its own Create request.
            pf::EditFrmrObshObraz f(t, pf::FrmrObshObrazList(t).blankRow(), QStringLiteral("APPEND"), 0);
            f.Init();
            f.ObrazovUch->setText(QStringLiteral("Школа № 3"));
            f.DateDok->setValue(QDate(1982, 6, 25));
            f.NomerDok->setText(QString::fromLatin1(nomer));
            f.cProfKurs->setCode(6);
            f.DtProfKurs->setValue(QDate(1990, 5, 5));
            script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
            ASSERT_TRUE(f.Save()) << script.messages().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(t.count(), 2);  // any number of rows per worker
    });
    EXPECT_EQ(frmr->kinds(), (QStringList{QStringLiteral("PersonEducationCommonCreate"),
                                          QStringLiteral("PersonEducationCommonCreate")}));
}

TEST_F(SectionForms, AddingACertificateAsksTheModeAndOpensThePrefilledForm) {
    setLorvek(1, {{"DtVidProdl", QDate(2018, 3, 5)}, {"SeriaSert", "МЮ"}, {"NomerSert", "12-34-56"}});
    pfvar::OkSertif = true;
    pf::OpenSection(pf::SertifSection(), [&] {
        pf::FrmrSertifList list(cursor("FrmrSertif"));
        data::Record seen;
        QString mode;
        // Catches the mode and the filled row in place of opening the editor; the second Add()
        // overwrites both.
        list.editorOpener = [&](const QString& m, data::Record row, uint32_t) {
            mode = m;
            seen = std::move(row);
        };
        testsupport::answerAddMode("Regim1", [](pf::FrmrAppRegimAskForm* a) {
            EXPECT_FALSE(a->Regim4->isEnabled());  // the federal register's data: posts held only
        });
        list.Add();
        EXPECT_EQ(mode, QStringLiteral("APPEND"));
        EXPECT_EQ(seen.get(QStringLiteral("cPrsnl")).toInt(), 1);
        EXPECT_EQ(seen.get(QStringLiteral("DateExamen")).date(), QDate(2018, 3, 5));
        EXPECT_EQ(seen.get(QStringLiteral("SeriaDok")).text(), QStringLiteral("МЮ"));
        // Without its hyphens the number has 6 digits. Neither it nor the two-letter serial was
        // over its limit in the register, which is why no message is expected at the end.
        EXPECT_EQ(seen.get(QStringLiteral("NomerDok")).text(), QStringLiteral("123456"));
        // the blank form
        testsupport::answerAddMode("Regim3");
        list.Add();
        EXPECT_EQ(seen.get(QStringLiteral("SeriaDok")).text(), QString());
        EXPECT_FALSE(seen.get(QStringLiteral("DateExamen")).date().isValid());
    });
    EXPECT_TRUE(script.messages().isEmpty());
}

}  // namespace
