#pragma once
// Which federal specialities a level of professional education allows, which qualifications a
// level and speciality allow, and which degree specialities a branch of science offers.
#include <optional>
#include <vector>

namespace pf {

// The specialities of a level (1 to 6); empty for any other level.
const std::vector<int>& SpecObrOfLevel(int level);
bool SpecObrAllowed(int level, int cSpecObr);

// One row of the qualification table: the level, the specialities it names (empty: any) and the
// qualifications they allow.
struct KvalifObrRule {
    int level;
    std::vector<int> specs;
    std::vector<int> kvalif;
};
const std::vector<KvalifObrRule>& KvalifObrRules();

// The qualifications allowed for a level and speciality; nullopt: every valid one (a speciality
// the table does not name at levels 1 and 4); empty: none (levels 5 and 6, or no level).
std::optional<std::vector<int>> KvalifObrAllowed(int level, int cSpecObr);

// Whether the branch offers the degree speciality (its code and its group row `parent`).
bool NaukaSpecOffered(int cNaukaOtr, int cNaukaSpec, int parent);

}  // namespace pf
