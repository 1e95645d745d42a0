/*
 * Two dictionary lookups by code: one maps a code to another code, the other gathers a row's
 * fields into a SpecDopInfo through a reader callback.
 */
#include "personal_file/framework/speclookups.h"

#include "personal_file/framework/lookups.h"
#include "platform/data/cursor.h"

namespace pf {

long long SpecFrmrOf(long long cSpec) {
    return MapCode(QStringLiteral("rSpec"), QStringLiteral("cSpec"), cSpec, QStringLiteral("cSpecFrmr"));
}

std::optional<SpecDopInfo> SpecDopOf(long long cSpecDop) {
    return SeekByCode<SpecDopInfo>(QStringLiteral("FrmrSpecDop"), QStringLiteral("cSpecDop"),
                                   core::Value(cSpecDop), [](const data::Cursor& c) {
                                       SpecDopInfo s;
                                       s.name = c.text(c.field(QStringLiteral("SpecDop")));
                                       s.grup = c.text(c.field(QStringLiteral("Grup")));
                                       // Only a blank DateOut makes the entry current. Any filled
                                       // date, even a future one, gives false, as today's date is
                                       // not consulted.
                                       s.current =
                                           c.text(c.field(QStringLiteral("DateOut"))).trimmed().isEmpty();
                                       return s;
                                   });
}

}  // namespace pf
