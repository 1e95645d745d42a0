#include "personal_file/nagrad/nagradrules.h"

#include "shell/frmrcodes.h"

namespace pf {

namespace {

using Ctx = NagradCheck;
using R = core::Rule<Ctx>;

QString t(const Ctx& c, const char* f) {
    return c.row.get(QString::fromLatin1(f)).text().trimmed();
}
long long nl(const Ctx& c, const char* f) {
    return c.row.get(QString::fromLatin1(f)).num().toInt64();
}
QDate date(const Ctx& c) {
    return c.row.get(QStringLiteral("DateNagrad")).date();
}
// An empty date is earlier than every date, as everywhere in the register.
bool onOrBefore(const QDate& a, const QDate& b) {
    if (!a.isValid()) return true;
    if (!b.isValid()) return false;
    return a <= b;
}

}  // namespace

const SectionRules<NagradCheck>& NagradRules() {
    static const SectionRules<NagradCheck> rules = {
        R{"1", [](const Ctx& c) { return nl(c, "cVidNagr") == 0; }, "Не указан вид награды (поощрения).",
          "cVidNagr"},
        R{"2",
          [](const Ctx& c) { return nl(c, "cVidNagr") == kVidNagrDetailed && t(c, "VidNagrDr").isEmpty(); },
          "Не указано подробное наименование награды (поощрения).", "VidNagrDr"},
        R{"3", [](const Ctx& c) { return !date(c).isValid(); },
          "Не указана дата приказа (указа) о награждении.", "DateNagrad"},
        {"3", R{"3a",
                [](const Ctx& c) {
                    const QDate d = date(c);
                    const bool early = c.ctx.bDate.isValid() && d < c.ctx.bDate.addDays(6570);
                    const bool late = c.ctx.dateOtch.isValid() && d > c.ctx.dateOtch.addDays(30);
                    return early || late;
                },
                "НЕКОРРЕКТНАЯ дата приказа (указа) о награждении (поощрении).", "DateNagrad"}},
        {"3", R{"3b", [](const Ctx& c) { return date(c) > c.ctx.today; },
                "Дата приказа (указа) о награждении (поощрении) больше системной даты.", "DateNagrad"}},
        R{"4", [](const Ctx& c) { return t(c, "NomDokNagr").isEmpty(); },
          "Не указан приказ (указ) о награждении.", "NomDokNagr"},
        R{"5",
          [](const Ctx& c) {
              if (!c.row.get(QStringLiteral("NagrDrOrg")).logical()) return false;
              const QDate joined = c.ctx.DateLpu.isValid() ? c.ctx.DateLpu : c.ctx.DateDol;
              return onOrBefore(joined, date(c));
          },
          "Признак получения награды (поощрения) во время работы в другой организации указан ОШИБОЧНО.",
          "NagrDrOrg"},
    };
    return rules;
}

core::Verdict CheckNagrad(const data::Record& row, const NagradContext& ctx, const core::RuleHooks& hooks) {
    const NagradCheck c{row, ctx};
    return NagradRules().run(c, hooks);
}

bool NagradDetailEnabled(long long cVidNagr) {
    return cVidNagr == kVidNagrDetailed;
}

void NormaliseNagrad(data::Record& row) {
    if (!NagradDetailEnabled(row.get(QStringLiteral("cVidNagr")).num().toInt64()))
        row.set(QStringLiteral("VidNagrDr"), QString());
}

bool VidNagrFederal(long long cVidNagr) {
    return !VidNagrFrmr(cVidNagr).isEmpty();
}

QString NagradSaveKind(bool append, long long newKind, long long storedKind) {
    if (!VidNagrFederal(newKind)) return QString();
    if (append || !VidNagrFederal(storedKind)) return QStringLiteral("PersonNominationCreate");
    return QStringLiteral("PersonNominationUpdate");
}

QString NagradDeleteKind() {
    return QStringLiteral("PersonNominationDelete");
}

}  // namespace pf
