// The post-assignment editor's save with another workstation on the same folder (a second
// process): what the other wrote to other columns survives, a row it deleted is not written, a
// row it holds is not written, and of two workstations adding one person at once only one does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/modules.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/editor/shttdolsave.h"
#include "shell/globals.h"
#include "tests/support/frmrfake.h"
#include "tests/support/peer.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shttdol::Mode;
using shttdol::SaveResult;

// The refusals read from script start with this heading. Its \r divides it from the reason, a
// break that the peer's replies show as "|".
const QString kRefused = QStringLiteral("Ошибочное действие!\r");

// Answers the confirmation with OK, after letting the test act at that moment (the other
// workstation's step between this save's checks and its write).
class ConfirmDialogs : public forms::ScriptedDialogs {
  public:
    // Runs at each question for as long as it is set, not just once, so a test has to set it to
    // nullptr before a save that should go undisturbed.
    std::function<void()> atConfirmation;
    forms::Button ask(const forms::Question& q) override {
        // The callback runs before the answer is given, so whatever it does is finished while the
        // save is still waiting at its question.
        if (atConfirmation) atConfirmation();
        // An OK is queued for each question as it arrives, so the tests script no answers of their
        // own and save() can clear the script beforehand.
        forms::ScriptedDialogs::answer(forms::Button::Ok);
        return forms::ScriptedDialogs::ask(q);
    }
};

// Runs this process's shell session and a peer process on one folder. A test takes its copy with
// StartEditor, has the peer act through a one-line command whose reply it checks, then calls
// save() and compares the stored row, the dialogs and the queued kinds.
class EditorTwo : public shelltest::StartedShellWith<ConfirmDialogs> {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        // The folder has to exist before start() opens the shell on it and before the peer is
        // given its path.
        folder = std::make_unique<shelltest::ShellFolder>(kToday);
        start(*folder);
        lorvek = &shell::Sess().cursor(QStringLiteral("Lorvek"));
        frmr = std::make_unique<testsupport::RecordingFrmr>();
        peer = std::make_unique<testsupport::PeerProcess>(QStringLiteral(EDITOR_PEER),
                                                          QStringList{folder->dir()});
        ASSERT_TRUE(peer->started());
        // Waiting for this line keeps a test from sending commands before the peer has reported
        // itself ready.
        ASSERT_EQ(peer->readLine(), QStringLiteral("started"));
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when an ASSERT stopped SetUp, so peer may still be null
        // here. The peer is ended before the base class does its own TearDown.
        if (peer) peer->run(QStringLiteral("exit"));
        peer.reset();
        frmr.reset();
        shelltest::StartedShellWith<ConfirmDialogs>::TearDown();
    }
    // Moves the shared lorvek cursor and does not look at whether locate() succeeded, so cShttLrv
    // must be a number present in the folder, as 1 and 3 are.
    uint32_t recnoOf(int cShttLrv) {
        lorvek->refresh();
        lorvek->locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        });
        return lorvek->recno();
    }
    // Refreshes before reading so that the peer's writes are seen too, and leaves lorvek standing
    // on recno.
    LorvekRow stored(uint32_t recno) {
        lorvek->refresh();
        lorvek->goTo(recno);
        return ReadLorvekRow(*lorvek);
    }
    // Clears the script first, so messages() afterwards holds this save's dialogs alone.
    // atConfirmation outlives the clearing, which the last test relies on. The editor goes in by
    // reference and keeps its copy after a refusal, so a test can save it again.
    SaveResult save(shttdol::Editor& ed) {
        script.clear();
        return shttdol::SaveRecvShttDol(ed, shell::Sess(), {}, kToday, names);
    }

    const QDate kToday{2026, 3, 12};
    std::unique_ptr<shelltest::ShellFolder> folder;
    data::Cursor* lorvek = nullptr;
    shttdol::TableNames names;
    std::unique_ptr<testsupport::RecordingFrmr> frmr;
    std::unique_ptr<testsupport::PeerProcess> peer;
};

