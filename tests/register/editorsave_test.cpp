// SaveRecvShttDol on a started program over the demo folder: the duplicate checks over the whole
// register, the person update and when it is queued, the write of only what this editor changed,
// the new row written twice, the personal details of a combined post, and the save's refusals.
#include <gtest/gtest.h>

#include <memory>

#include "app/modules.h"
#include "platform/core/dates.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/editor/shttdolsave.h"
#include "register/variables.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "tests/support/frmrfake.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shttdol::Mode;
using shttdol::SaveResult;

// Kept apart from the texts below because the message box shows it in front of them while StrError
// holds the text alone.
const QString kRefused = QStringLiteral("Ошибочное действие!\r");
const QString kPersonPresent = QStringLiteral(
    "Данный работник уже занесен в Лорвек.\rДля занесения других должностей по этому работнику "
    "используйте кнопку <Добавить подобную>.");
const QString kPensN = QStringLiteral("Данный СНИЛС указан у другого работника.");
const QString kInn = QStringLiteral("Данный ИНН указан у другого работника.");
const QString kPodob = QStringLiteral(
    "Добавлять подобную можно если вид оклада \"внутреннее совместительство\" или \"совмещение\"");
const QString kDeleted = QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.");
const QString kLocked =
    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.");
const QString kNotQueued = QStringLiteral("Запрос на ФРМР не поставлен в очередь. Повторите запись.");

