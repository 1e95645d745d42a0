// The dictionary pickers and the staff-schedule position picker, driven as the user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <map>

#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "platform/forms/scripteddialogs.h"
#include "register/commonlorvek.h"
#include "register/pickers/selectors.h"
#include "register/tables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/module.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

using core::Value;
using pickers::PickerForm;
using testsupport::whenModal;

namespace {

using Row = std::vector<std::pair<const char*, Value>>;

// Cyrillic literals have to go through fromUtf8; fromLatin1, used elsewhere here for field and
// variable names, would turn each letter into two wrong characters.
Value T(const char* s) {
    return Value(QString::fromUtf8(s));
}

// The invented dictionaries and staff schedule the tests pick from.
const std::map<QString, std::vector<Row>>& Rows() {
    // Several rows are there for one edge case. Names with two leading blanks show that blanks
    // sort before letters and which pickers trim the name they hand back. Status 0 gives an empty
    // group label, "()". The ten-digit speciality code must come through whole. The table is built
    // on the first call and shared by the tests, so it must stay read-only.
    static const std::map<QString, std::vector<Row>> rows = {
        {"rOtd",
         {{{"cOtd", 1}, {"Otd", T("Администрация")}},
          {{"cOtd", 2}, {"Otd", T("Терапевтическое отделение")}},
          {{"cOtd", 3}, {"Otd", T("Хирургическое отделение")}},
          {{"cOtd", 4}, {"Otd", T("Поликлиника")}},
          {{"cOtd", 5}, {"Otd", T("Приёмное отделение")}},
          {{"cOtd", 6}, {"Otd", T("Ёлкинский фельдшерский пункт")}},
          {{"cOtd", 7}, {"Otd", T("  Дневной стационар")}}}},
        {"rDol",
         {{{"cDol", 4049}, {"Dol", T("Главный врач")}, {"Status", 1}, {"CodPosVse", 10}, {"cSpec1", 101}},
          {{"cDol", 4002},
           {"Dol", T("Врач-терапевт")},
           {"Status", 2},
           {"cGrupDol", 3},
           {"CodPosVse", 120},
           {"cSpec1", 101},
           {"cSpec2", 102},
           {"cSpec5", 201}},
          {{"cDol", 4001},
           {"Dol", T("Врач-терапевт участковый")},
           {"Status", 2},
           {"cGrupDol", 1},
           {"CodPosVse", 110}},
          {{"cDol", 4101}, {"Dol", T("Медицинская сестра участковая")}, {"Status", 3}, {"CodPosVse", 310}},
          {{"cDol", 4279}, {"Dol", T("Уборщик служебных помещений")}, {"Status", 0}, {"CodPosVse", 900}}}},
        {"rSpec",
         {{{"cSpec", 101}, {"Spec", T("Терапия")}, {"Status", 2}},
          {{"cSpec", 102}, {"Spec", T("Хирургия")}, {"Status", 2}},
          {{"cSpec", 201}, {"Spec", T("Сестринское дело")}, {"Status", 3}},
          {{"cSpec", 900}, {"Spec", T("Лечебное дело")}, {"Status", 2}, {"Obrazov", true}},
          {{"cSpec", 1234567890LL}, {"Spec", T("Медицинская статистика")}, {"Status", 6}}}},
        {"Ucheb",
         {{{"cUcheb", 1}, {"Ucheb", T("Немедицинское высшее учебное заведение")}},
          {{"cUcheb", 2}, {"Ucheb", T("Медицинский университет")}},
          {{"cUcheb", 3}, {"Ucheb", T("  Областной медицинский колледж")}}}},
        {"Strana",
         {{{"cStrana", 3}, {"Strana", T("Беларусь")}}, {{"cStrana", 7}, {"Strana", T("  Россия")}}}},
        // Record order on purpose against the code order: the position picker keeps the table's.
        {"Shtat",
         {{{"cDol", 4002},
           {"cOtd", 4},
           {"cVidOtd", 1},
           {"StavShtat", *core::Decimal::parse("0.50")},
           {"Komment", T("кабинет")}},
          {{"cDol", 4001}, {"cOtd", 4}, {"cVidOtd", 1}, {"StavShtat", *core::Decimal::parse("1.50")}},
          {{"cDol", 4002}, {"cOtd", 2}, {"cVidOtd", 2}, {"StavShtat", *core::Decimal::parse("1.25")}}}},
    };
    // A field that a row does not list is not set when the row is loaded. Post 4002, for example,
    // lists no cSpec3 and no cSpec4, and the result test expects both back as 0.
    return rows;
}

// Pairs of table alias and the tag of its code order. SetUp puts the dictionaries into this state
// and expectDictionariesBack checks that a picker has returned them to it. Shtat is left out on
// purpose, because it stands in record order with no tag.
const char* const kCodeOrder[][2] = {
    {"rOtd", "cOtd"}, {"rDol", "cDol"}, {"rSpec", "cSpec"}, {"Ucheb", "cUcheb"}, {"Strana", "cStrana"}};

// Which picker windows came up, and a guard that closes a picker nobody expected, so that a
// test that opens one too many fails instead of hanging.
class Seen : public QObject {
  public:
    // With an empty name the object only records windows; with a name it also closes the window
    // whose objectName matches.
    explicit Seen(QString unexpected = {}) : unexpected_(std::move(unexpected)) {
        // Passing this as the context object ends the connection when Seen is destroyed, so the
        // lambda cannot touch a dead recorder.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // Qt reports a null widget when the focus leaves the application's windows, so there
            // is no window to name.
            if (!now) return;
            const QString name = now->window()->objectName();
            // Only a change of window adds an entry: moving from the grid to a button of one
            // picker records it once, while going to a second picker and back would record the
            // first one twice.
            if (forms_.isEmpty() || forms_.last() != name) forms_ << name;
            if (!unexpected_.isEmpty() && name == unexpected_)
                if (auto* d = qobject_cast<QDialog*>(now->window()))
                    QTimer::singleShot(0, d, &QDialog::reject);
        });
    }
    // Window names in the order they took the focus; a window that never gets a focused control
    // does not appear here.
    QStringList forms_;

  private:
    QString unexpected_;
};

