// SaveRecvPrsnl: the rules, the order of the federal-register requests around the write, the
// registration flag, what a request that cannot be queued leaves, and another workstation
// changing, deleting or locking the row while the editor is open.
#include <gtest/gtest.h>

#include <QMap>

#include "platform/core/clock.h"
#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "register/personal/recvprsnlsave.h"
#include "register/variables.h"
#include "shell/variables.h"
#include "tests/register/lorvekfolder.h"
#include "tests/support/frmrfake.h"
#include "tests/support/peer.h"

using namespace recvprsnl;

namespace {

class FakeNames : public PrsnlNames {
  public:
    QString dol(int) const override { return QStringLiteral("Должность"); }
    QString otd(int) const override { return QStringLiteral("Отделение"); }
    QString strana(int c) const override { return c == 112 ? QStringLiteral("Беларусь") : QString(); }
};

// The two posts differ in what an unregistered worker gets: 4000 leads to a creation request, 4285
// to no request at all.
constexpr int kDolOutside = 4000;  // a post the federal register holds
constexpr int kDolProch = 4285;    // one without a counterpart there

// A worker whose personal details pass every rule (reporting month December 2026).
LorvekRow validWorker(int cDol, bool registered) {
    // The tests start from this one row and change just the fields they are about, so a refusal
    // can be traced to the changed field. The post and the registered flag are parameters because
    // together they decide which requests are queued.
    LorvekRow r;
    r.cPrsnl = 1;
    r.cShttLrv = 1;
    r.Fam = QStringLiteral("Петров");
    r.Im = QStringLiteral("Иван");
    r.Otch = QStringLiteral("Сергеевич");
    r.bDate = QDate(1980, 5, 10);
    r.Pol = QStringLiteral("М");
    r.PensN = QStringLiteral("112-233-445 95");
    r.cDol = cDol;
    r.cOtd = 1;
    r.cVidOkl = 1;
    r.Stav = core::Decimal(1);
    r.DateDol = QDate(2015, 1, 1);
    r.cGragd = 1;
    r.cVoinObyz = 2;
    r.TelefonP = QStringLiteral("9161234567");
    r.cVidPasp = 1;
    r.SeriaPasp = QStringLiteral("4506");
    r.NomerPasp = QStringLiteral("123456");
    r.DatePasp = QDate(2025, 6, 1);
    r.KemVidan = QStringLiteral("ОВД района Центральный");
    r.DateLpu = QDate(2010, 9, 1);
    r.cPrichLpu = 1;
    r.Primech = QStringLiteral("старое примечание");
    r.OkPrsnFrmr = registered;
    return r;
}

// Two sessions work on the same folder: f.lorvek() is the cursor the editor saves through, and
// other plays a second copy of the program, both for reading results and for making competing
// changes.
class RecvPrsnlSave : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock and the reporting month are global. Fixing them keeps date-dependent rules
        // from giving other results as real time passes; TearDown puts the system clock back for
        // the tests that follow.
        core::setClock(clock);
        shell::var::DateOtch = QDate(2026, 12, 1);
        other.setDeletedHidden(true);
        f.open(other);
    }
    void TearDown() override { core::setClock(std::make_shared<core::SystemClock>()); }

    // The record number is the handle for the row from here on, since the cursors are moved around
    // during a test and several rows may share the same cPrsnl.
    uint32_t put(const LorvekRow& r) {
        f.lorvek().appendRecord(r.toRecord());
        return f.lorvek().recno();
    }
    // The editor opens on the cursor's current row, so the cursor is placed first. The flag is
    // cleared last, so that a test begins with nothing marked as edited.
    PrsnlEditor open(uint32_t recno) {
        f.lorvek().goTo(recno);
        PrsnlEditor ed = PrsnlEditor::open(f.lorvek(), names);
        regvar::ModiKarta = false;
        return ed;
    }
    // The row as another copy of the program reads it now.
    LorvekRow stored(uint32_t recno) {
        // Reads through the second session, so a value still held only by the editor's own cursor
        // would not pass as written. The refresh comes before goTo to pick up changes made since
        // the last reading.
        data::Cursor& c = other.cursor(QStringLiteral("Lorvek"));
        c.refresh();
        c.goTo(recno);
        return ReadLorvekRow(c);
    }
    // Types a new issuing authority, confirms, saves.
    SaveResult save(PrsnlEditor& ed, const QString& kemVidan, const PrsnlRulesRunner& rules = {}) {
        // Changes the copy and sets the flag by hand, as no form is there to do it. The Ok must be
        // queued before SaveRecvPrsnl runs, because the question is asked inside it.
        ed.copy.row.KemVidan = kemVidan;
        regvar::ModiKarta = true;
        script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
        return SaveRecvPrsnl(ed, f.lorvek(), rules);
    }
    // Each call noted "after" when the row already holds the issuing authority being saved.
    void noteWrite(uint32_t recno, const QString* typed) {
        // Holds a pointer to the caller's string, not its text, so one callback serves several
        // saves: the caller changes the string and the next comparison uses the new value. The
        // string must therefore live as long as requests can arrive.
        frmr.onCall = [this, recno, typed](const testsupport::FrmrCall&) {
            return stored(recno).KemVidan == *typed ? QStringLiteral("after") : QStringLiteral("before");
        };
    }
    QStringList notes() const {
        QStringList r;
        // Gives entries such as "PersonCreate:before", so one list comparison checks both the
        // order of the requests and their place around the write.
        for (const auto& c : frmr.calls) r << c.kind + QLatin1Char(':') + c.note;
        return r;
    }

    std::shared_ptr<core::FixedClock> clock =
        std::make_shared<core::FixedClock>(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    regtest::LorvekFolder f;
    // Declared after f, so this session is destroyed before the folder whose tables it has open.
    data::Session other;
    forms::ScriptedDialogs script;
    forms::DialogsScope scope{script};
    testsupport::RecordingFrmr frmr;
    FakeNames names;
};

}  // namespace

