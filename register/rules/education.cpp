/*
 * Checks a register row's internship, specialities, training, certificate, category and diploma
 * against two rule tables. A rule pairs a condition on RuleInput with a message, fixed or built
 * from the row, and may add a kind and effects. EducationRuleSets hands out the two entry
 * functions: OkErrLrvMedFarm runs QualificationRules and then corrects the training flags in the
 * verdict, while TestObraz runs ObrazRules. Conditions only read their input, and small shared
 * predicates are used plain in one rule and negated in a neighbour, so that related rules do not
 * report the same finding twice. Changing such a predicate therefore shifts several rules at once.
 */
#include "register/rules/education.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/core/dates.h"
#include "register/commonlorvek.h"
#include "register/rules/terms.h"
#include "shell/dolfilters.h"
#include "shell/spislpu.h"
#include "shell/utils.h"

namespace lorvekrules {

namespace {

using namespace terms;
using core::RuleKind;
using R = RuleInput;

constexpr std::array<int, 4> kTypeUcherMed = {4, 5, 6, 7};  // medical organisations
// Groups of posts whose speciality is compared at all; a post of another group never gives a
// mismatch.
constexpr std::array<int, 4> kStatusSpecTest = {2, 3, 4, 5};
// Posts left out of the comparison although their group is in the list above.
constexpr std::array<int, 4> kDolBezSpecTest = {4148, 4163, 4144, 4169};
// Departments where post 4194 may be held with speciality 40809.
constexpr std::array<int, 7> kOtd4194 = {146, 147, 228, 439, 440, 460, 470};
// Posts for which Q46 demands the additional attribute cUtochDol.
constexpr std::array<int, 11> kDolUtoch = {4182, 4053, 4055, 4054, 4275, 4276, 4178, 4070, 4239, 4277, 4317};
// Posts for which Q47 demands cUtochDol and Q48 rejects the value 2.
constexpr std::array<int, 8> kDolFeldsher = {4146, 4010, 4009, 4250, 4008, 4264, 4145, 4194};
// Codes that Q49 does not accept as the row's cSpec. Some of them are still valid diploma
// specialities in kSpecDipl.
constexpr std::array<long long, 4> kSpecWrong = {40500, 40300, 40401, 40600};
constexpr std::array<int, 3> kUchebHand = {4709, 4710, 4711};  // institutions named by hand
constexpr std::array<int, 3> kDolNeMed = {4281, 4322, 4323};   // posts without medical education
constexpr std::array<int, 3> kDolMed = {4271, 4283, 4177};     // posts that need it
constexpr long long kSpecOzz = 9999999;                        // public health organisation
constexpr long long kSpecDiplDop = 10000007;                   // speciality named in SpecDiplDp
// Taken as an institution without medical education: E16 does not object to it, E17 does, and E14
// does not ask for a diploma series.
constexpr int kUchebOther = 9999;

// The codes are in no numeric order, so a search that expects sorted data would miss some. When a
// code is removed, lower the array size as well: an unfilled element is 0, and a row without a
// speciality would then count as listed.
constexpr std::array<long long, 36> kSpecDipl = {
    40100,    40201,    40300,    40401,    40500,    10000031, 40802,    40803,    40804,
    40805,    40811,    40814,    40815,    10000002, 10000004, 10000005, 10000006, 10000007,
    10000019, 10000020, 10000021, 10000022, 10000025, 10000030, 10000028, 10000032, 10000029,
    40308,    10000033, 40823,    10000024, 10000035, 10000037, 10000038, 40202,    10000000};

// An empty date stays empty, so a limit derived from a missing date is itself missing.
QDate Plus(const QDate& d, int days) {
    return d.isValid() ? d.addDays(days) : d;
}

// A difference of dates in days against a number of years of 365.25 days, compared exactly in
// hundredths of a year (400 × days against 1461 × hundredths); false when either date is empty,
// since the difference is not computed.
qint64 Compare(const QDate& from, const QDate& to, double years) {
    // The sign tells over, exact or under. For 5 years the right side is 1461 × 500 = 730500: 1826
    // days give 730400, not yet over, and 1827 days give 730800, over. Rounding turns 0.3 years
    // into exactly 30 hundredths. Callers check both dates first, because daysTo returns 0 for an
    // invalid one and would pass for no time elapsed.
    return 400 * from.daysTo(to) - 1461 * std::llround(years * 100);
}
// Strict, like YearsUnder: exactly 1461 days against 4 years is neither over nor under.
bool YearsOver(const QDate& from, const QDate& to, double years) {
    return from.isValid() && to.isValid() && Compare(from, to, years) > 0;
}
bool YearsUnder(const QDate& from, const QDate& to, double years) {
    return from.isValid() && to.isValid() && Compare(from, to, years) < 0;
}
// The difference of years of two dates under a limit; false when either is empty.
bool YearGapUnder(const QDate& earlier, const QDate& later, int years) {
    // Only calendar years are subtracted, months and days do not count. From December 2000 to
    // January 2018 the gap is 18, so it is not under 18 although the full years are 17.
    if (!earlier.isValid() || !later.isValid()) return false;
    return later.year() - earlier.year() < years;
}

// The worker's age at the reporting month in whole years (0 without a birth date).
QString WholeYears(const R& in) {
    return QString::number(core::ageYears(in.row.bDate, in.ctx.DateOtch));
}

bool MedOrg(const Context& c) {
    return In(kTypeUcherMed, c.cTypeUcher);
}
bool OnList(const Context& c, const QString& list) {
    // A context without the inList function counts as not on the list; calling an empty
    // std::function would throw.
    return c.inList && c.inList(list, QDate());
}

// B: the end of the internship when given, else the diploma.
QDate B(const LorvekRow& r) {
    return Given(r.DateDopObr) ? r.DateDopObr : r.DateDipl;
}

// An unused slot of the post holds 0, so a code of 0 would match it. Callers make sure the code is
// above 0 first.
bool InPostSpecs(const PostValues& p, long long code) {
    return code == p.cSpec1 || code == p.cSpec2 || code == p.cSpec3 || code == p.cSpec4 || code == p.cSpec5;
}
bool PostSpecsEmpty(const PostValues& p) {
    return p.cSpec1 == 0 && p.cSpec2 == 0 && p.cSpec3 == 0 && p.cSpec4 == 0 && p.cSpec5 == 0;
}

// The speciality of the training in rSpec: its trimmed name and group (empty and 0 when the
// dictionary does not hold it).
struct SpecOf {
    QString S;
    int G = 0;
};
// Queries the lookups on every call, so a rule that needs both name and group should keep the
// result, as SL does.
SpecOf Spec(const R& in) {
    const std::optional<Lookups::Spec> s = in.lookups.spec(in.row.cSpec);
    if (!s) return {};
    return {s->Spec.trimmed(), s->Status};
}
// S + " (" + L + ")", L being the label of the speciality's group.
QString SL(const R& in) {
    const SpecOf s = Spec(in);
    return s.S + QStringLiteral(" (") + StatusSpec(s.G) + QStringLiteral(")");
}
// A speciality missing from rSpec has group 0 and so disagrees with every post of groups 2 to 5,
// which are the only ones SpecialityMismatch lets through.
bool GroupsAgree(const R& in) {
    return in.post.Status == Spec(in).G;
}

// Q3's and E11/E12's ages at a date, from the birth date (not computed without one).
bool AgeUnder(const R& in, const QDate& on, double years) {
    return YearsUnder(in.row.bDate, on, years);
}
bool AgeOver(const R& in, const QDate& on, double years) {
    return YearsOver(in.row.bDate, on, years);
}

// Counts calendar years: for any reporting month of 2023, a plan in December 2024 is accepted and
// one in January 2025 is too far. Q22 and Q23 exclude this case, so such a date is reported once.
bool Q21Case(const R& in) {
    return Given(in.row.DtPlanUch) && in.row.DtPlanUch.year() - in.ctx.DateOtch.year() > 1;
}

// A renewal date is superfluous while the category is less than 3 years old at the reporting
// month. Q40 excludes this case, because Q39 already asks for the date to be removed.
bool Q39Case(const R& in) {
    const LorvekRow& r = in.row;
    return Given(r.DtProdlKtg) && Given(r.DateKateg) && YearsUnder(r.DateKateg, in.ctx.DateOtch, 3);
}

// Accepts a category date from the start of 2000 up to 30 days past the first day of the reporting
// month. Q43 reports what falls outside, and Q44 judges expiry only inside.
bool KategInLimits(const R& in) {
    const LorvekRow& r = in.row;
    return Given(r.DateKateg) && !Before(r.DateKateg, QDate(2000, 1, 1)) &&
           !After(r.DateKateg, Plus(in.ctx.DateOtch, 30));
}

// The advisory part of the training rules: nothing planned and no status.
bool NothingPlanned(const LorvekRow& r) {
    return !Given(r.DtPlanUch) && r.cStatusLrv == 0;
}

bool HandUcheb(const LorvekRow& r) {
    return In(kUchebHand, r.cUcheb);
}
// Finds the word anywhere in the text, whatever its case. The literals are Cyrillic, hence
// fromUtf8 and not fromLatin1.
bool Has(const QString& text, const char* what) {
    return text.contains(QString::fromUtf8(what), Qt::CaseInsensitive);
}

// Both flags travel with Q18 and Q19; OkErrLrvMedFarm may clear them again afterwards.
const core::RuleEffects kTraining{kOkErrorUcheb | kProsrochUcheb};

}  // namespace

bool SpecDipl(long long code) {
    return In(kSpecDipl, code);
}

// A training document, when given, decides alone: with a diploma ten years old and a document two
// years old the training is not overdue. Without a document the time runs from B. With no date at
// all the result is false, since YearsOver needs both ends.
bool TrainingOverdue(const RuleInput& in) {
    const LorvekRow& r = in.row;
    if (Given(r.DtPovKv)) return YearsOver(r.DtPovKv, in.ctx.DateOtch, 5);
    return YearsOver(B(r), in.ctx.DateOtch, 5);
}

// True when the row's speciality does not fit its post and no exemption applies. Q11, Q12 and Q13
// share it and differ only in the message they choose.
bool SpecialityMismatch(const RuleInput& in) {
    const LorvekRow& r = in.row;
    const PostValues& p = in.post;
    // A row without a speciality is no mismatch. This also keeps 0 from matching an empty slot of
    // the post further down.
    if (r.cSpec <= 0) return false;
    const int G = Spec(in).G;
    // After the group test each line is an exemption, and one that holds is enough to make the
    // result false. For post 4007 the diploma must be under 0.3 years old: 109 days exempt it, 110
    // do not, nor does a missing date. A planned speciality that fits the post excuses the current
    // one. The last line covers posts that name no specialities, where equal groups suffice:
    // Status 2, five zeros and G 2 give no mismatch.
    return In(kStatusSpecTest, p.Status) &&                                      //
           !In(kDolBezSpecTest, r.cDol) &&                                       //
           !(r.cDol == 4170 && OnList(in.ctx, spislpu::Dol4170)) &&              //
           !(r.cDol == 4007 && YearsUnder(r.DateDipl, in.ctx.DateOtch, 0.3)) &&  //
           !(r.cDol == 4194 && In(kOtd4194, r.cOtd) && r.cSpec == 40809) &&      //
           !InPostSpecs(p, r.cSpec) &&                                           //
           !(r.cSpecUch > 0 && InPostSpecs(p, r.cSpecUch)) &&                    //
           !(p.Status == G && PostSpecsEmpty(p));
}

const core::RuleSet<RuleInput>& QualificationRules() {
    // Built on the first call and then shared. An entry that names no kind takes the default of
    // the rule set. The text is a function where it quotes values of the row and a plain string
    // elsewhere.
    static const core::RuleSet<R> rules = {
        // Internship or residency.
        {"Q1",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // BezIntern is the way to state that there was no internship, and setting it silences
             // this advice. Q7 reports the opposite case, the option set together with a date.
             return Vrach(in) && OsnVnesh(r) && MedOrg(in.ctx) && !Given(r.DateDopObr) && r.cDol != 4280 &&
                    !r.BezIntern;
         },
         "Интернатура (ординатура) не указана. Если её нет и быть не может, то в форме "
         "<Реквизиты должности>, вкладка <Примечание> укажите соответствующую опцию.",
         RuleKind::Advises},
        {"Q2",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Needs the date that Q1 finds missing, so the two never appear together.
             return Vrach(in) && OsnVnesh(r) && MedOrg(in.ctx) && Given(r.DateDopObr) && r.cSpcDopObr == 0;
         },
         "Специальность интернатуры (ординатуры) не указана."},
        {"Q3",
         [](const R& in) {
             const QDate& d = in.row.DateDopObr;
             // Shown only in an interactive run. Exactly 20 or 40 years passes, and without a
             // birth date neither age test holds.
             return in.ctx.interactive && Given(d) && (AgeUnder(in, d, 20) || AgeOver(in, d, 40));
         },
         "Дата окончания прохождения интернатуры (ординатуры) не попадает в возраст "
         "от 20 до 40 лет.",
         RuleKind::Notice},
        {"Q4",
         [](const R& in) {
             // DateOtch is the first day of the month, so 30 days on reaches roughly to its end:
             // for a month that starts on 1 March the limit is 31 March.
             return Given(in.row.DateDopObr) && After(in.row.DateDopObr, Plus(in.ctx.DateOtch, 30));
         },
         "Некорректная дата окончания прохождения интернатуры (ординатуры)."},
        {"Q5",
         [](const R& in) { return Given(in.row.DateDopObr) && Before(in.row.DateDopObr, in.row.DateDipl); },
         "Дата окончания прохождения интернатуры (ординатуры) меньше даты получения диплома."},
        {"Q6",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Fires from 1827 days between diploma and internship; a missing diploma date keeps
             // it quiet.
             return in.ctx.interactive && Given(r.DateDopObr) && YearsOver(r.DateDipl, r.DateDopObr, 5);
         },
         [](const R& in) {
             return QStringLiteral(
                        "Относительно даты диплома дата окончания прохождения интернатуры (ординатуры) "
                        "слишком велика (") +
                    D(in.row.DateDipl) + QStringLiteral(", ") + D(in.row.DateDopObr) + QStringLiteral(").");
         },
         RuleKind::Notice},
        {"Q7", [](const R& in) { return Given(in.row.DateDopObr) && in.row.BezIntern; },
         "Указана опция, что у работника не было интернатуры (ординатуры), "
         "однако интернатура (ординатура) указана.",
         RuleKind::Advises},
        // Specialities.
        {"Q8",
         [](const R& in) { return in.row.cSpecDipl == 0 && in.row.cSpcDopObr == 0 && in.row.cSpec == 0; },
         "Ни одна из специальностей не указана !!!"},
        {"Q9",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Any one of the three dates proves that some training, certificate or category
             // exists, and each of them needs a speciality to belong to.
             return r.cSpec == 0 && (Given(r.DtPovKv) || Given(r.DtVidProdl) || Given(r.DateKateg));
         },
         "Специальность повышения квалификации (сертификата, категории) не указана."},
        {"Q10", [](const R& in) { return in.row.cSpec == 40100 && !in.row.Akkred; },
         "Для специальности лечебное дело (врачи) не указан признак аккредитации."},
        {"Q11", [](const R& in) { return SpecialityMismatch(in) && !GroupsAgree(in); },
         [](const R& in) {
             // Q11 to Q13 divide one mismatch among them. Different groups lead to this message;
             // equal groups lead to Q12 when a speciality is planned and to Q13 when none is.
             return QStringLiteral("Статус специальности повышения квалификации (") + SL(in) +
                    QStringLiteral(") не соответствует статусу должности.");
         },
         RuleKind::Advises},
        {"Q12", [](const R& in) { return SpecialityMismatch(in) && GroupsAgree(in) && in.row.cSpecUch > 0; },
         [](const R& in) {
             // The planned speciality can be named as unsuitable here, because a fitting one would
             // have made SpecialityMismatch false.
             return QStringLiteral("Действующая специальность повышения квалификации (") + SL(in) +
                    QStringLiteral(") и планируемая не соответствуют занимаемой должности.");
         },
         RuleKind::Advises},
        {"Q13", [](const R& in) { return SpecialityMismatch(in) && GroupsAgree(in) && in.row.cSpecUch == 0; },
         [](const R& in) {
             // The diploma date is quoted since it tells the reader how recent the education is.
             return QStringLiteral("Специальность повышения квалификации (") + SL(in) +
                    QStringLiteral(") не соответствует занимаемой должности (диплом ") + D(in.row.DateDipl) +
                    QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q14",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Either the current or the planned speciality may be the required one. A row with no
             // current speciality is left to other rules.
             return r.cSpec > 0 && MedOrg(in.ctx) && r.cDol == 4049 && r.cSpec != kSpecOzz &&
                    r.cSpecUch != kSpecOzz;
         },
         [](const R& in) {
             return QStringLiteral(
                        "У главного врача должна быть специальность <Организация здравоохранения и "
                        "общественное здоровье> (возраст - ") +
                    WholeYears(in) + QStringLiteral(", дата назначения на должность - ") + D(in.row.DateDol) +
                    QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q15",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Concerns only a plan that leads away from speciality 40801; a planned code of 0
             // means no plan and is accepted.
             return r.cDol == 4193 && r.cSpec == 40801 && r.cSpecUch != 0 && r.cSpecUch != 40801;
         },
         [](const R& in) {
             return QStringLiteral("Специальность повышения квалификации (") + SL(in) +
                    QStringLiteral(") не соответствует занимаемой должности.");
         },
         RuleKind::Advises},
        // Further and planned training.
        {"Q16", [](const R& in) { return Given(in.row.DtPlanUch) && in.row.cSpecUch == 0; },
         "Не указана специальность, по которой планируется отправка работника на курсы повышения "
         "квалификации."},
        {"Q17", [](const R& in) { return in.row.cSpecUch > 0 && !Given(in.row.DtPlanUch); },
         "Не указана планируемая дата отправки работника на курсы повышения квалификации, "
         "однако указана специальность, по которой будет проходить учеба."},
        {"Q18",
         [](const R& in) { return !Given(in.row.DtPovKv) && TrainingOverdue(in) && NothingPlanned(in.row); },
         [](const R& in) {
             // Q18 and Q19 split the overdue case by whether a document date exists, matching the
             // two branches of TrainingOverdue, so at most one of them fires.
             return QStringLiteral(
                        "НЕ УКАЗАНА дата выдачи документа о повышении квалификации (переподготовки, "
                        "стажировки, аккредитации) (возраст - ") +
                    WholeYears(in) + QStringLiteral(").");
         },
         RuleKind::Advises, kTraining},
        {"Q19",
         [](const R& in) { return Given(in.row.DtPovKv) && TrainingOverdue(in) && NothingPlanned(in.row); },
         [](const R& in) {
             // Can quote DtPovKv because the condition has required it; the five years were
             // counted from this date.
             return QStringLiteral(
                        "Дата выдачи документа о повышении квалификации (переподготовки) ПРОСРОЧЕНА (") +
                    D(in.row.DtPovKv) + QStringLiteral(", возраст - ") + WholeYears(in) +
                    QStringLiteral(").");
         },
         RuleKind::Advises, kTraining},
        {"Q20",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // The distance is taken without its sign, so a plan shortly before the document
             // counts as well as one shortly after: 364 days either way fires, 365 does not. The
             // specialities must be equal, since training in another one is a separate plan.
             return Given(r.DtPlanUch) && Given(r.DtPovKv) && std::abs(r.DtPovKv.daysTo(r.DtPlanUch)) < 365 &&
                    r.cSpec == r.cSpecUch;
         },
         [](const R& in) {
             return QStringLiteral("Планируемую дату учебы (") + D(in.row.DtPlanUch) +
                    QStringLiteral(
                        ") необходимо удалить (раздел \"Примечание\"), "
                        "так как у работника имеется повышение квалификации (") +
                    D(in.row.DtPovKv) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q21", Q21Case,
         [](const R& in) {
             return QStringLiteral("Планировать учебу работника возможно не далее следующего года (") +
                    D(in.row.DtPlanUch) + QStringLiteral(").");
         }},
        {"Q22",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // 1826.25 is five years of 365.25 days, and the plan may run up to 90 days beyond
             // them: 1916 days after B leave 89.75 and pass, 1917 leave 90.75 and are too many.
             // The plan must also lie more than 400 days past the reporting date. B is checked
             // first, because daysTo from an empty date would return 0.
             return Given(r.DtPlanUch) && !Q21Case(in) && !Given(r.DtPovKv) && Given(B(r)) &&
                    B(r).daysTo(r.DtPlanUch) - 1826.25 > 90 && in.ctx.DateOtch.daysTo(r.DtPlanUch) > 400 &&
                    r.cStatusLrv == 0;
         },
         [](const R& in) {
             return QStringLiteral("Планируемая дата отправки работника на учебу (") + D(in.row.DtPlanUch) +
                    QStringLiteral(") слишком велика.");
         },
         RuleKind::Advises},
        {"Q23",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // The same limits as in Q22, counted from the training document. Q22 requires that
             // document to be missing, so only one of the two can fire.
             return Given(r.DtPlanUch) && !Q21Case(in) && Given(r.DtPovKv) &&
                    r.DtPovKv.daysTo(r.DtPlanUch) - 1826.25 > 90 &&
                    in.ctx.DateOtch.daysTo(r.DtPlanUch) > 400 && r.cStatusLrv == 0;
         },
         [](const R& in) {
             return QStringLiteral(
                        "Планируемая дата отправки работника на курсы повышения квалификации слишком "
                        "велика (") +
                    D(in.row.DtPlanUch) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q24", [](const R& in) { return in.row.DniUcheb < 0 || in.row.DniUcheb > 150; },
         "Продолжительность учебы указана некорректно."},
        // The specialist certificate and its expected date.
        {"Q25", [](const R& in) { return in.row.OkSertif && !Given(in.row.DtVidProdl); },
         "Дата сдачи сертификационного экзамена не указана."},
        {"Q26",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Any one bound is enough: fewer than 18 calendar years after birth, before 1980, or
             // more than 60 days past the reporting date. Without a birth date the first bound is
             // skipped and the other two still apply.
             return r.OkSertif && Given(r.DtVidProdl) &&
                    (YearGapUnder(r.bDate, r.DtVidProdl, 18) || Before(r.DtVidProdl, QDate(1980, 1, 1)) ||
                     After(r.DtVidProdl, Plus(in.ctx.DateOtch, 60)));
         },
         "НЕКОРРЕКТНАЯ дата сдачи сертификационного экзамена."},
        {"Q27",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // An expired certificate is accepted in silence when an expected date, a refused
             // extension or a worker's status explains it. Once an expected date is given, Q28
             // watches that date instead.
             return r.OkSertif && Given(r.DtVidProdl) && YearsOver(r.DtVidProdl, in.ctx.DateOtch, 5) &&
                    !Given(r.DtOgSert) && !r.BezProdl && r.cStatusLrv == 0;
         },
         [](const R& in) {
             return QStringLiteral("Сертификат специалиста просрочен (") + D(in.row.DtVidProdl) +
                    QStringLiteral(
                        "). В форме <Реквизиты должности>, "
                        "вкладка <Примечание> укажите ожидаемую дату получения сертификата (аккредитации).");
         },
         RuleKind::Advises},
        {"Q28",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Does not ask whether the present certificate has expired; an expected date that has
             // arrived is reported in either case.
             return r.OkSertif && Given(r.DtVidProdl) && Given(r.DtOgSert) &&
                    !After(r.DtOgSert, in.ctx.DateOtch);
         },
         [](const R& in) {
             return QStringLiteral("Ожидаемая дата получения сертификата (аккредитации) просрочена (") +
                    D(in.row.DtOgSert) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q29", [](const R& in) { return in.row.OkSertif && Blank(in.row.SeriaSert); },
         "Серия сертификата не указана (при отсутствии указывается прочерк)."},
        {"Q30",
         [](const R& in) {
             // One number is enough, so the rule fires only when both read as zero.
             return in.row.OkSertif && ReadsAsZero(in.row.NomerSert) && ReadsAsZero(in.row.RegNomSert);
         },
         "Должен быть указан либо номер сертификата, либо его регистрационный номер."},
        {"Q31",
         [](const R& in) { return in.row.OkSertif && in.ctx.interactive && KolDigit(in.row.NomerSert) > 10; },
         "Номер сертификата указан некорректно, так как серия и номер указаны слитно.", RuleKind::Warning},
        {"Q32", [](const R& in) { return in.row.OkSertif && in.row.NeVozmSert; },
         "Ошибочно указано, что работнику отказано в получении сертификата."},
        {"Q33",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // A missing certificate is excused by any of four things: a status, a recorded
             // refusal, accreditation or an expected date. The last of these passes the row on to
             // Q34.
             return !r.OkSertif && r.cStatusLrv == 0 && !r.NeVozmSert && !r.Akkred && !Given(r.DtOgSert);
         },
         "Сертификат специалиста не указан. В форме <Реквизиты должности>, "
         "вкладка <Примечание> укажите ожидаемую дату получения сертификата (аккредитации).",
         RuleKind::Advises},
        {"Q34",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Repeats the conditions of Q33 with the expected date present, so the two exclude
             // each other. Q28 tests for not after the first day of the month, this rule for
             // before it.
             return !r.OkSertif && r.cStatusLrv == 0 && !r.NeVozmSert && !r.Akkred && Given(r.DtOgSert) &&
                    Before(r.DtOgSert, in.ctx.DateOtch);
         },
         [](const R& in) {
             return QStringLiteral("Ожидаемая дата получения сертификата (аккредитации) просрочена (") +
                    D(in.row.DtOgSert) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q35", [](const R& in) { return After(in.row.DtOgSert, Plus(in.ctx.DateOtch, 400)); },
         [](const R& in) {
             // Does not look at OkSertif, so the limit of 400 days holds with and without a
             // certificate.
             return QStringLiteral("Ожидаемая дата получения сертификата (аккредитации) слишком велика (") +
                    D(in.row.DtOgSert) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q36", [](const R& in) { return Given(in.row.DtOgSert) && in.row.DtOgSert.year() < 2005; },
         [](const R& in) {
             return QStringLiteral("Ожидаемая дата получения сертификата (аккредитации) очень мала  (") +
                    D(in.row.DtOgSert) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q37",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Each statement counts as 0 or 1, and any two of them contradict each other. A
             // refusal together with an expected date gives 2 and fires; either alone gives 1.
             return int(r.NeVozmSert) + int(r.BezProdl) + int(Given(r.DtOgSert)) >= 2;
         },
         "Не стыкуются между собой указанные реквизиты: Работнику отказано в выдаче сертификата, "
         "Специалисту отказано в продлении сертификата, ожидаемая дата получения сертификата (аккредитации).",
         RuleKind::Advises},
        // The qualification category.
        {"Q38",
         [](const R& in) {
             // Compares calendar years only, so a category in the year of the twentieth birthday
             // passes even if it precedes the day.
             return Given(in.row.DateKateg) && YearGapUnder(in.row.bDate, in.row.DateKateg, 20);
         },
         "Дата категории не стыкуется с датой рождения.", RuleKind::Advises},
        {"Q39", Q39Case,
         "Дату продления категории необходимо удалить (раздел \"Примечание\"), "
         "так как у работника имеется действующая категория.",
         RuleKind::Advises},
        {"Q40",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // The date is moved 60 days ahead before the comparison, which gives the worker that
             // much time after the planned renewal.
             return Given(r.DtProdlKtg) && !Q39Case(in) && Before(Plus(r.DtProdlKtg, 60), in.ctx.DateOtch);
         },
         [](const R& in) {
             return QStringLiteral(
                        "Дата продления категории, указанная в разделе <Примечание>, просрочена (") +
                    D(in.row.DtProdlKtg) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q41", [](const R& in) { return After(in.row.DtProdlKtg, Plus(in.ctx.DateOtch, 400)); },
         [](const R& in) {
             return QStringLiteral(
                        "Дата продления категории, указанная в разделе <Примечание>, слишком велика (") +
                    D(in.row.DtProdlKtg) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"Q42", [](const R& in) { return in.row.cKateg > 0 && !Given(in.row.DateKateg); },
         "Дата категории не указана."},
        {"Q43",
         [](const R& in) { return in.row.cKateg > 0 && Given(in.row.DateKateg) && !KategInLimits(in); },
         [](const R& in) {
             // For a row with a category, Q42 reports a missing date, Q43 a date out of range and
             // Q44 an expired one. Each requires what the one before found lacking, so only one
             // applies.
             return QStringLiteral("Дата категории выходит за допустимые пределы (") + D(in.row.DateKateg) +
                    QStringLiteral(").");
         }},
        {"Q44",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // The 60 days are added to the start of the term, so the category counts as expired
             // from 1887 days on: 60 of grace and 1827 for over five years. A renewal date or a
             // status silences the rule.
             return r.cKateg > 0 && KategInLimits(in) &&
                    YearsOver(Plus(r.DateKateg, 60), in.ctx.DateOtch, 5) && !Given(r.DtProdlKtg) &&
                    r.cStatusLrv == 0;
         },
         [](const R& in) {
             QString text = QStringLiteral("Дата присвоения (подтверждения) категории просрочена (") +
                            D(in.row.DateKateg) + QStringLiteral(", возраст - ") + WholeYears(in) +
                            QStringLiteral(").");
             // A worker over 60 may let the category lapse, so the text adds how to drop it.
             // Without a birth date AgeOver is false and the sentence is left out.
             if (AgeOver(in, in.ctx.DateOtch, 60))
                 text += QStringLiteral(
                     " Если категория не будет подтверждаться, "
                     "то из реквизитов должности её надо удалить.");
             return text;
         },
         RuleKind::Advises},
        {"Q45", [](const R& in) { return in.row.Akkred && in.row.NeVozmSert; },
         "У работника указана аккредитация, поэтому опция об отказе выдачи сертифката указана ошибочно."},
        // The post's clarification.
        {"Q46", [](const R& in) { return In(kDolUtoch, in.row.cDol) && in.row.cUtochDol == 0; },
         "Необходимо указать \"Дополнительный реквизит должности\" "
         "(вкладка \"Примечание\", кнопка \"Дополнит. реквизиты\"). "
         "Для работников с высшим медицинским образованием - \"Врач\", "
         "со средним медицинским - \"Средний медперсонал\", "
         "иначе - \"Прочие\"."},
        {"Q47", [](const R& in) { return In(kDolFeldsher, in.row.cDol) && in.row.cUtochDol == 0; },
         "Необходимо указать \"Дополнительный реквизит должности\" (специфику работы для фельдшера) "
         "(вкладка \"Примечание\", кнопка \"Дополнит. реквизиты\")."},
        {"Q48", [](const R& in) { return In(kDolFeldsher, in.row.cDol) && in.row.cUtochDol == 2; },
         "Необходимо указать другой \"Дополнительный реквизит должности\" (специфику работы для фельдшера) "
         "(вкладка \"Примечание\", кнопка \"Дополнит. реквизиты\")."},
        {"Q49", [](const R& in) { return In(kSpecWrong, in.row.cSpec); },
         "Специальность в реквизитах должности указана некорректно."},
    };
    return rules;
}

