/*
 * Drives the award editor and list over a started program and follows a save from the confirming
 * question to the table and the queue. The fixture opens worker 1 and makes the queue recorder
 * note the table's current row and row count at the moment of each call, which is how the tests
 * tell that queueing comes before the write or the delete. Answers to questions are scripted
 * before the action that asks them. The work on awards runs inside an opened section, and some
 * results are read back after it has closed.
 */
#include <gtest/gtest.h>

#include "personal_file/framework/sectionlist.h"
#include "personal_file/nagrad/nagrad.h"
#include "tests/personal_file/pffolder.h"

namespace {

using pftest::PfShell;

const QString kCreate = QStringLiteral("PersonNominationCreate");
const QString kUpdate = QStringLiteral("PersonNominationUpdate");
const QString kDelete = QStringLiteral("PersonNominationDelete");
const QString kAsk = QStringLiteral("записать награду (поощрение) ?");

// Gives the tests a worker with the award section at hand, and helpers that add or change an award
// through the real editor and not by writing to the table.
class NagradSave : public PfShell {
  protected:
    void SetUp() override {
        PfShell::SetUp();
        openWorker(1);
        // The current award's number and date at each call, and the worker's awards.
        frmr->onCall = [](const testsupport::FrmrCall&) {
            // The hook reads the live cursor, so its text shows the table as it was when the queue
            // was called. With award 12 of 03.02.2015 current and alone, the note is
            // "12/03.02.2015 rows=1".
            data::Cursor& t = cursor("Nagrad");
            // The end of the table is tested first, since past it there is no award whose number
            // and date could be read.
            const QString current =
                t.eof() ? QStringLiteral("eof")
                        : t.text(t.field(QStringLiteral("NomDokNagr"))) + QLatin1Char('/') +
                              t.date(t.field(QStringLiteral("DateNagrad"))).toString("dd.MM.yyyy");
            return current + QStringLiteral(" rows=") + QString::number(t.count());
        };
    }
    void inSection(const std::function<void()>& body) { pf::OpenSection(pf::NagradSection(), body); }

    // The values go straight into the editor's row, so load() must follow for the binding to take
    // them up before Save().
    static void fill(pf::EditNagrad& f, int kind, const char* nomer, const QDate& d) {
        f.row().set(QStringLiteral("cVidNagr"), kind);
        f.row().set(QStringLiteral("NomDokNagr"), QString::fromUtf8(nomer));
        f.row().set(QStringLiteral("DateNagrad"), d);
        f.binding().load();
    }
    // Adds an award of the kind in a fresh editor and returns its record number.
    uint32_t add(int kind, const char* nomer, const QDate& d) {
        data::Cursor& t = cursor("Nagrad");
        pf::EditNagrad f(t, pf::NagradList(t).blankRow(), QStringLiteral("APPEND"), 0);
        fill(f, kind, nomer, d);
        // The answer has to be waiting before Save(), which asks the question during the call.
        script.answer(forms::Button::Ok, kAsk);
        EXPECT_TRUE(f.Save());
        return f.recno();
    }
    // Edits the stored award into another kind.
    void change(uint32_t recno, int kind) {
        data::Cursor& t = cursor("Nagrad");
        t.goTo(recno);
        data::Record r = t.scatter();
        // VidNagr carries the name of the kind in the editor's row; it starts empty here, as the
        // kind is about to change.
        r.set(QStringLiteral("VidNagr"), QString());
        pf::EditNagrad f(t, r, QStringLiteral("EDIT"), recno);
        f.Init();
        f.row().set(QStringLiteral("cVidNagr"), kind);
        // The number changes along with the kind, so a test can tell the old row in the queue's
        // note from the new one in the table.
        f.row().set(QStringLiteral("NomDokNagr"), QStringLiteral("99-к"));
        f.binding().load();
        script.answer(forms::Button::Ok, kAsk);
        EXPECT_TRUE(f.Save());
    }
};

TEST_F(NagradSave, ANewAwardStartsToday) {
    inSection([&] {
        data::Cursor& t = cursor("Nagrad");
        // The blank row already belongs to the open worker and has today's date, but its kind is
        // 0, which the rules refuse until one is chosen.
        const data::Record r = pf::NagradList(t).blankRow();
        EXPECT_EQ(r.get(QStringLiteral("DateNagrad")).date(), pftest::kToday);
        EXPECT_EQ(r.get(QStringLiteral("cPrsnl")).toInt(), 1);
        EXPECT_EQ(r.get(QStringLiteral("cVidNagr")).toInt(), 0);
    });
}

TEST_F(NagradSave, NewLocalKindQueuesNothingNewFederalKindCreatesBeforeTheWrite) {
    inSection([&] {
        add(5, "12", QDate(2015, 2, 3));
        EXPECT_TRUE(frmr->kinds().isEmpty());
        add(19, "13", QDate(2016, 2, 3));
    });
    ASSERT_EQ(frmr->kinds(), QStringList{kCreate});
    // The note still shows award 12 and one row, while the values sent already hold number 13: the
    // create was queued before the second award reached the table.
    EXPECT_EQ(frmr->calls[0].note, QStringLiteral("12/03.02.2015 rows=1"));
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("NomDokNagr")).text(), QStringLiteral("13"));
    std::vector<data::Record> stored;
    // The rows are read in a newly opened section, so they are what the first one left behind.
    inSection([&] { stored = rows("Nagrad"); });
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].get(QStringLiteral("cVidNagr")).toInt(), 5);
}

