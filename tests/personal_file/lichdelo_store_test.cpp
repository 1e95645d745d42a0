/*
 * Runs the post-record and period stores against a real program folder and checks both the tables
 * and the requests handed to the queue. SetUp seeds three tables and starts the shell on them; the
 * tests then call the stores through the shell's session and read the result back, mostly through
 * a second opening of the file. A recording fake notes the state of the tables at the moment of a
 * request, which shows that the request precedes the write. One test uses the program's own queue
 * hooks instead, and scripted answers stand in for the user.
 */
#include <gtest/gtest.h>

#include <memory>

#include "federal_exchange/zaprosfrmr.h"
#include "personal_file/lichdelo/store.h"
#include "personal_file/neispol/store.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/frmrhooks.h"
#include "tests/support/frmrfake.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using lichdelo::LichDeloRow;
using shelltest::ShellFolder;

// The folder runs on this date, so a request withdrawn during a test is stamped 10062026, day
// first.
const QDate kToday(2026, 6, 10);
const QString kOtd = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.4");

// The dismissal ground follows from the end date: an open record gets 0, while 132, closed on
// 01.01.2019, gets 1. Kind 4 would carry a zero Stavka; the other kinds get a whole one.
mkdata::Row card(int cPrsnl, int kind, QDate s, QDate e, int cLichDelo, bool sent) {
    return {{"cPrsnl", cPrsnl}, {"OtdOid", kOtd},   {"SubOtdOid", ""},
            {"cDolFrmr", 207},  {"cVidOkl", kind},  {"Stavka", core::Decimal(kind == 4 ? 0 : 1)},
            {"sDate", s},       {"eDate", e},       {"cOsnovUvol", e.isValid() ? 1 : 0},
            {"cPrichUvol", 0},  {"OkCelev", false}, {"cLichDelo", cLichDelo},
            {"OkBaza", sent}};
}

mkdata::Row period(int cPrsnl, int cLichDelo, QDate s, QDate e) {
    return {
        {"cPrsnl", cPrsnl}, {"cLichDelo", cLichDelo}, {"sDateNeis", s}, {"eDateNeis", e}, {"cPrichNeis", 2}};
}

// An empty timeDelete makes a request that still stands; a ddMMyyyy text makes one already
// withdrawn. cZapros is the key by which a test finds the row again.
mkdata::Row queued(int cZapros, int cLichDelo, const char* timeDelete) {
    return {{"cZapros", cZapros},
            {"DateZapros", QDate(2026, 5, 4)},
            {"PensNZapr", "111-111-111 11"},
            {"cShttLrv", 77},
            {"NameZapros", "person_card.update"},
            {"TextZapros", "<card/>"},
            {"cLichDelo", cLichDelo},
            {"TimeDelete", timeDelete}};
}

