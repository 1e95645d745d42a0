/*
 * Decides what a new category is prefilled with, what a save refuses and which editor buttons are
 * open, without touching any widget. Dictionary reads go through the functions in KategLookups,
 * which KategTableLookups ties to the tables. okKategNeMed steers all three parts alike: true
 * keeps the post, false the speciality, so a change to one part has to be matched in the others.
 */
#include "personal_file/kateg/kategrules.h"

#include "personal_file/framework/lookups.h"
#include "personal_file/pickers/selectfrmrspecdop.h"

namespace pf {

namespace {

using Ctx = KategCheck;
using R = core::Rule<Ctx>;

const QString CR = QStringLiteral("\r");

}  // namespace

KategPrefill PrefillKateg(const KategSource& src, bool okKategNeMed, const KategLookups& look) {
    KategPrefill p;
    p.DateKateg = src.DateKateg;
    p.cKateg = src.cKateg;
    p.cSpec = src.cSpec;
    p.cDol = src.cDol;
    if (src.cSpec > 0 && src.cSpec != kSpecLechDeloVrachi && look.specFrmr) {
        // 0 means no federal counterpart; the code then stays 0 and the name empty. An unset
        // lookup function is skipped in the same way, since calling an empty std::function throws.
        p.cSpecDop = look.specFrmr(src.cSpec);
        // a withdrawn speciality is offered too: the save refuses it
        if (p.cSpecDop > 0 && look.specDop)
            if (const std::optional<SpecDopInfo> s = look.specDop(p.cSpecDop))
                p.SpecDop = SpecDopDisplay(s->name, s->grup);
    }
    if (src.cDol > 0 && look.dolFrmr) {
        p.cDolFrmr = look.dolFrmr(src.cDol);
        if (p.cDolFrmr > 0 && look.dol)
            if (const std::optional<DolFrmrInfo> s = look.dol(p.cDolFrmr))
                p.DolFrmr = DolFrmrText(s->name, s->grup);
    }
    // Both sides were filled above; the one that does not apply is now wiped, code and name
    // together. With okKategNeMed true, a post mapped to 135 stays and cSpecDop becomes 0.
    if (okKategNeMed) {
        p.cSpec = 0;
        p.cSpecDop = 0;
        p.SpecDop.clear();
    } else {
        p.cDol = 0;
        p.cDolFrmr = 0;
        p.DolFrmr.clear();
    }
    return p;
}

const SectionRules<KategCheck>& KategRules() {
    // A rule's condition is true when its message applies. The rules capture nothing and get all
    // they need from the KategCheck, so one static set serves every call.
    static const SectionRules<KategCheck> rules = {
        R{"1", [](const Ctx& c) { return c.row.cKateg == 0; }, "Не указана категория.", "cKateg"},
        R{"2", [](const Ctx& c) { return !c.row.DateKateg.isValid(); }, "Не указана дата присвоения.",
          "DateKateg"},
        {"2", R{"2a", [](const Ctx& c) { return AfterReportingMonth(c.row.DateKateg, c.ctx.dateOtch); },
                "Дата присвоения слишком велика.", "DateKateg"}},
        {"2", R{"2b", [](const Ctx& c) { return TooSoonAfterBirth(c.row.DateKateg, c.ctx.bDate); },
                "Дата присвоения не стыкуется с датой рождения.", "DateKateg"}},
        {"2", R{"2c", [](const Ctx& c) { return c.row.DateKateg > c.ctx.today; },
                "Дата присвоения больше системной даты.", "DateKateg"}},
        R{"3", [](const Ctx& c) { return c.okKategNeMed && c.row.cDolFrmr == 0; }, "Не указана должность.",
          "DolFrmr"},
        {"3", R{"3a",
                [](const Ctx& c) {
                    // The range includes both ends: 132 and 142 pass, 131 and 143 do not. 0 falls
                    // outside it too.
                    const long long dol = c.row.cDolFrmr;
                    return c.okKategNeMed && (dol < 132 || dol > 142);
                },
                "Так как в разделе \"Профессиональное образование\" указано немедицинское образование, то "
                "необходимо указать немедицинскую должность.",
                "DolFrmr"}},
        R{"4", [](const Ctx& c) { return !c.okKategNeMed && c.row.cSpecDop == 0; },
          "Так как в разделе \"Профессиональное образование\" указано медицинское образование, то необходимо "
          "указать специальность.",
          "SpecDop"},
        {"4",
         R{"4a",
           [](const Ctx& c) {
               // Must come before the lookup: with a post the speciality code is 0, and failing to
               // find it would refuse the row.
               if (c.okKategNeMed) return false;
               const std::optional<SpecDopInfo> s =
                   c.look.specDop ? c.look.specDop(c.row.cSpecDop) : std::nullopt;
               // A code that the dictionary does not hold is refused just like a withdrawn one.
               return !(s && s->current);
           },
           core::RuleText<Ctx>(QStringLiteral("Указана недействующая специальность.") + CR +
                               QStringLiteral("Необходимо заново выбрать специальность из справочника.")),
           "SpecDop"}},
    };
    return rules;
}

core::Verdict CheckKateg(const KategRow& row, const EduContext& ctx, bool okKategNeMed,
                         const KategLookups& look, const core::RuleHooks& hooks) {
    // Holds references to the arguments, so it must not be kept beyond this call.
    const KategCheck c{row, ctx, okKategNeMed, look};
    return KategRules().run(c, hooks);
}

core::Verdict CheckKateg(const data::Record& row, const EduContext& ctx, bool okKategNeMed,
                         const KategLookups& look, const core::RuleHooks& hooks) {
    return CheckKateg(KategColumns().fromRecord(row), ctx, okKategNeMed, look, hooks);
}

bool KategAllowed(bool okObshObraz, bool okKategNeMed, bool okKateg) {
    return okObshObraz || okKategNeMed || okKateg;
}

KategEnabled KategEnabling(bool okKategNeMed, bool allowed) {
    // Everything starts enabled and exactly one pick button is switched off; the save button
    // depends on `allowed` alone.
    KategEnabled e;
    if (okKategNeMed)
        e.VibratSpecDop = false;
    else
        e.VibratDol = false;
    e.Zapisat = allowed;
    return e;
}

KategLookups KategTableLookups() {
    KategLookups l;
    l.specFrmr = SpecFrmrOf;
    l.specDop = SpecDopOf;
    l.dolFrmr = [](long long cDol) {
        return MapCode(QStringLiteral("rDol"), QStringLiteral("cDol"), cDol, QStringLiteral("cDolFrmr"));
    };
    l.dol = DolFrmrOf;
    return l;
}

}  // namespace pf
