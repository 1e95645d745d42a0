/*
 * Tables the flags that GatesOf derives from a worker's education rows, general education courses
 * and certificate. Each case is one worker: its rows go in, the returned Gates is flattened by
 * flags into an array, and that array is compared with the expected one. The cases stand on both
 * sides of each boundary, such as course 5 against 6 or level 4 against 5.
 */
#include <gtest/gtest.h>

#include "personal_file/menu/prsnlspis.h"

namespace {

using pf::Gates;
using pf::GatesOf;
using pf::ProfObrGateRow;

// Each profObr row is written as level, then speciality group: {4, 33} is level 4 in the
// non-medical group 33.
struct GateCase {
    const char* what;
    std::vector<ProfObrGateRow> profObr;
    std::vector<int> profKurs;
    bool hasSertif;
    // OkAkkred, OkPosleVuz, OkDopProfObr, OkSertif, OkObshObraz, OkKategNeMed, OkKateg
    std::array<bool, 7> expected;
};

// The order here must stay the one listed beside expected; both sides are plain arrays of bool, so
// a swap would compile and compare the wrong gates.
std::array<bool, 7> flags(const Gates& g) {
    return {g.OkAkkred, g.OkPosleVuz, g.OkDopProfObr, g.OkSertif, g.OkObshObraz, g.OkKategNeMed, g.OkKateg};
}

// Flags add up over the rows. In the last case {1, 33} gives OkKategNeMed and {2, 8} gives
// OkPosleVuz and OkSertif, so all three are set together, while course 7 does not set OkObshObraz.
// A certificate counts towards OkKateg only beside professional education: alone it leaves every
// flag false.
TEST(Gates, FlagsFromTheWorkersRows) {
    const GateCase cases[] = {
        {"no row at all", {}, {}, false, {false, false, false, false, false, false, false}},
        {"no professional education, general education course 6",
         {},
         {6},
         false,
         {false, false, true, false, true, false, false}},
        {"no professional education, general education course 5",
         {},
         {5},
         false,
         {false, false, false, false, true, false, false}},
        {"only non-medical (group 33)", {{4, 33}}, {}, false, {true, false, true, false, false, true, false}},
        {"non-medical group 35 at level 2",
         {{2, 35}},
         {},
         false,
         {true, false, true, false, false, true, false}},
        {"level 1, medical group 2", {{1, 2}}, {}, false, {true, false, true, true, false, false, false}},
        {"level 4, medical group 21", {{4, 21}}, {}, false, {true, true, true, true, false, false, false}},
        {"level 3, medical group 12, with a certificate",
         {{3, 12}},
         {},
         true,
         {true, true, true, true, false, false, true}},
        {"unfinished level 5 with a medical speciality",
         {{5, 5}},
         {},
         false,
         {false, false, true, false, false, false, false}},
        // A non-medical speciality opens the categories whatever the level, unfinished included.
        {"non-medical group 33 at level 5",
         {{5, 33}},
         {},
         false,
         {false, false, true, false, false, true, false}},
        {"non-medical group 34 at level 6",
         {{6, 34}},
         {},
         false,
         {false, false, true, false, false, true, false}},
        {"a speciality outside the dictionary (group 0)",
         {{2, 0}},
         {},
         false,
         {true, false, true, false, false, false, false}},
        {"a certificate without professional education",
         {},
         {},
         true,
         {false, false, false, false, false, false, false}},
        {"a second row adds what the first lacks",
         {{1, 33}, {2, 8}},
         {7},
         false,
         {true, true, true, true, false, true, false}},
    };
    // The case name is printed on failure, since an array of seven flags does not tell which
    // worker it belongs to.
    for (const GateCase& c : cases)
        EXPECT_EQ(flags(GatesOf(c.profObr, c.profKurs, c.hasSertif)), c.expected) << c.what;
}

}  // namespace
