/*
 * Checks the shell's helpers for names, characters, brackets, progress texts, folders and running
 * programs, mostly with small tables of input and expected output. The progress helpers share the
 * globals NoRec, AllRec and PercentPre and count a row on each call, so a test sets the counters
 * before it starts. The DriveC fixture leads C: paths into a temporary folder and fixes the clock,
 * which makes the thirty-second rule of MyStrInFile testable. The last test calls some helpers by
 * name through the expression evaluator.
 */
#include "shell/utils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "platform/expr/expr.h"
#include "platform/forms/scripteddialogs.h"

// The result is three parts joined by two blanks, even when parts are missing, hence the two
// trailing blanks after a lone surname. A text with a hyphen comes back untouched, blanks
// included. In the third part only the first letter is raised: "али оглы" gives "Али оглы".
TEST(Utils, FamImyOtch) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  иВАНОВ   пЁТР  сЕРГЕЕВИЧ ", "Иванов Пётр Сергеевич"},
        {"ёлкин ёжик ёвич", "Ёлкин Ёжик Ёвич"},
        {"ПЕТРОВ", "Петров  "},
        {"петров иван", "Петров Иван "},
        {" Римский-Корсаков  николай ", " Римский-Корсаков  николай "},
        {"мамедов эльдар али оглы", "Мамедов Эльдар Али оглы"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FamImyOtch(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Outer blanks go first, then inner runs shrink. The hyphenated name shows this step alone, since
// it is not split afterwards: its five blanks stay as two.
TEST(Utils, FormatFio) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"иванов     иван", "Иванов Иван "},  // five blanks leave two, which the split absorbs
        {" сидорова  анна   петровна ", "Сидорова Анна Петровна"},
        {"  Римский-Корсаков     Николай ", "Римский-Корсаков  Николай"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFio(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The two tests are not opposites: digits, blanks, the hyphen and letters outside the alphabet
// answer false to both.
TEST(Utils, CharacterTests) {
    struct Case {
        char16_t c;
        bool latin, cyrillic;
    } cases[] = {
        {u'a', true, false},  {u'Z', true, false},  {u'я', false, true},  {u'Ё', false, true},
        {u'ё', false, true},  {u'і', false, true},  {u'5', false, false}, {u' ', false, false},
        {u'-', false, false}, {u'é', false, false},  // not in the Windows-1251 alphabet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLatin(QChar(c.c)), c.latin) << int(c.c);
        EXPECT_EQ(IsCyrlic(QChar(c.c)), c.cyrillic) << int(c.c);
    }
    EXPECT_TRUE(IsLatinInStr("Отделом УФМС по г. Mосква"));  // a Latin M among Cyrillic letters
    EXPECT_FALSE(IsLatinInStr("Отделом УФМС по г. Москва"));
    EXPECT_FALSE(IsLatinInStr("   "));
}

// Order matters as well as number: "(a))(" has two of each, but its depth runs 1, 0, -1, so the
// second closing bracket already fails it.
TEST(Utils, Skobki) {
    struct Case {
        const char* in;
        bool ok;
    } cases[] = {{")(", false},    {"a (b (c) d) e", true}, {"(", false}, {"", true},
                 {"(a))(", false}, {"()()", true},          {"a)", false}};
    for (const auto& c : cases) EXPECT_EQ(Skobki(QString::fromUtf8(c.in)), c.ok) << c.in;
}

TEST(Utils, KolDigitAndMonths) {
    EXPECT_EQ(KolDigit("АБ 1234567890123"), 13);
    EXPECT_EQ(KolDigit("нет цифр"), 0);
    EXPECT_EQ(KolDigit("٣"), 0);  // only 0 to 9
    EXPECT_EQ(RusMesecRod(1), "января");
    EXPECT_EQ(RusMesecRod(5), "мая");
    EXPECT_EQ(RusMesecRod(12), "декабря");
    // Numbers outside 1 to 12 give an empty text, not an error.
    EXPECT_EQ(RusMesecRod(0), "");
    EXPECT_EQ(RusMesecRod(13), "");
}

TEST(Utils, PerCentMesFixShowsOnlyWhenTheWholePercentageGrows) {
    NoRec = 0;
    AllRec = 200;
    PercentPre = 0;
    QStringList shown;
    int texts = 0;
    for (int i = 0; i < 200; ++i) {
        const QString t = PerCentMesFixText();
        if (!t.isEmpty()) {
            ++texts;
            shown << t;
        }
    }
    EXPECT_EQ(NoRec, 200);
    EXPECT_EQ(texts, 100);  // every second row
    EXPECT_EQ(shown.first(), "Идет формирование данных: 1 %");
    EXPECT_EQ(shown.last(), "Идет формирование данных: 100 %");

    // PercentPre goes back to 0 together with NoRec. It carries the percentage reached before, and
    // after a finished run no new one could exceed it.
    NoRec = 0;
    AllRec = 3;
    PercentPre = 0;
    EXPECT_EQ(PerCentMesFixText("Идет загрузка"), "Идет загрузка: 33 %");
    EXPECT_EQ(PerCentMesFixText("Идет загрузка"), "Идет загрузка: 67 %");    // 66.67 rounded
    EXPECT_EQ(PerCentMesFixText("   "), "Идет формирование данных: 100 %");  // blanks are no caption

    // Growth is judged on the percentage cut to a whole number, while the text is rounded. Row 2
    // of 300 is 0.67 %, still 0 when cut, so nothing appears until row 3 reaches 1 %.
    NoRec = 0;
    AllRec = 300;
    PercentPre = 0;
    EXPECT_EQ(PerCentMesFixText(), "");
    EXPECT_EQ(PerCentMesFixText(), "");
    EXPECT_EQ(PerCentMesFixText(), "Идет формирование данных: 1 %");
    EXPECT_EQ(PerCentMesFixText(), "");
    EXPECT_EQ(PerCentMesFixText(), "");
    EXPECT_EQ(PerCentMesFixText(), "Идет формирование данных: 2 %");
}

// The row is counted before the percentage is taken, so the first call gives 1 of 8 and not 0. A
// half rounds up.
TEST(Utils, PerCentRoundsEveryStep) {
    NoRec = 0;
    AllRec = 8;
    EXPECT_EQ(PerCentText(), "13 %");  // 12.5
    EXPECT_EQ(PerCentText(), "25 %");
    EXPECT_EQ(NoRec, 2);
}

namespace {

class DriveC : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // Stands in for drive C: "C:\MyTemp\" becomes MyTemp inside tmp. The variable and the
        // clock belong to the whole process, so TearDown undoes both.
        qputenv("LORVEK_DRIVE_C", tmp.path().toUtf8());
        clock = std::make_shared<core::FixedClock>(QDateTime(QDate(2026, 3, 21), QTime(14, 30, 5)));
        core::setClock(clock);
    }
    void TearDown() override {
        core::setClock(nullptr);
        qunsetenv("LORVEK_DRIVE_C");
    }
    QStringList tempLines() const {
        QFile f(tmp.path() + "/MyTemp/Temp.txt");
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString s = core::decode(f.readAll(), core::CodePage::Cp1251);
        EXPECT_TRUE(s.endsWith("\r\n"));
        // The closing line end is cut off first, or the split would add an empty last entry.
        s.chop(2);
        return s.split("\r\n");
    }
    QTemporaryDir tmp;
    std::shared_ptr<core::FixedClock> clock;
};

}  // namespace

TEST_F(DriveC, MyStrInFileContinuesWithinThirtySeconds) {
    EXPECT_FALSE(DirExist("C:\\MyTemp\\"));
    MyStrInFile("первая строка");
    EXPECT_TRUE(DirExist("C:\\MyTemp\\"));
    clock->advanceSecs(29);
    MyStrInFile("вторая строка");
    EXPECT_EQ(tempLines(), QStringList({"первая строка", "вторая строка"}));
    // Exactly 30 seconds after the second line is already too late, while 29 seconds still
    // continued the file.
    clock->advanceSecs(30);
    MyStrInFile("третья строка");
    EXPECT_EQ(tempLines(), QStringList({"третья строка"}));
    // The same time of day on another day starts afresh as well.
    clock->advanceSecs(24 * 3600);
    MyStrInFile("четвертая строка");
    // Back on the first day at 14:31:09, only 5 seconds past the fourth line's time of day but on
    // another date, so the file starts again.
    clock->advanceSecs(-24 * 3600 + 5);
    MyStrInFile("пятая строка");
    EXPECT_EQ(tempLines(), QStringList({"пятая строка"}));
}

TEST_F(DriveC, FoldersAndTempDir) {
    EXPECT_FALSE(DirExist(""));
    EXPECT_FALSE(DirExist("C:\\NoSuchFolder\\"));
    const QString before = QDir::currentPath();
    EXPECT_TRUE(OkMyTempDir());
    // The second call finds the folder in place and must succeed too.
    EXPECT_TRUE(OkMyTempDir());
    EXPECT_TRUE(QFileInfo(tmp.path() + "/MyTemp").isDir());
    EXPECT_TRUE(DirExist("c:\\mytemp"));  // found case-insensitively
    QFile plain(tmp.path() + "/plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(DirExist("C:\\plain.txt"));  // a file is no folder
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(DriveC, MyWriteInFileWritesWindows1251Lines) {
    QFile f(tmp.path() + "/out.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    MyWriteInFile(f, "Лорвек");
    MyWriteInFile(f, "");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The empty string still writes its line end, hence two in a row after the word.
    EXPECT_EQ(f.readAll(), core::encode("Лорвек", core::CodePage::Cp1251) + "\r\n\r\n");
}

TEST(Utils, DoExeFileRunsAProgramWithArgumentsAndNoShell) {
    QTemporaryDir tmp;
    // Blanks, a semicolon and a substitution stay part of the one argument.
    const QString target = tmp.path() + "/a b;$(echo x)";
    EXPECT_EQ(DoExeFile("/usr/bin/touch", {target}), 0);
    EXPECT_TRUE(QFile::exists(target));
    // Exactly one file shows that the name was not split; a shell would have cut it at the blank
    // and the semicolon.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(DoExeFile("/bin/sh", {"-c", "exit 3"}), 3);
    // A program that cannot be started raises an error, which keeps it apart from one that ran and
    // returned a code.
    EXPECT_THROW(DoExeFile(tmp.path() + "/no-such-program"), core::Error);
}

TEST(Utils, ProgressGoesToTheWaitWindow) {
    forms::ScriptedDialogs d;
    // Declared after d, so it ends before the dialogs it refers to.
    forms::DialogsScope scope(d);
    NoRec = 0;
    AllRec = 4;
    PercentPre = 0;
    PerCent();
    EXPECT_EQ(d.waitText(), "25 %");
    NoRec = 0;
    AllRec = 400;
    PercentPre = 0;
    for (int i = 0; i < 8; ++i) PerCentMesFix("Идет проверка");
    QStringList waits;
    for (const auto& s : d.shown(forms::Kind::Wait)) waits << s.text;
    // The eight calls out of 400 rows show a text only at rows 4 and 8; the first entry is left
    // from PerCent() above.
    EXPECT_EQ(waits, QStringList({"25 %", "Идет проверка: 1 %", "Идет проверка: 2 %"}));
}

namespace {
// A record with the single field Fam, found in any letter case. Other names give nullopt, meaning
// not known here.
struct Row : expr::Context {
    std::optional<core::Value> field(const QString& name) override {
        if (name.compare("Fam", Qt::CaseInsensitive) == 0) return core::Value("  иванов   иван  иванович");
        return std::nullopt;
    }
    std::optional<core::Value> aliasField(const QString&, const QString&) override { return std::nullopt; }
    std::optional<core::Value> variable(const QString&) override { return std::nullopt; }
};
}  // namespace

TEST(Utils, HelpersAreCallableFromExpressions) {
    expr::Functions f;
    // Registered before the first compile, which is handed this function table.
    RegisterShellFunctions(f);
    Row row;
    auto eval = [&](const char* text) { return expr::Expression::compile(text, &f).evaluate(row); };
    EXPECT_EQ(eval("'1 ' + RusMesecRod(3) + ' 2024'").text(), "1 марта 2024");
    EXPECT_EQ(eval("FormatFio(Fam)").text(), "Иванов Иван Иванович");
    EXPECT_EQ(eval("FamImyOtch('петров')").text(), "Петров  ");
    EXPECT_THROW(eval("RusMesecRod('март')"), core::Error);
}