// Creation goes out before the write and is sent once; update and passport marker follow the
// write. A registered worker is updated whatever the post. An unregistered one in post 4285 causes
// no requests and stays unregistered after both saves.
TEST_F(RecvPrsnlSave, QueueOrderOverPostRegistrationAndSaveOfTheOpening) {
    struct Case {
        const char* name;
        int cDol;
        bool registered;
        // first is expected from the save straight after opening, second from another save with
        // the same editor.
        QStringList first, second;  // kind:before/after the write
        bool OkPrsnFrmr;            // afterwards
    } cases[] = {
        {"outside DolProch, not registered",
         kDolOutside,
         false,
         {"PersonCreate:before", "PersonUpdate:after", "DeleteCreatePasport:after"},
         {"PersonUpdate:after", "DeleteCreatePasport:after"},
         true},
        {"outside DolProch, registered",
         kDolOutside,
         true,
         {"PersonUpdate:after", "DeleteCreatePasport:after"},
         {"PersonUpdate:after", "DeleteCreatePasport:after"},
         true},
        {"DolProch, registered",
         kDolProch,
         true,
         {"PersonUpdate:after", "DeleteCreatePasport:after"},
         {"PersonUpdate:after", "DeleteCreatePasport:after"},
         true},
        {"DolProch, not registered", kDolProch, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its own row to the same folder, so a registration flag set by one case
        // cannot affect the next.
        const uint32_t recno = put(validWorker(c.cDol, c.registered));
        PrsnlEditor ed = open(recno);
        QString typed = QStringLiteral("ОВД района Северный");
        noteWrite(recno, &typed);
        // The recorder is shared by the cases; without this the list would still hold the requests
        // of the case before.
        frmr.calls.clear();
        ASSERT_EQ(save(ed, typed), SaveResult::Written);
        EXPECT_EQ(notes(), c.first);
        EXPECT_EQ(stored(recno).OkPrsnFrmr, c.OkPrsnFrmr);
        EXPECT_EQ(stored(recno).KemVidan, typed);
        EXPECT_FALSE(regvar::ModiKarta);
        EXPECT_EQ(script.waitText(), QStringLiteral("Данные записаны"));

        frmr.calls.clear();
        // noteWrite looks at this same string, so from here on "after" means that the row holds
        // the new text.
        typed = QStringLiteral("ОВД района Южный");
        // The editor is not reopened. It must have taken over the registration flag set by the
        // first save, or PersonCreate would be queued a second time.
        ASSERT_EQ(save(ed, typed), SaveResult::Written);
        EXPECT_EQ(notes(), c.second);
        EXPECT_EQ(stored(recno).OkPrsnFrmr, c.OkPrsnFrmr);
        EXPECT_EQ(stored(recno).KemVidan, typed);
    }
}

TEST_F(RecvPrsnlSave, TheRequestsCarryTheSavedValuesWithTheIdentityReadAfresh) {
    const uint32_t recno = put(validWorker(kDolOutside, false));
    PrsnlEditor ed = open(recno);
    // Another copy corrects the surname while the editor is open.
    {
        data::Cursor& c = other.cursor(QStringLiteral("Lorvek"));
        c.goTo(recno);
        // The record names Fam alone, so the other columns of the row keep their values.
        data::Record r;
        r.set(QStringLiteral("Fam"), core::Value(QStringLiteral("Петрова")));
        c.gather(r);
        c.commit();
    }
    ASSERT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Written);
    ASSERT_EQ(frmr.kinds(), (QStringList{"PersonCreate", "PersonUpdate", "DeleteCreatePasport"}));
    // This includes PersonCreate, which is queued before the write: it must already carry the new
    // issuing authority from the editor together with the surname just read from the row.
    for (const auto& call : frmr.calls) {
        ASSERT_TRUE(call.hasValues);
        EXPECT_EQ(call.values.get(QStringLiteral("Fam")).text(), QStringLiteral("Петрова"));
        EXPECT_EQ(call.values.get(QStringLiteral("KemVidan")).text(), QStringLiteral("ОВД района Северный"));
    }
    // The editor opened with Петров. Writing that back would undo the correction, so the row keeps
    // Петрова, and the editor's copy takes it over as well.
    EXPECT_EQ(stored(recno).Fam, QStringLiteral("Петрова"));
    EXPECT_EQ(ed.copy.row.Fam, QStringLiteral("Петрова"));
}