// A test places a row with put or finds one with recnoOf, opens it with edit or adding, changes
// ed.copy.row, calls save or saveExpectingRefusal and reads the result back with stored. All of
// these share the one cursor lorvek, and most of them move it, so no test may count on its
// position after a helper call.
class EditorSave : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(kToday);
        start(*folder);
        // Not owned: the session keeps the cursor, and the pointer is good while the session has
        // it open.
        lorvek = &shell::Sess().cursor(QStringLiteral("Lorvek"));
        frmr = std::make_unique<testsupport::RecordingFrmr>();
    }
    void TearDown() override {
        // The recorder goes first, while the program whose queue slot it stands in is still up.
        frmr.reset();
        shelltest::StartedShell::TearDown();
    }
    uint32_t recnoOf(int cShttLrv) {
        lorvek->refresh();
        const bool found = lorvek->locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        });
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A
        // missing number is reported and the current record number is still returned.
        EXPECT_TRUE(found) << cShttLrv;
        return lorvek->recno();
    }
    // Leaves the cursor on the row it reads. The refresh comes first so that the checks see what
    // is stored now.
    LorvekRow stored(uint32_t recno) {
        lorvek->refresh();
        lorvek->goTo(recno);
        return ReadLorvekRow(*lorvek);
    }
    // A row of a person this test makes up (identifiers from 900 on, out of the demo's way).
    uint32_t put(LorvekRow r) {
        // The first row made gets 901, the next 902, and the count starts again for each test.
        // Person and post share the number, so two rows put with the same surname still have
        // different cPrsnl. The row is passed by value and the caller's own keeps its numbers.
        r.cPrsnl = r.cShttLrv = 900 + ++made;
        lorvek->appendRecord(r.toRecord());
        lorvek->commit();
        return lorvek->recno();
    }
    // Name, patronymic and birth date are the same for everybody, so two calls with one surname
    // give the same identity and a different surname alone makes another person. SNILS and INN are
    // blank unless given.
    static LorvekRow person(const char* fam, const char* pensN = "", const char* inn = "") {
        LorvekRow r;
        r.Fam = QString::fromUtf8(fam);
        r.Im = QStringLiteral("Пётр");
        r.Otch = QStringLiteral("Ильич");
        r.bDate = QDate(1985, 5, 5);
        r.PensN = QString::fromUtf8(pensN);
        r.Inn = QString::fromUtf8(inn);
        r.cVidOkl = 1;
        r.Stav = core::Decimal(1);
        r.sDateLrv = QDate(2020, 1, 1);
        return r;
    }
    shttdol::Editor edit(uint32_t recno) {
        // StartEditor takes its row from where the cursor stands, hence the move first.
        lorvek->goTo(recno);
        return shttdol::StartEditor(Mode::Edit, *lorvek, {}, kToday, names);
    }
    shttdol::Editor adding(Mode mode, const LorvekRow& r, uint32_t from = 1) {
        lorvek->goTo(from);
        shttdol::Editor ed = shttdol::StartEditor(mode, *lorvek, {}, kToday, names);
        // "Добавить подобную" takes the identity from the row at from, so r is not used in that
        // mode and callers pass {}.
        if (mode != Mode::AppendPodob) {
            ed.copy.row.Fam = r.Fam;
            ed.copy.row.Im = r.Im;
            ed.copy.row.Otch = r.Otch;
            ed.copy.row.bDate = r.bDate;
            ed.copy.row.PensN = r.PensN;
            ed.copy.row.Inn = r.Inn;
        }
        return ed;
    }
    // "Записать"; the confirmation is answered only when the save gets that far.
    SaveResult save(shttdol::Editor& ed, bool confirm = true) {
        // Extra messages are let through here, so the caller learns the outcome from the result
        // alone.
        script.setThrowOnUnexpected(false);
        if (confirm) script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
        const SaveResult r = shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names);
        // Drops the messages and an answer that was not asked for, so the next save starts clean.
        // It also means a test that wants to read the messages has to call SaveRecvShttDol itself.
        script.clear();
        return r;
    }
    SaveResult saveExpectingRefusal(shttdol::Editor& ed, const QString& message) {
        // No answer is prepared and anything unexpected throws, so a save that went as far as the
        // confirmation would fail here: these refusals must come before the question.
        script.setThrowOnUnexpected(true);
        const SaveResult r = shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names);
        EXPECT_EQ(script.messages(), QStringList{kRefused + message});
        EXPECT_EQ(regvar::StrError.get(), message);
        script.clear();
        return r;
    }
    long long rows() {
        lorvek->refresh();
        return lorvek->count();
    }
    // Read from the table in the folder and not through the session. A new row is expected to take
    // this number plus one.
    int maxValue() {
        return shelltest::readField(folder->dir(), QStringLiteral("Max"), QStringLiteral("cShttLrv")).toInt();
    }

    // One date for the folder, the editor and the save, which lets ChgDate be compared with it.
    const QDate kToday{2026, 3, 12};
    std::unique_ptr<shelltest::ShellFolder> folder;
    data::Cursor* lorvek = nullptr;
    shttdol::TableNames names;
    shttdol::RulesRunner rules;  // none: these tests are about the save's own checks
    // Made after the modules are installed, which fill the queue's slot with the real queue.
    std::unique_ptr<testsupport::RecordingFrmr> frmr;
    int made = 0;
};

// --- Duplicates ---------------------------------------------------------------------------------

