/*
 * Edits worker 2's row in this process while a second process changes, deletes or locks the same
 * record of the same table file. The peer is started on the table's path and obeys text commands
 * such as "set", "delete" and "lock", answering "ok". editRow() opens the editor first and the
 * test body then sends the command, so the editor already holds its copy of the row when the other
 * side acts. The checks cover the stored row, the queued requests and the messages.
 */
#include <gtest/gtest.h>

#include "personal_file/profobr/frmrprofobr.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/peer.h"

namespace {

using pftest::PfShell;

// One professional-education row of worker 2 is edited here while another workstation writes
// the same table file.
class ProfObrTwoWorkstations : public PfShell {
  protected:
    void SetUp() override {
        PfShell::SetUp();
        openWorker(2);
        peer = std::make_unique<testsupport::PeerProcess>(QStringLiteral(PF_PEER),
                                                          QStringList{cursor("FrmrProfObr").path()});
        ASSERT_TRUE(peer->started());
        // Waiting for this line keeps a test from sending commands before the peer is ready for
        // them.
        ASSERT_EQ(peer->readLine(), QStringLiteral("started"));
    }
    void TearDown() override {
        // The peer works on the fixture's table file, so it has to go before the base class takes
        // the folder down.
        peer.reset();
        PfShell::TearDown();
    }
    // The editor on the worker's one row, as "Редактировать" opens it.
    void editRow(const std::function<void(pf::EditFrmrProfObr&)>& body) {
        pf::OpenSection(pf::ProfObrSection(), [&] {
            data::Cursor& t = cursor("FrmrProfObr");
            ASSERT_EQ(t.count(), 1);
            t.goTop();
            // The peer's commands address the row by this record number, and the checks use it
            // again after the editor is gone.
            recno = t.recno();
            pf::FrmrProfObrList list(t);
            list.editorOpener = [&](const QString& mode, data::Record row, uint32_t n) {
                EXPECT_EQ(mode, QStringLiteral("EDIT"));
                pf::EditFrmrProfObr f(t, std::move(row), mode, n);
                f.Init();
                body(f);
            };
            list.Edit();
        });
    }
    static data::Record stored(uint32_t n) {
        data::Cursor& t = cursor("FrmrProfObr");
        // Refreshes before reading, so that what the other process wrote is seen and not an
        // earlier copy.
        t.refresh();
        t.goTo(n);
        return t.scatter();
    }

    std::unique_ptr<testsupport::PeerProcess> peer;
    uint32_t recno = 0;
};

TEST_F(ProfObrTwoWorkstations, AnotherWorkstationsChangeToAnotherColumnSurvivesASave) {
    editRow([&](pf::EditFrmrProfObr& f) {
        // The editor took its row before this write, so its own copy still has the old number.
        // Writing the whole copy back would lose 5555555; the save may write only what the user
        // changed.
        ASSERT_EQ(peer->run(QStringLiteral("set %1 NomerDok 5555555").arg(recno)), QStringLiteral("ok"));
        f.SeriaDok->setText(QStringLiteral("ЖЗ"));
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        EXPECT_TRUE(f.Save());
    });
    const data::Record r = stored(recno);
    EXPECT_EQ(r.get(QStringLiteral("SeriaDok")).text(), QStringLiteral("ЖЗ"));
    EXPECT_EQ(r.get(QStringLiteral("NomerDok")).text(), QStringLiteral("5555555"));
    ASSERT_EQ(frmr->kinds(), QStringList{"PersonEducationProfUpdate"});
    // The update's values are the row as it now stands, the other workstation's number included.
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("SeriaDok")).text(), QStringLiteral("ЖЗ"));
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("NomerDok")).text(), QStringLiteral("5555555"));
}

TEST_F(ProfObrTwoWorkstations, ARowDeletedElsewhereGivesTheMessageAndNothingChanges) {
    editRow([&](pf::EditFrmrProfObr& f) {
        ASSERT_EQ(peer->run(QStringLiteral("delete %1").arg(recno)), QStringLiteral("ok"));
        f.SeriaDok->setText(QStringLiteral("ЖЗ"));
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        EXPECT_FALSE(f.Save());
        EXPECT_EQ(f.TipKnopki(), QStringLiteral("EDIT"));
    });
    EXPECT_EQ(
        script.messages(),
        QStringList{"Ошибочное действие!\rЗапись удалена на другом рабочем месте. Данные не записаны."});
    EXPECT_TRUE(frmr->calls.empty());
    // The file is opened as a plain table, apart from the shell's cursor, to look at a record that
    // is marked deleted. The mark leaves the record in place: it still reads АБ, and the count of
    // 2 shows that the failed save appended nothing.
    auto t = dbf::Table::open(cursor("FrmrProfObr").path());
    t->goTo(recno);
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(t->value(QStringLiteral("SeriaDok")).text(), QStringLiteral("АБ"));
    EXPECT_EQ(t->recordCount(), 2u);
    t->close();
}

TEST_F(ProfObrTwoWorkstations, ARowLockedElsewhereGivesTheMessageAndNothingIsQueuedOrWritten) {
    const int timeout = dbf::defaultLockTimeout();
    // The peer keeps its lock until Save() has returned, so the save waits out the full timeout; a
    // short one keeps the test quick. The value is global to the process and is put back below,
    // even when an ASSERT leaves the inner lambda early.
    dbf::setDefaultLockTimeout(200);
    editRow([&](pf::EditFrmrProfObr& f) {
        ASSERT_EQ(peer->run(QStringLiteral("lock %1").arg(recno)), QStringLiteral("ok"));
        f.SeriaDok->setText(QStringLiteral("ЖЗ"));
        script.answer(forms::Button::Ok, QStringLiteral("записать ?"));
        EXPECT_FALSE(f.Save());
        ASSERT_EQ(peer->run(QStringLiteral("unlock %1").arg(recno)), QStringLiteral("ok"));
    });
    dbf::setDefaultLockTimeout(timeout);
    EXPECT_EQ(
        script.messages(),
        QStringList{
            "Ошибочное действие!\rЗапись редактируется на другом рабочем месте. Повторите запись позже."});
    EXPECT_TRUE(frmr->calls.empty());
    EXPECT_EQ(stored(recno).get(QStringLiteral("SeriaDok")).text(), QStringLiteral("АБ"));
}

}  // namespace