// The shared ucheb test is static, so the rule lambdas can call it without a capture. E5 reports a
// missing institution, and the rules from E6 on then stay silent instead of listing its
// consequences.
const core::RuleSet<RuleInput>& ObrazRules() {
    // E6 to E17 look at the institution only when one is given.
    static const auto ucheb = [](const R& in) { return in.row.cUcheb != 0; };
    // E1 and E2 are two sides of one condition: the extra text SpecDiplDp is required with diploma
    // speciality 10000007 and unwanted with any other.
    static const core::RuleSet<R> rules = {
        {"E1", [](const R& in) { return in.row.cSpecDipl == kSpecDiplDop && Blank(in.row.SpecDiplDp); },
         "Не указан реквизит <Специальность по диплому (доп.)> (вкладка <Примечание>, кнопка <Дополнит. "
         "реквизиты>)"},
        {"E2", [](const R& in) { return in.row.cSpecDipl != kSpecDiplDop && !Blank(in.row.SpecDiplDp); },
         "Реквизит <Специальность по диплому (доп.)> (вкладка <Примечание>, кнопка <Дополнит. реквизиты>) "
         "в данном случае не нужен."},
        {"E3", [](const R& in) { return in.post.Status == 3 && in.row.cSpecDipl == 40600; },
         "Специальность по диплому указана неверно (\"Реквизиты должности\").", RuleKind::Advises},
        {"E4", [](const R& in) { return in.row.cSpecDipl == 0 && in.row.cDol == 4175; },
         "Реквизит <Специальность по диплому> не указан.", RuleKind::Advises},
        {"E5", [](const R& in) { return in.row.cUcheb == 0; },
         "В реквизитах должности не указано учебное заведение."},
        {"E6", [](const R& in) { return ucheb(in) && HandUcheb(in.row) && Blank(in.row.UchebDop); },
         "Не указан реквизит \"Учебное заведение (ручной ввод)\"."},
        {"E7",
         [](const R& in) {
             const qsizetype n = in.row.UchebDop.trimmed().size();
             // Blanks at the ends do not count. A name of 1 to 15 characters is too short; an
             // empty one has length 0 and is left to E6.
             return ucheb(in) && HandUcheb(in.row) && n >= 1 && n <= 15;
         },
         "Не полностью указан реквизит \"Учебное заведение (ручной ввод)\".", RuleKind::Advises},
        {"E8",
         [](const R& in) {
             // Both fragments must occur, in any order, for the typed name to be taken as these
             // courses.
             return ucheb(in) && Has(in.row.UchebDop, "КУРСЫ") && Has(in.row.UchebDop, "КРАСН");
         },
         "Курсы красного креста необходимо выбирать из справочника.", RuleKind::Advises},
        {"E9", [](const R& in) { return ucheb(in) && Has(in.row.UchebDop, "НЕМЕДИЦ"); },
         "Для немедицинских учебных заведений необходимо указывать название.", RuleKind::Advises},
        {"E10", [](const R& in) { return ucheb(in) && !Given(in.row.DateDipl); },
         "Не указана дата документа об образовании."},
        {"E11",
         [](const R& in) {
             const QDate& d = in.row.DateDipl;
             // Ages outside 10 to 80 are treated as a conflict between the dates; E12 deals with
             // the merely unusual ages inside that range.
             return ucheb(in) && Given(d) && (AgeUnder(in, d, 10) || AgeOver(in, d, 80));
         },
         "Дата получения документа об образовании не стыкуется с датой рождения.", RuleKind::Advises},
        {"E12",
         [](const R& in) {
             const QDate& d = in.row.DateDipl;
             // Excludes what E11 reports: a diploma at 14 leads here, one at 9 to E11. The birth
             // date is checked openly because, without one, the two negated tests would both be
             // true.
             return in.ctx.interactive && ucheb(in) && Given(d) && Given(in.row.bDate) &&
                    !AgeUnder(in, d, 10) && !AgeOver(in, d, 80) &&
                    (AgeUnder(in, d, 16) || AgeOver(in, d, 50));
         },
         "Дата получения документа об образовании не попадает в возраст от 16 до 50 лет.", RuleKind::Notice},
        {"E13",
         [](const R& in) {
             const QDate& d = in.row.DateDipl;
             // 36500 days is 100 times 365, so dates more than about a century back are rejected,
             // as are those over 30 days past the reporting date.
             return ucheb(in) && Given(d) &&
                    (Before(d, Plus(in.ctx.DateOtch, -36500)) || After(d, Plus(in.ctx.DateOtch, 30)));
         },
         "Некорректная дата получения документа об образовании."},
        {"E14",
         [](const R& in) { return ucheb(in) && Blank(in.row.SeriaDipl) && in.row.cUcheb != kUchebOther; },
         "Не указана госзнаковская серия документа об образовании. При отсутствии укажите символ \"-\" "
         "(минус).",
         RuleKind::Advises},
        {"E15", [](const R& in) { return ucheb(in) && Blank(in.row.NomerDipl); },
         "Не указан госзнаковский номер документа об образовании. При отсутствии укажите символ \"-\" "
         "(минус).",
         RuleKind::Advises},
        {"E16",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // An institution picked from the dictionary counts as medical unless it is 9999. One
             // typed by hand is judged by its name: \"МЕД\" must occur and \"КУРСЫ\" must not, so
             // code 4709 with \"Медицинский колледж\" counts as medical.
             const bool medFromDictionary = r.cUcheb != kUchebOther && !HandUcheb(r);
             const bool medByHand = HandUcheb(r) && Has(r.UchebDop, "МЕД") && !Has(r.UchebDop, "КУРСЫ");
             return ucheb(in) && In(kDolNeMed, r.cDol) && (medFromDictionary || medByHand);
         },
         "Для должности без медицинского образования в реквизите образование "
         "указано медицинское учебное заведение.",
         RuleKind::Advises},
        {"E17",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // The reverse of medByHand in E16 for typed names. An empty name contains no \"МЕД\"
             // and so counts as not medical, which means that E6 and this rule can both report the
             // same row.
             const bool notMedByHand = HandUcheb(r) && (!Has(r.UchebDop, "МЕД") || Has(r.UchebDop, "КУРСЫ"));
             return ucheb(in) && In(kDolMed, r.cDol) && (r.cUcheb == kUchebOther || notMedByHand);
         },
         "Для должности с медицинским образованием не указано медицинское учебное заведение.",
         RuleKind::Advises},
    };
    return rules;
}

