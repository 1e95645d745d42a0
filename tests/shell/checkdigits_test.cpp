#include "shell/checkdigits.h"

#include <gtest/gtest.h>

TEST(CheckDigits, Snils) {
    struct Case {
        const char* pens;
        bool ok;
    } cases[] = {
        {"112-233-445 95", true},
        {"112-233-445 96", false},
        {"112-233-445 05", false},
        {"   -   -      ", true},  // empty, with the separators
        {"              ", true},  // empty, without them
        {"", true},
        {"000-000-000 00", true},
        {"001-019-989 00", true},  // sum 100
        {"001-019-989 01", false},
        {"001-019-998 00", true},  // sum 101
        {"001-019-999 01", true},  // sum 102
        {"001-019-999 00", false},
        {"001-001-998 64", true},  // small numbers carry the computed check number too
        {"001-001-998 00", false},
        {"000-000-001 01", true},
        {"000-000-001 00", false},
        {"11223344595", false},     // digits without separators
        {"112-233-445 9", false},   // check number cut short
        {"112 233 445 95", true},   // separators are not looked at
        {"112-2a3-445 95", false},  // a letter counts as 0
        {"102-233-445 95", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OkPens(QString::fromUtf8(c.pens)), c.ok) << c.pens;
}

TEST(CheckDigits, PersonalInn) {
    struct Case {
        const char* inn;
        bool ok;
    } cases[] = {
        {"500100732259", true},
        {"500100732258", false},  // second check digit wrong
        {"500100732249", false},  // first check digit wrong
        {"            ", true},   // empty
        {"", true},
        {"000000000000", true},
        {"7707083893  ", false},   // an organisation's INN in a worker's field
        {"50010073225", false},    // 11 digits
        {"5001007322591", false},  // 13 digits
        {"50010073225a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OkInn(QString::fromUtf8(c.inn)), c.ok) << c.inn;
    EXPECT_TRUE(TestDigitInn("500100732258", 1));
    EXPECT_FALSE(TestDigitInn("500100732258", 2));
    EXPECT_FALSE(TestDigitInn("500100732249", 1));
}

TEST(CheckDigits, OrganisationInn) {
    struct Case {
        const char* inn;
        bool ok;
    } cases[] = {
        {"7707083893", true},   {"7707083894", false}, {"0123456788", true},   {"0123456789", false},
        {" 7707083893 ", true}, {"770708389", false},  {"77070838930", false}, {"          ", false},
        {"77070838a3", false},  {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OkInnUcher(QString::fromUtf8(c.inn)), c.ok) << c.inn;
}

TEST(CheckDigits, Ogrn) {
    const QString kLength = QStringLiteral("длина ОГРН должна быть 13 знаков.");
    const QString kWrong = QStringLiteral("указан неправильный ОГРН.");
    struct Case {
        const char* ogrn;
        QString result;
    } cases[] = {
        {"1027700132195", QString()},   {"1027700132196", kWrong},
        {"1027700132240", QString()},  // first twelve give the remainder 10: check digit 0
        {"1027700132241", kWrong},      {"304500116000157", kLength},  // 15 digits
        {"102770013219", kLength},      {"", kLength},
        {" 1027700132195 ", QString()}, {"10277001321a5", kWrong},
    };
    for (const auto& c : cases) EXPECT_EQ(OkOgrn(QString::fromUtf8(c.ogrn)), c.result) << c.ogrn;
}