TEST_F(EditorTwo, TheOthersIssuingAuthorityAndThisEditorsRateBothSurvive) {
    const uint32_t at = recnoOf(3);
    lorvek->goTo(at);
    // The copy is taken before the peer writes, so it still holds the old KemVidan. Writing the
    // whole copy back would undo the peer's change; the save has to leave columns not altered here
    // as they are stored.
    shttdol::Editor ed = shttdol::StartEditor(Mode::Edit, *lorvek, {}, kToday, names);
    ASSERT_EQ(peer->run(QStringLiteral("kemvidan 3 Паспортным столом №2")), QStringLiteral("ok"));
    ed.copy.row.Stav = core::Decimal::fromMantissa(5, 1);
    EXPECT_EQ(save(ed), SaveResult::Written);
    const LorvekRow now = stored(at);
    EXPECT_EQ(now.Stav, core::Decimal::fromMantissa(5, 1));
    EXPECT_EQ(now.KemVidan, QStringLiteral("Паспортным столом №2"));
    EXPECT_EQ(now.ChgDate, kToday);
}

TEST_F(EditorTwo, ARowTheOtherDeletedIsNotWrittenAndNothingIsQueued) {
    const uint32_t at = recnoOf(1);  // a registered worker: a changed surname would queue
    lorvek->goTo(at);
    shttdol::Editor ed = shttdol::StartEditor(Mode::Edit, *lorvek, {}, kToday, names);
    ASSERT_EQ(peer->run(QStringLiteral("delete 1")), QStringLiteral("ok"));
    ed.copy.row.Fam = QStringLiteral("Соколовский");
    EXPECT_EQ(save(ed), SaveResult::Refused);
    EXPECT_EQ(script.messages(),
              QStringList{kRefused +
                          QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.")});
    // Although the surname was changed, the refusal must come before any request is queued.
    EXPECT_EQ(frmr->kinds(), QStringList());
    // The deleted row has to be visible for stored() to read it. The setting belongs to the shared
    // session, so it is switched back below, and the EXPECT in between does not leave the test
    // early.
    shell::Sess().setDeletedHidden(false);
    EXPECT_EQ(stored(at).Fam, QStringLiteral("Соколов"));
    shell::Sess().setDeletedHidden(true);
}

TEST_F(EditorTwo, ARowTheOtherHoldsIsNotWritten) {
    // The default timeout is shared by the whole process, so it is kept here and put back at the
    // end.
    const int keep = dbf::defaultLockTimeout();
    // Bounds how long the save waits for the peer's lock before it reports the row as busy.
    dbf::setDefaultLockTimeout(300);
    const uint32_t at = recnoOf(1);
    lorvek->goTo(at);
    shttdol::Editor ed = shttdol::StartEditor(Mode::Edit, *lorvek, {}, kToday, names);
    ASSERT_EQ(peer->run(QStringLiteral("lock 1")), QStringLiteral("ok"));
    ed.copy.row.Fam = QStringLiteral("Соколовский");
    EXPECT_EQ(save(ed), SaveResult::Refused);
    EXPECT_EQ(
        script.messages(),
        QStringList{kRefused +
                    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.")});
    EXPECT_EQ(frmr->kinds(), QStringList());
    ASSERT_EQ(peer->run(QStringLiteral("unlock 1")), QStringLiteral("ok"));
    EXPECT_EQ(stored(at).Fam, QStringLiteral("Соколов"));
    // Once it is free again, the same copy is written.
    EXPECT_EQ(save(ed), SaveResult::Written);
    EXPECT_EQ(stored(at).Fam, QStringLiteral("Соколовский"));
    // The list was still empty after the refused save, so this one request comes from the
    // successful one.
    EXPECT_EQ(frmr->kinds(), QStringList{QStringLiteral("PersonUpdate")});
    dbf::setDefaultLockTimeout(keep);
}

TEST_F(EditorTwo, AWorkerAddedWhileTheOtherHoldsTheNumbersIsRefusedAndTheCopyKept) {
    const int keep = dbf::defaultLockTimeout();
    dbf::setDefaultLockTimeout(300);
    const long long rowsBefore = lorvek->count();
    lorvek->goTop();
    shttdol::Editor ed = shttdol::StartEditor(Mode::Append, *lorvek, {}, kToday, names);
    ed.copy.row.Fam = QStringLiteral("Зайцев");
    ed.copy.row.Im = QStringLiteral("Пётр");
    ed.copy.row.Otch = QStringLiteral("Ильич");
    ed.copy.row.bDate = QDate(1988, 8, 8);
    // The wait is set on the Max table itself as well as through the default, because this is the
    // table the peer locks next.
    shell::Sess().cursor(QStringLiteral("Max")).table()->setLockTimeoutMs(300);
    ASSERT_EQ(peer->run(QStringLiteral("lockmax")), QStringLiteral("ok"));
    EXPECT_EQ(save(ed), SaveResult::Refused);
    EXPECT_EQ(
        script.messages(),
        QStringList{kRefused +
                    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.")});
    // Nothing taken, nothing added; the editor still adds, with what the clerk typed.
    EXPECT_EQ(ed.mode, Mode::Append);
    EXPECT_EQ(ed.copy.row.Fam, QStringLiteral("Зайцев"));
    lorvek->refresh();
    EXPECT_EQ(lorvek->count(), rowsBefore);
    // Read from the file after the refused save, while the peer still holds its lock. The retry
    // must take the next number: if Max holds 40, the new row gets 41.
    const int max =
        shelltest::readField(folder->dir(), QStringLiteral("Max"), QStringLiteral("cShttLrv")).toInt();
    ASSERT_EQ(peer->run(QStringLiteral("unlockmax")), QStringLiteral("ok"));
    EXPECT_EQ(save(ed), SaveResult::Written);
    EXPECT_EQ(ed.copy.row.cShttLrv, max + 1);
    dbf::setDefaultLockTimeout(keep);
}

TEST_F(EditorTwo, OfTwoWorkstationsAddingOnePersonAtOnceOnlyOneDoes) {
    lorvek->goTop();
    shttdol::Editor ed = shttdol::StartEditor(Mode::Append, *lorvek, {}, kToday, names);
    ed.copy.row.Fam = QStringLiteral("Зайцев");
    ed.copy.row.Im = QStringLiteral("Пётр");
    ed.copy.row.Otch = QStringLiteral("Ильич");
    ed.copy.row.bDate = QDate(1985, 5, 5);
    const long long before = lorvek->count();
    // This save's checks have passed; the other adds the same person before this one writes.
    QString other;
    // Runs inside save(), from ConfirmDialogs::ask. run() returns the peer's reply, so the peer
    // has finished its add before this save goes on. The lambda captures by reference, so other
    // must outlive the save.
    script.atConfirmation = [&] { other = peer->run(QStringLiteral("add Зайцев Пётр Ильич 05.05.1985")); };
    EXPECT_EQ(save(ed), SaveResult::Refused);
    EXPECT_EQ(other, QStringLiteral("written"));
    EXPECT_EQ(
        script.messages(),
        QStringList{kRefused + QStringLiteral("Данный работник уже занесен в Лорвек.\rДля занесения других "
                                              "должностей по этому работнику используйте кнопку "
                                              "<Добавить подобную>.")});
    EXPECT_EQ(ed.mode, Mode::Append);
    lorvek->refresh();
    // The one additional row is the peer's; a second one written by this save would give before +
    // 2.
    EXPECT_EQ(lorvek->count(), before + 1);
    EXPECT_EQ(lorvek->count([](const data::Cursor& c) {
        return c.value(QStringLiteral("Fam")).text() == QStringLiteral("Зайцев");
    }),
              1);
    // And the other way round: this one writes first, the other is refused.
    script.atConfirmation = nullptr;
    // A fresh editor is needed, since the refused one still holds the first person. With the
    // callback cleared, the peer does nothing during this save.
    ed = shttdol::StartEditor(Mode::Append, *lorvek, {}, kToday, names);
    ed.copy.row.Fam = QStringLiteral("Лисицын");
    ed.copy.row.Im = QStringLiteral("Иван");
    ed.copy.row.Otch = QStringLiteral("Иванович");
    ed.copy.row.bDate = QDate(1990, 1, 1);
    EXPECT_EQ(save(ed), SaveResult::Written);
    // The peer makes its attempt when the row is already stored. It replies with the word refused
    // and the dialog text on one line.
    EXPECT_EQ(
        peer->run(QStringLiteral("add Лисицын Иван Иванович 01.01.1990")),
        QStringLiteral("refused Ошибочное действие!|Данный работник уже занесен в Лорвек.|Для занесения "
                       "других должностей по этому работнику используйте кнопку <Добавить подобную>."));
}

}  // namespace
