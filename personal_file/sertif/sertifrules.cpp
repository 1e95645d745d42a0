#include "personal_file/sertif/sertifrules.h"

#include "personal_file/framework/lookups.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "shell/frmrcodes.h"
#include "shell/globals.h"
#include "shell/utils.h"

namespace pf {

namespace {

using Ctx = SertifCheck;
using R = core::Rule<Ctx>;

QString t(const Ctx& c, const char* f) {
    return c.row.get(QString::fromLatin1(f)).text().trimmed();
}
long long nl(const Ctx& c, const char* f) {
    return c.row.get(QString::fromLatin1(f)).num().toInt64();
}
QDate d(const Ctx& c, const char* f) {
    return c.row.get(QString::fromLatin1(f)).date();
}
bool onlyDigits(const QString& s) {
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}
bool specCurrent(const Ctx& c, long long code) {
    if (!c.look.specDop) return false;
    const std::optional<SpecDopInfo> s = c.look.specDop(code);
    return s && s->current;
}

const QString CR = QStringLiteral("\r");

}  // namespace

QString RemoveBlankRuns(const QString& text) {
    QString s = text;
    for (int n = 12; n >= 2; --n) s.replace(QString(n, QLatin1Char(' ')), QString());
    return s.trimmed();
}

SertifPrefill PrefillSertif(const SertifSource& src, const SertifLookups& look) {
    SertifPrefill p;
    p.DateExamen = src.DtVidProdl;

    const QString seria = src.SeriaSert.trimmed();
    QString s = RemoveBlankRuns(seria);
    s.remove(QLatin1Char('-'));
    p.SeriaDok = s.trimmed().left(6);
    if (seria.size() > 6) p.messages << QStringLiteral("Серия сертификата приведена к 6 знакам.");

    const QString nomer = src.NomerSert.trimmed();
    QString n = nomer;
    n.remove(QLatin1Char('-'));
    p.NomerDok = n.trimmed().right(13);
    if (nomer.size() > 13) p.messages << QStringLiteral("Номер сертификата приведен к 13 знакам.");

    if (src.cSpec > 0 && look.specFrmr) {
        p.cSpecDop = look.specFrmr(src.cSpec);
        if (p.cSpecDop > 0) {
            const std::optional<SpecDopInfo> info = look.specDop ? look.specDop(p.cSpecDop) : std::nullopt;
            if (info && info->current)
                p.SpecDop = SpecDopDisplay(info->name, info->grup);
            else
                p.cSpecDop = 0;  // a withdrawn speciality is not offered
        }
    }
    return p;
}

const SectionRules<SertifCheck>& SertifRules() {
    static const SectionRules<SertifCheck> rules = {
        R{"1",
          [](const Ctx& c) {
              return !TestRecvFrmr(t(c, "SeriaDok"), QStringLiteral("DIGIT"), QStringLiteral("CYRLIC"),
                                   QStringLiteral("LATIN"), QString());
          },
          "В серии сертификата указаны недопустимые символы.", "SeriaDok"},
        R{"2", [](const Ctx& c) { return t(c, "NomerDok").isEmpty(); }, "Не указан номер сертификата.",
          "NomerDok"},
        {"2", R{"2a", [](const Ctx& c) { return t(c, "NomerDok") == QLatin1String("0"); },
                "Номер сертификата не должен быть нулевым.", "NomerDok"}},
        {"2", R{"2b", [](const Ctx& c) { return !onlyDigits(t(c, "NomerDok")); },
                "В номере сертификата должны быть только цифры.", "NomerDok"}},
        {"2", R{"2c", [](const Ctx& c) { return KolDigit(t(c, "NomerDok")) > 10; },
                "Номер сертификата указан некорректно, так как серия и номер указаны слитно.",
                core::RuleKind::Advises}},
        R{"3", [](const Ctx& c) { return !d(c, "DateExamen").isValid(); },
          "Не указана дата сдачи сертификационного экзамена.", "DateExamen"},
        {"3", R{"3a", [](const Ctx& c) { return AfterReportingMonth(d(c, "DateExamen"), c.ctx.dateOtch); },
                "Дата сдачи сертификационного экзамена слишком велика.", "DateExamen"}},
        {"3", R{"3b", [](const Ctx& c) { return TooSoonAfterBirth(d(c, "DateExamen"), c.ctx.bDate); },
                "Дата сдачи сертификационного экзамена не стыкуется с датой рождения.", "DateExamen"}},
        {"3", R{"3c", [](const Ctx& c) { return d(c, "DateExamen") > c.ctx.today; },
                "Дата сдачи сертификационного экзамена больше системной даты", "DateExamen"}},
        R{"4", [](const Ctx& c) { return !d(c, "DateVidach").isValid(); },
          "Дата выдачи сертификата не указана.", "DateVidach"},
        {"4", R{"4a",
                [](const Ctx& c) {
                    return d(c, "DateExamen").isValid() && d(c, "DateVidach") < d(c, "DateExamen");
                },
                "Дата выдачи сертификата меньше даты сдачи сертификационного экзамена.", "DateVidach"}},
        {"4",
         R{"4b",
           [](const Ctx& c) {
               return d(c, "DateExamen").isValid() && d(c, "DateExamen").daysTo(d(c, "DateVidach")) > 360;
           },
           "Дата выдачи сертификата значительно выше даты сдачи сертификационного экзамена.", "DateVidach"}},
        {"4", R{"4c", [](const Ctx& c) { return d(c, "DateVidach") > c.ctx.today; },
                "Дата выдачи сертификата больше системной даты", "DateVidach"}},
        R{"5", [](const Ctx& c) { return nl(c, "cVuzSuz") == 0; }, "Не указано образовательное учреждение.",
          "VuzSuz"},
        {"5",
         R{"5a",
           [](const Ctx& c) {
               return !(c.look.vuzValid && c.look.vuzValid(nl(c, "cVuzSuz"), d(c, "DateExamen")));
           },
           core::RuleText<Ctx>(
               QStringLiteral(
                   "Образовательное учреждение не соответствует дате сдачи сертификационного экзамена.") +
               CR + QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")),
           "VuzSuz"}},
        R{"6", [](const Ctx& c) { return nl(c, "cSpecDop") == 0; }, "Не указана специальность.", "SpecDop"},
        {"6",
         R{"6a", [](const Ctx& c) { return !specCurrent(c, nl(c, "cSpecDop")); },
           core::RuleText<Ctx>(QStringLiteral("Указана недействующая специальность.") + CR +
                               QStringLiteral("Необходимо заново выбрать специальность из справочника.")),
           "SpecDop"}},
        {"6", R{"6b", [](const Ctx& c) { return nl(c, "cSpecDop") == 1; },
                "По данной специальности сертификат не предполагается.", "SpecDop"}},
    };
    return rules;
}

core::Verdict CheckSertif(const data::Record& row, const EduContext& ctx, const SertifLookups& look,
                          const core::RuleHooks& hooks) {
    const SertifCheck c{row, ctx, look};
    return SertifRules().run(c, hooks);
}

SertifLookups SertifTableLookups() {
    SertifLookups l;
    l.specFrmr = [](long long cSpec) {
        return MapCode(QStringLiteral("rSpec"), QStringLiteral("cSpec"), cSpec, QStringLiteral("cSpecFrmr"));
    };
    l.specDop = [](long long code) {
        return SeekByCode<SpecDopInfo>(QStringLiteral("FrmrSpecDop"), QStringLiteral("cSpecDop"), core::Value(code),
                                       [](const data::Cursor& c) {
                                           SpecDopInfo s;
                                           s.name = c.text(c.field(QStringLiteral("SpecDop")));
                                           s.grup = c.text(c.field(QStringLiteral("Grup")));
                                           s.current = c.text(c.field(QStringLiteral("DateOut"))).trimmed().isEmpty();
                                           return s;
                                       });
    };
    l.vuzValid = VuzSuzValidUnfiltered;
    return l;
}

}  // namespace pf