// The demo folder with worker 40: an unsent main record 130 with two periods, an internal
// part-time record 131 within it, and a sent external record 132; worker 41's record 133 has a
// period of its own.
class LichDeloStore : public shelltest::StartedShell {
  protected:
    // The rows go into the options before the folder is built, because the shell opens the tables
    // from that folder. 133 is the largest number seeded here, so the next record added is
    // expected to take 134.
    void SetUp() override {
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        o.append[QStringLiteral("FrmrLichDelo")] = {
            card(40, 1, QDate(2020, 1, 1), QDate(), 130, false),
            card(40, 2, QDate(2021, 1, 1), QDate(), 131, false),
            card(40, 3, QDate(2015, 1, 1), QDate(2019, 1, 1), 132, true),
            card(41, 1, QDate(2020, 1, 1), QDate(), 133, false),
        };
        o.append[QStringLiteral("FrmrNeIspol")] = {
            period(40, 130, QDate(2022, 1, 1), QDate(2022, 3, 1)),
            period(40, 130, QDate(2023, 1, 1), QDate()),
            period(41, 133, QDate(2023, 1, 1), QDate()),
        };
        // Three cases for a withdrawal of 130: request 50 stands, 51 was withdrawn earlier and
        // must keep its old stamp, and 52 belongs to another record.
        o.append[QStringLiteral("ZaprosFrmr")] = {queued(50, 130, ""), queued(51, 130, "01012026"),
                                                  queued(52, 133, "")};
        folder = std::make_unique<ShellFolder>(kToday, o);
        start(*folder);
    }
    // The main window closes first, since the running shell still works on the folder's files.
    void TearDown() override {
        closeMain();
        folder.reset();
    }
    // This is the cursor the stores themselves work on, not a copy. Moving it in a test changes
    // the record they find current.
    static data::Cursor& cur(const char* alias) { return shell::Sess().cursor(QLatin1String(alias)); }
    // Scans by record number, skipping deleted rows, and gives 0 when the number is absent. The
    // cursor's place is put back, so a call inside an argument list doesn't disturb the current
    // record.
    static uint32_t recnoOf(long long cLichDelo) {
        data::Cursor& c = cur("FrmrLichDelo");
        const uint32_t keep = c.recno();
        uint32_t found = 0;
        for (uint32_t n = 1; n <= c.recordCount(); ++n) {
            c.goTo(n);
            if (!c.deleted() && c.value(QStringLiteral("cLichDelo")).num().toInt64() == cLichDelo) found = n;
        }
        // A cursor past the last row has no record to return to, so it is left where the scan
        // ended.
        if (keep <= c.recordCount()) c.goTo(keep);
        return found;
    }
    // The rows of a table as another program reads them from the file.
    std::vector<data::Record> fileRows(const char* table) const {
        std::vector<data::Record> out;
        auto t = dbf::Table::open(cur(table).path());
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            data::Record r;
            // One list serves all the tables: a field the table lacks is left out of the record
            // instead of being read.
            for (const char* f : {"cLichDelo", "TimeDelete", "Stavka", "cPrsnl", "sDateNeis", "cZapros"})
                if (t->fieldIndex(QLatin1String(f)) >= 0) r.set(QLatin1String(f), t->value(QLatin1String(f)));
            out.push_back(r);
        }
        t->close();
        return out;
    }
    // Counts what has reached the file, so a change held only in the session's cursor would not
    // show here.
    int count(const char* table, long long cLichDelo) const {
        int n = 0;
        for (const auto& r : fileRows(table))
            if (r.get(QStringLiteral("cLichDelo")).num().toInt64() == cLichDelo) ++n;
        return n;
    }

    // cLichDelo is left unset because AppendLichDelo assigns it. Worker 42 owns none of the
    // records seeded in SetUp, which shows that numbering runs across workers.
    LichDeloRow fresh() const {
        LichDeloRow r;
        r.cPrsnl = 42;
        r.OtdOid = kOtd;
        r.cDolFrmr = 207;
        r.cVidOkl = 1;
        r.Stavka = core::Decimal(1);
        r.sDate = QDate(2026, 6, 1);
        return r;
    }

    std::unique_ptr<ShellFolder> folder;
};

