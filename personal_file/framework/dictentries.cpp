/*
 * Reads dictionary rows by code into small value structs. SpecDopOf and DolFrmrOf share entryOf
 * and differ only in the alias and field names they pass, while SpecFrmrOf goes through MapCode.
 */
#include "personal_file/framework/dictentries.h"

#include "personal_file/framework/lookups.h"
#include "platform/data/cursor.h"

namespace pf {

namespace {

std::optional<FrmrDictEntry> entryOf(const char* alias, const char* code, long long value, const char* name,
                                     const char* end) {
    // Here `code` names the index order to seek in. The texts are gathered inside the callback,
    // while the cursor still stands on the found row.
    return SeekByCode<FrmrDictEntry>(QLatin1String(alias), QLatin1String(code), core::Value(value),
                                     [&](const data::Cursor& c) {
                                         FrmrDictEntry e;
                                         e.name = c.text(c.field(QLatin1String(name)));
                                         e.grup = c.text(c.field(QStringLiteral("Grup")));
                                         // Any end date, even a future one, makes the entry not
                                         // current.
                                         e.current = c.text(c.field(QLatin1String(end))).trimmed().isEmpty();
                                         return e;
                                     });
}

}  // namespace

long long SpecFrmrOf(long long cSpec) {
    return MapCode(QStringLiteral("rSpec"), QStringLiteral("cSpec"), cSpec, QStringLiteral("cSpecFrmr"));
}

std::optional<SpecDopInfo> SpecDopOf(long long cSpecDop) {
    return entryOf("FrmrSpecDop", "cSpecDop", cSpecDop, "SpecDop", "DateOut");
}

std::optional<DolFrmrInfo> DolFrmrOf(long long cDolFrmr) {
    return entryOf("FrmrDol", "cDolFrmr", cDolFrmr, "DolFrmr", "eDate");
}

}  // namespace pf