// The fixture's tests share one pattern: whenModal is armed first, then the picker is called, the
// handler works the window and closes it, and the shell variables are checked once the call has
// returned. Arming after the call would be too late, because the call does not come back while the
// picker is open.
class Pickers : public ::testing::Test {
  protected:
    void SetUp() override {
        CommonSpr(shell::Vars());
        RegisterCommonLorvekFunctions(expr::Functions::global());  // the group and care labels of the grids
        data::Session& s = shell::Sess();
        for (const data::TableDef& d : shell::TablesOf(&RegisterRegisterTables)) {
            auto it = Rows().find(d.name);
            // Register tables without invented rows are not opened by this fixture, so a test that
            // needs another table has to add it to Rows().
            if (it == Rows().end()) continue;
            data::UseOptions o;
            o.area = d.area;
            o.alias = d.name;
            // The tables are temporary ones opened in the area and under the alias that the
            // register's definitions give, so the pickers find them as they would the real ones.
            data::Cursor& c = s.useTemp(d, o);
            for (const Row& row : it->second) {
                data::Record r;
                for (const auto& [name, v] : row) r.set(QString::fromLatin1(name), v);
                c.appendRecord(r);
            }
        }
        // The order is set before goTop so that each dictionary starts on its lowest code. In rDol
        // that is 4001, although 4049 was appended first.
        for (const auto& [alias, tag] : kCodeOrder) s.cursor(alias).setOrder(tag);
        for (const auto& [alias, tag] : kCodeOrder) s.cursor(alias).goTop();
        // Without an order the top is the first record appended, post 4002 in department 4.
        s.cursor("Shtat").goTop();
        // A known selected area, so that expectDictionariesBack can tell whether a picker left
        // another one selected.
        s.select(1);
    }

    // A variable as the expectations write it: a number's digits, .T./.F., a text as it is.
    static QString var(const char* name) {
        const Value v = shell::Var(QString::fromLatin1(name));
        // Everything is compared as a string, which lets one expectation list hold codes, names
        // and logicals side by side.
        return v.isText() ? v.text() : v.toDisplay();
    }
    static void set(const char* name, const Value& v) { shell::SetVar(QString::fromLatin1(name), v); }

