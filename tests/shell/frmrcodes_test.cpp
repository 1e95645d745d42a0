// The conversions to the federal register's codes, the cleaning of the texts sent to it and the
// character tests of the personal-file editors: a table of cases per function, with the rows where
// the obvious reading goes wrong (the mixed-case "Обл.", the two single passes over blanks, an
// extra character at an edge, the arithmetic of an unknown identity-document kind).
#include "shell/frmrcodes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "tests/support/printers.h"

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

struct CodeCase {
    long long code;
    const char* out;
};

}  // namespace

TEST(FrmrCodes, DateFrmr) {
    const struct {
        QDate date;
        const char* out;
    } cases[] = {
        {QDate(2026, 3, 5), "2026-03-05"},  // month and day padded
        {QDate(1985, 12, 31), "1985-12-31"},
        {QDate(2001, 1, 10), "2001-01-10"},
        {QDate(), "    -  -  "},  // an empty stored date: the blanks form
    };
    for (const auto& c : cases) EXPECT_EQ(DateFrmr(c.date), QString::fromUtf8(c.out)) << c.out;
}

TEST(FrmrCodes, PensFrmr) {
    const TextCase cases[] = {
        {"123-456-789 01", "12345678901"},  // the stored form: eleven digits
        {" 123 - 456 - 789  01 ", "12345678901"},
        {"123.456.789 01", "123.456.78901"},  // any other separator stays
        {"123_456_789_01", "123_456_789_01"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PensFrmr(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FrmrCodes, PolFrmr) {
    const TextCase cases[] = {
        {"М", "1"}, {"Ж", "2"}, {" ", ""},
        {"", ""},   {"м", ""},  // the whole code is compared: a small letter is no code
        {"M", ""},              // a Latin M is not the Cyrillic one
    };
    for (const auto& c : cases) EXPECT_EQ(PolFrmr(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FrmrCodes, StranaFrmr) {
    const CodeCase cases[] = {
        {0, "0"}, {1, "1"}, {170, "170"}, {171, "172"}, {250, "251"}, {643, "644"},
    };
    for (const auto& c : cases) EXPECT_EQ(StranaFrmr(c.code), QString::fromUtf8(c.out)) << c.code;
}

TEST(FrmrCodes, VidPaspFrmr) {
    const CodeCase cases[] = {
        {1, "1"},
        {2, "10"},
        {3, "11"},
        {4, "16"},
        {5, "12"},
        {6, "13"},
        {7, "5"},
        {8, "19"},
        // A code outside the local list is the federal kind plus 50.
        {51, "1"},
        {53, "3"},
        {74, "24"},
        // Kept as the arithmetic gives it, though no federal kind is negative.
        {0, "-50"},
        {9, "-41"},
    };
    for (const auto& c : cases) EXPECT_EQ(VidPaspFrmr(c.code), QString::fromUtf8(c.out)) << c.code;
}

TEST(FrmrCodes, MestoObrFrmr) {
    const CodeCase cases[] = {
        {1, "0"}, {2, "1"},
        {3, "2"}, {0, ""},  // not given: the editors refuse it, nothing is invented for it
        {4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MestoObrFrmr(c.code), QString::fromUtf8(c.out)) << c.code;
}

TEST(FrmrCodes, KategFrmr) {
    const CodeCase cases[] = {
        {1, "2"},  // first category
        {2, "1"},  // second category
        {3, "7"},  // highest category
        {0, ""},  {4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KategFrmr(c.code), QString::fromUtf8(c.out)) << c.code;
}

TEST(FrmrCodes, VidNagrFrmr) {
    const CodeCase cases[] = {
        {1, "67"},
        {2, "85"},
        {3, "39"},
        {4, "154"},
        {19, "156"},
        // Kinds the federal register does not take.
        {0, ""},
        {5, ""},
        {18, ""},
        {20, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VidNagrFrmr(c.code), QString::fromUtf8(c.out)) << c.code;
}

TEST(FrmrCodes, VidOklFrmr) {
    const struct {
        long long code;
        int out;
    } cases[] = {
        {1, 1}, {2, 3}, {3, 4}, {4, 2}, {0, 0}, {5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VidOklFrmr(c.code), c.out) << c.code;
}

TEST(FrmrCodes, KemVidanFrmr) {
    const TextCase cases[] = {
        // The comma goes, then the abbreviation is spelled out.
        {"  ОВД Ленинского р-на Тверской обл., ", "ОВД Ленинского р-на Тверской области"},
        {"УФМС ПО ТВЕРСКОЙ ОБЛ.", "УФМС ПО ТВЕРСКОЙ ОБЛАСТИ"},
        {"УФМС ПО ТВЕРСКОЙ ОБЛ.,", "УФМС ПО ТВЕРСКОЙ ОБЛАСТИ"},
        // Mixed case is not spelled out; only its final point goes.
        {"УВД Тверской Обл.", "УВД Тверской Обл"},
        {"УВД Тверской Обл.,", "УВД Тверской Обл"},
        {"Тверской обл,", "Тверской обл"},
        // One final comma and one final point, no more.
        {"Отделом милиции.", "Отделом милиции"},
        {"Отделом милиции..", "Отделом милиции."},
        {"Отделом,,", "Отделом,"},
        // Brackets, slashes and asterisks anywhere, and every "-м".
        {"Отделом (УФМС) России/по г.*Москве", "Отделом УФМС Россиипо г.Москве"},
        {"ОВД\\2-м отделением 3-м", "ОВД2 отделением 3"},
        {"ОВД 2-М отделением", "ОВД 2-М отделением"},  // only the small letter
        {"ОВД 2-(м)", "ОВД 2"},                        // the characters go first, then "-м"
        {"ОВД (г. Тверь) *", "ОВД г. Тверь"},          // trimmed again at the end
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KemVidanFrmr(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FrmrCodes, TemaFrmr) {
    const TextCase cases[] = {
        {"Тема     курса", "Тема  курса"},    // five blanks leave two
        {"Тема    курса", "Тема курса"},      // four leave one
        {"Тема       курса", "Тема  курса"},  // seven leave two
        {"Тема      курса", "Тема курса"},    // six leave one
        {"Тема   курса", "Тема курса"},
        {"Тема  курса", "Тема курса"},
        {"   Терапия   ", "Терапия"},
        // Removed after the passes, so the blanks around a slash stay.
        {"\"Терапия\" / 'основы'", "Терапия  основы"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemaFrmr(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FrmrCodes, FrmrNomerNagrad) {
    const TextCase cases[] = {
        {"№ 12-34/5", "12345"},
        {"  № 123 . 456, 789; 0\\1 ", "12345678901"},
        {"АБ-17", "АБ17"},
        // At most 20 characters of what remains.
        {"№ 1234-5678-9012-3456-78901", "12345678901234567890"},
        {"АБВГДЕЖЗИКЛМНОПРСТУФХЦ", "АБВГДЕЖЗИКЛМНОПРСТУФ"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrmrNomerNagrad(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FrmrCodes, TestRecvFrmr) {
    const struct {
        const char* text;
        const char* digit;
        const char* cyrlic;
        const char* latin;
        const char* extra;
        bool passes;
    } cases[] = {
        // A diploma number: digits, Cyrillic and "/-".
        {"АБ-123", "DIGIT", "CYRLIC", "", "/-", true},       // the extra character inside
        {"-АБ123", "DIGIT", "CYRLIC", "", "/-", false},      // ... at the start
        {"АБ123-", "DIGIT", "CYRLIC", "", "/-", false},      // ... at the end
        {"  АБ/12-3  ", "DIGIT", "CYRLIC", "", "/-", true},  // the text is trimmed first
        {"  АБ123-  ", "DIGIT", "CYRLIC", "", "/-", false},
        {"АБ 123", "DIGIT", "CYRLIC", "", "/-", false},  // a blank inside
        {"АБ12Z", "DIGIT", "CYRLIC", "", "/-", false},   // a Latin letter
        {"АБ12.3", "DIGIT", "CYRLIC", "", "/-", false},  // a character outside the set
        {"ёЁ123", "DIGIT", "CYRLIC", "", "", true},
        // A document serial: all three classes and "/-.".
        {"XII-АБ.1", "DIGIT", "CYRLIC", "LATIN", "/-.", true},
        {"XII-АБ.", "DIGIT", "CYRLIC", "LATIN", "/-.", false},
        {"xii", "", "", "LATIN", "", true},
        // Digits only.
        {"0123456789", "DIGIT", "", "", "", true},
        {"123-45", "DIGIT", "", "", "", false},
        {"12А", "DIGIT", "", "", "", false},
        {"١٢٣", "DIGIT", "", "", "", false},  // digits of another script are not 0-9
        {"АБВ", "", "CYRLIC", "", "", true},
        {"АБ1", "", "CYRLIC", "", "", false},
        {"ΑΒΓ", "", "CYRLIC", "", "", false},  // Greek: not a letter of the Russian alphabet
        // A switch is on only when it is spelled exactly.
        {"123", "digit", "", "", "", false},
        {"АБВ", "", "CYRILLIC", "", "", false},
        // The extra set is compared without regard to case, at the edges as well.
        {"12ж3", "DIGIT", "", "", "Ж", true},
        {"12Ж3", "DIGIT", "", "", "ж", true},
        {"ж123", "DIGIT", "", "", "Ж", false},
        // A blank inside passes only when the set holds one.
        {"12 34", "DIGIT", "", "", " ", true},
        // Empty text passes whatever is allowed.
        {"", "", "", "", "", true},
        {"   ", "DIGIT", "", "", "/-", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            TestRecvFrmr(QString::fromUtf8(c.text), QString::fromUtf8(c.digit), QString::fromUtf8(c.cyrlic),
                         QString::fromUtf8(c.latin), QString::fromUtf8(c.extra)),
            c.passes)
            << c.text << " | " << c.digit << c.cyrlic << c.latin << " | " << c.extra;
    }
}

TEST(FrmrCodes, OkFrmrTelefon) {
    const struct {
        const char* phone;
        bool ok;
    } cases[] = {
        {"9161234567", true},    {"  9161234567  ", true},  // blanks around are trimmed
        {"89161234567", false},  {"916123456", false},      // eleven and nine digits
        {"(916)1234567", false}, {"916-123-45-67", false},  // brackets, dashes
        {"(916)12345", false},   {"916-12345-6", false},    // ten characters, not all digits
        {"91612 3456", false},   {"", false},
        {"          ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OkFrmrTelefon(QString::fromUtf8(c.phone)), c.ok) << c.phone;
}

namespace {

// Four drives, each a temporary folder, none holding "Fias" until a test makes it.
class FiasDrives : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char d : kDrives) {
            ASSERT_TRUE(root(d).isValid());
            qputenv(var(d).constData(), root(d).path().toUtf8());
        }
    }
    void TearDown() override {
        for (const char d : kDrives) qunsetenv(var(d).constData());
    }
    void makeFias(char drive) { ASSERT_TRUE(QDir(root(drive).path()).mkpath(QStringLiteral("Fias"))); }

    static constexpr char kDrives[] = {'C', 'D', 'E', 'F'};

  private:
    static QByteArray var(char d) { return QByteArray("LORVEK_DRIVE_") + d; }
    QTemporaryDir& root(char d) { return roots[d - 'C']; }
    QTemporaryDir roots[4];
};

}  // namespace

TEST_F(FiasDrives, PathFiasTakesTheFirstFolderInItsOrder) {
    EXPECT_EQ(PathFias(), QString());
    makeFias('F');
    EXPECT_EQ(PathFias(), "F:\\Fias\\");
    makeFias('E');
    EXPECT_EQ(PathFias(), "E:\\Fias\\");
    makeFias('C');
    EXPECT_EQ(PathFias(), "C:\\Fias\\");
    makeFias('D');  // D comes before C
    EXPECT_EQ(PathFias(), "D:\\Fias\\");
}
