/*
 * Compares the code tables for levels, specialities and qualifications with a second copy written
 * out below as text. numbers() turns a comma list into codes, and the tests then ask the lookups
 * for codes in and outside the table, so an extra entry fails as well as a missing one. A changed
 * table has to be changed in both places.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "personal_file/framework/codetables.h"

namespace {

// Blanks around a number are trimmed and empty parts dropped. A part that is no number becomes 0,
// since toInt() returns 0 on failure.
std::vector<int> numbers(const char* text) {
    std::vector<int> out;
    for (const QString& p : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(p.trimmed().toInt());
    return out;
}

// The speciality table as the Part gives it: level | allowed cSpecObr.
const std::pair<int, const char*> kSpecTable[] = {
    {1, "2, 3, 4, 5, 7, 12, 13, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 32, 49, 51, 52, 53"},
    {2, "2, 3"},
    {3, "5, 6"},
    {4,
     "2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, "
     "44, "
     "45, 46, 47, 48, 50, 54, 55"},
    {5, "3, 4, 5, 6, 7, 12, 13, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 32"},
    {6,
     "2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, "
     "42, 43, "
     "44, 45, 46, 47, 48, 50, 54, 55"},
};

TEST(ProfObrCodeTables, SpecialitiesOfEachLevel) {
    for (const auto& [level, text] : kSpecTable) {
        const std::vector<int> expected = numbers(text);
        // The vectors are compared in order, so the codes must also come in the sequence of the
        // table.
        EXPECT_EQ(pf::SpecObrOfLevel(level), expected) << "level " << level;
        const std::set<int> allowed(expected.begin(), expected.end());
        // The highest code in the table is 55; going from 0 to 60 also covers the gaps and the
        // codes beyond both ends.
        for (int code = 0; code <= 60; ++code)
            EXPECT_EQ(pf::SpecObrAllowed(level, code), allowed.count(code) == 1) << level << "/" << code;
    }
    for (int level : {0, 7}) EXPECT_TRUE(pf::SpecObrOfLevel(level).empty());
}

// The qualification table as the Part gives it: level | specialities ("any") | qualifications.
struct KvalifLine {
    int level;
    // A list gives the same qualifications to each of its specialities: "44, 45, 46" at level 4
    // becomes three keys that all allow 43.
    const char* specs;
    const char* kvalif;
};
const KvalifLine kKvalifTable[] = {
    {1, "3", "22, 34"},     {1, "4", "23"},          {1, "7", "20, 30"},  {1, "13, 29, 51", "12"},
    {1, "16", "13"},        {1, "17", "14, 15, 27"}, {1, "18", "16, 17"}, {1, "19, 53", "18"},
    {1, "20", "19"},        {1, "22", "21, 48"},     {1, "26", "24"},     {1, "27", "26"},
    {1, "28", "22"},        {1, "30, 49", "20"},     {1, "31", "32"},     {1, "32", "33"},
    {1, "52", "27"},        {2, "any", "1, 28"},     {3, "any", "2"},     {4, "7", "9, 25, 30"},
    {4, "9", "3, 49"},      {4, "10", "4"},          {4, "11", "5"},      {4, "13", "6, 25, 29"},
    {4, "14", "7, 25, 45"}, {4, "15", "8, 25, 31"},  {4, "22", "10"},     {4, "24", "11"},
    {4, "31", "32"},        {4, "36", "35"},         {4, "37", "36"},     {4, "38", "37"},
    {4, "39", "38"},        {4, "40", "39"},         {4, "41", "40"},     {4, "42", "41"},
    {4, "43", "42"},        {4, "44, 45, 46", "43"}, {4, "47", "44"},     {4, "48", "25"},
    {4, "50", "30"},        {4, "54", "47"},         {4, "55", "46"},
};

TEST(ProfObrCodeTables, QualificationsOfEachLevelAndSpeciality) {
    // What every (level, speciality) allows according to the Part's table.
    std::map<std::pair<int, int>, std::vector<int>> named;
    std::map<int, std::vector<int>> any;
    for (const KvalifLine& l : kKvalifTable) {
        if (QByteArray(l.specs) == "any")
            any[l.level] = numbers(l.kvalif);
        else
            for (int s : numbers(l.specs)) named[{l.level, s}] = numbers(l.kvalif);
    }
    for (int level = 0; level <= 7; ++level)
        for (int spec = 0; spec <= 60; ++spec) {
            // The answer has three forms: no value means that every valid qualification is
            // allowed, an empty list means none, and a filled list names those allowed.
            const std::optional<std::vector<int>> got = pf::KvalifObrAllowed(level, spec);
            if (level == 2 || level == 3) {
                ASSERT_TRUE(got.has_value());
                EXPECT_EQ(*got, any[level]) << level << "/" << spec;
            } else if (level == 1 || level == 4) {
                const auto it = named.find({level, spec});
                // Levels 1 and 4 leave specialities without a line of their own unrestricted.
                // Speciality 8 at level 4 is one of them.
                if (it == named.end()) {
                    EXPECT_FALSE(got.has_value()) << "every valid qualification for " << level << "/" << spec;
                } else {
                    ASSERT_TRUE(got.has_value()) << level << "/" << spec;
                    EXPECT_EQ(*got, it->second) << level << "/" << spec;
                }
            } else {
                // Levels 0, 5, 6 and 7 have no qualification, which must be told apart from the
                // missing value that allows all.
                ASSERT_TRUE(got.has_value());
                EXPECT_TRUE(got->empty()) << "no qualification at level " << level;
            }
        }
    // One rule is expected for each line, however many specialities it names; this catches a
    // surplus rule that the lookups above would not show.
    EXPECT_EQ(pf::KvalifObrRules().size(), std::size(kKvalifTable));
}

}  // namespace