TEST_F(EditorSave, Duplicates) {
    // The register: an excluded namesake, an excluded other person with a SNILS, an active person
    // with a SNILS and INN, that person's part-time row.
    LorvekRow excluded = person("Зайцев");
    excluded.NoLorvek = true;
    excluded.cPrichina = 1;
    excluded.eDateLrv = QDate(2025, 1, 1);
    put(excluded);
    LorvekRow otherExcluded = person("Лисицын", "111-222-333 44");
    // The mark alone makes a row excluded for the checks; the reason and the end date are left
    // blank here, unlike above.
    otherExcluded.NoLorvek = true;
    put(otherExcluded);
    const uint32_t active = put(person("Медведев", "555-666-777 88", "123456789012"));
    LorvekRow partTime = person("Медведев", "555-666-777 88", "123456789012");
    partTime.cVidOkl = 2;
    put(partTime);

    // A kind of -1 stands for an excluded copy. The word in expected picks the message: person,
    // pensn or inn.
    const struct {
        const char* what;
        Mode mode;
        LorvekRow copy;
        int kind;              // of the copy
        const char* expected;  // empty: written
    } cases[] = {
        {"an excluded namesake blocks APPEND", Mode::Append, person("Зайцев"), 1, "person"},
        {"the same with APPENDFRMR", Mode::AppendFrmr, person("Зайцев"), 1, "person"},
        {"another birth date is another person", Mode::Append,
         [] {
             // One year apart from the row in the register. The birth date belongs to the
             // comparison of persons, so this namesake is written.
             LorvekRow r = person("Зайцев");
             r.bDate = QDate(1986, 5, 5);
             return r;
         }(),
         1, ""},
        {"the SNILS of an excluded other person passes", Mode::Append, person("Орлов", "111-222-333 44"), 1,
         ""},
        {"the SNILS of an active other person", Mode::Append, person("Соболев", "555-666-777 88"), 1,
         "pensn"},
        {"the INN of an active other person", Mode::Append, person("Соболев", "", "123456789012"), 1, "inn"},
        {"both: the INN, checked last, is reported", Mode::Append,
         person("Соболев", "555-666-777 88", "123456789012"), 1, "inn"},
        {"the same names born another day are another person: the SNILS is refused", Mode::Append,
         [] {
             // Surname, name and patronymic match the active Медведев, but 1986 against 1985 makes
             // him someone else, and the SNILS he brings then belongs to another person.
             LorvekRow r = person("Медведев", "555-666-777 88");
             r.bDate = QDate(1986, 5, 5);
             return r;
         }(),
         1, "pensn"},
        {"a part-time copy is not compared", Mode::Append, person("Соболев", "555-666-777 88"), 2, ""},
        {"an excluded copy is not compared", Mode::Append, person("Соболев", "555-666-777 88"), -1, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        shttdol::Editor ed = adding(k.mode, k.copy);
        // The excluded copy gets kind 1 on purpose: with kind 2 it would be skipped as part-time
        // and the case would say nothing about the mark.
        ed.copy.row.cVidOkl = k.kind < 0 ? 1 : k.kind;
        if (k.kind < 0) {
            ed.copy.row.NoLorvek = true;  // a new row is never excluded by the form; the check still skips it
        }
        // Counted after the editor is opened and before the save, so the difference is the work of
        // the save alone.
        const long long before = rows();
        const QString expected = QString::fromUtf8(k.expected);
        if (expected.isEmpty()) {
            EXPECT_EQ(save(ed), SaveResult::Written);
            EXPECT_EQ(rows(), before + 1);
            // Out of the way of the next case.
            lorvek->goTo(ed.recno);
            // Left in place, a row written by one case could be found as a duplicate by a later
            // one.
            lorvek->deleteRecord();
            lorvek->commit();
        } else {
            const QString message = expected == QLatin1String("person")  ? kPersonPresent
                                    : expected == QLatin1String("pensn") ? kPensN
                                                                         : kInn;
            EXPECT_EQ(saveExpectingRefusal(ed, message), SaveResult::Refused);
            EXPECT_EQ(rows(), before);
        }
    }

    // "Добавить подобную" from the active person: kind 2 with the same SNILS and INN is the same
    // person; kind 1 or 3 is refused.
    {
        shttdol::Editor ed = adding(Mode::AppendPodob, {}, active);
        ed.copy.row.cVidOkl = 2;
        EXPECT_EQ(save(ed), SaveResult::Written);
    }
    // The source row and its SNILS are the same as in the accepted case; the kind of the copy is
    // what decides.
    for (int kind : {1, 3}) {
        shttdol::Editor ed = adding(Mode::AppendPodob, {}, active);
        ed.copy.row.cVidOkl = kind;
        EXPECT_EQ(saveExpectingRefusal(ed, kPodob), SaveResult::Refused) << kind;
    }
    // Editing the active person's row: its own SNILS is no other person's.
    {
        shttdol::Editor ed = edit(active);
        // Mantissa 5 with one decimal place, which is 0.5; likewise 75 with two places is 0.75 and
        // 25 with two is 0.25.
        ed.copy.row.Stav = core::Decimal::fromMantissa(5, 1);
        EXPECT_EQ(save(ed), SaveResult::Written);
    }
    // None of the saves above, written or refused, may have asked for a request.
    EXPECT_EQ(frmr->kinds(), QStringList());
}

TEST_F(EditorSave, ADuplicateOutsideTheListsFilterIsStillFound) {
    put(person("Зайцев"));
    lorvek->setFilter(QStringLiteral("NoLorvek"));  // the list shows the excluded rows only
    lorvek->goTop();
    // The filter hides the Зайцев just put, as he is not excluded, and the editor starts from a
    // row the list does show. The check must look past the filter to find him.
    shttdol::Editor ed = adding(Mode::Append, person("Зайцев"), lorvek->recno());
    EXPECT_EQ(saveExpectingRefusal(ed, kPersonPresent), SaveResult::Refused);
    // Whatever the check does to see every row, the list gets its filter back, also after a
    // refusal.
    EXPECT_EQ(lorvek->filterText(), QStringLiteral("NoLorvek"));
}

TEST_F(EditorSave, TheRulesMessageIsReplacedByAFailingCheck) {
    put(person("Зайцев"));
    rules = [](const shttdol::Editor&, lorvekrules::RegisterVerdict& v) {
        v.rules.error = QStringLiteral("rule");
    };
    shttdol::Editor ed = adding(Mode::Append, person("Зайцев"));
    EXPECT_EQ(saveExpectingRefusal(ed, kPersonPresent), SaveResult::Refused);
    ed = adding(Mode::Append, person("Другой"));
    EXPECT_EQ(saveExpectingRefusal(ed, QStringLiteral("rule")), SaveResult::Refused);
}

TEST_F(EditorSave, WithoutConfirmationNothingIsWritten) {
    const uint32_t at = put(person("Зайцев"));
    shttdol::Editor ed = edit(at);
    ed.copy.row.Stav = core::Decimal(0);
    script.answer(forms::Button::Cancel, QStringLiteral("записать данные ?"));
    EXPECT_EQ(shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names), SaveResult::Cancelled);
    EXPECT_EQ(stored(at).Stav, core::Decimal(1));
    // A made-up row has no change date and a save stamps today's, so a date still blank shows that
    // the row was not touched.
    EXPECT_FALSE(stored(at).ChgDate.isValid());
}