TEST_F(LichDeloStore, AnAddIsCreatedThenWrittenAndASecondSaveUpdatesByTheOldValues) {
    testsupport::RecordingFrmr frmr;
    bool created = false;
    // Runs inside the request, and the text it returns becomes that call's note. The first call
    // looks for 134 in the file; later ones report the row the cursor stands on.
    frmr.onCall = [&](const testsupport::FrmrCall&) {
        const data::Cursor& c = cur("FrmrLichDelo");
        if (!created) {
            created = true;
            return QStringLiteral("%1 rows numbered 134").arg(count("FrmrLichDelo", 134));
        }
        return QStringLiteral("%1/%2")
            .arg(c.value(QStringLiteral("cLichDelo")).num().toInt64())
            .arg(c.value(QStringLiteral("Stavka")).num().toString(2));
    };
    const LichDeloRow added = lichdelo::AppendLichDelo(shell::Sess(), fresh());
    EXPECT_EQ(added.cLichDelo, 134);  // the largest of every worker's plus one
    ASSERT_EQ(frmr.kinds(), QStringList{QStringLiteral("PersonCardCreate")});
    // Queued before the write, under the number the record then takes.
    EXPECT_EQ(frmr.calls[0].note, QStringLiteral("0 rows numbered 134"));
    EXPECT_EQ(frmr.calls[0].values.get(QStringLiteral("cLichDelo")).num().toInt64(), 134);
    EXPECT_EQ(count("FrmrLichDelo", 134), 1);
    EXPECT_FALSE(cur("FrmrLichDelo").value(QStringLiteral("OkBaza")).logical());

    // No goTo is needed before the update: the append leaves the cursor on the new record, as the
    // OkBaza check above relies on too.
    LichDeloRow changed = added;
    changed.Stavka = *core::Decimal::parse("0.75");
    lichdelo::UpdateLichDelo(shell::Sess(), changed);
    ASSERT_EQ(frmr.kinds(),
              (QStringList{QStringLiteral("PersonCardCreate"), QStringLiteral("PersonCardUpdate")}));
    // At the time of the request the table still holds 1.00, while the values sent with it already
    // say 0.75.
    EXPECT_EQ(frmr.calls[1].note, QStringLiteral("134/1.00"));  // keyed by the stored row
    EXPECT_EQ(frmr.calls[1].values.get(QStringLiteral("Stavka")).num().toString(2), QStringLiteral("0.75"));
    EXPECT_EQ(cur("FrmrLichDelo").value(QStringLiteral("Stavka")).num().toString(2), QStringLiteral("0.75"));
    EXPECT_EQ(count("FrmrLichDelo", 134), 1);
}

TEST_F(LichDeloStore, ARequestThatCannotBeQueuedLeavesNothingWritten) {
    testsupport::RecordingFrmr frmr;
    // Both kinds are made to fail, so the append and the update are each stopped at their request.
    frmr.failKinds = {QStringLiteral("PersonCardCreate"), QStringLiteral("PersonCardUpdate")};
    EXPECT_THROW(lichdelo::AppendLichDelo(shell::Sess(), fresh()), shell::FrmrNotQueued);
    EXPECT_EQ(count("FrmrLichDelo", 134), 0);

    cur("FrmrLichDelo").goTo(recnoOf(130));
    LichDeloRow r = lichdelo::ReadLichDeloRow(cur("FrmrLichDelo"));
    r.Stavka = *core::Decimal::parse("0.5");
    EXPECT_THROW(lichdelo::UpdateLichDelo(shell::Sess(), r), shell::FrmrNotQueued);
    // Read from the file rather than from r, which already holds 0.5.
    for (const auto& row : fileRows("FrmrLichDelo"))
        if (row.get(QStringLiteral("cLichDelo")).num().toInt64() == 130) {
            EXPECT_EQ(row.get(QStringLiteral("Stavka")).num().toString(2), QStringLiteral("1.00"));
        }
}

TEST_F(LichDeloStore, AMainRecordWithAnOverlappingPartTimeRecordIsNotDeleted) {
    testsupport::RecordingFrmr frmr;
    // 130 has run since 2020 and 131 since 2021, both without an end, so they overlap. The blank
    // date in the message is the missing end of 131. No answer is scripted because the refusal
    // comes without a question.
    EXPECT_EQ(lichdelo::DelLichDelo(shell::Sess(), recnoOf(130)), lichdelo::DelOutcome::Linked);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral(
                  "Ошибочное действие!\rЗапись с основным видом оклада удалить нельзя, так как "
                  "с ней связана запись (01.01.2021-  .  .    ) с видом оклада совмещение или "
                  "внутреннее совместительство.")});
    EXPECT_EQ(count("FrmrLichDelo", 130), 1);
    EXPECT_EQ(count("FrmrNeIspol", 130), 2);
    EXPECT_TRUE(frmr.calls.empty());
}

TEST_F(LichDeloStore, ASentRecordIsNotDeleted) {
    testsupport::RecordingFrmr frmr;
    // 132 is the one seeded record with OkBaza set, and that alone decides the outcome here.
    EXPECT_EQ(lichdelo::DelLichDelo(shell::Sess(), recnoOf(132)), lichdelo::DelOutcome::Sent);
    EXPECT_EQ(
        script.messages(),
        QStringList{QStringLiteral(
            "Ошибочное действие!\rЗапись не удалить, так как она зафиксирована в ФРМР либо была отправлена в "
            "ЗЕНТ.\rДля удаления записи необходимо отправить заявку в СТП ЕГИСЗ и в ЗЕНТ.")});
    EXPECT_EQ(count("FrmrLichDelo", 132), 1);
    EXPECT_TRUE(frmr.calls.empty());
}