TEST_F(RecvPrsnlSave, Post4279OfAnUnregisteredWorkerSkipsTheRulesAndQueuesNothing) {
    int ran = 0;
    // Refuses whatever it is given and counts its runs, so a skipped check can be told from one
    // that passed.
    const PrsnlRulesRunner blocking = [&](const PrsnlCopy&) {
        ++ran;
        return QStringLiteral("Пол работника не указан.");
    };
    const uint32_t recno = put(validWorker(4279, false));
    PrsnlEditor ed = open(recno);
    ASSERT_EQ(save(ed, QStringLiteral("ОВД района Северный"), blocking), SaveResult::Written);
    // The save succeeds although this runner would refuse it, which is possible only because it
    // was not called.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(frmr.calls.empty());
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Северный"));
    EXPECT_FALSE(stored(recno).OkPrsnFrmr);

    // Registered, the same post is checked.
    const uint32_t reg = put(validWorker(4279, true));
    PrsnlEditor ed2 = open(reg);
    // Done without the save() helper: the rules refuse, so no Ok to the confirmation is needed.
    ed2.copy.row.KemVidan = QStringLiteral("ОВД района Южный");
    EXPECT_EQ(SaveRecvPrsnl(ed2, f.lorvek(), blocking), SaveResult::Refused);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(stored(reg).KemVidan, QStringLiteral("ОВД района Центральный"));
}

