/*
 * Saves and deletes professional-education rows through the editor and the list, and checks which
 * requests reach the queue, how they are ordered against the table write, and what the user is
 * told. A recorder takes the queue's place; its onCall hook reads the table at the moment of a
 * call, and that note is what proves the order. Answers to questions are scripted before the
 * Save() or Delete() that asks them. The tests work inside inSection(), so the form and the list
 * see the table filtered to worker 1.
 */
#include <gtest/gtest.h>

#include "personal_file/framework/savesection.h"
#include "personal_file/menu/prsnlspis.h"
#include "personal_file/profobr/frmrprofobr.h"
#include "tests/personal_file/pffolder.h"

namespace {

using pftest::PfShell;

// These names serve both ways: they are compared with kinds() to see what was queued, and put into
// failKinds to make the recorder refuse one kind of request.
const QString kCreate = QStringLiteral("PersonEducationProfCreate");
const QString kUpdate = QStringLiteral("PersonEducationProfUpdate");
const QString kDelete = QStringLiteral("PersonEducationProfDelete");

// The professional-education table as the menu leaves it for the list: filtered to the worker,
// linked and ordered; the editors are driven directly, without their modal loop.
class ProfObrSave : public PfShell {
  protected:
    void SetUp() override {
        PfShell::SetUp();
        openWorker(1);
        // What the table holds at each call: the current row's series, number and date, and the
        // number of the worker's rows.
        frmr->onCall = [](const testsupport::FrmrCall&) {
            data::Cursor& t = cursor("FrmrProfObr");
            const QString current =
                t.eof() ? QStringLiteral("eof")
                        : t.text(t.field(QStringLiteral("SeriaDok"))) + QLatin1Char('/') +
                              t.text(t.field(QStringLiteral("NomerDok"))) + QLatin1Char('/') +
                              t.date(t.field(QStringLiteral("DateDok"))).toString("dd.MM.yyyy");
            return current + QStringLiteral(" rows=") + QString::number(t.count());
        };
    }
    // Filters and links the table the way the menu does around `body`.
    void inSection(const std::function<void()>& body) { pf::OpenSection(pf::ProfObrSection(), body); }

