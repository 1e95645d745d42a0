/*
 * Answers three kinds of question from fixed tables: which specialities go with a level, which
 * qualifications go with a level and speciality, and which degree specialities go with a branch.
 * The tables are function-local statics, built on first use and then only read, so the returned
 * references stay valid. A missing entry does not mean the same everywhere: SpecObrAllowed refuses
 * a level it has no row for, while NaukaSpecOffered accepts such a branch.
 */
#include "personal_file/framework/codetables.h"

#include <algorithm>
#include <map>

namespace pf {

const std::vector<int>& SpecObrOfLevel(int level) {
    static const std::map<int, std::vector<int>> table = {
        {1, {2, 3, 4, 5, 7, 12, 13, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 32, 49, 51, 52, 53}},
        {2, {2, 3}},
        {3, {5, 6}},
        {4, {2,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 31, 33, 34,
             35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 54, 55}},
        {5, {3, 4, 5, 6, 7, 12, 13, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 32}},
        {6, {2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 31, 33,
             34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 54, 55}},
    };
    static const std::vector<int> none;
    const auto it = table.find(level);
    return it == table.end() ? none : it->second;
}

bool SpecObrAllowed(int level, int cSpecObr) {
    const std::vector<int>& v = SpecObrOfLevel(level);
    return std::find(v.begin(), v.end(), cSpecObr) != v.end();
}

const std::vector<KvalifObrRule>& KvalifObrRules() {
    static const std::vector<KvalifObrRule> rules = {
        {1, {3}, {22, 34}},     {1, {4}, {23}},          {1, {7}, {20, 30}},  {1, {13, 29, 51}, {12}},
        {1, {16}, {13}},        {1, {17}, {14, 15, 27}}, {1, {18}, {16, 17}}, {1, {19, 53}, {18}},
        {1, {20}, {19}},        {1, {22}, {21, 48}},     {1, {26}, {24}},     {1, {27}, {26}},
        {1, {28}, {22}},        {1, {30, 49}, {20}},     {1, {31}, {32}},     {1, {32}, {33}},
        {1, {52}, {27}},        {2, {}, {1, 28}},        {3, {}, {2}},        {4, {7}, {9, 25, 30}},
        {4, {9}, {3, 49}},      {4, {10}, {4}},          {4, {11}, {5}},      {4, {13}, {6, 25, 29}},
        {4, {14}, {7, 25, 45}}, {4, {15}, {8, 25, 31}},  {4, {22}, {10}},     {4, {24}, {11}},
        {4, {31}, {32}},        {4, {36}, {35}},         {4, {37}, {36}},     {4, {38}, {37}},
        {4, {39}, {38}},        {4, {40}, {39}},         {4, {41}, {40}},     {4, {42}, {41}},
        {4, {43}, {42}},        {4, {44, 45, 46}, {43}}, {4, {47}, {44}},     {4, {48}, {25}},
        {4, {50}, {30}},        {4, {54}, {47}},         {4, {55}, {46}},
    };
    return rules;
}

// The first matching rule decides, so the qualifications of one level and speciality must stand in
// a single row. Level 1 with speciality 3 gives 22 and 34; level 2 gives 1 and 28 for any
// speciality; level 4 with 8 matches no row and gives nullopt. Callers must keep nullopt apart
// from an empty list, which allows nothing.
std::optional<std::vector<int>> KvalifObrAllowed(int level, int cSpecObr) {
    if (level < 1 || level > 4) return std::vector<int>{};
    for (const KvalifObrRule& r : KvalifObrRules()) {
        if (r.level != level) continue;
        if (r.specs.empty() || std::find(r.specs.begin(), r.specs.end(), cSpecObr) != r.specs.end())
            return r.kvalif;
    }
    return std::nullopt;
}

namespace {
struct BranchOffer {
    int branch;
    bool byParent;  // the codes are group rows (Parent); otherwise the specialities themselves
    std::vector<int> codes;
};
const std::vector<BranchOffer>& BranchOffers() {
    static const std::vector<BranchOffer> t = {
        {2, true, {72, 87, 344, 400, 432, 439, 451}},
        {10, true, {400, 432, 439}},
        {17, false, {73, 443, 445, 452, 453, 454}},
        {21, true, {43, 62}},
    };
    return t;
}
}  // namespace

bool NaukaSpecOffered(int cNaukaOtr, int cNaukaSpec, int parent) {
    for (const BranchOffer& o : BranchOffers()) {
        if (o.branch != cNaukaOtr) continue;
        // Branch 2 is judged by the group row, so parent 72 passes whatever the speciality's own
        // code; branch 17 is judged by the code itself, so 73 passes whatever the parent.
        const int key = o.byParent ? parent : cNaukaSpec;
        return std::find(o.codes.begin(), o.codes.end(), key) != o.codes.end();
    }
    return true;
}

}  // namespace pf