// --- The person update ----------------------------------------------------------------------------

TEST_F(EditorSave, PersonUpdateMatrix) {
    // Eight changes against four states, 32 comparisons of two rows in memory; nothing is saved.
    // The six identity fields count as a change of person, a rate or trailing blanks do not.
    const struct {
        const char* what;
        std::function<void(LorvekRow&)> change;
        bool queues;
    } changes[] = {
        {"Fam", [](LorvekRow& r) { r.Fam = QStringLiteral("Соколовский"); }, true},
        {"Im", [](LorvekRow& r) { r.Im = QStringLiteral("Андриян"); }, true},
        {"Otch", [](LorvekRow& r) { r.Otch = QStringLiteral("Викторович-"); }, true},
        {"bDate", [](LorvekRow& r) { r.bDate = r.bDate.addDays(1); }, true},
        {"PensN", [](LorvekRow& r) { r.PensN = QStringLiteral("112-233-445 95"); }, true},
        {"Inn", [](LorvekRow& r) { r.Inn = QStringLiteral("500100732259"); }, true},
        {"Fam with trailing blanks only", [](LorvekRow& r) { r.Fam = r.Fam + QStringLiteral("  "); }, false},
        {"Stav only", [](LorvekRow& r) { r.Stav = core::Decimal::fromMantissa(5, 1); }, false},
    };
    // The first state meets every condition and each of the others fails exactly one of them.
    const struct {
        bool registered;
        int cGragd, cVoinObyz;
    } states[] = {{true, 1, 1}, {false, 1, 1}, {true, 0, 1}, {true, 1, 0}};
    LorvekRow base = person("Соколов", "044-969-602 99", "351648613104");
    for (const auto& s : states)
        for (const auto& c : changes) {
            SCOPED_TRACE(QStringLiteral("%1 registered %2 citizenship %3 duty %4")
                             .arg(QString::fromUtf8(c.what))
                             .arg(s.registered)
                             .arg(s.cGragd)
                             .arg(s.cVoinObyz)
                             .toStdString());
            LorvekRow before = base;
            before.OkPrsnFrmr = s.registered;
            before.cGragd = s.cGragd;
            before.cVoinObyz = s.cVoinObyz;
            // Copied after the state is set, so both rows agree on it and the one change is all
            // that differs.
            LorvekRow after = before;
            c.change(after);
            EXPECT_EQ(shttdol::NeedPersonUpdate(before, after),
                      c.queues && s.registered && s.cGragd && s.cVoinObyz);
        }
}

