/*
 * Checks the rules for a registration address and the decisions about adding a second one. As with
 * the other editors' rules, each failing rule is listed and the message is that of the last. The
 * address cases start from one that passes and change a field or two. The rest are plain tables of
 * answers for how many addresses there are and of which kind.
 */
#include <gtest/gtest.h>

#include "personal_file/fias/adresrules.h"

namespace {

using namespace pf::fias;

// The dates leave room on each side: the registration lies after the birth and well before both
// the month's limit, 16.06.2026, and today, 10.06.2026. A case can then break one rule without
// touching the others.
AdresCheck valid() {
    AdresCheck a;
    a.cVidAdres = 1;
    a.codRegion = QStringLiteral("35");
    a.nasPnktOid = QStringLiteral("0000a000-0000-4000-8000-000000000003");
    a.ulicaOid = QStringLiteral("0000a000-0000-4000-8000-000000000004");
    // A function and not a flag, so that the settlement's streets are looked up only if the rule
    // needs the answer.
    a.settlementHasStreets = [] { return true; };
    a.dateReg = QDate(2020, 3, 1);
    a.dateOtch = QDate(2026, 6, 1);
    a.bDate = QDate(1980, 1, 1);
    a.today = QDate(2026, 6, 10);
    a.dom = QStringLiteral("5");
    return a;
}

// An empty message stands for an address that passes, as for a registration on the very day of
// birth. An id or house of "0" counts as missing, even with blanks around it.
TEST(AdresRules, EachRuleAloneGivesItsMessage) {
    struct Case {
        const char* what;
        std::function<void(AdresCheck&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"kind 0", [](AdresCheck& a) { a.cVidAdres = 0; }, "Не указан тип адреса."},
        {"region empty", [](AdresCheck& a) { a.codRegion.clear(); }, "Регион не указан."},
        {"region 0", [](AdresCheck& a) { a.codRegion = QStringLiteral("0"); }, "Регион не указан."},
        {"no settlement", [](AdresCheck& a) { a.nasPnktOid.clear(); }, "Населенный пункт не указан."},
        {"settlement 0", [](AdresCheck& a) { a.nasPnktOid = QStringLiteral(" 0 "); },
         "Населенный пункт не указан."},
        {"a settlement with streets and no street", [](AdresCheck& a) { a.ulicaOid.clear(); },
         "Улица (участок) не указана."},
        {"no date", [](AdresCheck& a) { a.dateReg = QDate(); }, "Не указана дата регистрации (проживания)."},
        {"16 days after the month's first day",
         [](AdresCheck& a) {
             // 17.06 is 16 days after 01.06. Today has to move to July, or the later check against
             // today would fail too and its message would hide this one.
             a.dateReg = QDate(2026, 6, 17);
             a.today = QDate(2026, 7, 1);
         },
         "Дата регистрации (проживания) слишком велика."},
        {"a day before birth", [](AdresCheck& a) { a.dateReg = QDate(1979, 12, 31); },
         "Дата регистрации (проживания) меньше даты рождения."},
        {"on the birth date", [](AdresCheck& a) { a.dateReg = QDate(1980, 1, 1); }, ""},
        {"after today", [](AdresCheck& a) { a.dateReg = QDate(2026, 6, 11); },
         "Дата регистрации (проживания) больше системной даты."},
        {"no house", [](AdresCheck& a) { a.dom.clear(); }, "Не указан дом."},
        {"house 0", [](AdresCheck& a) { a.dom = QStringLiteral("0"); }, "Не указан дом."},
    };
    for (const Case& c : cases) {
        AdresCheck a = valid();
        c.change(a);
        const core::Verdict v = CheckAdres(a);
        EXPECT_EQ(v.error, QString::fromUtf8(c.message)) << c.what;
    }
    EXPECT_FALSE(CheckAdres(valid()).blocked());
}

// A missing street is an error only if the settlement has current streets to choose from.
TEST(AdresRules, ASettlementWithoutCurrentStreetsNeedsNone) {
    AdresCheck a = valid();
    a.ulicaOid.clear();
    a.settlementHasStreets = [] { return false; };
    EXPECT_FALSE(CheckAdres(a).blocked());
    // The streets are not asked for while a street is chosen or no settlement is.
    int asked = 0;
    // Counts the calls. A chosen street settles the question, and without a settlement there is
    // nothing to ask about, so neither check may call it.
    a.settlementHasStreets = [&] {
        ++asked;
        return true;
    };
    a.ulicaOid = QStringLiteral("x");
    CheckAdres(a);
    a.ulicaOid.clear();
    a.nasPnktOid.clear();
    CheckAdres(a);
    EXPECT_EQ(asked, 0);
}

// Kind and house are the first and the last of the rules, so the house must win when both fail.
TEST(AdresRules, TheLastFailingRuleIsReported) {
    AdresCheck a = valid();
    a.cVidAdres = 0;
    a.dom.clear();
    EXPECT_EQ(CheckAdres(a).error, QStringLiteral("Не указан дом."));
    a = valid();
    a.cVidAdres = 0;
    a.dateReg = QDate(2026, 6, 11);  // also more than 15 days after... no: 10 days, only after today
    EXPECT_EQ(CheckAdres(a).error, QStringLiteral("Дата регистрации (проживания) больше системной даты."));
    // The message shows one failure, but the list keeps both in the order of the checks. "4c"
    // without a second date rule shows that the month's limit was kept.
    EXPECT_EQ(CheckAdres(a).failed, (QStringList{"1", "4c"}));
    // Exactly 15 days after the month's first day is still allowed.
    a = valid();
    a.dateReg = QDate(2026, 6, 16);
    // Moved past 16.06 so that only the month's limit is tested here.
    a.today = QDate(2026, 7, 1);
    EXPECT_FALSE(CheckAdres(a).blocked());
}

// The flag decides while there is no address: false refuses, true opens the editor. With one
// address the editor opens even for false, and from two on nothing happens, so a count above the
// limit is handled like two.
TEST(AdresKinds, AddingAndTheLimitOfTwo) {
    EXPECT_EQ(AddOutcomeFor(0, false), AddOutcome::Refused);
    EXPECT_EQ(AddOutcomeFor(0, true), AddOutcome::Open);
    EXPECT_EQ(AddOutcomeFor(1, false), AddOutcome::Open);
    EXPECT_EQ(AddOutcomeFor(2, true), AddOutcome::Nothing);
    EXPECT_EQ(AddOutcomeFor(3, true), AddOutcome::Nothing);
    EXPECT_TRUE(CanAddSimilar(1));
    EXPECT_FALSE(CanAddSimilar(2));
    EXPECT_EQ(AddBeforeLoadMessage(),
              QStringLiteral("Перед добавлением адресов необходимо проверить их наличие на портале ФРМР "
                             "(кнопка \"Загрузить данные с ФРМР\")."));
}

// There are two kinds, and a second address takes the one the first has not: 1 beside 2 and 2
// beside 1. A similar address to one without a kind gets 1. The kind can be changed for the first
// address added and when editing with the value 1, but not where the other address already fixes
// it.
TEST(AdresKinds, TheKindOfANewAddress) {
    EXPECT_EQ(KindBeside(2), 1);
    EXPECT_EQ(KindBeside(1), 2);
    EXPECT_EQ(SimilarKind(1), 2);
    EXPECT_EQ(SimilarKind(2), 1);
    EXPECT_EQ(SimilarKind(0), 1);
    EXPECT_TRUE(KindEditable(0, AdresMode::Add));
    EXPECT_FALSE(KindEditable(1, AdresMode::Add));
    EXPECT_TRUE(KindEditable(1, AdresMode::Edit));
    EXPECT_FALSE(KindEditable(1, AdresMode::AddSimilar));
    EXPECT_FALSE(KindEditable(2, AdresMode::Edit));
}

}  // namespace
