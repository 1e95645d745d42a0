/*
 * Tests a worker's personal details (citizenship, identity document, dates, sex, phone) against
 * one table that pairs conditions with Russian messages. ErrorRecvPrsnl runs that table over a
 * RuleInput into the caller's verdict, then looks through the newly added failures for a blocking
 * text to return. The small helpers ahead of the table hold the tests that need arithmetic or
 * trimming. Entries that depend on the context's interactive flag stay silent when it is off, as
 * in a batch pass.
 */
#include "register/rules/personal.h"

#include <algorithm>

#include "platform/core/dates.h"
#include "register/rules/terms.h"
#include "shell/frmrcodes.h"
#include "shell/utils.h"

namespace lorvekrules {

namespace {

using namespace terms;
using core::RuleKind;
using R = RuleInput;


// The age at `on` (days / 365.25) under a whole number of years, compared exactly as 4 * days
// against 1461 * years. Not computed, so false, when either date is empty.
bool AgeUnder(const QDate& birth, const QDate& on, int years) {
    // A missing birth date therefore never makes P6 or P33 fail.
    if (!birth.isValid() || !on.isValid()) return false;
    // Four times 365.25 is 1461, so the comparison stays in integers with no rounding. For 15
    // years the bound is 21915: 5478 days give 21912 and count as under, 5479 give 21916 and do
    // not.
    return 4 * birth.daysTo(on) < 1461LL * years;
}

// The trimmed text is exactly `n` digits 0-9 (a Russian passport's series and number).
bool Digits(const QString& text, int n) {
    const QString t = text.trimmed();
    // The explicit range admits only ASCII digits, where QChar::isDigit would also accept digits
    // of other scripts. An empty text fails on its size, since the table asks for 4 or 6.
    return t.size() == n && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An empty or all-blank text yields the null QChar, which equals none of the marks P26 and P30
// compare with; back() must not be called on an empty string.
QChar LastTrimmed(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? QChar() : t.back();
}

// Code 2 belongs to this group and to the foreign one, so a dual citizen may hold a Russian
// passport (P15) yet must also have a country given (P10).
bool RussianOrDual(int cGragd) {
    return cGragd == 1 || cGragd == 2;
}
bool ForeignOrDual(int cGragd) {
    return cGragd == 2 || cGragd == 3;
}

// The sex agrees with the patronymic's ending.
bool PolFitsOtch(const LorvekRow& r) {
    // The endings are compared in lower case as written. An empty patronymic, or one with another
    // ending, fits neither branch, and P2 then shows its notice.
    const QString otch = r.Otch.trimmed();
    const QString pol = r.Pol.trimmed();
    return (otch.endsWith(QStringLiteral("на")) && pol == QStringLiteral("Ж")) ||
           (otch.endsWith(QStringLiteral("ич")) && pol == QStringLiteral("М"));
}

// A Russian passport issued too young for the worker's age: A is the age at issue counting the
// day of issue, N the age a month before the reporting month. A passport is replaced at 20 and
// at 45, so a worker over 20 holding one issued before 20, or over 45 holding one issued before
// 44, holds an expired one or has wrong dates. Not computed without both dates.
bool PasportProsrochen(const R& in) {
    const LorvekRow& r = in.row;
    if (r.cVidPasp != 1 || !Given(r.bDate) || !Given(r.DatePasp) || !Given(in.ctx.DateOtch)) return false;
    // The added day counts the day of issue itself, so a passport issued 7304 days after birth
    // gives 4 * 7305 = 29220, exactly 20 years, and is not too early.
    const qint64 a4 = 4 * (r.bDate.daysTo(r.DatePasp) + 1);
    // Taking 30 days off gives a month's grace after the birthday: the first condition needs at
    // least 7336 days from birth to DateOtch, as 4 * 7306 = 29224 exceeds 29220, while 7335 days
    // only equal it.
    const qint64 n4 = 4 * (r.bDate.daysTo(in.ctx.DateOtch) - 30);
    // The second pair leaves a gap on purpose of its limits: a passport issued between 44 and 45
    // raises nothing, even when the worker is past 45.
    return (n4 > 1461LL * 20 && a4 < 1461LL * 20) || (n4 > 1461LL * 45 && a4 < 1461LL * 44);
}

// A set of single characters, not a phrase: P27 fails as soon as one of them occurs anywhere in
// the text.
const QString kBadKemVidan = QStringLiteral("()/\\*_\"'");

const core::RuleSet<R>& Table() {
    // Built once, on the first call, and shared by later ones. Conditions can overlap: with a
    // Russian passport and an empty series, those of both P16 and P19 hold.
    static const core::RuleSet<R> rules = {
        {"P1", [](const R& in) { return in.ctx.interactive && in.row.cGragd == 4; },
         "Указано, что у работника нет гражданства.", RuleKind::Notice},
        {"P2", [](const R& in) { return in.ctx.interactive && !PolFitsOtch(in.row); },
         "Нестыковка отчества с полом.", RuleKind::Notice},
        {"P3",
         [](const R& in) {
             return in.ctx.interactive &&
                    in.row.KemVidan.contains(QStringLiteral("обл."), Qt::CaseInsensitive);
         },
         "Сокращение <обл.> в реквизите <Кем выдан> не рекомендуется.", RuleKind::Notice},
        {"P4",
         [](const R& in) {
             // Zero means not given and is left to P11, so the notice is only for a code that was
             // filled in.
             const int v = in.row.cVoinObyz;
             return in.ctx.interactive && v > 0 && v != 2 && v != 3;
         },
         "Отношение к воинской обязанности указано как военнослужащий, призывник, служащий таможенных "
         "органов.",
         RuleKind::Notice},
        {"P5", [](const R& in) { return !Given(in.row.DateLpu); },
         "Не указана дата поступления в организацию."},
        {"P6",
         [](const R& in) { return Given(in.row.DateLpu) && AgeUnder(in.row.bDate, in.row.DateLpu, 15); },
         "Дата поступления в организацию не корректна к дате рождения."},
        {"P7", [](const R& in) { return Given(in.row.DateLpu) && Before(in.row.DateDol, in.row.DateLpu); },
         "Дата поступления в организацию (форма \"Реквизиты персонала\") "
         "больше даты назначения на должность (форма \"Реквизиты должности\")."},
        {"P8", [](const R& in) { return in.row.cPrichLpu == 0; },
         "Не указана причина поступления в организацию."},
        {"P9", [](const R& in) { return in.row.cGragd == 0; }, "Гражданство не указано."},
        {"P10", [](const R& in) { return ForeignOrDual(in.row.cGragd) && in.row.cStranaGrd == 0; },
         "Не указана страна у иностранного гражданина."},
        {"P11", [](const R& in) { return in.row.cVoinObyz == 0; },
         "Не указано отношение к воинской обязанности."},
        {"P12", [](const R& in) { return Blank(in.row.Pol); }, "Пол работника не указан."},
        {"P13",
         [](const R& in) {
             // The phone is optional: a blank one passes, and only a filled one is checked for its
             // format.
             return in.ctx.interactive && !Blank(in.row.TelefonP) && !OkFrmrTelefon(in.row.TelefonP);
         },
         "В номере телефона должно быть десять цифр.", RuleKind::Warning},
        {"P14", [](const R& in) { return RussianOrDual(in.row.cGragd) && in.row.cVidPasp > 1; },
         "Для гражданина РФ указан документ отличный от паспорта РФ."},
        {"P15", [](const R& in) { return in.row.cVidPasp == 1 && !RussianOrDual(in.row.cGragd); },
         "Имеется паспорт РФ, но нет гражданства РФ."},
        // The series and number of a Russian passport are digits, as the messages say: a length
        // alone would let letters through.
        {"P16", [](const R& in) { return in.row.cVidPasp == 1 && !Digits(in.row.SeriaPasp, 4); },
         "Серия паспорта РФ должна состоять из четырех цифр."},
        {"P17", [](const R& in) { return in.row.cVidPasp == 1 && !Digits(in.row.NomerPasp, 6); },
         "Номер паспорта РФ должен состоять из шести цифр."},
        {"P18", [](const R& in) { return in.row.cVidPasp == 0; },
         "Не указан вид документа, удостоверяющего личность."},
        {"P19", [](const R& in) { return Blank(in.row.SeriaPasp); },
         "Не указана серия документа, удостоверяющего личность (при отсутствии указывается прочерк <->)."},
        {"P20",
         [](const R& in) { return !Blank(in.row.SeriaPasp) && in.row.SeriaPasp.trimmed().contains(u' '); },
         "В серии документа, удостоверяющим личность не должно быть пробелов."},
        {"P21", [](const R& in) { return !Blank(in.row.SeriaPasp) && in.row.SeriaPasp.contains(u'_'); },
         "В серии документа, удостоверяющим личность не должно быть знака <_>."},
        {"P22",
         [](const R& in) {
             const QString& s = in.row.SeriaPasp;
             // A lone dash is the agreed mark for a document without a series, so "-" passes with
             // its trimmed size of 1, while "12-34" fails with 5. For a Russian passport P16 still
             // demands four digits.
             return !Blank(s) && s.contains(u'-') && s.trimmed().size() > 1;
         },
         "В серии документа, удостоверяющим личность не должно быть знака -."},
        {"P23", [](const R& in) { return Blank(in.row.NomerPasp); },
         "Не указан номер документа, удостоверяющего личность (при отсутствии указывается прочерк <->)."},
        {"P24",
         [](const R& in) { return !Blank(in.row.NomerPasp) && in.row.NomerPasp.trimmed().contains(u' '); },
         "В номере документа, удостоверяющим личность не должно быть пробелов."},
        {"P25", [](const R& in) { return Blank(in.row.KemVidan); },
         "Не указано кем выдан документ, удостоверяющий личность."},
        {"P26",
         [](const R& in) {
             const QChar c = LastTrimmed(in.row.KemVidan);
             return c == u',' || c == u';' || c == u':';
         },
         "Реквизит <Кем выдан> имеет неверное окончание."},
        {"P27",
         [](const R& in) {
             const QString& k = in.row.KemVidan;
             return std::any_of(kBadKemVidan.begin(), kBadKemVidan.end(),
                                [&k](QChar c) { return k.contains(c); });
         },
         "В реквизите <Кем выдан> не должно быть недопустимых символов (скобок, слэшей, кавычек)."},
        {"P28",
         [](const R& in) { return in.row.KemVidan.contains(QStringLiteral("-м"), Qt::CaseInsensitive); },
         "В реквизите <Кем выдан> не должно быть сочетания -м."},
        {"P29",
         [](const R& in) {
             const QString& k = in.row.KemVidan;
             // The size test has to come first, because begin() + 3 would run past the end of a
             // shorter text.
             return k.size() >= 3 &&
                    std::all_of(k.begin(), k.begin() + 3, [](QChar c) { return c >= u'0' && c <= u'9'; });
         },
         "Реквизит <Кем выдан> указан некорректно."},
        {"P30", [](const R& in) { return LastTrimmed(in.row.KemVidan) == u'-'; },
         "Реквизит <Кем выдан> имеет неверное окончание."},
        {"P31", [](const R& in) { return !Blank(in.row.KemVidan) && IsLatinInStr(in.row.KemVidan); },
         "В реквизите <Кем выдан> не должно быть латинских букв."},
        {"P32", [](const R& in) { return !Given(in.row.DatePasp); },
         "Не указана дата выдачи документа, удостоверяющего личность."},
        {"P33",
         [](const R& in) { return Given(in.row.DatePasp) && AgeUnder(in.row.bDate, in.row.DatePasp, 13); },
         "Дата выдачи документа, удостоверяющего личность некорректна к дате рождения."},
        {"P34",
         [](const R& in) {
             const QDate& d = in.row.DatePasp;
             // Both limits apply. With DateOtch on 1 March and today on 20 March, an issue date of
             // 16 March passes and 17 March fails; with today on 10 March, 11 March already fails.
             return Given(d) && (d > in.ctx.DateOtch.addDays(15) || d > in.ctx.today);
         },
         "Дата выдачи документа, удостоверяющего личность слишком велика."},
        {"P35", PasportProsrochen,
         [](const R& in) {
             // The text is computed per row because it quotes the birth date, which
             // PasportProsrochen has already required to be given.
             return QStringLiteral("Паспорт гражданина РФ просрочен или даты рождения (") +
                    core::dtoc(in.row.bDate) + QStringLiteral(") и выдачи паспорта указаны неверно.");
         },
         RuleKind::Advises},
    };
    return rules;
}

}  // namespace

// Exposes the same table ErrorRecvPrsnl runs, so a caller that lists the rules sees the ones
// applied.
const core::RuleSet<RuleInput>& PrsnlRules() {
    return Table();
}

QString ErrorRecvPrsnl(const RuleInput& in, RegisterVerdict& v) {
    // The verdict may already hold failures from other rules; remembering the count keeps their
    // texts out of the returned one.
    const std::size_t before = v.rules.failures.size();
    RunRules(Table(), in, v);
    QString error;
    // There is no early exit, so with several new blocking failures the last one's text is
    // returned. Notices, warnings and advice stay in the verdict but leave the result empty.
    for (std::size_t i = before; i < v.rules.failures.size(); ++i)
        if (v.rules.failures[i].kind == RuleKind::Blocks) error = v.rules.failures[i].text;
    return error;
}

// Starts from an empty verdict and drops the returned text, since the verdict carries the failures
// themselves.
RegisterVerdict ErrorRecvPrsnl(const RuleInput& in) {
    RegisterVerdict v;
    ErrorRecvPrsnl(in, v);
    return v;
}

}  // namespace lorvekrules