TEST_F(EditorSave, ThePersonUpdateIsQueuedBeforeTheWriteKeyedByTheOldSnils) {
    const uint32_t at = recnoOf(1);  // Соколов: registered, citizenship and military duty given
    const LorvekRow was = stored(at);
    ASSERT_TRUE(was.OkPrsnFrmr);
    // Runs inside the save, when the request is made, and what it returns is kept as the note of
    // the call. It has to be set before the save.
    frmr->onCall = [&](const testsupport::FrmrCall&) {
        // What the row holds at the moment of the call: its stored identity.
        return lorvek->value(QStringLiteral("PensN")).text() + QLatin1Char('|') +
               lorvek->value(QStringLiteral("Fam")).text();
    };
    shttdol::Editor ed = edit(at);
    ed.copy.row.PensN = QStringLiteral("112-233-445 95");
    ed.copy.row.Fam = QStringLiteral("Соколовский");
    EXPECT_EQ(save(ed), SaveResult::Written);
    ASSERT_EQ(frmr->kinds(), QStringList{QStringLiteral("PersonUpdate")});
    // The old SNILS and surname in the note prove two things: the row had not been written yet,
    // and the cursor stood on it. The values sent with the request are already the new ones.
    EXPECT_EQ(frmr->calls[0].note, was.PensN + QStringLiteral("|") + was.Fam);
    ASSERT_TRUE(frmr->calls[0].hasValues);
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("PensN")).text(), QStringLiteral("112-233-445 95"));
    EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("Fam")).text(), QStringLiteral("Соколовский"));
    EXPECT_EQ(stored(at).PensN, QStringLiteral("112-233-445 95"));
    // A second save in the same opening compares with what the first wrote: nothing more to queue.
    ed.copy.row.Stav = core::Decimal::fromMantissa(75, 2);
    EXPECT_EQ(save(ed), SaveResult::Written);
    // Had the second save compared with the row as first opened, the SNILS and surname would still
    // differ and a second request would appear.
    EXPECT_EQ(frmr->kinds().size(), 1);
    EXPECT_EQ(stored(at).Stav, core::Decimal::fromMantissa(75, 2));
}

TEST_F(EditorSave, ANewRowNeverQueues) {
    // Row 1 is a registered worker, and with the surname changed below an edit of it would queue.
    // The new row does not, and it does not inherit the registration mark either.
    shttdol::Editor ed = adding(Mode::AppendPodob, {}, recnoOf(1));
    ed.copy.row.cVidOkl = 2;
    ed.copy.row.Fam = QStringLiteral("Соколовский");
    EXPECT_EQ(save(ed), SaveResult::Written);
    EXPECT_EQ(frmr->kinds(), QStringList());
    EXPECT_FALSE(stored(ed.recno).OkPrsnFrmr);
}

// --- Writing --------------------------------------------------------------------------------------

