/*
 * Checks the facts ObrazFacts extracts from a worker's education for a given start date. Each test
 * fills the lists of a WorkerEducation by hand and reads the returned facts. Rows dated after the
 * start are left out, and among the rest the stored order decides, not the date.
 */
#include <gtest/gtest.h>

#include "personal_file/lichdelo/edufacts.h"

namespace {

using lichdelo::ObrazFacts;
using lichdelo::WorkerEducation;

// Common start for the tests that do not vary it; rows dated 2022 lie after it and must not count.
const QDate kStart(2021, 3, 1);

TEST(ObrazFacts, FirstAndSecondAreTheFirstTwoDatedRowsInStoredOrder) {
    WorkerEducation e;
    // Each row is date, qualification, level and parent group. The first row is too late, so 37
    // and 12 become the first and second, and 99 is third although it is older than 37.
    e.profObr = {{QDate(2022, 1, 1), 50, 4, 2},  // after the start
                 {QDate(2010, 6, 1), 37, 5, 0},
                 {QDate(), 12, 3, 0},  // an empty date lies before every start
                 {QDate(2001, 6, 1), 99, 2, 0}};
    const auto f = ObrazFacts(e, kStart);
    EXPECT_EQ(f.firstKval, 37);
    EXPECT_EQ(f.secondKval, 12);
    EXPECT_FALSE(f.specialitet);  // only the undated-later row has level 4
    EXPECT_TRUE(f.bakalavrMagistr);
    EXPECT_FALSE(f.higherMed);
    // With no rows at all the codes are 0.
    EXPECT_EQ(ObrazFacts(WorkerEducation{}, kStart).firstKval, 0);
}

TEST(ObrazFacts, LevelsAndMedicalGroups) {
    struct Case {
        int level, parent;
        bool spec, bakMag, med, incomplete;
    };
    // Level 4 sets specialitet, levels 2 and 3 set bakalavrMagistr. Groups 8 and 21 count as
    // medical while 9 and 20 do not, and at level 6 a medical group gives the incomplete fact
    // instead of the full one.
    const std::vector<Case> cases = {
        {4, 2, true, false, true, false},   {4, 7, true, false, false, false},
        {2, 5, false, true, true, false},   {3, 21, false, true, true, false},
        {3, 20, false, true, false, false}, {6, 8, false, false, false, true},
        {6, 9, false, false, false, false}, {5, 12, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.parent));
        WorkerEducation e;
        e.profObr = {{QDate(2000, 1, 1), 1, c.level, c.parent}};
        const auto f = ObrazFacts(e, kStart);
        EXPECT_EQ(f.specialitet, c.spec);
        EXPECT_EQ(f.bakalavrMagistr, c.bakMag);
        EXPECT_EQ(f.higherMed, c.med);
        EXPECT_EQ(f.incompleteHigherMed, c.incomplete);
    }
}

// The 2022 rows are skipped. Then the first row left wins: course 5 of 1999 stands before course 6
// of 2000. Accreditations are picked separately by kind, 10 for kind 1 and 22 for kind 2, and the
// later rows 12 and 23 change nothing.
TEST(ObrazFacts, ProfessionAndAccreditationStandards) {
    WorkerEducation e;
    e.obshObraz = {{QDate(2022, 1, 1), 6}, {QDate(1999, 1, 1), 5}, {QDate(2000, 1, 1), 6}};
    e.akkred = {{QDate(2022, 1, 1), 1, 9},
                {QDate(2019, 1, 1), 2, 22},
                {QDate(2018, 1, 1), 1, 10},
                {QDate(2017, 1, 1), 1, 12},
                {QDate(2016, 1, 1), 2, 23}};
    const auto f = ObrazFacts(e, kStart);
    EXPECT_EQ(f.profession, 5);
    EXPECT_EQ(f.standPrimary, 10);
    EXPECT_EQ(f.standSpecialised, 22);
}

TEST(ObrazFacts, AValidCertificate) {
    struct Case {
        QDate exam, start;
        bool valid;
    };
    // Five years are 1826.25 days; after 06.04.2020 every certificate examined within five years
    // before that day stays valid.
    const std::vector<Case> cases = {
        {QDate(2010, 1, 1), QDate(2014, 12, 31), true},  // 1825 days
        {QDate(2010, 1, 1), QDate(2015, 1, 1), true},    // 1826 days
        {QDate(2010, 1, 1), QDate(2015, 1, 2), false},   // 1827 days
        {QDate(2015, 4, 6), QDate(2023, 1, 1), false},   // 1827 days before 06.04.2020
        {QDate(2015, 4, 7), QDate(2023, 1, 1), true},    // 1826 days before it
        {QDate(2014, 4, 6), QDate(2023, 1, 1), false},  {QDate(), QDate(2023, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam.toString().toStdString());
        WorkerEducation e;
        e.sertif = {{c.exam}};
        EXPECT_EQ(ObrazFacts(e, c.start).validSertif, c.valid);
    }
}

}  // namespace