TEST_F(NagradSave, KindChanges) {
    struct Case {
        int from, to;
        QStringList queued;
    };
    // The three cases are federal to federal, local to federal and federal to local; the last
    // queues nothing.
    const Case cases[] = {
        {1, 2, {kUpdate}},
        {5, 1, {kCreate}},
        {1, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        uint32_t recno = 0;
        inSection([&] { recno = add(c.from, "7-н", QDate(2014, 5, 6)); });
        // Adding an award of kind 1 queues its own create, so the calls are cleared to leave those
        // of the change alone.
        frmr->calls.clear();
        inSection([&] { change(recno, c.to); });
        EXPECT_EQ(frmr->kinds(), c.queued);
        // The change to kind 5 makes no call, so there is no first call to look at. In the other
        // cases the part of the note before the blank is compared, because the row count after it
        // grows as each case adds an award.
        if (!frmr->calls.empty()) {
            // queued before the write: the old number and date identify the award
            EXPECT_EQ(frmr->calls[0].note.section(QLatin1Char(' '), 0, 0), QStringLiteral("7-н/06.05.2014"));
            EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("cVidNagr")).toInt(), c.to);
        }
        data::Cursor& t = cursor("Nagrad");
        t.goTo(recno);
        EXPECT_EQ(t.value(QStringLiteral("cVidNagr")).toInt(), c.to);
        EXPECT_EQ(t.value(QStringLiteral("NomDokNagr")).text(), QStringLiteral("99-к"));
        frmr->calls.clear();
    }
}

TEST_F(NagradSave, ALocalAwardIsSavedEvenWithoutTheQueue) {
    // The old recorder is released first; a plain assignment would construct the new one while the
    // old one still existed.
    frmr.reset();
    frmr = std::make_unique<testsupport::RecordingFrmr>(QSet<QString>{QStringLiteral("FrmrXml")});
    // Kind 6 is not federal, so its save must neither depend on the queue nor show a message.
    inSection([&] { EXPECT_NE(add(6, "1", QDate(2018, 1, 1)), 0u); });
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(NagradSave, DeletingALocalAwardStillQueuesItsDelete) {
    inSection([&] {
        add(5, "41", QDate(2017, 9, 9));
        data::Cursor& t = cursor("Nagrad");
        pf::NagradList list(t);
        t.goTop();
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись?"));
        list.Delete();
        EXPECT_EQ(t.count(), 0);
    });
    // The delete kind does not depend on the kind of award, so local kind 5 queues one although
    // its creation queued nothing. The count of 1 in the note shows that the call came before the
    // row went.
    ASSERT_EQ(frmr->kinds(), QStringList{kDelete});
    EXPECT_EQ(frmr->calls[0].note, QStringLiteral("41/09.09.2017 rows=1"));
    EXPECT_EQ(script.shown(forms::Kind::Wait).last().text, QStringLiteral("Удаление произведено"));
}

TEST_F(NagradSave, Kind11OpensTheDetailedNameAnotherKindEmptiesIt) {
    inSection([&] {
        data::Cursor& t = cursor("Nagrad");
        pf::EditNagrad f(t, pf::NagradList(t).blankRow(), QStringLiteral("APPEND"), 0);
        f.Init();
        EXPECT_FALSE(f.VidNagrDr->isEnabled());
        f.cVidNagr->setCode(11);
        // QComboBox sends activated for a user's choice and not for one made in code, so the
        // signal is emitted by hand to run the editor's reaction.
        emit f.cVidNagr->activated(f.cVidNagr->currentIndex());
        EXPECT_TRUE(f.VidNagrDr->isEnabled());
        EXPECT_EQ(f.row().get(QStringLiteral("VidNagr")).text(), QStringLiteral("Иная награда"));
        // With the number filled in and the date starting today, the missing detailed name is the
        // one fault left for Save() to report.
        f.NomDokNagr->setText(QStringLiteral("5"));
        EXPECT_FALSE(f.Save());
        EXPECT_EQ(
            script.messages().last(),
            QStringLiteral("Ошибочное действие!\rНе указано подробное наименование награды (поощрения)."));
        f.VidNagrDr->setText(QStringLiteral("Грамота района"));
        f.cVidNagr->setCode(4);
        emit f.cVidNagr->activated(f.cVidNagr->currentIndex());
        EXPECT_FALSE(f.VidNagrDr->isEnabled());
        EXPECT_EQ(f.VidNagrDr->text(), QString());
        // the kinds stand in position order after the empty choice: 19 before 5
        EXPECT_EQ(f.cVidNagr->itemText(0), QString());
        EXPECT_EQ(f.cVidNagr->itemText(5), QStringLiteral("Нагрудный знак «Отличник здравоохранения»"));
    });
}

}  // namespace