TEST_F(EditorSave, ANewRowWrittenTwiceIsOneRowWithOneSetOfNumbers) {
    const long long before = rows();
    const int max = maxValue();
    shttdol::Editor ed = adding(Mode::Append, person("Зайцев"));
    // A date put into the copy must not survive: the save stamps its own.
    ed.copy.row.ChgDate = QDate(2000, 1, 1);
    EXPECT_EQ(save(ed), SaveResult::Written);
    // The first write turns the editor into an edit of the row it made, with ed.recno pointing
    // there, so the second save updates that row. openedAs still remembers how it was opened.
    EXPECT_EQ(ed.mode, Mode::Edit);
    EXPECT_EQ(ed.openedAs, Mode::Append);
    EXPECT_FALSE(ed.ModiKarta);
    const LorvekRow first = stored(ed.recno);
    EXPECT_EQ(first.Fam, QStringLiteral("Зайцев"));
    EXPECT_EQ(first.ChgDate, kToday);
    EXPECT_EQ(first.cShttLrv, max + 1);
    EXPECT_GT(first.cPrsnl, 0);
    // The numbers given out are put back into the copy; without them the second save would have
    // nothing to keep.
    EXPECT_EQ(ed.copy.row.cShttLrv, first.cShttLrv);
    ed.copy.row.Stav = core::Decimal::fromMantissa(25, 2);
    EXPECT_EQ(save(ed), SaveResult::Written);
    EXPECT_EQ(rows(), before + 1);
    // If Max held 500, the first save would make it 501 and the second would leave it there.
    EXPECT_EQ(maxValue(), max + 1);
    const LorvekRow second = stored(ed.recno);
    EXPECT_EQ(second.cPrsnl, first.cPrsnl);
    EXPECT_EQ(second.cShttLrv, first.cShttLrv);
    EXPECT_EQ(second.Stav, core::Decimal::fromMantissa(25, 2));
    EXPECT_EQ(second.ChgDate, kToday);
}

TEST_F(EditorSave, ACombinedPostLosesItsPersonalDetails) {
    const uint32_t at = recnoOf(1);
    const LorvekRow was = stored(at);
    // The row must have a passport series to lose, or the empty value below would prove nothing.
    ASSERT_FALSE(was.SeriaPasp.isEmpty());
    shttdol::Editor ed = edit(at);
    ed.copy.row.cVidOkl = 4;
    EXPECT_EQ(save(ed), SaveResult::Written);
    const LorvekRow now = stored(at);
    EXPECT_EQ(now.SeriaPasp, QString());
    EXPECT_EQ(now.NomerPasp, QString());
    EXPECT_EQ(now.KemVidan, QString());
    EXPECT_EQ(now.TelefonP, QString());
    EXPECT_EQ(now.Pol, QString());
    EXPECT_EQ(now.cVoinObyz, 0);
    EXPECT_EQ(now.cGragd, 0);
    EXPECT_EQ(now.cPrichLpu, 0);
    EXPECT_FALSE(now.DatePasp.isValid());
    EXPECT_FALSE(now.DateLpu.isValid());
    // Not everything about the person is emptied: the kind of document and the country stay as
    // stored.
    EXPECT_EQ(now.cVidPasp, was.cVidPasp);
    EXPECT_EQ(now.cStranaGrd, was.cStranaGrd);
    // The open copy is emptied together with the row, so the form and the table agree after the
    // save.
    EXPECT_EQ(ed.copy.row.SeriaPasp, QString());
}

