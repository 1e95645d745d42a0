// The shared register procedures: the federal parsers as one table over their edges, the date
// message once per load, the capitalisation of name parts, the check values against a change of
// any one input, the post chooser's frame leaving Lorvek as it found it, the dictionary lookups
// and the display functions in both shapes, in C++ and in expressions.
#include "register/commonlorvek.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <set>
#include <stdexcept>

#include "platform/core/dates.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/expr/expr.h"
#include "platform/forms/scripteddialogs.h"
#include "register/lorvekrow.h"
#include "register/tables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/runstate.h"
#include "shell/tables.h"
#include "shell/variables.h"
#include "tests/support/printers.h"

namespace {

// Both expected messages open with this text. They are compared whole, so the carriage return at
// its end counts as well.
const QString kError = QStringLiteral("Ошибочное действие!\r");
const QString kLogicMessage = kError + QStringLiteral("Обнаружено нарушение структуры логического поля.");

// Puts the text into the message exactly as it is handed over. A case that expects the parser to
// trim must therefore pass the trimmed text, while the empty-allowed case keeps its leading blank.
QString dateMessage(const QString& field, const QString& text) {
    return kError + QStringLiteral("Поле: ") + field + QStringLiteral(" имеет некорректное значение: ") +
           text;
}

// Gives every test its own run state, scripted dialogs in place of message boxes, and a fixed
// reporting month. Members are built in the order they are declared, so the dialogs exist before
// the scope that refers to them, and all of them exist before SetUp writes the shared variable.
// Keep that order when adding members.
class CommonLorvek : public ::testing::Test {
  protected:
    void SetUp() override {
        // Messages shown without a script have to be recorded instead of raising, because the
        // tests read them back through messages() after the call.
        script.setThrowOnUnexpected(false);
        // A load made without a date is expected to judge by this shared variable, so it is set
        // before any test builds an LrvLoad.
        shell::var::DateOtch.set(kOtch);
    }
    // Fixed, so that the window edges derived from it do not move with the day on which the tests
    // run.
    const QDate kOtch{2026, 3, 1};
    shell::RunState run;
    forms::ScriptedDialogs script;
    forms::DialogsScope scope{script};
};

// --- Parsers ------------------------------------------------------------------------------------

struct ParseCase {
    const char* what;
    // Takes the load by reference so that the date parsers can raise its flag. The logical, text
    // and hours rows ignore the argument.
    std::function<core::Value(LrvLoad&)> parse;
    // Wrapped in core::Value so that one column can hold logicals, numbers, texts and dates. A
    // date that could not be read is expected as Value(QDate()).
    core::Value expected;
    QStringList messages;  // what the user is shown, in order
};

// Runs each row and checks the value and the messages separately, because a complaint does not
// mean that the value is dropped: the date 1826 days ahead is reported and still returned.
TEST_F(CommonLorvek, ParsersOverTheirEdges) {
    // The window includes both of its ends. From 2026-03-01 it runs from 1926-03-26 (36500 days
    // back) to 2031-02-28 (1825 days on). Those two days pass silently, and the day beyond either
    // one is reported.
    const QDate last = kOtch.addDays(1825), first = kOtch.addDays(-36500);
    // The texts are made from the dates by core::dtoc, so a row's input, its expected value and
    // the text in its message cannot drift apart.
    const QString lastText = core::dtoc(last), pastText = core::dtoc(last.addDays(1));
    const QString firstText = core::dtoc(first), beforeText = core::dtoc(first.addDays(-1));
    // These helpers return the parsing step instead of running it. Otherwise the messages would be
    // shown while the table is being built, and the loop would clear them before it looked.
    // Capturing the bare pointer is enough here, since the rows pass string literals, which live
    // as long as the program.
    auto logic = [](const char* t) {
        return [t](LrvLoad&) { return core::Value(StrToLogic(QString::fromUtf8(t))); };
    };
    // The result can be whole or decimal: "12.5" is expected as mantissa 125 with one decimal
    // place. 999 is accepted, 1000 gives 0, and no hours row expects a message, not even "abc".
    auto hours = [](const char* t) {
        return [t](LrvLoad&) { return core::Value(KolChasovFrmr(QString::fromUtf8(t))); };
    };
    // The field name is fixed, which is why each message expected from these rows names DateDok.
    // The text is captured by value because the argument is gone by the time the row runs.
    auto ctod = [](QString t) {
        return [t](LrvLoad& l) { return core::Value(LrvCtoD(l, t, QStringLiteral("DateDok"))); };
    };
    // The variant for dates that may be missing. An empty text and "abc" both give an empty date
    // without a message, where LrvCtoD reports an empty text and an impossible date. The window
    // still applies, and the message quotes the text with its blanks.
    auto ctodEmpty = [](QString t) {
        return [t](LrvLoad& l) { return core::Value(LrvCtoDEmpty(l, t, QStringLiteral("DateDok"))); };
    };
    // In the logical rows a capital letter followed by a point decides. "T." is true with or
    // without points in front and with blanks around it, and an empty text is a silent false. A
    // bare "T", a small "t." and "true" are reported and read as false.
    const ParseCase cases[] = {
        {"logic .T.", logic(".T."), core::Value(true), {}},
        {"logic ..T.", logic("..T."), core::Value(true), {}},
        {"logic T. with blanks", logic("  T. "), core::Value(true), {}},
        {"logic .F.", logic(".F."), core::Value(false), {}},
        {"logic ..F.", logic("..F."), core::Value(false), {}},
        {"logic F.", logic("F."), core::Value(false), {}},
        {"logic empty", logic(""), core::Value(false), {}},
        {"logic blanks", logic("   "), core::Value(false), {}},
        {"logic t. (small letter)", logic("t."), core::Value(false), {kLogicMessage}},
        {"logic bare T", logic("T"), core::Value(false), {kLogicMessage}},
        {"logic true", logic("true"), core::Value(false), {kLogicMessage}},
        {"text O'Brien",
         [](LrvLoad&) { return core::Value(StrToStrDbf(QStringLiteral("  O'Brien  "))); },
         core::Value(QStringLiteral("O\"Brien")),
         {}},
        {"text two quotes",
         [](LrvLoad&) { return core::Value(StrToStrDbf(QStringLiteral("'a' b"))); },
         core::Value(QStringLiteral("\"a\" b")),
         {}},
        {"text empty",
         [](LrvLoad&) { return core::Value(StrToStrDbf(QString())); },
         core::Value(QString()),
         {}},
        {"hours 72", hours("72"), core::Value(72), {}},
        {"hours 999", hours("999"), core::Value(999), {}},
        {"hours 1000", hours("1000"), core::Value(0), {}},
        {"hours abc", hours("abc"), core::Value(0), {}},
        {"hours empty", hours(""), core::Value(0), {}},
        {"hours leading blanks, text after", hours("  36 час."), core::Value(36), {}},
        {"hours with decimals", hours("12.5"), core::Value(core::Decimal::fromMantissa(125, 1)), {}},
        {"hours far too long", hours("123456789012345678901234"), core::Value(0), {}},
        {"date +1825 days", ctod(lastText), core::Value(last), {}},
        {"date +1826 days", ctod(pastText), core::Value(last.addDays(1)), {dateMessage("DateDok", pastText)}},
        {"date -36500 days", ctod(firstText), core::Value(first), {}},
        {"date -36501 days",
         ctod(beforeText),
         core::Value(first.addDays(-1)),
         {dateMessage("DateDok", beforeText)}},
        {"date reported trimmed",
         ctod(QStringLiteral(" ") + pastText + QStringLiteral(" ")),
         core::Value(last.addDays(1)),
         {dateMessage("DateDok", pastText)}},
        {"date empty text", ctod(QString()), core::Value(QDate()), {dateMessage("DateDok", QString())}},
        {"date not a date",
         ctod(QStringLiteral("31.02.2020")),
         core::Value(QDate()),
         {dateMessage("DateDok", QStringLiteral("31.02.2020"))}},
        {"empty allowed: +1825 days", ctodEmpty(lastText), core::Value(last), {}},
        {"empty allowed: +1826 days, text as it came",
         ctodEmpty(QStringLiteral(" ") + pastText),
         core::Value(last.addDays(1)),
         {dateMessage("DateDok", QStringLiteral(" ") + pastText)}},
        {"empty allowed: empty text", ctodEmpty(QString()), core::Value(QDate()), {}},
        {"empty allowed: not a date", ctodEmpty(QStringLiteral("abc")), core::Value(QDate()), {}},
    };
    for (const ParseCase& c : cases) {
        // The message lists are compared whole, so whatever the previous row left must go first.
        script.clear();
        // A new load for each row, because its flag silences later date messages. With one load
        // for the whole table only the first bad date would be reported, and the rows after it
        // would fail.
        LrvLoad load;
        const core::Value got = c.parse(load);
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.toDisplay().toStdString();
        // An empty list is a real expectation too: that row must not show the user anything.
        EXPECT_EQ(script.messages(), c.messages) << c.what;
    }
}

// Sends three dates that deserve a message through one load and expects one message, while every
// call still returns what it parsed. Both date parsers share the flag, so a report by LrvCtoD also
// silences LrvCtoDEmpty.
TEST_F(CommonLorvek, ADateIsReportedOncePerLoadAndEveryBadLogicalEveryTime) {
    // 2000 days lies beyond the limit of 1825, so this is a real date that is merely implausible.
    // That makes it possible to check the returned value and the message together.
    const QString bad = core::dtoc(kOtch.addDays(2000));
    LrvLoad load;
    // Checked before the first call, so that finding the flag raised afterwards can be put down to
    // the reported date.
    EXPECT_FALSE(load.DataStructureError);
    EXPECT_EQ(LrvCtoD(load, bad, QStringLiteral("DateDok")), kOtch.addDays(2000));
    EXPECT_TRUE(load.DataStructureError);
    // On a new load an empty text is reported. Here the flag is already up, so the call stays
    // quiet and returns an empty date all the same.
    EXPECT_EQ(LrvCtoD(load, QString(), QStringLiteral("DateBegin")), QDate());
    EXPECT_EQ(LrvCtoDEmpty(load, bad, QStringLiteral("DateEnd")), kOtch.addDays(2000));
    EXPECT_EQ(script.messages(), QStringList{dateMessage("DateDok", bad)});

    // The next load has its own flag.
    LrvLoad next;
    // This time LrvCtoDEmpty is the first to meet a bad date in its load, so it reports under its
    // own field name. The list has not been cleared, hence two entries.
    LrvCtoDEmpty(next, bad, QStringLiteral("DateEnd"));
    EXPECT_EQ(script.messages(), (QStringList{dateMessage("DateDok", bad), dateMessage("DateEnd", bad)}));

    script.clear();
    // StrToLogic is given no load, and so no flag to consult. Two bad texts must give the same
    // message twice.
    StrToLogic(QStringLiteral("Y"));
    StrToLogic(QStringLiteral("N"));
    EXPECT_EQ(script.messages(), (QStringList{kLogicMessage, kLogicMessage}));
}

// A load built with its own date must not fall back on the shared month. The same text would pass
// in silence against 2026-03-01, but the window that belongs to 2000-01-01 closes on 2004-12-30.
TEST_F(CommonLorvek, ALoadJudgesByTheReportingMonthItWasGiven) {
    LrvLoad load(QDate(2000, 1, 1));
    EXPECT_EQ(load.dateOtch(), QDate(2000, 1, 1));
    const QString text = core::dtoc(kOtch);  // plausible for the run's month, not for 2000
    LrvCtoD(load, text, QStringLiteral("DateDok"));
    EXPECT_EQ(script.messages(), QStringList{dateMessage("DateDok", text)});
}

// --- Name parts ---------------------------------------------------------------------------------

TEST_F(CommonLorvek, FormatName) {
    // Names are trimmed and given a capital and small letters, and after a blank the next word
    // gets its own capital. The hyphenated name in capitals must come back untouched. The letter ё
    // has a row of its own because in Unicode it lies outside the run from а to я, so a capital
    // made by shifting within that run would miss it.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"иванов", "Иванов"},
        {"АЛЬ-ХАДИ", "АЛЬ-ХАДИ"},
        {"аль хади", "Аль Хади"},
        {"  ПЕТРОВ  ", "Петров"},
        {"ал рашид", "Ал Рашид"},
        {"ёлкина", "Ёлкина"},
        {"", ""},
        {"аль", "Аль"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// --- Check values -------------------------------------------------------------------------------

TEST_F(CommonLorvek, EachCheckValueChangesWithAnyOneInput) {
    using Check = long long (*)(int, const QDate&, const QDate&);
    // Plain function pointers let one loop hold both check values to the same demands. Another
    // function with this signature needs just one more entry.
    const struct {
        const char* name;
        Check f;
    } checks[] = {{"CheckSummaSinhron", CheckSummaSinhron}, {"CheckMod", CheckMod}};
    // The base point. Every changed value below differs from it in a single argument, so a failure
    // names the argument that the function overlooks.
    const int lpu = 123;
    const QDate date(2026, 2, 14), osn(1995, 7, 1);
    for (const auto& c : checks) {
        const long long base = c.f(lpu, date, osn);
        EXPECT_EQ(c.f(lpu, date, osn), base) << c.name;  // a pure function of its inputs
        // Neighbouring days catch a formula that rounds its dates, and a shift by a whole year
        // catches one that looks at day and month alone. Code 0 and the empty dates are there
        // because a missing input must not pass for the one that was sealed.
        const struct {
            const char* what;
            long long value;
        } changed[] = {
            {"code + 1", c.f(lpu + 1, date, osn)},
            {"code 0", c.f(0, date, osn)},
            {"date + 1", c.f(lpu, date.addDays(1), osn)},
            {"date - 1", c.f(lpu, date.addDays(-1), osn)},
            {"date empty", c.f(lpu, QDate(), osn)},
            {"founding + 1", c.f(lpu, date, osn.addDays(1))},
            {"founding empty", c.f(lpu, date, QDate())},
            {"date a year later", c.f(lpu, date.addYears(1), osn)},
        };
        // Compares with the base only. Whether values also differ among themselves is left to the
        // sweeps that follow.
        for (const auto& x : changed) EXPECT_NE(x.value, base) << c.name << ": " << x.what;

        // Every organisation code and every day of twenty years give their own value, in N(10).
        std::set<long long> byCode, byDate, byFounding;
        // A set drops repeats, so its size shows whether two inputs share a value: 1000 codes must
        // leave 1000 entries.
        for (int code = 0; code <= 999; ++code) {
            const long long v = c.f(code, date, osn);
            // ASSERT and not EXPECT, so that a value out of range ends the test at once instead of
            // failing again for each code that follows.
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 9999999999LL);
            byCode.insert(v);
        }
        // 7305 is 20 × 365 plus five leap days. Both sweeps go back from the base, one date moving
        // while the other stands still, so a repeat points at the date that moved.
        for (int d = 0; d < 7305; ++d) {
            byDate.insert(c.f(lpu, date.addDays(-d), osn));
            byFounding.insert(c.f(lpu, date, osn.addDays(-d)));
        }
        EXPECT_EQ(byCode.size(), 1000u) << c.name;
        EXPECT_EQ(byDate.size(), 7305u) << c.name;
        EXPECT_EQ(byFounding.size(), 7305u) << c.name;
    }
    // Two seals, not one under two names: a date sealed for one comparison is no seal for the other.
    EXPECT_NE(CheckSummaSinhron(lpu, date, osn), CheckMod(lpu, date, osn));
}

// --- The post chooser's frame -------------------------------------------------------------------

class LorvekTable : public CommonLorvek {
  protected:
    // Creates a Lorvek table on disk, opens it with two orders and fills it with six posts held by
    // three workers. The base SetUp runs first because it prepares the dialogs and the reporting
    // month. If the definition is not found, the ASSERT ends SetUp and the test body does not run.
    void SetUp() override {
        CommonLorvek::SetUp();
        data::Catalogue cat;
        // The definition comes from the register's own catalogue, so the test table follows the
        // real columns and no second list of them has to be kept here.
        RegisterRegisterTables(cat);
        const data::TableDef* def = cat.find(QStringLiteral("Lorvek"));
        ASSERT_NE(def, nullptr);
        data::create(*def, dir.path());
        data::UseOptions o;
        // Lorvek sits in area 1 and the other table in area 7. The tests select 7 before the call,
        // so they can tell a restored area from one that simply stayed on Lorvek.
        o.area = 1;
        o.alias = QStringLiteral("Lorvek");
        // The orders the tests switch between: fam is the one the list stands in, and cPrsnl is
        // the one the chooser changes to.
        o.tags = std::vector<data::TagDef>{TagField(QStringLiteral("cPrsnl")),
                                           TagKey(QStringLiteral("fam"), QStringLiteral("Fam"))};
        // use() hands back a reference to a cursor held by the session. The fixture keeps a plain
        // pointer to it and must not delete it.
        lorvek = &shell::Sess().use(data::tablePath(*def, dir.path()), o);
        // cShttLrv, SNILS, surname, kind, excluded
        const struct {
            int cShttLrv;
            const char* pensN;
            const char* fam;
            int kind;
            bool excluded;
        } rows[] = {
            {1, "111-111-111 11", "Иванов", 1, false}, {2, "222-222-222 22", "Петров", 1, false},
            {3, "111-111-111 11", "Иванов", 2, false}, {4, "333-333-333 33", "Сидоров", 1, false},
            {5, "111-111-111 11", "Иванов", 3, true},  {6, "222-222-222 22", "Петров", 4, false},
        };
        for (const auto& r : rows) {
            LorvekRow row;
            // Runs against cShttLrv, from 9 down to 4, so the cPrsnl order differs from the order
            // of entry and a changed order shows in the list of visible rows.
            row.cPrsnl = 10 - r.cShttLrv;
            row.cShttLrv = r.cShttLrv;
            row.PensN = QString::fromUtf8(r.pensN);
            row.Fam = QString::fromUtf8(r.fam);
            row.cVidOkl = r.kind;
            row.NoLorvek = r.excluded;
            lorvek->appendRecord(row.toRecord());
        }
        // One column and no rows. It is open only so that area 7 has a table to be selected.
        data::TableDef other{
            QStringLiteral("Other"), {FieldN(QStringLiteral("n"), 1)}, {}, "register", 0, {}, true};
        data::UseOptions oo;
        oo.area = 7;
        shell::Sess().useTemp(other, oo);
    }
    // The cShttLrv of the visible rows in the current order, the pointer kept.
    std::vector<int> visible() {
        std::vector<int> r;
        const uint32_t at = lorvek->recno();
        // Follows the current order and leaves out the rows the filter hides, so a single result
        // checks both: {1, 3, 5} says which posts are seen and in what sequence. The walk moves
        // the pointer, which is why it is noted before and put back after.
        for (uint32_t n : lorvek->visibleRecnos()) {
            lorvek->goTo(n);
            r.push_back(lorvek->value(QStringLiteral("cShttLrv")).toInt());
        }
        lorvek->goTo(at);
        return r;
    }
    QTemporaryDir dir;
    data::Cursor* lorvek = nullptr;
};

// Gives area, order, filter and row settings of their own, lets the callback disturb them and
// expects all four back. What the chooser should see is checked as well, since a frame that did
// nothing could pass the restoring part more easily.
TEST_F(LorvekTable, FrmrSelectRecvDolShowsTheWorkersPostsAndRestoresAreaOrderFilterAndRow) {
    // The list stands on Иванов's external post, in surname order, under a filter of the main posts
    // and external ones, with another area selected.
    lorvek->setOrder(QStringLiteral("fam"));
    // This filter hides kinds 2 and 4, and with them the worker's post 3. When post 3 turns up
    // inside the chooser, the frame has replaced the list's filter and not merely added a
    // condition to it.
    lorvek->setFilter(QStringLiteral("cVidOkl = 1 .OR. cVidOkl = 3"));
    // Starts on post 5 because the chooser is expected to open on post 1. Being back on 5 at the
    // end then takes a real restore.
    ASSERT_TRUE(lorvek->locate(QStringLiteral("cShttLrv = 5")));
    const uint32_t row = lorvek->recno();
    const std::vector<int> before = visible();
    // With another area selected, the frame has to find Lorvek by itself and make it current
    // before it calls the chooser.
    shell::Sess().select(7);

    // What the chooser sees is carried out of the callback and checked after the frame has closed.
    std::vector<int> shown;
    QString selected;
    int first = 0;
    FrmrSelectRecvDol([&] {
        selected = shell::Sess().current().alias();
        first = lorvek->value(QStringLiteral("cShttLrv")).toInt();
        shown = visible();
        // The chooser moves about, as a user in its grid would, and selects another area.
        lorvek->setOrder(QStringLiteral("cPrsnl"));
        lorvek->goBottom();
        // Leaves the callback in the wrong area on purpose. The frame may not count on Lorvek
        // still being current when it puts order, filter and row back.
        shell::Sess().select(7);
    });
    EXPECT_EQ(selected, QStringLiteral("Lorvek"));
    // The frame leaves the worker's SNILS in the variable PensN. It is that of the row the list
    // stood on, and the posts shown are the ones that carry it.
    EXPECT_EQ(shell::VarText(QStringLiteral("PensN")), QStringLiteral("111-111-111 11"));
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 5}));  // the worker's three posts, the excluded one too
    // The chooser opens on the first of the worker's posts and not on post 5, where the list was.
    EXPECT_EQ(first, 1);

    EXPECT_EQ(shell::Sess().selectedArea(), 7);
    EXPECT_EQ(lorvek->order(), QStringLiteral("fam"));
    EXPECT_EQ(lorvek->filterText(), QStringLiteral("cVidOkl = 1 .OR. cVidOkl = 3"));
    EXPECT_EQ(lorvek->recno(), row);
    // Goes further than comparing the filter's text: the same rows in the same sequence show that
    // filter and order are in force again.
    EXPECT_EQ(visible(), before);
}