    // The grid's rows, as it shows them, column by column.
    static QStringList column(PickerForm* f, int c = 0) {
        QStringList out;
        // Reading the model and not the table means that order, filter and calculated labels are
        // all checked as the grid presents them.
        QAbstractItemModel* m = f->Grid1->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }
    static QString current(PickerForm* f, int c = 0) {
        const QModelIndex i = f->Grid1->currentIndex();
        // The row comes from the current index but the column from the argument, so the result
        // does not depend on which cell of the row is current. No current row gives an empty
        // string.
        return i.isValid() ? f->Grid1->model()->index(i.row(), c).data().toString() : QString();
    }
    // Types a search text and applies it with Enter, as the user does.
    static void search(PickerForm* f, const QString& text) {
        // The form must have a search box. The staff-schedule picker has none, its StrPoisk is
        // null, and this helper must not be used on it.
        f->StrPoisk->setFocus();
        // Cyrillic has no key codes in the test library: the text goes in as typing leaves it.
        f->StrPoisk->selectAll();
        // insert replaces the selection made just before, so a second search in the same window
        // starts afresh and does not extend the first text.
        f->StrPoisk->insert(text);
        QTest::keyClick(f->StrPoisk, Qt::Key_Return);
    }
    static void enterInGrid(PickerForm* f) {
        f->Grid1->setFocus();
        QTest::keyClick(f->Grid1, Qt::Key_Return);
    }
    static void esc(PickerForm* f) {
        // The key goes to the control holding the form's focus, as a real key press would, and to
        // the form itself when no control has it.
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
    }

    // A picker reorders and filters the session's shared tables while it is open. Whatever it
    // leaves behind would change what the next code reading those tables sees, so order, filter,
    // relations and selected area must all be back, whichever way the window was closed.
    void expectDictionariesBack() {
        for (const auto& [alias, tag] : kCodeOrder) {
            data::Cursor& c = shell::Sess().cursor(alias);
            EXPECT_EQ(c.order(), QString::fromLatin1(tag)) << alias;
            EXPECT_FALSE(c.hasFilter()) << alias;
        }
        data::Cursor& shtat = shell::Sess().cursor("Shtat");
        EXPECT_FALSE(shtat.hasFilter());
        // The position picker shows names of posts and departments beside the Shtat rows; no
        // relation may stay attached to that table afterwards.
        EXPECT_TRUE(shtat.relationChildren().empty());
        EXPECT_EQ(shtat.order(), QString());
        EXPECT_EQ(shell::Sess().selectedArea(), 1);
    }

    forms::ScriptedDialogs script;
    // scope holds on to script, so script has to be declared first: members are built in order of
    // declaration and destroyed in reverse.
    forms::DialogsScope scope{script};
};