TEST_F(EditorSave, OnlyWhatThisEditorChangedIsWritten) {
    const uint32_t at = recnoOf(2);
    shttdol::Editor ed = edit(at);
    // Another cursor of this program writes two columns meanwhile.
    {
        // The same table opened a second time in one session, so it needs an area and an alias of
        // its own. It is opened with an empty list of tags.
        data::UseOptions o;
        o.area = shell::Sess().freeArea(200);
        o.alias = QStringLiteral("Other");
        o.tags = std::vector<data::TagDef>{};
        data::Cursor& other = shell::Sess().use(lorvek->path(), o);
        other.goTo(at);
        other.setValue(QStringLiteral("KemVidan"), core::Value(QStringLiteral("Паспортным столом")));
        other.setValue(QStringLiteral("Primech"), core::Value(QStringLiteral("чужое")));
        // Comes after the editor was opened, so the editor's picture of the row is now out of date
        // in these two columns.
        other.commit();
        shell::Sess().close(o.area);
    }
    ed.copy.row.Stav = core::Decimal::fromMantissa(5, 1);
    // Changed on both sides. The editor's value wins here, whereas KemVidan, which this editor did
    // not touch, keeps the value of the other cursor.
    ed.copy.row.Primech = QStringLiteral("своё");
    EXPECT_EQ(save(ed), SaveResult::Written);
    const LorvekRow now = stored(at);
    EXPECT_EQ(now.Stav, core::Decimal::fromMantissa(5, 1));
    EXPECT_EQ(now.KemVidan, QStringLiteral("Паспортным столом"));
    EXPECT_EQ(now.Primech, QStringLiteral("своё"));
    // After the save the copy also holds what the other cursor wrote, so a further save will not
    // carry the old text.
    EXPECT_EQ(ed.copy.row.KemVidan, QStringLiteral("Паспортным столом"));
}

// --- Refusals -------------------------------------------------------------------------------------

TEST_F(EditorSave, ARequestThatCannotBeQueuedStopsTheSaveBeforeTheWrite) {
    const uint32_t at = recnoOf(1);
    const LorvekRow was = stored(at);
    frmr->failKinds = {QStringLiteral("PersonUpdate")};
    shttdol::Editor ed = edit(at);
    ed.copy.row.Fam = QStringLiteral("Соколовский");
    ed.copy.row.Stav = core::Decimal::fromMantissa(5, 1);
    // The confirmation is asked before the request is queued, so it needs an answer although the
    // save ends in a refusal.
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    EXPECT_EQ(shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names), SaveResult::Refused);
    EXPECT_EQ(script.messages(), QStringList{kRefused + kNotQueued});
    EXPECT_EQ(stored(at).toRecord().names(), was.toRecord().names());
    // Both fields keep their old values, including the rate, which has nothing to do with the
    // request: the row is written whole or not at all.
    EXPECT_EQ(stored(at).Fam, was.Fam);
    EXPECT_EQ(stored(at).Stav, was.Stav);
    EXPECT_EQ(ed.copy.row.Fam, QStringLiteral("Соколовский"));  // the editor keeps the copy
}

TEST_F(EditorSave, AnUnfilledQueueSlotRefusesTheSameWay) {
    testsupport::RecordingFrmr noQueue({QStringLiteral("FrmrXml")});
    const uint32_t at = recnoOf(1);
    shttdol::Editor ed = edit(at);
    // An identity field of a registered worker, so the save has to reach the queue; a change of
    // rate alone would not get there.
    ed.copy.row.Im = QStringLiteral("Андриян");
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    EXPECT_EQ(shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names), SaveResult::Refused);
    EXPECT_EQ(script.messages(), QStringList{kRefused + kNotQueued});
    EXPECT_EQ(stored(at).Im, QStringLiteral("Андрей"));
}

TEST_F(EditorSave, ARowDeletedMeanwhileIsNotWritten) {
    const uint32_t at = put(person("Зайцев"));
    shttdol::Editor ed = edit(at);
    // The row is deleted after the editor took its copy, so only the save itself can notice. As
    // with the queue, that happens after the confirmation.
    lorvek->goTo(at);
    lorvek->deleteRecord();
    lorvek->commit();
    ed.copy.row.Stav = core::Decimal(0);
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    EXPECT_EQ(shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names), SaveResult::Refused);
    EXPECT_EQ(script.messages(), QStringList{kRefused + kDeleted});
    // The session hides deleted rows, so they are shown for this one reading and hidden again
    // after it.
    shell::Sess().setDeletedHidden(false);
    EXPECT_EQ(stored(at).Stav, core::Decimal(1));
    shell::Sess().setDeletedHidden(true);
}

}  // namespace

