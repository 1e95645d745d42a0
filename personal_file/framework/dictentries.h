#pragma once
// The rows of the federal dictionaries the certificate and category sections offer and check: a
// speciality of additional education (FrmrSpecDop) or a post (FrmrDol) by its code, and the
// register's mapping of a local speciality onto a federal one (rSpec.cSpecFrmr). Each is read
// with the dictionary's filter off and its cursor given back.
#include <QString>
#include <optional>

namespace pf {

// A dictionary's row as the sections show it: its name, its group, and whether it is current
// (no end date).
struct FrmrDictEntry {
    QString name;
    QString grup;
    bool current = false;
};
using SpecDopInfo = FrmrDictEntry;  // FrmrSpecDop: current while DateOut is empty
using DolFrmrInfo = FrmrDictEntry;  // FrmrDol: current while eDate is empty

// rSpec.cSpecFrmr of a local speciality; 0 when it has none or is not found.
long long SpecFrmrOf(long long cSpec);
// The federal speciality or post; nullopt when the dictionary does not hold the code.
std::optional<SpecDopInfo> SpecDopOf(long long cSpecDop);
std::optional<DolFrmrInfo> DolFrmrOf(long long cDolFrmr);

}  // namespace pf
