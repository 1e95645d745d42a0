/*
 * Checks how an address text is built from a tree of address objects and how a stored region code
 * is turned into the name of a table. A path is found by going from an object to its father until
 * there is none, then written from the top down; house and flat are added to that text. The walk
 * must also end on damaged trees, where a father is missing or the chain is circular or very long.
 * The tree here is a map in memory, so no table is opened.
 */
#include <gtest/gtest.h>

#include <map>

#include "personal_file/fias/fiasaddress.h"

namespace {

using pf::fias::FiasObject;
using pf::fias::RegionCode;

// Stands in for the table: objects by id, each with the id of its father.
struct Tree {
    std::map<long long, FiasObject> rows;
    // A father of 0 marks the top of the tree. Adding an id a second time replaces the earlier
    // object.
    void add(long long id, long long father, const QString& name, const QString& kind) {
        rows[id] = {QString(), id, father, name, kind, 0, true};
    }
    // The returned function holds a pointer to this tree, so it may not be used after the tree is
    // gone. An unknown id gives nullopt, which is how the walk learns of a missing father.
    pf::fias::LookupById lookup() const {
        return [this](long long id) -> std::optional<FiasObject> {
            auto it = rows.find(id);
            if (it == rows.end()) return std::nullopt;
            return it->second;
        };
    }
    // Only the fathers are found through the lookup; the starting object is handed over directly.
    // at() throws for an unknown id, so a mistyped id in a test cannot pass as an empty path.
    QString path(long long id) const { return pf::fias::PathText(rows.at(id), lookup()); }
};

// A chain of four, region, district, town and street, each the father of the next.
Tree example() {
    Tree t;
    t.add(1, 0, QStringLiteral("Энская"), QStringLiteral("обл"));
    t.add(2, 1, QStringLiteral("Энский"), QStringLiteral("р-н"));
    t.add(3, 2, QStringLiteral("Энск"), QStringLiteral("г"));
    t.add(4, 3, QStringLiteral("Ленина"), QStringLiteral("ул"));
    return t;
}

TEST(FiasPath, TheStreetOfTheExampleGivesItsFullAddress) {
    const Tree t = example();
    // The walk runs 4, 3, 2, 1 but the text starts with 1. The comma and blank at the end belong
    // to the path: StrDomKvartira adds the house straight after them.
    const QString path = t.path(4);
    EXPECT_EQ(path, QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, "));
    EXPECT_EQ(pf::fias::StrDomKvartira(path, QStringLiteral("5"), QStringLiteral("12")),
              QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, дом 5, кв. 12"));
}

TEST(FiasPath, HouseAndFlatMakeTheAddress) {
    const QString path = example().path(3);
    struct Case {
        const char* dom;
        const char* kv;
        const char* expected;
    };
    // A house or flat of blanks only counts as empty and adds nothing, so the path keeps its
    // closing comma. Otherwise the blanks around the value are dropped.
    const Case cases[] = {
        {"", "", "Энская обл, Энский р-н, Энск г, "},
        {"  ", " ", "Энская обл, Энский р-н, Энск г, "},
        {"5", "", "Энская обл, Энский р-н, Энск г, дом 5"},
        {" 5а ", " 3 ", "Энская обл, Энский р-н, Энск г, дом 5а, кв. 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf::fias::StrDomKvartira(path, QString::fromUtf8(c.dom), QString::fromUtf8(c.kv)),
                  QString::fromUtf8(c.expected))
            << c.dom << "/" << c.kv;
}

// Name and kind are both padded here. Without trimming, the blanks would end up inside the
// address.
TEST(FiasPath, TheNamesAreTrimmed) {
    Tree t;
    t.add(1, 0, QStringLiteral("  Энская  "), QStringLiteral(" обл "));
    t.add(2, 1, QStringLiteral("Энск   "), QStringLiteral("г   "));
    EXPECT_EQ(t.path(2), QStringLiteral("Энская обл, Энск г, "));
}

// Object 3 names father 99, which does not exist. What was found up to there is still returned,
// without an error.
TEST(FiasPath, AMissingParentStopsTheWalk) {
    Tree t;
    t.add(3, 99, QStringLiteral("Энск"), QStringLiteral("г"));
    t.add(4, 3, QStringLiteral("Ленина"), QStringLiteral("ул"));
    EXPECT_EQ(t.path(4), QStringLiteral("Энск г, Ленина ул, "));
}

// The fathers run 3, 2, 1 and back to 3. The walk ends at the first object met twice and names
// each once; an object that is its own father is the shortest such circle.
TEST(FiasPath, ACycleStopsTheWalk) {
    Tree t;
    t.add(1, 3, QStringLiteral("Энская"), QStringLiteral("обл"));
    t.add(2, 1, QStringLiteral("Энский"), QStringLiteral("р-н"));
    t.add(3, 2, QStringLiteral("Энск"), QStringLiteral("г"));
    EXPECT_EQ(t.path(3), QStringLiteral("Энская обл, Энский р-н, Энск г, "));
    Tree self;
    self.add(5, 5, QStringLiteral("Энск"), QStringLiteral("г"));
    EXPECT_EQ(self.path(5), QStringLiteral("Энск г, "));
}

TEST(FiasPath, AnEndlessChainStopsAfterThirtyTwoObjects) {
    // The lowest object points to 5000, which is absent, and no id repeats. Nothing but the limit
    // can therefore stop the walk early: from 1000 it covers 32 objects, down to 1000 - 31 = 969.
    Tree t;
    // 1000 → 999 → ... with no top: only the 32 nearest objects are named.
    for (int id = 1; id <= 1000; ++id)
        t.add(id, id - 1 == 0 ? 5000 : id - 1, QStringLiteral("N%1").arg(id), "x");
    const QString path = t.path(1000);
    // Each object adds one comma with a blank, and the names hold none, so the count is the number
    // of objects.
    EXPECT_EQ(path.count(QStringLiteral(", ")), 32);
    EXPECT_TRUE(path.startsWith(QStringLiteral("N969 x, ")));
    EXPECT_TRUE(path.endsWith(QStringLiteral("N1000 x, ")));
}

TEST(FiasAddress, TheFullAddressIsCutTo220) {
    const QString longText = QString(300, QChar(u'ж'));
    EXPECT_EQ(pf::fias::CutAdresPrsnl(longText).size(), 220);
    EXPECT_EQ(pf::fias::CutAdresPrsnl(QStringLiteral("дом 5")), QStringLiteral("дом 5"));
}

// The code becomes part of a file name, so nothing but ASCII digits may get through. Empty, "0"
// and "00" mean an address from before the tables and are kept apart from a wrong code. Blanks at
// the end are dropped and one digit is padded: "7 " gives "07".
TEST(FiasRegionCode, OnlyOneOrTwoAsciiDigitsNameATable) {
    struct Case {
        const char* stored;
        RegionCode::Kind kind;
        const char* code;
    };
    using K = RegionCode::Kind;
    const Case cases[] = {
        {"", K::PreFias, ""},    {"0", K::PreFias, ""},  {"00", K::PreFias, ""},
        {"7", K::Valid, "07"},   {"07", K::Valid, "07"}, {"35", K::Valid, "35"},
        {"7 ", K::Valid, "07"},  {"99", K::Valid, "99"}, {"A1", K::Invalid, ""},
        {"..", K::Invalid, ""},  {"/1", K::Invalid, ""}, {"1/", K::Invalid, ""},
        {"-1", K::Invalid, ""},  {"+7", K::Invalid, ""}, {"123", K::Invalid, ""},
        {"٣", K::Invalid, ""},   // an Arabic-Indic digit is no ASCII digit
        {"３", K::Invalid, ""},  // nor a full-width one
        {"1\\", K::Invalid, ""},
    };
    for (const Case& c : cases) {
        const RegionCode r = pf::fias::CheckCodRegion(QString::fromUtf8(c.stored));
        EXPECT_EQ(r.kind, c.kind) << c.stored;
        // The code is filled for a valid region only; the other two kinds must leave it empty.
        EXPECT_EQ(r.code, QString::fromUtf8(c.code)) << c.stored;
    }
}

// The same three outcomes for a number: 7 is padded to "07", 0 is PreFias, and 100 and -3 do not
// fit two digits.
TEST(FiasRegionCode, ARegionNumberIsWrittenWithTwoDigits) {
    EXPECT_EQ(pf::fias::RegionCodeOf(7).code, QStringLiteral("07"));
    EXPECT_EQ(pf::fias::RegionCodeOf(35).code, QStringLiteral("35"));
    EXPECT_EQ(pf::fias::RegionCodeOf(0).kind, RegionCode::Kind::PreFias);
    EXPECT_EQ(pf::fias::RegionCodeOf(100).kind, RegionCode::Kind::Invalid);
    EXPECT_EQ(pf::fias::RegionCodeOf(-3).kind, RegionCode::Kind::Invalid);
}

// The padded code goes into the table's name unchanged. The message takes any text, so it can show
// a code that was refused, such as "A1"; its lines are parted by a bare CR.
TEST(FiasRegionCode, TheTableAndTheMessage) {
    EXPECT_EQ(pf::fias::FiasTablePath(QStringLiteral("07")), QStringLiteral("C:\\FiasFrmr\\Adres07.dbf"));
    EXPECT_EQ(pf::fias::NoFiasTableMessage(QStringLiteral("A1")),
              QStringLiteral("В каталоге C:\\FiasFrmr не обнаружена таблица ФИАС для региона - A1.\r"
                             "Справочник ФИАС необходимо утановить (сайт ЗЕНТ, \r"
                             "Программы ЗЕНТ, Лорвек)."));
}

}  // namespace