    // A complete row for worker 1 in the form.
    static void fill(pf::EditFrmrProfObr& f, const char* seria, const char* nomer) {
        // cPrsnl is not set here: it has to come with the blank row or from Save(), and the first
        // test checks that the stored row carries 1.
        data::Record& r = f.row();
        r.set(QStringLiteral("cMestoObr"), 1);
        r.set(QStringLiteral("cUrovenObr"), 4);
        r.set(QStringLiteral("sGodObr"), 1984);
        r.set(QStringLiteral("SeriaDok"), QString::fromUtf8(seria));
        r.set(QStringLiteral("NomerDok"), QString::fromUtf8(nomer));
        r.set(QStringLiteral("DateDok"), QDate(1990, 6, 28));
        r.set(QStringLiteral("cVuzSuz"), 1);
        r.set(QStringLiteral("VuzSuz"),
              QStringLiteral("Северогорский государственный медицинский университет"));
        r.set(QStringLiteral("cSpecObr"), 7);
        r.set(QStringLiteral("SpecObr"), QStringLiteral("Лечебное дело"));
        r.set(QStringLiteral("cKvalifObr"), 9);
        r.set(QStringLiteral("KvalifObr"), QStringLiteral("Врач-лечебник"));
        // The values went into the row directly, past the controls, so the binding has to load
        // them before Save().
        f.binding().load();
    }
};

TEST_F(ProfObrSave, AddCreatesBeforeTheWriteThenASecondSaveUpdatesBeforeIt) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrProfObr");
        pf::FrmrProfObrList list(t);
        // Add() calls this in place of showing the editor, so the whole edit, both saves included,
        // runs before Add() returns.
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t recno) {
            EXPECT_EQ(mode, QStringLiteral("APPEND"));
            pf::EditFrmrProfObr f(t, std::move(row), mode, recno);
            f.Init();
            fill(f, "АБ", "1234567");
            script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
            // An ASSERT that fails here leaves only this lambda; the checks after inSection()
            // still run.
            ASSERT_TRUE(f.Save());
            // The first save turns the form from APPEND to EDIT, so saving again changes the same
            // row. If it stayed in APPEND, the second save would add another one and the count of
            // 1 below would fail.
            EXPECT_EQ(f.TipKnopki(), QStringLiteral("EDIT"));
            // The second save: an update that still sees the stored series, number and date.
            f.row().set(QStringLiteral("SeriaDok"), QStringLiteral("ВГ"));
            f.row().set(QStringLiteral("NomerDok"), QStringLiteral("7654321"));
            f.binding().load();
            script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
            ASSERT_TRUE(f.Save());
        };
        list.Add();
    });
    ASSERT_EQ(frmr->kinds(), (QStringList{kCreate, kUpdate}));
    // At the create the worker has no row yet, so the cursor is at eof: the request went out
    // before the append.
    EXPECT_EQ(frmr->calls[0].note, QStringLiteral("eof rows=0"));
    EXPECT_TRUE(frmr->calls[0].hasValues);
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("SeriaDok")).text(), QStringLiteral("АБ"));
    // The note still has АБ/1234567 while the request's values already carry ВГ: the update is
    // built from the new row but queued before the table is written.
    EXPECT_EQ(frmr->calls[1].note, QStringLiteral("АБ/1234567/28.06.1990 rows=1"));
    EXPECT_EQ(frmr->calls[1].values.get(QStringLiteral("SeriaDok")).text(), QStringLiteral("ВГ"));
    std::vector<data::Record> stored;
    // The section is opened again for reading because the filter ended with the first one, and the
    // table can hold other workers' rows.
    inSection([&] { stored = rows("FrmrProfObr"); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].get(QStringLiteral("SeriaDok")).text(), QStringLiteral("ВГ"));
    EXPECT_EQ(stored[0].get(QStringLiteral("NomerDok")).text(), QStringLiteral("7654321"));
    EXPECT_EQ(stored[0].get(QStringLiteral("cPrsnl")).toInt(), 1);
    EXPECT_EQ(script.shown(forms::Kind::Wait).size(), 2);
}

TEST_F(ProfObrSave, DeleteIsQueuedWhileTheRowExists) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrProfObr");
        // Record number 0 goes with APPEND: there is no stored record to point at yet.
        pf::EditFrmrProfObr f(t, pf::FrmrProfObrList(t).blankRow(), QStringLiteral("APPEND"), 0);
        fill(f, "АБ", "1234567");
        // No question text is given here; the first test is the one that checks the wording.
        script.answer(forms::Button::Ok);
        ASSERT_TRUE(f.Save());
        pf::FrmrProfObrList list(t);
        // Puts the cursor on the worker's only row, the one Delete() is to take and the one the
        // note of the delete call reports.
        t.goTop();
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись?"));
        list.Delete();
        EXPECT_EQ(t.count(), 0);
    });
    ASSERT_EQ(frmr->kinds(), (QStringList{kCreate, kDelete}));
    EXPECT_EQ(frmr->calls[1].note, QStringLiteral("АБ/1234567/28.06.1990 rows=1"));
    EXPECT_EQ(script.shown(forms::Kind::Wait).last().text, QStringLiteral("Удаление произведено"));
}

