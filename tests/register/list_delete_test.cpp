// The full delete of a register row over a small folder: a main and an internal row of one
// person, rows of every person-level list and queued requests of both rows.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "register/list/fulldelete.h"
#include "shell/frmrhooks.h"
#include "tests/register/lorvekfolder.h"

namespace {

// Date of the reporting month handed to the delete. kToday lies 9 days after it, under the 15 at
// which the notice about changing the month appears, so tests using the default date see no such
// message.
const QDate kOtch(2026, 12, 1);
const QDate kToday(2026, 12, 10);
const QChar CR('\r');
const QString kRefused = QStringLiteral("Ошибочное действие!") + CR;

// The order matters: the test with an unreachable seventh list expects the six names before
// PerePodg to be emptied and the later ones untouched. The length, 19, is behind the counts 19,
// 38, 34 and 2 * 12 below, so adding a name changes those.
const char* const kLists[] = {"Nagrad",         "Diplom",        "PosleVuz",     "Sertif",       "Povish",
                              "Kateg",          "PerePodg",      "LichDelo",     "Zarpl",        "FrmrAkkred",
                              "FrmrAdres",      "FrmrObshObraz", "FrmrProfObr",  "FrmrPosleVuz", "FrmrSertif",
                              "FrmrDopProfObr", "FrmrKateg",     "FrmrLichDelo", "FrmrNeIspol"};

// Builds the register, the lists and the request table in one session, with a hook standing in for
// the request queue. A test places the cursor with standOn(), scripts the answer, calls del(), and
// then reads back what is left through fams(), ownerRows() and requests().
class FullDelete : public ::testing::Test {
  protected:
    void SetUp() override {
        // Иванов: his main row (owner 10, post assignment 100) and an internal part-time row (11,
        // 101); Петров (20, 200) beside them.
        row(10, 100, "Иванов", 1);
        row(11, 101, "Иванов", 2);
        row(20, 200, "Петров", 1);
        int i = 0;
        // The lists get the same four rows: Nomer 1 and 3 for owner 10, with owner 20's row
        // between them, and 4 for owner 11. A delete that stopped at the first foreign row would
        // leave Nomer 3 behind.
        for (const char* name : kLists) {
            // Every other list has the tag cPrsnl; the others are visited whole.
            make(name, {{"cPrsnl", 'N', 5, 0}, {"Nomer", 'N', 3, 0}}, {{10, 1}, {20, 2}, {10, 3}, {11, 4}},
                 i++ % 2 == 0);
        }
        // Requests 1 and 3 belong to 100, 2 to 101 and 4 to 200, so the surviving numbers tell
        // whose requests were removed.
        make("ZaprosFrmr", {{"cShttLrv", 'N', 5, 0}, {"cZapros", 'N', 7, 0}},
             {{100, 1}, {101, 2}, {100, 3}, {200, 4}}, false);
        hooks = std::make_unique<shell::ScopedFrmrHooks>([this] {
            shell::FrmrHooks h;
            // Takes the place of the queue: it notes the call, records the state of the tables at
            // that moment, then deletes the matching requests itself. What requests() returns
            // later therefore shows which number the register passed.
            h.delZaprosShttLrv = [this](int cShttLrv) {
                calls << QStringLiteral("DelZaprosShttLrv %1").arg(cShttLrv);
                // What the register has done by then: every list emptied, its own row still there.
                listsLeftAtCall = ownerRows(10);
                rowVisibleAtCall = fams().contains(QStringLiteral("Иванов 1"));
                data::Cursor& q = f.session.cursor(QStringLiteral("ZaprosFrmr"));
                for (q.goTop(); !q.eof(); q.skip())
                    if (q.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv) q.deleteRecord();
                q.commit();
            };
            return h;
        }());
        f.session.select(QStringLiteral("Lorvek"));
    }
    // okBaza makes the delete refuse the row, and excluded then picks which of the two refusals is
    // shown. With both left false the row can be deleted.
    void row(int cPrsnl, int cShttLrv, const char* fam, int kind, bool okBaza = false,
             bool excluded = false) {
        LorvekRow r;
        r.cPrsnl = cPrsnl;
        r.cShttLrv = cShttLrv;
        r.Fam = QString::fromUtf8(fam);
        r.cVidOkl = kind;
        r.OkBaza = okBaza;
        r.NoLorvek = excluded;
        f.lorvek().appendRecord(r.toRecord());
    }
    // Writes the file through a handle of its own and closes it before the session opens it. Rows
    // are pairs, so fields must name two columns, in the order of the pair.
    void make(const char* name, const std::vector<dbf::FieldSpec>& fields,
              const std::vector<std::pair<int, int>>& rows, bool tagged) {
        const QString path = f.dir.path() + "/" + QString::fromLatin1(name) + ".dbf";
        dbf::Table::create(path, fields);
        {
            auto t = dbf::Table::open(path);
            for (const auto& [a, b] : rows) t->append({core::Value(a), core::Value(b)});
            t->close();
        }
        open(name, tagged);
    }
    // Called by make(), and again by the test that closes a list and later needs it back in the
    // session.
    void open(const char* name, bool tagged) {
        data::UseOptions o;
        o.alias = QString::fromLatin1(name);
        o.select = false;
        // The tables' own tags, not those the catalogue holds for their names.
        o.tags = std::vector<data::TagDef>{};
        if (tagged) o.tags->emplace_back(QStringLiteral("cPrsnl"), QStringLiteral("cPrsnl"));
        f.session.use(f.dir.path() + "/" + QString::fromLatin1(name) + ".dbf", o);
    }
    // Visible rows of the owner in every list, as "list:Nomer".
    QStringList ownerRows(int cPrsnl) {
        QStringList out;
        for (const char* name : kLists) {
            // A list that a test has closed is passed over instead of raising an error, so its
            // rows are simply not counted.
            data::Cursor* c = f.session.find(QString::fromLatin1(name));
            if (!c) continue;
            for (c->goTop(); !c->eof(); c->skip())
                if (c->value(QStringLiteral("cPrsnl")).toInt() == cPrsnl)
                    out << QStringLiteral("%1:%2")
                               .arg(QString::fromLatin1(name))
                               .arg(c->value(QStringLiteral("Nomer")).toInt());
        }
        return out;
    }
    // The numbers come in the order the cursor walks, which lets the tests compare them with a
    // fixed list.
    QList<int> requests() {
        QList<int> out;
        data::Cursor& q = f.session.cursor(QStringLiteral("ZaprosFrmr"));
        for (q.goTop(); !q.eof(); q.skip()) out << q.value(QStringLiteral("cZapros")).toInt();
        return out;
    }
    // The kind is joined to the surname because two rows carry the same one: "Иванов 1" is the
    // main row, "Иванов 2" the internal one.
    QStringList fams() {
        QStringList out;
        for (const LorvekRow& r : f.rows()) out << QStringLiteral("%1 %2").arg(r.Fam).arg(r.cVidOkl);
        return out;
    }
    // Stands on the row of the post assignment.
    void standOn(int cShttLrv) {
        data::Cursor& l = f.lorvek();
        // Returns with the cursor left on the match. That position is what tells the delete which
        // row to remove, since del() passes no number.
        for (l.goTop(); !l.eof(); l.skip())
            if (l.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv) return;
        FAIL() << "no row " << cShttLrv;
    }
    reglist::DeleteOutcome del(const QDate& today = kToday) {
        return reglist::FullDeleteLorvek(f.session, today, kOtch);
    }