namespace {

TEST_F(EditorSave, TheRuleSetsRunOverTheCopy) {
    // Replaces the empty runner of the fixture, so the real rules decide in this test.
    rules = shttdol::TableRules();
    const uint32_t at = recnoOf(1);
    // A notice is shown as the rules run, and the row is written.
    shttdol::Editor ed = edit(at);
    // A rate of 0.5 on this row breaks a rule that warns without blocking. Its message comes
    // without the refusal prefix, and the save goes on to the confirmation.
    ed.copy.row.Stav = core::Decimal::fromMantissa(5, 1);
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    EXPECT_EQ(shttdol::SaveRecvShttDol(ed, shell::Sess(), rules, kToday, names), SaveResult::Written);
    EXPECT_EQ(script.messages(),
              QStringList{
                  QStringLiteral("При основном виде оклада ставка, скорее всего, должна быть НЕ меньше 1.")});
    EXPECT_EQ(script.waitText(), QStringLiteral("Данные записаны"));
    EXPECT_EQ(stored(at).Stav, core::Decimal::fromMantissa(5, 1));
    script.clear();
    // A blocking rule refuses before the confirmation.
    ed.copy.row.Stav = core::Decimal(1);
    // The rate went back to 1 just before, so that the notice does not appear beside the refusal:
    // the helper expects exactly one message. The code is emptied together with its name.
    ed.copy.row.cSpec = 0;
    ed.copy.Spec.clear();
    EXPECT_EQ(
        saveExpectingRefusal(
            ed, QStringLiteral("Специальность повышения квалификации (сертификата, категории) не указана.")),
        SaveResult::Refused);
    // The refused save left the code in the row, although the copy holds 0.
    EXPECT_EQ(stored(at).cSpec, 9999999);
}

}  // namespace

namespace {

// A registered worker's row turned into a combination while the surname is corrected: the
// normaliser empties the citizenship and the military duty of the row written, but the update is
// decided on the working copy and carries its values.
TEST_F(EditorSave, APersonUpdateIsDecidedOnTheCopyBeforeTheNormaliser) {
    const uint32_t at = recnoOf(1);  // Соколов: registered, citizenship and military duty given
    const LorvekRow was = stored(at);
    ASSERT_TRUE(was.OkPrsnFrmr);
    ASSERT_GT(was.cGragd, 0);
    // Both must be above zero, or the zeros expected in the row at the end would show no change.
    ASSERT_GT(was.cVoinObyz, 0);
    shttdol::Editor ed = edit(at);
    // Kind 2 is emptied the way kind 4 is in the combined post test above.
    ed.copy.row.cVidOkl = 2;
    ed.copy.row.Fam = QStringLiteral("Соколовский");
    EXPECT_EQ(save(ed), SaveResult::Written);
    ASSERT_EQ(frmr->kinds(), QStringList{QStringLiteral("PersonUpdate")});
    const data::Record& sent = frmr->calls[0].values;
    EXPECT_EQ(sent.get(QStringLiteral("Fam")).text(), QStringLiteral("Соколовский"));
    // The request carries the values from before the emptying while the row ends with 0. Decided
    // on the emptied row, the update would find citizenship 0 and not be queued at all, and the
    // corrected surname would stay unreported.
    EXPECT_EQ(sent.get(QStringLiteral("cGragd")).toInt(), was.cGragd);
    EXPECT_EQ(sent.get(QStringLiteral("cVoinObyz")).toInt(), was.cVoinObyz);
    // The row itself is normalised as a combination.
    const LorvekRow now = stored(at);
    EXPECT_EQ(now.Fam, QStringLiteral("Соколовский"));
    EXPECT_EQ(now.cGragd, 0);
    EXPECT_EQ(now.cVoinObyz, 0);
}

}  // namespace