TEST_F(RecvPrsnlSave, TheRuleSetRefusesAnUnknownSexAndAnIssuingAuthorityEndingInAComma) {
    struct Case {
        const char* name;
        // Both rows are stored without a sex. Оглы gives no guess, so the first case fails on the
        // sex. Сергеевич gives М at opening, which lets the second case get past that rule and
        // fail on the issuing authority.
        QString Otch, Pol, KemVidan;
        QString refusal;
    } cases[] = {
        {"sex not told by the patronymic", QStringLiteral("Оглы"), QString(), QStringLiteral("ОВД района"),
         QStringLiteral("Пол работника не указан.")},
        {"issuing authority ending in a comma", QStringLiteral("Сергеевич"), QString(),
         QStringLiteral("ОВД района, "), QStringLiteral("Реквизит <Кем выдан> имеет неверное окончание.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LorvekRow r = validWorker(kDolOutside, false);
        r.Otch = c.Otch;
        r.Pol = c.Pol;
        const uint32_t recno = put(r);
        PrsnlEditor ed = open(recno);
        // Applies the same tidying as leaving the input does. It does not remove the closing
        // comma, so that is left for the rule to refuse.
        ed.copy.row.KemVidan = KemVidanLeave(c.KemVidan);
        // Drops what the previous case left in the script, so that the last message belongs to
        // this case.
        script.clear();
        EXPECT_EQ(SaveRecvPrsnl(ed, f.lorvek(), TablePrsnlRules()), SaveResult::Refused);
        ASSERT_FALSE(script.messages().isEmpty());
        EXPECT_EQ(script.messages().back(), QStringLiteral("Ошибочное действие!") + QChar(u'\r') + c.refusal);
        // The bare reason is also kept in StrError, without the heading and the carriage return
        // that the message box adds.
        EXPECT_EQ(regvar::StrError.get(), c.refusal);
        EXPECT_TRUE(frmr.calls.empty());
        // In the second case the editor holds the guessed М, but a refused save must not let even
        // the guess reach the row, so the stored sex stays empty.
        EXPECT_EQ(stored(recno).Pol, c.Pol);
        EXPECT_FALSE(stored(recno).OkPrsnFrmr);
    }
    // The same worker as typed correctly passes the rule set and is written.
    const uint32_t recno = put(validWorker(kDolOutside, false));
    PrsnlEditor ed = open(recno);
    // Here the tidying only adds the space after the comma, and the text ends in a word, so it
    // passes.
    ed.copy.row.KemVidan = KemVidanLeave(QStringLiteral("ОВД района,Центральный"));
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    EXPECT_EQ(SaveRecvPrsnl(ed, f.lorvek(), TablePrsnlRules()), SaveResult::Written);
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района, Центральный"));
}

TEST_F(RecvPrsnlSave, DeclinedConfirmationWritesAndQueuesNothing) {
    const uint32_t recno = put(validWorker(kDolOutside, false));
    PrsnlEditor ed = open(recno);
    ed.copy.row.KemVidan = QStringLiteral("ОВД района Северный");
    // This worker would need PersonCreate ahead of the write, so the question has to come before
    // the first request; otherwise a Cancel would leave a creation queued.
    script.answer(forms::Button::Cancel, QStringLiteral("записать данные ?"));
    EXPECT_EQ(SaveRecvPrsnl(ed, f.lorvek(), {}), SaveResult::Cancelled);
    EXPECT_TRUE(frmr.calls.empty());
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Центральный"));
}

TEST_F(RecvPrsnlSave, AFailingCreationLeavesNothingWritten) {
    const uint32_t recno = put(validWorker(kDolOutside, false));
    PrsnlEditor ed = open(recno);
    // A request of a listed kind fails and is not recorded, which is why the call list below is
    // empty.
    frmr.failKinds = {QStringLiteral("PersonCreate")};
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Refused);
    EXPECT_EQ(script.messages().back(),
              QStringLiteral("Ошибочное действие!") + QChar(u'\r') +
                  QStringLiteral("Запрос на ФРМР не поставлен в очередь. Повторите запись."));
    EXPECT_TRUE(frmr.calls.empty());
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Центральный"));
    EXPECT_FALSE(stored(recno).OkPrsnFrmr);
    // The edits are still unsaved, so the flag has to stay set; clearing it would let the form
    // close on Esc without asking.
    EXPECT_TRUE(regvar::ModiKarta);

    // Once the queue takes requests again, the repeated save is a first save.
    frmr.failKinds.clear();
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Written);
    // The failed attempt left the worker unregistered in both the row and the editor, so the
    // creation is requested again.
    EXPECT_EQ(frmr.kinds(), (QStringList{"PersonCreate", "PersonUpdate", "DeleteCreatePasport"}));
    EXPECT_TRUE(stored(recno).OkPrsnFrmr);
}