TEST_F(LichDeloStore, AnUnsentRecordWithdrawsItsRequestsThenItsPeriodsGoThenTheRecord) {
    {
        testsupport::RecordingFrmr frmr;
        // Notes how many periods and records of 133 are in the file when the withdrawal is asked
        // for. "1 1" means neither has been deleted yet.
        frmr.onCall = [this](const testsupport::FrmrCall&) {
            return QStringLiteral("%1 %2").arg(count("FrmrNeIspol", 133)).arg(count("FrmrLichDelo", 133));
        };
        // Cancel comes first to show that declining withdraws nothing; the same record is then
        // deleted with OK.
        script.answer(forms::Button::Cancel, QStringLiteral("удалить запись ?"));
        EXPECT_EQ(lichdelo::DelLichDelo(shell::Sess(), recnoOf(133)), lichdelo::DelOutcome::Declined);
        EXPECT_TRUE(frmr.calls.empty());
        script.answer(forms::Button::Ok, QStringLiteral("удалить запись ?"));
        EXPECT_EQ(lichdelo::DelLichDelo(shell::Sess(), recnoOf(133)), lichdelo::DelOutcome::Deleted);
        ASSERT_EQ(frmr.calls.size(), 1u);  // nothing queued
        EXPECT_EQ(frmr.calls[0].slot, QStringLiteral("OtzivZaprosLichDelo"));
        EXPECT_EQ(frmr.calls[0].kind, QStringLiteral("133"));
        EXPECT_EQ(frmr.calls[0].note, QStringLiteral("1 1"));  // before the periods and the record
        EXPECT_EQ(script.waitText(), QStringLiteral("Удаление произведено"));
    }
    EXPECT_EQ(count("FrmrLichDelo", 133), 0);
    EXPECT_EQ(count("FrmrNeIspol", 133), 0);
    // The periods of 130 belong to another record and must survive.
    EXPECT_EQ(count("FrmrNeIspol", 130), 2);
}

TEST_F(LichDeloStore, TheQueueStampsOnlyTheDeletedRecordsLiveRequests) {
    // The program's own queue: worker 40's internal record goes first, then his main one.
    shell::ScopedFrmrHooks keep(shell::frmrHooks());
    InstallZaprosFrmrHooks();
    const size_t before = fileRows("ZaprosFrmr").size();
    script.answer(forms::Button::Ok, QStringLiteral("удалить запись ?"));
    // The order matters: while 131 exists, deleting 130 ends in Linked.
    ASSERT_EQ(lichdelo::DelLichDelo(shell::Sess(), recnoOf(131)), lichdelo::DelOutcome::Deleted);
    script.answer(forms::Button::Ok, QStringLiteral("удалить запись ?"));
    ASSERT_EQ(lichdelo::DelLichDelo(shell::Sess(), recnoOf(130)), lichdelo::DelOutcome::Deleted);
    const auto rows = fileRows("ZaprosFrmr");
    EXPECT_EQ(rows.size(), before);  // nothing queued
    QMap<int, QString> stamps;
    for (const auto& r : rows)
        stamps[r.get(QStringLiteral("cZapros")).toInt()] = r.get(QStringLiteral("TimeDelete")).text();
    EXPECT_EQ(stamps.value(50), QStringLiteral("10062026"));
    EXPECT_EQ(stamps.value(51), QStringLiteral("01012026"));
    EXPECT_EQ(stamps.value(52), QString());
    EXPECT_EQ(count("FrmrNeIspol", 130), 0);
    EXPECT_EQ(count("FrmrNeIspol", 133), 1);
}

// --- Periods ------------------------------------------------------------------------------------