// Leaves the frame through an exception. The settings must be put back on the way out, and the
// exception must still reach the caller.
TEST_F(LorvekTable, FrmrSelectRecvDolRestoresWhenTheFormFails) {
    // No order is set in this test, so it is the empty order that has to come back.
    lorvek->setFilter(QStringLiteral("cVidOkl = 1"));
    ASSERT_TRUE(lorvek->locate(QStringLiteral("cShttLrv = 2")));
    const uint32_t row = lorvek->recno();
    shell::Sess().select(7);
    EXPECT_THROW(FrmrSelectRecvDol([&] {
                     // Post 6 is of kind 4 and hidden by the list's own filter. Seeing it here
                     // proves that the frame had changed the filter before the failure, so there
                     // is something to restore.
                     EXPECT_EQ(visible(), (std::vector<int>{2, 6}));
                     lorvek->goTop();
                     throw std::runtime_error("form failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(shell::Sess().selectedArea(), 7);
    EXPECT_EQ(lorvek->filterText(), QStringLiteral("cVidOkl = 1"));
    EXPECT_EQ(lorvek->order(), QString());
    EXPECT_EQ(lorvek->recno(), row);
}

// --- Federal dictionaries -----------------------------------------------------------------------

class Dictionaries : public CommonLorvek {
  protected:
    // Builds both dictionaries as temporary tables in areas 40 and 38. The rows must keep their
    // order, because the lookup test compares record numbers counted in the order of entry.
    void SetUp() override {
        CommonLorvek::SetUp();
        data::TableDef vuz{QStringLiteral("FrmrVuzSuz"),
                           {FieldN(QStringLiteral("cVuzSuz"), 5), FieldC(QStringLiteral("VuzSuz"), 254),
                            FieldD(QStringLiteral("sDateVzSz")), FieldD(QStringLiteral("eDateVzSz"))},
                           {TagField(QStringLiteral("cVuzSuz"))},
                           "personal_file",
                           0,
                           {},
                           true};
        data::UseOptions o;
        o.area = 40;
        data::Cursor& v = shell::Sess().useTemp(vuz, o);
        // Code 20 has two periods that meet at 2010-12-31 and 2011-01-01, so a lookup that looked
        // only at the first row with the code would refuse 2012. An empty date leaves its side of
        // the period open: 10 has no end and 40 has no beginning.
        const struct {
            int code;
            const char* name;
            QDate start, end;
        } vuzRows[] = {
            {10, "Первый медицинский университет", QDate(2000, 1, 1), QDate()},
            {20, "Медицинское училище № 2", QDate(2000, 1, 1), QDate(2010, 12, 31)},
            {20, "Медицинский колледж № 2", QDate(2011, 1, 1), QDate()},
            {30, "Новый институт", QDate(2015, 9, 1), QDate()},
            {40, "Институт без даты открытия", QDate(), QDate(2020, 12, 31)},
        };
        for (const auto& r : vuzRows) {
            v.appendBlank();
            v.setValue(QStringLiteral("cVuzSuz"), core::Value(r.code));
            v.setValue(QStringLiteral("VuzSuz"), core::Value(QString::fromUtf8(r.name)));
            v.setValue(QStringLiteral("sDateVzSz"), core::Value(r.start));
            v.setValue(QStringLiteral("eDateVzSz"), core::Value(r.end));
            v.commit();
        }
        // DateOut is a character column, unlike the dates of the other dictionary. A row counts as
        // in force while the text is empty: code 5 is accepted, and code 6, which has a date in
        // it, is not.
        data::TableDef spec{QStringLiteral("FrmrSpecDop"),
                            {FieldN(QStringLiteral("cSpecDop"), 5), FieldC(QStringLiteral("DateOut"), 10)},
                            {},
                            "personal_file",
                            0,
                            {},
                            true};
        o.area = 38;
        data::Cursor& s = shell::Sess().useTemp(spec, o);
        const struct {
            int code;
            const char* out;
        } specRows[] = {{5, ""}, {6, "01.01.2020"}};
        for (const auto& r : specRows) {
            s.appendBlank();
            s.setValue(QStringLiteral("cSpecDop"), core::Value(r.code));
            s.setValue(QStringLiteral("DateOut"), core::Value(QString::fromUtf8(r.out)));
            s.commit();
        }
        // Neither dictionary may be current when a test begins, or the alias check after a lookup
        // would prove nothing.
        shell::Sess().select(1);
    }
};

// Holds the lookups to their side effect as well as their answer: the dictionary becomes the
// current table and stands on the matching row, or past its end if there is none.
TEST_F(Dictionaries, TestVuzSuzAndTestSpecDopLeaveTheirDictionaryOnTheRowFound) {
    // Both ends belong to the period. Code 10 is valid on 2000-01-01 and not the day before, and
    // code 20 is still valid on 2010-12-31. Code 40 has no opening date, so 1990 passes, while
    // 2021 falls after its last day.
    const struct {
        long long code;
        QDate date;
        bool valid;
        int row;  // the record stood on; 0 past the last row
    } vuzCases[] = {
        {10, QDate(2000, 1, 1), true, 1},   {10, QDate(1999, 12, 31), false, 0},
        {20, QDate(2010, 12, 31), true, 2}, {20, QDate(2012, 5, 5), true, 3},
        {30, QDate(2015, 8, 31), false, 0}, {30, QDate(2015, 9, 1), true, 4},
        {40, QDate(1990, 1, 1), true, 5},   {40, QDate(2021, 1, 1), false, 0},
        {99, QDate(2015, 9, 1), false, 0},
    };
    data::Session& s = shell::Sess();
    for (const auto& c : vuzCases) {
        // Back to area 1 for each case. Otherwise the lookup before would already have selected
        // the dictionary, and the alias check could not fail.
        s.select(1);
        EXPECT_EQ(TestVuzSuz(c.code, c.date), c.valid) << c.code << " " << c.date.toString().toStdString();
        EXPECT_EQ(s.current().alias(), QStringLiteral("FrmrVuzSuz"));
        if (c.row)
            EXPECT_EQ(s.current().recno(), uint32_t(c.row)) << c.code;
        else
            EXPECT_TRUE(s.current().eof()) << c.code;
    }
    // The forms' shape reads the code from its variable.
    shell::Vars().assign(QStringLiteral("cVuzSuz"), core::Value(30));
    // Code 30 is open from 2015-09-01 without an end, so a day in 2020 must be accepted.
    EXPECT_TRUE(TestVuzSuz(QDate(2020, 1, 1)));

    const struct {
        long long code;
        bool valid;
    } specCases[] = {{5, true}, {6, false}, {7, false}};
    // Code 6 is in the table but no longer in force, and must leave the table past its end just as
    // the absent code 7 does.
    for (const auto& c : specCases) {
        s.select(1);
        EXPECT_EQ(TestSpecDop(c.code), c.valid) << c.code;
        EXPECT_EQ(s.current().alias(), QStringLiteral("FrmrSpecDop"));
        EXPECT_EQ(s.current().eof(), !c.valid) << c.code;
    }
    shell::Vars().assign(QStringLiteral("cSpecDop"), core::Value(5));
    EXPECT_TRUE(TestSpecDop());
}

// --- Display functions --------------------------------------------------------------------------

struct DisplayCase {
    const char* withCode;  // nullptr: the function has only its twin
    // Null together with withCode. The test looks at the name and then calls through this pointer,
    // so a row must set both or neither.
    QString (*withCodeFn)(int);
    const char* twin;
    QString (*twinFn)();
    // The column the twin reads from the current record. Several functions may share one, as
    // StatusDol and StatusSpec share Status.
    const char* field;
    // Only the address is stored, so size and labels are read when the test runs and not while
    // this table is being initialised.
    const LabelArray* labels;
};

// Ties each name used in expressions to its C++ function, its column and its labels. Column and
// labels vary independently: KategFedBrow takes the labels of Kateg but reads another column,
// while UchStep and UchStepFedBrow read one column with different labels. Check both when adding a
// row.
const DisplayCase kDisplay[] = {
    {"VidOkl", VidOkl, "VidOklBrow", VidOklBrow, "cVidOkl", &aVidOkl},
    {"VidOtd", VidOtd, "VidOtdBrow", VidOtdBrow, "cVidOtd", &aVidOtd},
    {"VidMp", VidMp, "VidMpBrow", VidMpBrow, "cVidMp", &aVidMp},
    {"VidStruct", VidStruct, "VidStructBrow", VidStructBrow, "cVidStruct", &aVidStruct},
    {"Kateg", Kateg, "KategBrow", KategBrow, "cKateg", &aKateg},
    {nullptr, nullptr, "KategFedBrow", KategFedBrow, "cKategFed", &aKateg},
    {nullptr, nullptr, "UchStep", UchStep, "cUchStep", &aUchStep},
    {"StatusLrv", StatusLrv, "StatusLrvBrow", StatusLrvBrow, "cStatusLrv", &aStatusLrv},
    {"StatusDol", StatusDol, "StatusDolBrow", StatusDolBrow, "Status", &aStatusDol},
    {"StatusSpec", StatusSpec, "StatusSpecBrow", StatusSpecBrow, "Status", &aStatusSpec},
    {"UtochDol", UtochDol, "BrowUtochDol", BrowUtochDol, "cUtochDol", &aUtochDol},
    {"VoinObyz", VoinObyz, "VoinObyzBrow", VoinObyzBrow, "cVoinObyz", &aVoinObyz},
    {"VidObraz", VidObraz, "VidObrazBrow", VidObrazBrow, "cVidObraz", &aVidObraz},
    {"VidPosle", VidPosle, "VidPosleBrow", VidPosleBrow, "cVidPosle", &aVidPosle},
    {"UchStepFed", UchStepFed, "UchStepFedBrow", UchStepFedBrow, "cUchStep", &aUchStepFed},
    {"VidOklFed", VidOklFed, "VidOklFedBrow", VidOklFedBrow, "cVidOklFed", &aVidOklFed},
    {"VidStart", VidStart, "VidStartBrow", VidStartBrow, "cVidStart", &aVidStart},
    {"VidEnd", VidEnd, "VidEndBrow", VidEndBrow, "cVidEnd", &aVidEnd},
    {nullptr, nullptr, "BrowVidPosleVuzFrmr", BrowVidPosleVuzFrmr, "cVidPosle", &aVidPosleVuzFrmr},
    {nullptr, nullptr, "BrowVidAkkredFrmr", BrowVidAkkredFrmr, "cVidAkkred", &aVidAkkredFrmr},
    {nullptr, nullptr, "BrowVidDopProfObr", BrowVidDopProfObr, "cVidDopObr", &aVidDopProfObrFrmr},
    {nullptr, nullptr, "BrowVidAdresFrmr", BrowVidAdresFrmr, "cVidAdres", &aVidAdresFrmr},
    {nullptr, nullptr, "BrowProfKursFrmr", BrowProfKursFrmr, "cProfKurs", &aProfKursFrmr},
    {nullptr, nullptr, "BrowPrichNeIspolFrmr", BrowPrichNeIspolFrmr, "cPrichNeis", &aPrichNeIspolFrmr},
};

class Display : public CommonLorvek {
  protected:
    // Registers the functions before anything is evaluated, since expressions find them by name in
    // the global registry. It then opens a table with a single record, which the label test
    // rewrites for every code.
    void SetUp() override {
        CommonLorvek::SetUp();
        RegisterCommonLorvekFunctions(expr::Functions::global());
        // One numeric column per field the twins read, wide enough for -1 and past-the-end codes.
        std::set<QString> names;
        // The set folds repeated names together, because Status and cUchStep occur more than once
        // in the table but may be only one column each.
        for (const DisplayCase& c : kDisplay) names.insert(QString::fromLatin1(c.field));
        data::TableDef def{QStringLiteral("Codes"), {}, {}, "register", 0, {}, true};
        for (const QString& n : names) def.fields.push_back(FieldN(n, 3));
        data::UseOptions o;
        o.area = 3;
        codes = &shell::Sess().useTemp(def, o);
        codes->appendBlank();
        codes->commit();
    }
    // Evaluates over the selected area, so a test has to select area 3 before it asks for a twin
    // this way.
    core::Value eval(const QString& text) { return shell::Sess().eval(text); }
    data::Cursor* codes = nullptr;
};

// Tries the codes in and around each array by up to four routes: the function, its twin, and
// either of them inside an expression. All must agree with the array, and all must give an empty
// text outside it.
TEST_F(Display, LabelsOfEveryFunctionInBothShapesAndInExpressions) {
    // Labels as the dictionaries give them.
    EXPECT_EQ(VidOkl(1), QStringLiteral("основной"));
    EXPECT_EQ(VidOkl(3), QStringLiteral("внешнее совместительство"));
    EXPECT_EQ(Kateg(3), QStringLiteral("высшая"));
    EXPECT_EQ(StatusLrv(4), QStringLiteral("Долговременный отпуск (больничный)"));
    EXPECT_EQ(VoinObyz(5), QStringLiteral("Служащий таможенных органов"));
    EXPECT_EQ(eval(QStringLiteral("VidOkl(2)")), core::Value(QStringLiteral("внутреннее совместительство")));

    for (const DisplayCase& c : kDisplay) {
        const int size = c.labels->size();
        // With an empty array every expected text would be empty, and the row would pass without a
        // single label having been seen.
        ASSERT_GT(size, 0) << c.twin;
        // Codes count from 1. For an array of four labels, 1 and 4 must give a text, 0 and 5 are
        // the nearest codes that must not, and -1 and 999 lie further out.
        for (int code : {-1, 0, 1, size, size + 1, 999}) {
            // The array is asked only for codes it has. The empty text for the others is decided
            // here, so the test does not depend on how label() treats them.
            const QString want = code >= 1 && code <= size ? c.labels->label(code) : QString();
            const std::string at = std::string(c.twin) + " code " + std::to_string(code);
            if (code >= 1 && code <= size) {
                // A blank label at either end would let a function that returns nothing pass.
                ASSERT_FALSE(want.isEmpty()) << at;
            }
            if (c.withCode) {
                EXPECT_EQ(c.withCodeFn(code), want) << at;
                // The code goes into the text of the expression, so -1 also tries a negative
                // argument, as in VidOkl(-1).
                EXPECT_EQ(eval(QStringLiteral("%1(%2)").arg(QLatin1String(c.withCode)).arg(code)),
                          core::Value(want))
                    << at;
            }
            codes->setValue(QString::fromLatin1(c.field), core::Value(code));
            codes->commit();
            // The C++ twin has no argument and reads the selected table, so area 3 must be current
            // at this point.
            shell::Sess().select(3);
            EXPECT_EQ(c.twinFn(), want) << at;
            EXPECT_EQ(eval(QStringLiteral("%1()").arg(QLatin1String(c.twin))), core::Value(want)) << at;
            // Back to 0, which has no label. A twin that read another function's column by mistake
            // would then get an empty text and not a left-over code that happens to fit.
            codes->setValue(QString::fromLatin1(c.field), core::Value(0));
            codes->commit();
        }
    }
}

// Keeps the selected area apart from the expression's own cursor. The expression must answer from
// Codes although area 9 is current, while the direct call has nothing else to turn to and throws.
TEST_F(Display, TwinsInAnExpressionReadTheCursorItIsEvaluatedOver) {
    codes->setValue(QStringLiteral("cVidOkl"), core::Value(3));
    codes->commit();
    shell::Sess().select(9);  // an empty area, as when a grid over Codes is not the selected one
    // Passing codes here ties the compiled expression to that cursor, so eval() needs neither a
    // table nor a selected area.
    data::Expression column = shell::Sess().compile(QStringLiteral("VidOklBrow()"), codes);
    EXPECT_EQ(column.eval(), core::Value(QStringLiteral("внешнее совместительство")));
    EXPECT_THROW(VidOklBrow(), core::Error);  // the C++ twin reads the selected table, here none
}

// The fixture has already run the registration, so a name that is absent now was not added by it.
// Anyone who registers one of these names has to change this list too.
TEST_F(Display, TheUnusedFunctionsAreNotProvided) {
    for (const char* name : {"TypeUcher", "NameGrupDol", "VibitieBrow", "PrichLpuBrow", "TypeTelefBrow",
                             "VidOklBrowRegistr", "UslMpFedBrow", "VidMpFedBrow"})
        EXPECT_FALSE(expr::Functions::global().contains(QString::fromLatin1(name))) << name;
}

// These two functions choose between columns and do not look up a label. The table is filled from
// the cases and then walked in the order of entry, so each case meets its own record.
TEST_F(Display, BrowVuzSuzAndOrganizLichDelo) {
    data::TableDef vuz{QStringLiteral("FrmrVuzSuz"),
                       {FieldN(QStringLiteral("cVuzSuz"), 5), FieldC(QStringLiteral("VuzSuz"), 254)},
                       {TagField(QStringLiteral("cVuzSuz"))},
                       "personal_file",
                       0,
                       {},
                       true};
    data::UseOptions o;
    o.area = 40;
    data::Cursor& dict = shell::Sess().useTemp(vuz, o);
    // The dictionary gets code 10 alone. Code 99 in the second case has no match, so the name
    // shown must be empty.
    dict.appendBlank();
    dict.setValue(QStringLiteral("cVuzSuz"), core::Value(10));
    dict.setValue(QStringLiteral("VuzSuz"), core::Value(QStringLiteral("Первый медицинский университет")));
    dict.commit();
    // The relation finds dictionary rows by the order in force there, so this order has to be set
    // for cVuzSuz to lead to the right row.
    dict.setOrder(QStringLiteral("cVuzSuz"));

    data::TableDef edu{QStringLiteral("FrmrProfObr"),
                       {FieldN(QStringLiteral("cMestoObr"), 1), FieldN(QStringLiteral("cVuzSuz"), 5),
                        FieldC(QStringLiteral("InostrVuz"), 254), FieldC(QStringLiteral("Organiz"), 150)},
                       {},
                       "personal_file",
                       0,
                       {},
                       true};
    o.area = 20;
    data::Cursor& rows = shell::Sess().useTemp(edu, o);
    // Place 1 shows the name from the dictionary even if InostrVuz is filled. Places 2 and 0 show
    // InostrVuz even if the code exists, as in the third case with code 10. The organisation shown
    // is Organiz, or the institution's own name if Organiz is empty or holds only blanks.
    const struct {
        int place, code;
        const char* inostr;
        const char* organiz;
        const char* vuzShown;
        const char* organizShown;
    } cases[] = {
        {1, 10, "Сорбонна", "", "Первый медицинский университет", "ГБУЗ Демонстрационная ЦРБ"},
        {1, 99, "", "ООО Поликлиника", "", "ООО Поликлиника"},
        {2, 10, "Сорбонна", "  ", "Сорбонна", "ГБУЗ Демонстрационная ЦРБ"},
        {0, 0, "Карлов университет", "", "Карлов университет", "ГБУЗ Демонстрационная ЦРБ"},
    };
    // The name OrganizLichDelo falls back on. It must be set before the rows are walked.
    shell::var::Lpu.set(QStringLiteral("ГБУЗ Демонстрационная ЦРБ"));
    for (const auto& c : cases) {
        rows.appendBlank();
        rows.setValue(QStringLiteral("cMestoObr"), core::Value(c.place));
        rows.setValue(QStringLiteral("cVuzSuz"), core::Value(c.code));
        rows.setValue(QStringLiteral("InostrVuz"), core::Value(QString::fromUtf8(c.inostr)));
        rows.setValue(QStringLiteral("Organiz"), core::Value(QString::fromUtf8(c.organiz)));
        rows.commit();
    }
    // From here on, moving in FrmrProfObr also moves the dictionary to the row with the same code,
    // so the loop never positions the dictionary itself.
    rows.setRelation(QStringLiteral("cVuzSuz"), dict);
    shell::Sess().select(20);
    rows.goTop();
    for (const auto& c : cases) {
        // Ends the test if the table runs out before the cases do. The skip at the end of each
        // pass keeps the two in step.
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(BrowVuzSuz(), QString::fromUtf8(c.vuzShown)) << c.inostr;
        EXPECT_EQ(shell::Sess().eval(QStringLiteral("BrowVuzSuz()")),
                  core::Value(QString::fromUtf8(c.vuzShown)))
            << c.inostr;
        EXPECT_EQ(OrganizLichDelo(), QString::fromUtf8(c.organizShown)) << c.organiz;
        EXPECT_EQ(shell::Sess().eval(QStringLiteral("OrganizLichDelo()")),
                  core::Value(QString::fromUtf8(c.organizShown)))
            << c.organiz;
        rows.skip(1);
    }
}

}  // namespace