TEST_F(RecvPrsnlSave, AFailingUpdateAfterTheWriteUndoesTheSaveAndTheNextSaveDoesItOnce) {
    const uint32_t recno = put(validWorker(kDolOutside, false));
    // Taken through the second session before anything changes, to compare with the row after the
    // undo.
    const LorvekRow was = stored(recno);
    PrsnlEditor ed = open(recno);
    // PersonCreate succeeds and the row is written before this failure comes, so the save has two
    // finished steps to undo.
    frmr.failKinds = {QStringLiteral("PersonUpdate")};
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Refused);
    EXPECT_EQ(script.messages().back(),
              QStringLiteral("Ошибочное действие!") + QChar(u'\r') +
                  QStringLiteral("Запрос на ФРМР не поставлен в очередь. Повторите запись."));
    // The creation queued before the write is taken back, and the written row put back.
    EXPECT_EQ(frmr.kinds(), QStringList());
    // Exactly one request is taken back: the failed update was never queued, and the marker was
    // not reached.
    ASSERT_EQ(frmr.takenBack.size(), 1u);
    EXPECT_EQ(frmr.takenBack[0].kind, QStringLiteral("PersonCreate"));
    EXPECT_EQ(stored(recno).KemVidan, was.KemVidan);
    EXPECT_FALSE(stored(recno).OkPrsnFrmr);
    EXPECT_TRUE(regvar::ModiKarta);

    frmr.failKinds.clear();
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Written);
    // The creation is back in the list, so undoing the row must also undo the registration flag in
    // the editor; if it stayed set, the retry would send an update for a worker who was never
    // created.
    EXPECT_EQ(frmr.kinds(), (QStringList{"PersonCreate", "PersonUpdate", "DeleteCreatePasport"}));
    EXPECT_TRUE(stored(recno).OkPrsnFrmr);

    // A failing marker likewise: the update goes back out, and the next save queues both.
    frmr.calls.clear();
    frmr.failKinds = {QStringLiteral("DeleteCreatePasport")};
    // The worker is registered by now, so this attempt queues the update, writes the row and fails
    // at the last request.
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Южный")), SaveResult::Refused);
    EXPECT_EQ(frmr.kinds(), QStringList());
    // The undo goes back to the last successful save, not to the text the row had when the editor
    // was opened.
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Северный"));
    frmr.failKinds.clear();
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Южный")), SaveResult::Written);
    EXPECT_EQ(frmr.kinds(), (QStringList{"PersonUpdate", "DeleteCreatePasport"}));
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Южный"));
}