TEST_F(LichDeloStore, EveryChangeOfAPeriodQueuesOneUpdateOfItsCardBeforeTheChange) {
    testsupport::RecordingFrmr frmr;
    frmr.onCall = [this](const testsupport::FrmrCall&) {
        return QStringLiteral("%1 %2")
            .arg(count("FrmrNeIspol", 133))
            .arg(cur("FrmrLichDelo").value(QStringLiteral("cLichDelo")).num().toInt64());
    };
    const uint32_t card = recnoOf(133);
    // The first two fields stay zero. The stored period still gets worker 41 and counts under 133,
    // so its owner comes from the card record passed to the save.
    lichdelo::NeIspolRow p{0, 0, QDate(2021, 1, 1), QDate(2021, 2, 1), 5};
    // Record number 0 asks for a new period and the save returns where it went; passing that
    // number back below changes the same row.
    const uint32_t rec = neispol::SaveNeIspol(shell::Sess(), p, 0, card);
    ASSERT_EQ(frmr.kinds(), QStringList{QStringLiteral("PersonCardUpdate")});
    EXPECT_EQ(frmr.calls[0].note, QStringLiteral("1 133"));  // queued before the period goes in
    EXPECT_EQ(frmr.calls[0].values.get(QStringLiteral("cLichDelo")).num().toInt64(), 133);
    EXPECT_EQ(cur("FrmrNeIspol").value(QStringLiteral("cPrsnl")).toInt(), 41);

    p.eDateNeis = QDate(2021, 3, 1);
    EXPECT_EQ(neispol::SaveNeIspol(shell::Sess(), p, rec, card), rec);
    script.answer(forms::Button::Ok, QStringLiteral("удалить запись ?"));
    EXPECT_TRUE(neispol::DelNeIspol(shell::Sess(), rec, card));
    EXPECT_EQ(frmr.kinds(), QStringList(3, QStringLiteral("PersonCardUpdate")));
    // The third request is the deletion's: the seeded period and the added one are both still
    // there, hence 2.
    EXPECT_EQ(frmr.calls[2].note, QStringLiteral("2 133"));  // before the delete
    EXPECT_EQ(count("FrmrNeIspol", 133), 1);
}

TEST_F(LichDeloStore, APeriodChangeThatCannotBeQueuedIsUndone) {
    testsupport::RecordingFrmr frmr;
    frmr.failKinds = {QStringLiteral("PersonCardUpdate")};
    const uint32_t card = recnoOf(133);
    EXPECT_THROW(
        neispol::SaveNeIspol(shell::Sess(), {0, 0, QDate(2021, 1, 1), QDate(2021, 2, 1), 5}, 0, card),
        shell::FrmrNotQueued);
    EXPECT_EQ(count("FrmrNeIspol", 133), 1);

    data::Cursor& n = cur("FrmrNeIspol");
    uint32_t rec = 0;
    // Finds the seeded period of 133, the row that the failing change and the failing delete are
    // then tried on.
    for (uint32_t i = 1; i <= n.recordCount(); ++i) {
        n.goTo(i);
        if (!n.deleted() && n.value(QStringLiteral("cLichDelo")).toInt() == 133) rec = i;
    }
    ASSERT_NE(rec, 0u);
    EXPECT_THROW(
        neispol::SaveNeIspol(shell::Sess(), {0, 0, QDate(2023, 2, 1), QDate(2023, 3, 1), 5}, rec, card),
        shell::FrmrNotQueued);
    // Goes back to the record to read what is stored: still open from 01.01.2023, without the
    // dates that were refused.
    n.goTo(rec);
    EXPECT_EQ(n.value(QStringLiteral("sDateNeis")).date(), QDate(2023, 1, 1));
    EXPECT_FALSE(n.value(QStringLiteral("eDateNeis")).date().isValid());

    // The OK gets past the question, so what stops the deletion is the failed request.
    script.answer(forms::Button::Ok, QStringLiteral("удалить запись ?"));
    EXPECT_THROW(neispol::DelNeIspol(shell::Sess(), rec, card), shell::FrmrNotQueued);
    EXPECT_EQ(count("FrmrNeIspol", 133), 1);
}

}  // namespace
