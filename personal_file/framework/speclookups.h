#pragma once
// The federal specialities of additional education as the certificate and category sections read
// them: FrmrSpecDop's row of a code and the register's mapping of a local speciality onto one
// (rSpec.cSpecFrmr), each read with the dictionary's filter off and its cursor given back.
#include <QString>
#include <optional>

namespace pf {

// A federal speciality of additional education as FrmrSpecDop holds it.
struct SpecDopInfo {
    QString name;
    QString grup;
    bool current = false;  // DateOut empty
};

// rSpec.cSpecFrmr of a local speciality; 0 when it has none or is not found.
long long SpecFrmrOf(long long cSpec);
// The federal speciality; nullopt when FrmrSpecDop does not hold it.
std::optional<SpecDopInfo> SpecDopOf(long long cSpecDop);

}  // namespace pf