TEST_F(RecvPrsnlSave, OnlyTheColumnsThisEditorChangedAreWritten) {
    const uint32_t recno = put(validWorker(kDolOutside, true));
    PrsnlEditor ed = open(recno);
    // An edit besides the issuing authority, so that more than one changed column is written.
    ed.copy.row.TelefonP = QStringLiteral("9031112233");
    {
        // Meanwhile another copy writes the phone's neighbour, the military duty, and the note.
        data::Cursor& c = other.cursor(QStringLiteral("Lorvek"));
        c.goTo(recno);
        data::Record r;
        // The editor still holds 2 here and the old note. Writing its whole copy would put both
        // back, so the save has to pick out the columns that differ from what was read at opening.
        r.set(QStringLiteral("cVoinObyz"), core::Value(3));
        r.set(QStringLiteral("Primech"), core::Value(QStringLiteral("новое")));
        c.gather(r);
        c.commit();
    }
    ASSERT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Written);
    const LorvekRow s = stored(recno);
    EXPECT_EQ(s.TelefonP, QStringLiteral("9031112233"));
    EXPECT_EQ(s.KemVidan, QStringLiteral("ОВД района Северный"));
    EXPECT_EQ(s.cVoinObyz, 3);
    EXPECT_EQ(s.Primech, QStringLiteral("новое"));
}

// --- Two workstations ---------------------------------------------------------------------------

class RecvPrsnlTwoCopies : public RecvPrsnlSave {
  protected:
    // Starts a real second process on the same folder, since locks and file changes between
    // processes cannot be shown within one. Waiting for "ready" keeps a command from being sent
    // too early. The checks are EXPECT because ASSERT needs a function returning void.
    std::unique_ptr<testsupport::PeerProcess> peer() {
        auto p = std::make_unique<testsupport::PeerProcess>(QStringLiteral(REGISTER_PRSNL_PEER),
                                                            QStringList{f.dir.path()});
        EXPECT_TRUE(p->started());
        EXPECT_EQ(p->readLine(), "ready");
        return p;
    }
};

TEST_F(RecvPrsnlTwoCopies, TheRateAndNoteWrittenElsewhereSurviveThisSave) {
    // Puts another row ahead of the tested one. Both have the same cPrsnl, so a save that looked
    // for the worker by that code could hit the wrong row.
    put(validWorker(kDolOutside, false));
    const uint32_t recno = put(validWorker(kDolOutside, true));
    PrsnlEditor ed = open(recno);
    auto p = peer();
    // The command gives the record number, the new rate and then the note, which is the rest of
    // the line. "done" is awaited so that the change is in place before the save starts.
    ASSERT_EQ(p->run(QStringLiteral("change %1 0.75 на полставки с января").arg(recno)), "done");
    ASSERT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Written);
    const LorvekRow s = stored(recno);
    EXPECT_EQ(s.Stav, core::Decimal::parse("0.75").value());
    EXPECT_EQ(s.Primech, QStringLiteral("на полставки с января"));
    EXPECT_EQ(s.KemVidan, QStringLiteral("ОВД района Северный"));
    EXPECT_EQ(frmr.kinds(), (QStringList{"PersonUpdate", "DeleteCreatePasport"}));
}

TEST_F(RecvPrsnlTwoCopies, ARowDeletedElsewhereIsNeitherWrittenNorQueued) {
    // Unregistered on purpose: this save would begin with PersonCreate, so an empty call list
    // shows that nothing stays queued for a row that is gone.
    const uint32_t recno = put(validWorker(kDolOutside, false));
    PrsnlEditor ed = open(recno);
    auto p = peer();
    ASSERT_EQ(p->run(QStringLiteral("delete %1").arg(recno)), "done");
    EXPECT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Refused);
    EXPECT_EQ(script.messages().back(),
              QStringLiteral("Ошибочное действие!") + QChar(u'\r') +
                  QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны."));
    EXPECT_TRUE(frmr.calls.empty());
    f.lorvek().refresh();
    // The folder shows no rows, so the save neither revived the deleted record nor appended a new
    // one.
    EXPECT_EQ(f.rows().size(), 0u);
}