// The rules must run first, because their effects are corrected afterwards. With a document six
// years old and a new course planned, Q19 is silent, yet kProsrochUcheb is still set here;
// kOkErrorUcheb is not, as it belongs to the advice alone. For a row with NoLorvek both flags are
// cleared, while any messages already in the verdict are left alone.
void OkErrLrvMedFarm(const RuleInput& in, RegisterVerdict& v) {
    RunRules(QualificationRules(), in, v);
    // Q18 and Q19 raise both flags with their advisory; an overdue training with something
    // planned, or of a worker with a status, still counts as overdue. An excluded row counts
    // for neither.
    if (in.row.NoLorvek)
        v.rules.effects &= ~static_cast<unsigned>(kOkErrorUcheb | kProsrochUcheb);
    else if (TrainingOverdue(in))
        v.rules.effects |= kProsrochUcheb;
}

// The effects are left as the rules produce them; no entry of ObrazRules carries any of its own.
void TestObraz(const RuleInput& in, RegisterVerdict& v) {
    RunRules(ObrazRules(), in, v);
}

EducationRules EducationRuleSets() {
    // The members are filled by position and both functions have the same signature, so a swapped
    // pair would still compile. Qualification comes first, education second.
    return {&OkErrLrvMedFarm, &TestObraz};
}

}  // namespace lorvekrules
