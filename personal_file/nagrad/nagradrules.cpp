/*
 * Checks an award before it is saved, empties the detailed name where the kind has no use for it,
 * and names the request that a save or a delete queues. The record overloads convert to a typed
 * row and hand over to the typed functions, so the logic stands in one place. NagradDetailEnabled
 * decides both what the editor opens and what gets cleared.
 */
#include "personal_file/nagrad/nagradrules.h"

#include "shell/frmrcodes.h"

namespace pf {

namespace {

using Ctx = NagradCheck;
using R = core::Rule<Ctx>;

// An empty date is earlier than every date, as everywhere in the register.
bool onOrBefore(const QDate& a, const QDate& b) {
    // The order of the two tests matters: with both dates empty the first one answers, and the
    // result is true.
    if (!a.isValid()) return true;
    if (!b.isValid()) return false;
    return a <= b;
}

}  // namespace

const SectionRules<NagradCheck>& NagradRules() {
    static const SectionRules<NagradCheck> rules = {
        R{"1", [](const Ctx& c) { return c.row.cVidNagr == 0; }, "Не указан вид награды (поощрения).",
          "cVidNagr"},
        R{"2",
          [](const Ctx& c) {
              return c.row.cVidNagr == kVidNagrDetailed && c.row.VidNagrDr.trimmed().isEmpty();
          },
          "Не указано подробное наименование награды (поощрения).", "VidNagrDr"},
        R{"3", [](const Ctx& c) { return !c.row.DateNagrad.isValid(); },
          "Не указана дата приказа (указа) о награждении.", "DateNagrad"},
        {"3", R{"3a",
                [](const Ctx& c) {
                    const QDate d = c.row.DateNagrad;
                    // The 6570 days include leap days: for a birth date of 2000-01-01 the first
                    // date accepted is 2017-12-27. An empty birth date switches this half off.
                    const bool early = c.ctx.bDate.isValid() && d < c.ctx.bDate.addDays(6570);
                    // The bound itself still passes: with dateOtch 2024-01-01, an award of
                    // 2024-01-31 is accepted and one of 2024-02-01 is late.
                    const bool late = c.ctx.dateOtch.isValid() && d > c.ctx.dateOtch.addDays(30);
                    return early || late;
                },
                "НЕКОРРЕКТНАЯ дата приказа (указа) о награждении (поощрении).", "DateNagrad"}},
        {"3", R{"3b", [](const Ctx& c) { return c.row.DateNagrad > c.ctx.today; },
                "Дата приказа (указа) о награждении (поощрении) больше системной даты.", "DateNagrad"}},
        R{"4", [](const Ctx& c) { return c.row.NomDokNagr.trimmed().isEmpty(); },
          "Не указан приказ (указ) о награждении.", "NomDokNagr"},
        R{"5",
          [](const Ctx& c) {
              if (!c.row.NagrDrOrg) return false;
              // The joining day counts as inside: joined on 2020-05-10, an award of that day
              // contradicts the mark, one of 2020-05-09 does not.
              const QDate joined = c.ctx.DateLpu.isValid() ? c.ctx.DateLpu : c.ctx.DateDol;
              return onOrBefore(joined, c.row.DateNagrad);
          },
          "Признак получения награды (поощрения) во время работы в другой организации указан ОШИБОЧНО.",
          "NagrDrOrg"},
    };
    return rules;
}

core::Verdict CheckNagrad(const NagradRow& row, const NagradContext& ctx, const core::RuleHooks& hooks) {
    const NagradCheck c{row, ctx};
    return NagradRules().run(c, hooks);
}

core::Verdict CheckNagrad(const data::Record& row, const NagradContext& ctx, const core::RuleHooks& hooks) {
    // The temporary row lives until this call has returned, which NagradCheck needs, as it holds
    // references only.
    return CheckNagrad(NagradColumns().fromRecord(row), ctx, hooks);
}

bool NagradDetailEnabled(long long cVidNagr) {
    return cVidNagr == kVidNagrDetailed;
}

void NormaliseNagrad(NagradRow& row) {
    if (!NagradDetailEnabled(row.cVidNagr)) row.VidNagrDr.clear();
}

void NormaliseNagrad(data::Record& row) {
    NagradRow r = NagradColumns().fromRecord(row);
    NormaliseNagrad(r);
    NagradColumns().intoRecord(r, row);
}

NagradEnabled NagradEnabling(const NagradRow& copy) {
    NagradEnabled e;
    e.VidNagrDr = NagradDetailEnabled(copy.cVidNagr);
    // The clearing is done on the returned row, so the caller's copy keeps the text typed for kind
    // 11.
    e.row = copy;
    NormaliseNagrad(e.row);
    return e;
}

bool VidNagrFederal(long long cVidNagr) {
    return !VidNagrFrmr(cVidNagr).isEmpty();
}

QString NagradSaveKind(bool append, long long newKind, long long storedKind) {
    if (!VidNagrFederal(newKind)) return QString();
    // For an append storedKind is not looked at, so its value does not matter then.
    if (append || !VidNagrFederal(storedKind)) return QStringLiteral("PersonNominationCreate");
    return QStringLiteral("PersonNominationUpdate");
}

QString NagradDeleteKind() {
    return QStringLiteral("PersonNominationDelete");
}

}  // namespace pf