TEST_F(RecvPrsnlTwoCopies, ARowLockedElsewhereIsNeitherWrittenNorQueued) {
    // Shortens the wait for the lock to 300 ms, so the save gives up quickly while the other
    // process keeps holding the row.
    f.lorvek().table()->setLockTimeoutMs(300);
    const uint32_t recno = put(validWorker(kDolOutside, false));
    PrsnlEditor ed = open(recno);
    auto p = peer();
    ASSERT_EQ(p->run(QStringLiteral("lock %1").arg(recno)), "done");
    // The peer keeps the lock until it is told to release it, so the save is certain to meet it.
    const SaveResult r = save(ed, QStringLiteral("ОВД района Северный"));
    EXPECT_EQ(r, SaveResult::Refused);
    EXPECT_EQ(script.messages().back(),
              QStringLiteral("Ошибочное действие!") + QChar(u'\r') +
                  QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже."));
    EXPECT_TRUE(frmr.calls.empty());
    // Released before the row is read back, so the check does not depend on reading a locked
    // record.
    ASSERT_EQ(p->run(QStringLiteral("unlock")), "done");
    EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Центральный"));
    EXPECT_FALSE(stored(recno).OkPrsnFrmr);
}

namespace {

// The sex guessed from the patronymic and the citizenship 0 taken as 1 at opening are written
// only where the row still holds nothing; what another workstation stored meanwhile stays, and
// a value the clerk chose is written as any edit.
TEST_F(RecvPrsnlSave, OpeningGuessesFillOnlyWhatIsStillEmpty) {
    // A null pointer means that nobody set the value, which an empty string could not express as
    // clearly. pol and gragd are what the row must hold in the end.
    const struct {
        const char* what;
        const char* otherPol;  // stored meanwhile by another workstation (nullptr: nothing)
        int otherGragd;
        const char* typedPol;  // chosen by the clerk (nullptr: the guess left as it was)
        const char* pol;       // stored after the save
        int gragd;
    } cases[] = {
        {"nothing stored meanwhile", nullptr, 0, nullptr, "М", 1},
        {"the other's values stay", "Ж", 2, nullptr, "Ж", 2},
        {"the clerk's own choice is written", "М", 3, "Ж", "Ж", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LorvekRow r = validWorker(kDolOutside, true);
        // Together with the empty sex this patronymic makes the editor guess М. The worker is
        // registered, so no creation request is involved.
        r.Otch = QStringLiteral("Петрович");
        r.Pol = QString();
        r.cGragd = 0;
        const uint32_t recno = put(r);
        PrsnlEditor ed = open(recno);
        // Checked before going on, because without the guesses in the copy the cases below would
        // prove nothing.
        ASSERT_EQ(ed.copy.row.Pol, QStringLiteral("М"));
        ASSERT_EQ(ed.copy.row.cGragd, 1);
        // The competing change has to come after opening; made earlier, the editor would read
        // these values and have nothing to guess.
        if (c.otherPol) {
            data::Cursor& o = other.cursor(QStringLiteral("Lorvek"));
            o.goTo(recno);
            data::Record w;
            w.set(QStringLiteral("Pol"), QString::fromUtf8(c.otherPol));
            w.set(QStringLiteral("cGragd"), c.otherGragd);
            o.gather(w);
            o.commit();
        }
        if (c.typedPol) ed.copy.row.Pol = QString::fromUtf8(c.typedPol);
        ASSERT_EQ(save(ed, QStringLiteral("ОВД района Северный")), SaveResult::Written);
        EXPECT_EQ(stored(recno).Pol, QString::fromUtf8(c.pol));
        EXPECT_EQ(stored(recno).cGragd, c.gragd);
        EXPECT_EQ(stored(recno).KemVidan, QStringLiteral("ОВД района Северный"));
    }
}

}  // namespace