TEST_F(ProfObrSave, DeclinedOrUnqueuedSavesWriteNothing) {
    // emptySlots names slots the recorder leaves unfilled, failKinds the requests it refuses.
    // messages holds notices only: the declined case is asked a question and still expects an
    // empty list.
    struct Case {
        const char* what;
        QSet<QString> emptySlots;
        QSet<QString> failKinds;
        bool answer;
        QStringList messages;
        QStringList queued;
    };
    const Case cases[] = {
        {"declined", {}, {}, false, {}, {}},
        {"the queue's slot is empty",
         {"FrmrXml"},
         {},
         true,
         {"Ошибочное действие!\rЗапрос на ФРМР не поставлен в очередь. Повторите запись."},
         {}},
        {"the queue refuses the create",
         {},
         {kCreate},
         true,
         {"Ошибочное действие!\rЗапрос на ФРМР не поставлен в очередь. Повторите запись."},
         {}},
    };
    for (const Case& c : cases) {
        // The old recorder is destroyed before the new one is built; a plain assignment would
        // construct the new one first and have both alive at once. The new one has no onCall hook,
        // so these cases check no notes.
        frmr.reset();
        frmr = std::make_unique<testsupport::RecordingFrmr>(c.emptySlots);
        frmr->failKinds = c.failKinds;
        script.clear();
        inSection([&] {
            data::Cursor& t = cursor("FrmrProfObr");
            pf::EditFrmrProfObr f(t, pf::FrmrProfObrList(t).blankRow(), QStringLiteral("APPEND"), 0);
            fill(f, "АБ", "1234567");
            // With the slot empty the refusal is expected without a question, so that case gets no
            // answer; the other two reach the question.
            if (c.emptySlots.isEmpty()) script.answer(c.answer ? forms::Button::Ok : forms::Button::Cancel);
            EXPECT_FALSE(f.Save()) << c.what;
            // The mode must stay APPEND after a failed save. In EDIT the next try would be an
            // update of a row that was never written.
            EXPECT_EQ(f.TipKnopki(), QStringLiteral("APPEND")) << c.what;
            EXPECT_EQ(t.count(), 0) << c.what;
        });
        EXPECT_EQ(script.messages(), c.messages) << c.what;
        EXPECT_EQ(frmr->kinds(), c.queued) << c.what;
    }
}

TEST_F(ProfObrSave, AnUpdateTheQueueRefusesLeavesTheRowAsItWas) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrProfObr");
        pf::EditFrmrProfObr f(t, pf::FrmrProfObrList(t).blankRow(), QStringLiteral("APPEND"), 0);
        fill(f, "АБ", "1234567");
        script.answer(forms::Button::Ok);
        ASSERT_TRUE(f.Save());
        // Set only after the first save, so the create goes through and there is a stored row for
        // the refused update to leave alone.
        frmr->failKinds = {kUpdate};
        f.row().set(QStringLiteral("NomerDok"), QStringLiteral("999"));
        f.binding().load();
        script.answer(forms::Button::Ok);
        EXPECT_FALSE(f.Save());
        t.goTop();
        // Read from the table and not from the form, whose own row already holds 999.
        EXPECT_EQ(t.text(t.field(QStringLiteral("NomerDok"))), QStringLiteral("1234567"));
    });
    EXPECT_EQ(
        script.messages().last(),
        QStringLiteral("Ошибочное действие!\rЗапрос на ФРМР не поставлен в очередь. Повторите запись."));
}

TEST_F(ProfObrSave, ACheckThatFailsShowsItsMessageAndWritesNothing) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrProfObr");
        pf::EditFrmrProfObr f(t, pf::FrmrProfObrList(t).blankRow(), QStringLiteral("APPEND"), 0);
        // Only the number is empty, so the message can come from no other check. No answer is
        // scripted either: the check comes before the question.
        fill(f, "АБ", "");
        EXPECT_FALSE(f.Save());
        EXPECT_EQ(t.count(), 0);
    });
    EXPECT_EQ(script.messages(), QStringList{"Ошибочное действие!\rНе указан номер документа."});
    EXPECT_TRUE(frmr->calls.empty());
}

TEST_F(ProfObrSave, ARegionOtherThanTheOrganisationsIsAdvisedAndSaved) {
    inSection([&] {
        data::Cursor& t = cursor("FrmrProfObr");
        pf::EditFrmrProfObr f(t, pf::FrmrProfObrList(t).blankRow(), QStringLiteral("APPEND"), 0);
        fill(f, "АБ", "1234567");
        f.row().set(QStringLiteral("OkCelev"), true);
        f.row().set(QStringLiteral("cRegCelev"), 29);
        f.row().set(QStringLiteral("MesCelev"), 36);
        f.binding().load();
        // The notice about the region does not stop the save: with one Ok the row is saved, and
        // the create is queued as usual.
        script.answer(forms::Button::Ok);
        EXPECT_TRUE(f.Save());
    });
    EXPECT_EQ(script.messages(),
              QStringList{"Указано, что целевой набор проводился не в Вологодской области."});
    EXPECT_EQ(frmr->kinds(), QStringList{kCreate});
}

}  // namespace