// The pure matching rule, tested without tables or windows. "терап отд" fails because in the name
// "терап" is followed by "евтическое" and not by a blank, so the text is matched as one piece and
// not word by word.
TEST(PickerSearch, NameContainsTheTrimmedTextCaseIgnored) {
    struct Case {
        const char* name;
        const char* search;
        bool passes;
    } cases[] = {
        {"Терапевтическое отделение", "", true},
        {"Терапевтическое отделение", "    ", true},          // blanks are no search text
        {"Терапевтическое отделение", "  отделение ", true},  // anywhere, blanks around ignored
        {"Терапевтическое отделение", "терап", true},         // small letters find a capital
        {"Терапевтическое отделение", "ТЕРАПЕВТ", true},
        {"Терапевтическое отделение", "терап отд", false},  // inner blanks count
        {"Ёлкинский фельдшерский пункт", "ёлк", true},
        {"Приёмное отделение", "ПРИЁМ", true},
        {"Приёмное отделение", "прием", false},  // Ё is not Е
        {"Хирургическое отделение", "терап", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickers::NameContains(QString::fromUtf8(c.name), QString::fromUtf8(c.search)), c.passes)
            << c.name << " / '" << c.search << "'";
}

TEST_F(Pickers, TheRestrictionFollowsStrPoiskAtEveryMove) {
    // The filter is set once and the variable changed afterwards. The counts 7, 3 and 7 again show
    // that the condition reads StrPoisk each time it is evaluated and keeps no copy from when it
    // was made.
    data::Cursor& otd = shell::Sess().cursor("rOtd");
    otd.setOrder("Otd");
    otd.setFilter(pickers::SearchFilter(otd, "Otd"));
    EXPECT_EQ(otd.count(), 7);
    set("StrPoisk", T("  ОТДЕЛЕНИЕ "));
    // The matches are departments 2, 3 and 5, found although the text is in capitals with blanks
    // around it.
    EXPECT_EQ(otd.count(), 3);
    otd.goTop();
    EXPECT_EQ(otd.value("Otd").text(), QString::fromUtf8("Приёмное отделение"));  // name order
    set("StrPoisk", T("   "));
    EXPECT_EQ(otd.count(), 7);
    // The caller's own condition holds with the search text.
    otd.setFilter(pickers::SearchFilter(otd, "Otd",
                                        [](const data::Cursor& c) { return c.value("cOtd").toInt() != 2; }));
    set("StrPoisk", T("отделение"));
    // Of the three matches the caller's condition takes out department 2, which leaves 3 and 5.
    EXPECT_EQ(otd.count(), 2);
}

// One case: the picker, its mode, the search text that finds the row, and the variables after
// "Выбрать" (codes as numbers, names as texts).
struct ResultCase {
    const char* picker;
    // Also written to the variable Filter before the call, which is how the SelectStrana case
    // shows that its picker ignores it.
    bool filterMode;
    // Reaches SelectSpec alone; the other pickers take no such argument.
    bool uchRegim;
    const char* search;
    // May also name variables that must stay untouched, listed with the marker value 55 they were
    // given before the call.
    std::vector<std::pair<const char*, QString>> expected;
};

QString S(const char* s) {
    return QString::fromUtf8(s);
}
QString N(long long n) {
    return QString::number(n);
}
// The text form that var() returns for logical values.
const QString kTrue = QStringLiteral(".T."), kFalse = QStringLiteral(".F.");

// A misspelt picker name opens nothing, and the caller notices because its handler never ran.
void open(const ResultCase& c) {
    const QString p = QString::fromLatin1(c.picker);
    if (p == "SelectOtd") pickers::SelectOtd(c.filterMode);
    if (p == "SelectDol") pickers::SelectDol(c.filterMode);
    if (p == "SelectSpec") pickers::SelectSpec(c.filterMode, c.uchRegim);
    if (p == "SelectUcheb") pickers::SelectUcheb(c.filterMode);
    if (p == "SelectStrana") pickers::SelectStrana();
}

const char* captionOf(const QString& p) {
    if (p == "SelectOtd") return "Выбор отделения";
    if (p == "SelectDol") return "Выбор должности";
    if (p == "SelectSpec") return "Выбор специальности";
    if (p == "SelectUcheb") return "Выбор учебного заведения";
    return "Выбор страны";
}

// The search "терапевт" finds two posts. By code 4001 would come first, by name "Врач-терапевт"
// does, so the expected 4002 also proves that the first row in name order is the one chosen.
TEST_F(Pickers, FilterAndRowResultsOfEachPicker) {
    const ResultCase cases[] = {
        {"SelectOtd", true, false, "дневн", {{"cOtdFilter", N(7)}, {"OtdFilter", S("  Дневной стационар")}}},
        {"SelectOtd", false, false, "хирург", {{"cOtd", N(3)}, {"Otd", S("Хирургическое отделение")}}},
        {"SelectDol",
         true,
         false,
         "терапевт",
         {{"cDolFilter", N(4002)}, {"DolFilter", S("Врач-терапевт (Врачи)")}}},
        {"SelectDol",
         true,
         false,
         "уборщ",
         {{"cDolFilter", N(4279)}, {"DolFilter", S("Уборщик служебных помещений ()")}}},
        {"SelectDol",
         false,
         false,
         "терапевт",
         {{"cDol", N(4002)},
          {"Dol", S("Врач-терапевт (Врачи)")},
          {"CodPosVse", N(120)},
          {"cGrupDol", N(3)},
          {"Status", N(2)},
          {"cSpec1", N(101)},
          {"cSpec2", N(102)},
          {"cSpec3", N(0)},
          {"cSpec4", N(0)},
          {"cSpec5", N(201)}}},
        {"SelectSpec",
         true,
         false,
         "сестр",
         {{"cSpecFilter", N(201)}, {"SpecFilter", S("Сестринское дело (Средний медперсонал)")}}},
        {"SelectSpec",
         false,
         false,
         "статист",
         {{"cSpec", N(1234567890LL)}, {"Spec", S("Медицинская статистика (Прочие)")}, {"cSpecUch", N(55)}}},
        {"SelectSpec",
         false,
         true,
         "хирур",
         {{"cSpecUch", N(102)}, {"SpecUch", S("Хирургия (Врачи)")}, {"cSpec", N(55)}}},
        // Filter mode wins over UchRegim.
        {"SelectSpec",
         true,
         true,
         "хирур",
         {{"cSpecFilter", N(102)}, {"SpecFilter", S("Хирургия (Врачи)")}, {"cSpecUch", N(55)}}},
        {"SelectUcheb",
         true,
         false,
         "колледж",
         {{"cUchebFilter", N(3)}, {"UchebFilter", S("Областной медицинский колледж")}}},
        {"SelectUcheb",
         false,
         false,
         "колледж",
         {{"cUcheb", N(3)}, {"Ucheb", S("Областной медицинский колледж")}}},
        // No filter mode: Filter is not looked at.
        {"SelectStrana",
         true,
         false,
         "росс",
         {{"cStrana", N(7)}, {"Strana", S("  Россия")}, {"cOtdFilter", N(55)}}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + (c.filterMode ? " filter" : " row") +
                     (c.uchRegim ? " UchRegim" : ""));
        // The marker 55 is no code in the dictionaries. Row mode of SelectSpec must fill cSpec and
        // leave cSpecUch at 55; with UchRegim it is the other way round.
        for (const char* n : {"cSpec", "cSpecUch", "cOtdFilter"}) set(n, Value(55));
        set("ModiKarta", Value(false));
        set("Filter", Value(c.filterMode));
        const QString picker = QString::fromLatin1(c.picker);
        // Filter mode never goes on to the staff schedule.
        Seen seen(c.filterMode ? QStringLiteral("SelectShtat") : QString());
        bool opened = false;
        whenModal<PickerForm>([&](PickerForm* f) {
            opened = true;
            EXPECT_EQ(f->objectName(), picker);
            EXPECT_EQ(f->windowTitle(), QString::fromUtf8(captionOf(picker)));
            search(f, QString::fromUtf8(c.search));
            EXPECT_EQ(f->focusWidget(), f->Grid1);  // Enter in the box went on to the grid
            // Choosing a post in row mode brings up a second modal window, so its handler has to
            // be armed before Enter is pressed in the grid.
            if (picker == "SelectDol" && !c.filterMode)
                whenModal<PickerForm>([](PickerForm* shtat) {
                    EXPECT_EQ(shtat->objectName(), QStringLiteral("SelectShtat"));
                    // Esc here cancels the position only; the post's own variables are still
                    // expected to be filled.
                    esc(shtat);
                });
            enterInGrid(f);
        });
        open(c);
        // Lets queued work run, such as the guard's zero timer, before the recorded windows are
        // judged.
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(seen.forms_.contains(picker)) << seen.forms_.join(",").toStdString();
        if (c.filterMode) {
            EXPECT_FALSE(seen.forms_.contains(QStringLiteral("SelectShtat")));
        }
        for (const auto& [name, value] : c.expected) EXPECT_EQ(var(name), value) << name;
        // Set to .F. before the call, so .T. can only come from the choice, and it is expected in
        // filter mode as well.
        EXPECT_EQ(var("ModiKarta"), kTrue);
        // The search text stays in the shell variable after the window has closed; trimming makes
        // any padding around it irrelevant.
        EXPECT_EQ(var("StrPoisk").trimmed(), QString::fromUtf8(c.search));
        expectDictionariesBack();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    }
}

// Cancelling does not keep the earlier choice: the old code 12 and the old name must be cleared to
// 0 and an empty text. ModiKarta stays .F., which is how Esc differs from choosing with no row.
TEST_F(Pickers, EscLeavesTheResultsEmpty) {
    struct Case {
        const char* picker;
        bool filterMode;
        bool uchRegim;
        const char* code;
        const char* name;
    } cases[] = {
        {"SelectOtd", true, false, "cOtdFilter", "OtdFilter"},
        {"SelectOtd", false, false, "cOtd", "Otd"},
        {"SelectDol", true, false, "cDolFilter", "DolFilter"},
        {"SelectDol", false, false, "cDol", "Dol"},
        {"SelectSpec", true, true, "cSpecFilter", "SpecFilter"},
        {"SelectSpec", false, false, "cSpec", "Spec"},
        {"SelectSpec", false, true, "cSpecUch", "SpecUch"},
        {"SelectUcheb", true, false, "cUchebFilter", "UchebFilter"},
        {"SelectUcheb", false, false, "cUcheb", "Ucheb"},
        {"SelectStrana", false, false, "cStrana", "Strana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " " + c.code);
        set(c.code, Value(12));
        set(c.name, T("прежний выбор"));
        set("ModiKarta", Value(false));
        set("cOtd", Value(4));  // what the post-assignment editor showed; only SelectShtat may change it
        // Counts the handler's runs, because expectations inside a handler that never ran would
        // pass unnoticed.
        int shown = 0;
        whenModal<PickerForm>([&](PickerForm* f) {
            ++shown;
            EXPECT_EQ(f->objectName(), QString::fromLatin1(c.picker));
            esc(f);
        });
        open({c.picker, c.filterMode, c.uchRegim, "", {}});
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(var(c.code), N(0));
        EXPECT_EQ(var(c.name), S(""));
        EXPECT_EQ(var("ModiKarta"), kFalse);
        // For SelectOtd in row mode cOtd is itself the result and has just been checked as 0. In
        // the other cases it must still be the 4 set above.
        if (QString::fromLatin1(c.code) != "cOtd") {
            EXPECT_EQ(var("cOtd"), N(4));
        }
        expectDictionariesBack();
    }
}

// While no row matches, the box refuses to give up the focus, whichever way the user tries to
// leave. Each refusal shows one message, so the counts 1, 2 and 3 stand for Enter, Tab and the
// mouse.
TEST_F(Pickers, NoMatchingRowKeepsTheFocusInTheSearchBox) {
    bool done = false;
    whenModal<PickerForm>([&](PickerForm* f) {
        // Focus changes reach the controls of the active window only.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(column(f).size(), 7);
        // Name order, every row while the text is empty.
        EXPECT_EQ(column(f).first(), QString::fromUtf8("  Дневной стационар"));
        search(f, QString::fromUtf8("нет такого"));
        EXPECT_EQ(script.messages(),
                  QStringList{QString::fromUtf8("Ошибочное действие!\rЭлементы отсутствуют.")});
        EXPECT_EQ(f->focusWidget(), f->StrPoisk);
        // The search was applied even though it was refused, so the grid is already empty behind
        // the message.
        EXPECT_EQ(column(f).size(), 0);
        // Tab is refused the same way.
        QTest::keyClick(f->StrPoisk, Qt::Key_Tab);
        EXPECT_EQ(script.messages().size(), 2);
        EXPECT_EQ(f->focusWidget(), f->StrPoisk);
        // Leaving with the mouse as well.
        f->Grid1->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(script.messages().size(), 3);
        EXPECT_EQ(f->focusWidget(), f->StrPoisk);
        // A new text: the grid shows only matching rows, the first one current.
        search(f, QString::fromUtf8("ОТДЕЛЕНИЕ"));
        // Still 3: a search that finds rows adds no message.
        EXPECT_EQ(script.messages().size(), 3);
        EXPECT_EQ(column(f), (QStringList{QString::fromUtf8("Приёмное отделение"),
                                          QString::fromUtf8("Терапевтическое отделение"),
                                          QString::fromUtf8("Хирургическое отделение")}));
        EXPECT_EQ(current(f), QString::fromUtf8("Приёмное отделение"));
        EXPECT_EQ(f->focusWidget(), f->Grid1);
        // Tab in the grid goes to "Выбрать".
        QTest::keyClick(f->Grid1, Qt::Key_Tab);
        EXPECT_EQ(f->focusWidget(), f->OkSelect);
        // The button takes the grid's current row, here the first match, "Приёмное отделение",
        // whose code is 5.
        f->OkSelect->click();
        done = true;
    });
    pickers::SelectOtd(false);
    // Set as the handler's last step, so this also shows that the handler ran to its end.
    EXPECT_TRUE(done);
    EXPECT_EQ(var("cOtd"), N(5));
}

TEST_F(Pickers, TabGoesRoundToTheSearchBoxAndLettersInTheGridGoIntoIt) {
    bool done = false;
    whenModal<PickerForm>([&](PickerForm* f) {
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->Grid1->setFocus();
        // Expected stops after the grid. The search box is empty on the way round, every row
        // matches, and so Tab may leave it.
        const QList<QWidget*> round{f->OkSelect, f->Exit, f->StrPoisk, f->Grid1};
        for (QWidget* next : round) {
            QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(f->focusWidget(), next) << next->objectName().toStdString();
        }
        // Letters typed in the list go into the search box, after what it holds; Enter applies them.
        for (QChar ch : QString::fromUtf8("хир")) {
            // The event carries the letter as text with no key code, since Cyrillic letters have
            // none in the test library.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            // focusWidget is asked again for each letter: the first goes to the grid, and after
            // the focus has moved to the box the rest go there directly.
            QApplication::sendEvent(f->focusWidget(), &key);
        }
        EXPECT_EQ(f->focusWidget(), f->StrPoisk);
        EXPECT_EQ(f->StrPoisk->text(), QString::fromUtf8("хир"));
        QTest::keyClick(f->StrPoisk, Qt::Key_Return);
        EXPECT_EQ(column(f), QStringList{QString::fromUtf8("Хирургическое отделение")});
        EXPECT_EQ(f->focusWidget(), f->Grid1);
        // Enter in the grid chooses; on the focused "Выбрать" Enter presses it as well.
        f->OkSelect->setFocus();
        QTest::keyClick(f->OkSelect, Qt::Key_Return);
        done = true;
    });
    pickers::SelectOtd(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(var("Otd"), S("Хирургическое отделение"));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(Pickers, CallersConditionAndChooseWithoutARow) {
    // Specialities of practice only: the one of education is not offered.
    whenModal<PickerForm>([&](PickerForm* f) {
        EXPECT_FALSE(column(f).contains(QString::fromUtf8("Лечебное дело")));
        // Five specialities less the one marked Obrazov.
        EXPECT_EQ(column(f).size(), 4);
        EXPECT_EQ(column(f, 1).first(), QString::fromUtf8("Прочие"));  // Медицинская статистика, group 6
        esc(f);
    });
    pickers::SelectSpec(true, false, [](const data::Cursor& c) { return !c.value("Obrazov").logical(); });
    // A restriction that leaves nothing: "Выбрать" chooses nothing.
    set("Otd", T("прежний выбор"));
    whenModal<PickerForm>([&](PickerForm* f) {
        EXPECT_EQ(column(f).size(), 0);
        // Pressing the button on an empty grid still counts as a choice: the old name is cleared
        // and the code is 0, but ModiKarta ends as .T., unlike after Esc.
        f->OkSelect->click();
    });
    pickers::SelectOtd(false, [](const data::Cursor&) { return false; });
    EXPECT_EQ(var("cOtd"), N(0));
    EXPECT_EQ(var("Otd"), S(""));
    EXPECT_EQ(var("ModiKarta"), kTrue);
    expectDictionariesBack();
}

// Three passes over the step from post to position: a position chosen, a post that has none, and
// the position picker cancelled. The variables are not reset between the first two, so the 2s left
// in cOtd and cVidOtd by the first make the zeros of the second meaningful.
TEST_F(Pickers, PostInRowModeAlwaysGoesOnToTheStaffSchedule) {
    // A post with two positions: the table's own order, the post's and department's names.
    set("cVidOtd", Value(7));
    whenModal<PickerForm>([&](PickerForm* f) {
        search(f, QString::fromUtf8("врач-терапевт"));
        EXPECT_EQ(column(f), (QStringList{QString::fromUtf8("Врач-терапевт"),
                                          QString::fromUtf8("Врач-терапевт участковый")}));
        whenModal<PickerForm>([&](PickerForm* s) {
            EXPECT_EQ(s->objectName(), QStringLiteral("SelectShtat"));
            EXPECT_EQ(s->windowTitle(), QString::fromUtf8("Выбор должности из штатного расписания"));
            EXPECT_EQ(s->StrPoisk, nullptr);
            QStringList headers;
            for (int i = 0; i < s->Grid1->model()->columnCount(); ++i)
                headers << s->Grid1->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_EQ(headers,
                      (QStringList{QString::fromUtf8("Наименование должности"),
                                   QString::fromUtf8("Наименование отделения"), QString::fromUtf8("Ставок"),
                                   QString::fromUtf8("Условия медицинской помощи"),
                                   QString::fromUtf8("Комментарий")}));
            // Shtat holds three records, and only the first and third belong to post 4002.
            // Department 4 comes before 2 because the picker keeps record order; sorted by code
            // they would be reversed.
            EXPECT_EQ(column(s, 1), (QStringList{QString::fromUtf8("Поликлиника"),
                                                 QString::fromUtf8("Терапевтическое отделение")}));
            EXPECT_EQ(column(s, 0).value(0), QString::fromUtf8("Врач-терапевт"));
            EXPECT_EQ(column(s, 2), (QStringList{"0.50", "1.25"}));
            // The labels follow cVidOtd of the position: 1 is outpatient care and 2 is inpatient
            // care.
            EXPECT_EQ(column(s, 3), (QStringList{QString::fromUtf8("Амбулаторная медицинская помощь"),
                                                 QString::fromUtf8("Стационарная медицинская помощь")}));
            EXPECT_EQ(column(s, 4).value(0), QString::fromUtf8("кабинет"));
            EXPECT_EQ(current(s, 1), QString::fromUtf8("Поликлиника"));
            // Moves off the row that is current at opening, so the results prove that the selected
            // row is used and not simply the first.
            s->Grid1->setCurrentIndex(s->Grid1->model()->index(1, 0));
            enterInGrid(s);
        });
        enterInGrid(f);
    });
    pickers::SelectDol(false);
    EXPECT_EQ(var("cDol"), N(4002));
    EXPECT_EQ(var("cOtd"), N(2));
    // Started as 7, a value no position has, so the 2 was written from the chosen row.
    EXPECT_EQ(var("cVidOtd"), N(2));
    EXPECT_EQ(var("Otd"), S("Терапевтическое отделение"));
    expectDictionariesBack();

    // A post without positions: an empty grid, and "Выбрать" gives 0.
    int grids = -1;
    whenModal<PickerForm>([&](PickerForm* f) {
        search(f, QString::fromUtf8("главный"));
        whenModal<PickerForm>([&](PickerForm* s) {
            EXPECT_EQ(s->objectName(), QStringLiteral("SelectShtat"));
            // Starts at -1, so a 0 afterwards can only have been read from the grid.
            grids = s->Grid1->model()->rowCount();
            s->OkSelect->click();
        });
        f->OkSelect->click();
    });
    pickers::SelectDol(false);
    EXPECT_EQ(grids, 0);
    EXPECT_EQ(var("cDol"), N(4049));
    // The label in brackets comes from the post's Status, here 1, and not from a department.
    EXPECT_EQ(var("Dol"), S("Главный врач (Администрация)"));
    EXPECT_EQ(var("cOtd"), N(0));
    EXPECT_EQ(var("cVidOtd"), N(0));
    EXPECT_EQ(var("Otd"), S(""));

    // Esc in the position picker leaves the department as it was.
    set("cOtd", Value(4));
    set("Otd", T("Поликлиника"));
    whenModal<PickerForm>([&](PickerForm* f) {
        // Two posts contain this text, the district physician and the district nurse. The
        // physician is first by name, which gives 4001.
        search(f, QString::fromUtf8("участков"));
        whenModal<PickerForm>([&](PickerForm* s) { esc(s); });
        enterInGrid(f);
    });
    pickers::SelectDol(false);
    EXPECT_EQ(var("cDol"), N(4001));
    // Unlike Esc in the dictionary pickers, which clears their results, Esc here keeps the earlier
    // department, while the post chosen a step before stays chosen.
    EXPECT_EQ(var("cOtd"), N(4));
    EXPECT_EQ(var("Otd"), S("Поликлиника"));
    expectDictionariesBack();
}

TEST_F(Pickers, PostInFilterModeNeverOpensTheStaffSchedule) {
    // If the schedule did open, the guard would close it and the test would fail on the recorded
    // name.
    Seen seen(QStringLiteral("SelectShtat"));
    set("cOtd", Value(4));
    whenModal<PickerForm>([&](PickerForm* f) {
        // Matches one post, 4001, which does have a position in Shtat, so the schedule does not
        // stay closed for want of rows.
        search(f, QString::fromUtf8("терапевт участковый"));
        enterInGrid(f);
    });
    pickers::SelectDol(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.forms_.contains(QStringLiteral("SelectDol"))) << seen.forms_.join(",").toStdString();
    EXPECT_FALSE(seen.forms_.contains(QStringLiteral("SelectShtat"))) << seen.forms_.join(",").toStdString();
    EXPECT_EQ(var("cDolFilter"), N(4001));
    EXPECT_EQ(var("DolFilter"), S("Врач-терапевт участковый (Врачи)"));
    EXPECT_EQ(var("cOtd"), N(4));
}

TEST_F(Pickers, InstitutionPickerNamesTheCatchAllInstitutions) {
    whenModal<PickerForm>([&](PickerForm* f) {
        ASSERT_NE(f->Hint, nullptr);
        // Two of the three institutions named are not among the invented rows, so the text has to
        // be fixed and not gathered from the table.
        EXPECT_EQ(f->Hint->text(),
                  QString::fromUtf8(
                      "Из справочника возможно выбрать следующие наименования: \"Немедицинское высшее "
                      "учебное заведение\", \"Немедицинское среднее учебное заведение\",\"Прочие учебные "
                      "заведения\"."));
        esc(f);
    });
    pickers::SelectUcheb(false);
}

}  // namespace