    regtest::LorvekFolder f;
    forms::ScriptedDialogs script;
    // Refers to script and so has to be declared after it: members are built in this order and
    // destroyed in reverse.
    forms::DialogsScope scope{script};
    std::unique_ptr<shell::ScopedFrmrHooks> hooks;
    QStringList calls;
    // Filled by the hook at the moment of its call. It is also empty when the hook never ran, so
    // an empty list means something only together with a check of calls.
    QStringList listsLeftAtCall;
    bool rowVisibleAtCall = false;
};

TEST_F(FullDelete, TheMainRowItsListsAndItsRequestsGoTheInternalRowStays) {
    standOn(100);
    // The second argument is part of the question's wording, which is compared in full below.
    script.answer(forms::Button::Ok, QStringLiteral("полность удалить работника из базы ?"));
    EXPECT_EQ(del(), reglist::DeleteOutcome::Deleted);
    EXPECT_EQ(script.shown(forms::Kind::Question).size(), 1);
    EXPECT_EQ(script.shown(forms::Kind::Question)[0].text,
              QStringLiteral("Вы действительно хотите полность удалить работника из базы ?"));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    // Success is reported as a wait text and not as a message, so messages() stays empty.
    EXPECT_EQ(script.waitText(), QStringLiteral("Удаление произведено."));
    EXPECT_EQ(f.lorvek().value(QStringLiteral("cShttLrv")).toInt(), 101);  // the first row

    EXPECT_EQ(fams(), (QStringList{"Иванов 2", "Петров 1"}));
    EXPECT_TRUE(ownerRows(10).isEmpty());
    // Owner 11 has the same surname but a cPrsnl of its own, and keeps its one row in each of the
    // 19 lists: the delete goes by number, not by person.
    EXPECT_EQ(ownerRows(11).size(), 19);
    EXPECT_EQ(ownerRows(20).size(), 19);
    EXPECT_EQ(requests(), (QList<int>{2, 4}));
    // The queue after every list, the register row last; the list on its first row.
    EXPECT_EQ(calls, QStringList{"DelZaprosShttLrv 100"});
    EXPECT_TRUE(listsLeftAtCall.isEmpty());
    EXPECT_TRUE(rowVisibleAtCall);
}

TEST_F(FullDelete, CancelledDeletesNothing) {
    standOn(100);
    script.answer(forms::Button::Cancel);
    EXPECT_EQ(del(), reglist::DeleteOutcome::Cancelled);
    EXPECT_EQ(fams().size(), 3);
    // 19 lists with two rows of this owner in each.
    EXPECT_EQ(ownerRows(10).size(), 38);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(FullDelete, ASentRowIsRefusedExcludedOrNot) {
    // Both added rows have OkBaza set; NoLorvek alone makes the difference between the two texts.
    row(30, 300, "Сидоров", 1, true, true);
    row(31, 301, "Тарасов", 1, true, false);
    const QString excluded =
        QStringLiteral("На данный момент полностью удалить работника из Лорвека невозможно.") + CR +
        QStringLiteral("Работник может быть полностью удален из Лорвека после обновления.");
    const QString other =
        QStringLiteral(
            "На данный момент полностью удалить работника из базы невозможно, его можно только исключить "
            "из Лорвека.") +
        CR + QStringLiteral("Чтобы исключить работника из Лорвека необходимо:") + CR +
        QStringLiteral(" 1. Нажать кнопку <Реквизиты должности>.") + CR +
        QStringLiteral(" 2. Выбрать вкладку <Включение/исключение)>") + CR +
        QStringLiteral(" 3. Поставить галочку в поле <Исключить из Лорвека>.");
    standOn(300);
    EXPECT_EQ(del(), reglist::DeleteOutcome::Refused);
    standOn(301);
    EXPECT_EQ(del(), reglist::DeleteOutcome::Refused);
    // The script is not cleared between the two calls, so both refusals stand here in order. No
    // answer was queued, since a refusal comes before the question.
    EXPECT_EQ(script.messages(), (QStringList{kRefused + excluded, kRefused + other}));
    EXPECT_TRUE(script.shown(forms::Kind::Question).isEmpty());
    EXPECT_EQ(fams().size(), 5);
}

TEST_F(FullDelete, ARowSentMeanwhileIsReadAgainAndRefused) {
    standOn(100);
    // Another workstation's export marks the row after the grid last read it.
    data::Session other;
    // A second session on the same files plays the other workstation. The test does not refresh
    // f.session, which stays on row 100, so the delete has to read the row again by itself.
    f.open(other);
    data::Cursor& theirs = other.cursor(QStringLiteral("Lorvek"));
    for (theirs.goTop(); !theirs.eof(); theirs.skip())
        if (theirs.value(QStringLiteral("cShttLrv")).toInt() == 100) break;
    theirs.setValue(QStringLiteral("OkBaza"), core::Value(true));
    theirs.commit();
    EXPECT_EQ(del(), reglist::DeleteOutcome::Refused);
    EXPECT_EQ(script.messages().size(), 1);
    // NoLorvek is false in this row, so the refusal is the one for rows that are not excluded.
    EXPECT_TRUE(script.messages()[0].startsWith(
        kRefused + QStringLiteral("На данный момент полностью удалить работника из базы")));
}

TEST_F(FullDelete, AFailureAtTheSeventhListLeavesTheRowAndASecondDeleteFinishesIt) {
    standOn(100);
    // The seventh list cannot be reached.
    f.session.close(QStringLiteral("PerePodg"));
    script.answer(forms::Button::Ok);
    // The missing list ends the delete with Failed; no exception reaches the caller.
    EXPECT_EQ(del(), reglist::DeleteOutcome::Failed);
    EXPECT_EQ(script.messages(),
              QStringList{kRefused + QStringLiteral("Удаление не завершено. Повторите удаление.")});
    EXPECT_EQ(f.lorvek().value(QStringLiteral("cShttLrv")).toInt(), 100);  // the list stays on the row
    EXPECT_TRUE(fams().contains(QStringLiteral("Иванов 1")));
    // Requests are removed after the lists, so a failure among the lists must leave the queue
    // uncalled.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(requests(), (QList<int>{1, 2, 3, 4}));
    // The first six lists are emptied of him, the others not yet.
    const QStringList left = ownerRows(10);
    for (const char* done : {"Nagrad", "Diplom", "PosleVuz", "Sertif", "Povish", "Kateg"})
        for (const QString& r : left) EXPECT_FALSE(r.startsWith(QString::fromLatin1(done) + ":")) << done;
    // Of the 19 lists six are emptied, and PerePodg is closed, so ownerRows() skips it. The other
    // 12 still hold Nomer 1 and 3, which gives 24.
    EXPECT_EQ(left.size(), 2 * 12);

    // Opened with the tag, as in SetUp, where its index 6 is even.
    open("PerePodg", true);
    standOn(100);
    script.clear();
    script.answer(forms::Button::Ok);
    // The second run meets six lists with nothing left to delete. That must not count as a
    // failure, or an interrupted delete could never be finished.
    EXPECT_EQ(del(), reglist::DeleteOutcome::Deleted);
    EXPECT_EQ(fams(), (QStringList{"Иванов 2", "Петров 1"}));
    EXPECT_TRUE(ownerRows(10).isEmpty());
    EXPECT_EQ(ownerRows(11).size(), 19);
    EXPECT_EQ(requests(), (QList<int>{2, 4}));
}

TEST_F(FullDelete, AFailingQueueLeavesTheRowForASecondDelete) {
    standOn(100);
    // The fixture's hooks are released first, so that the failing set is installed and removed on
    // its own.
    hooks.reset();
    shell::FrmrHooks failing;
    failing.delZaprosShttLrv = [](int) { throw shell::FrmrNotQueued(QStringLiteral("queue locked")); };
    {
        shell::ScopedFrmrHooks scopeFailing(failing);
        script.answer(forms::Button::Ok);
        EXPECT_EQ(del(), reglist::DeleteOutcome::Failed);
    }
    EXPECT_TRUE(fams().contains(QStringLiteral("Иванов 1")));
    // The lists were emptied before the queue failed and are not restored. The register row
    // remains, so the user can stand on it and repeat the delete.
    EXPECT_TRUE(ownerRows(10).isEmpty());
    EXPECT_EQ(script.messages(),
              QStringList{kRefused + QStringLiteral("Удаление не завершено. Повторите удаление.")});
}

TEST_F(FullDelete, TheReportingMonthNoticeFromFifteenDaysOn) {
    standOn(100);
    script.answer(forms::Button::Cancel);
    // 14 days after 1 December is the 15th, which brings no notice; 15 days give the 16th, which
    // does. Cancel keeps row 100 in place, so the second call works on the same row.
    del(kOtch.addDays(14));
    EXPECT_TRUE(script.messages().isEmpty());
    script.clear();
    script.answer(forms::Button::Cancel);
    del(kOtch.addDays(15));
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Скорее всего отчетный месяц необходимо изменить.")});
    // The notice comes first; the action goes on to its question.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].kind, forms::Kind::Message);
    EXPECT_EQ(script.shown()[1].kind, forms::Kind::Question);
}

TEST_F(FullDelete, DeleteTableDelMarksOnlyTheOwnersRowsAndKeepsTheListsState) {
    // The two lists stand for the two ways of finding rows: Nagrad was opened with the tag cPrsnl,
    // Diplom without it.
    data::Cursor& nagrad = f.session.cursor(QStringLiteral("Nagrad"));
    data::Cursor& diplom = f.session.cursor(QStringLiteral("Diplom"));
    nagrad.setFilter(QStringLiteral("Nomer > 1"));
    // Record 4 belongs to owner 11 and record 2 to owner 20. Neither is deleted here, so both
    // positions can be returned to.
    nagrad.goTo(4);
    diplom.goTo(2);
    reglist::DeleteTableDel(f.session, QStringLiteral("Nagrad"), 10);
    reglist::DeleteTableDel(f.session, QStringLiteral("Diplom"), 10);
    EXPECT_EQ(nagrad.filterText(), QStringLiteral("Nomer > 1"));
    EXPECT_EQ(nagrad.recno(), 4u);
    EXPECT_EQ(diplom.recno(), 2u);
    // The 17 untouched lists give two rows each; Nagrad and Diplom add none.
    EXPECT_EQ(ownerRows(10).size(), 34);
    // Called directly, an unknown list throws, whereas FullDeleteLorvek answers a list it cannot
    // reach with Failed.
    EXPECT_THROW(reglist::DeleteTableDel(f.session, QStringLiteral("NoSuchList"), 10), core::Error);
}

}  // namespace
