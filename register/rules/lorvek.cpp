/*
 * Checks one register row against an ordered table of rules and records the outcome in a verdict.
 * The entry point clears three flags, runs the education rule sets where the post calls for them,
 * and runs its own table last. A rule joins an id, a condition and a message, fixed or built from
 * the row, and may add a kind and an effect on the verdict. Conditions read the row, the post and
 * the context, and ask the lookups for what other tables hold. Many conditions stay silent on an
 * empty value because a neighbouring rule reports that case, so such rules have to be changed
 * together.
 */
#include "register/rules/lorvek.h"

#include <algorithm>
#include <array>

#include "platform/core/dates.h"
#include "register/commonlorvek.h"
#include "register/rules/terms.h"
#include "shell/checkdigits.h"
#include "shell/dictionaries.h"
#include "shell/dolfilters.h"

namespace lorvekrules {

namespace {

using namespace terms;
using core::RuleKind;
using R = RuleInput;

// Lines within a message are separated by a lone carriage return, without a line feed.
const QChar kCr(u'\r');

constexpr std::array<int, 3> kDolDop = {4279, 4053, 4299};  // posts named in DolDop
// Posts that rule 67 rejects when cVidOtd is 1.
constexpr std::array<int, 5> kDolVidOtd1 = {4088, 4054, 4164, 4189, 4171};
// Posts for which rule 68 requires cVidStruct 2.
constexpr std::array<int, 6> kDolStruct2 = {4011, 4021, 4022, 4020, 4030, 4006};
// Posts that may have cVidStruct 2: the six above, which must have it, and 4149 and 4173, which
// may have another value as well. A post added to the list above has to be added here too, or rule
// 68 would fail it with every value above zero.
constexpr std::array<int, 8> kDolStruct2All = {4011, 4021, 4022, 4020, 4030, 4006, 4149, 4173};
// Posts for which rules 59 and 60 do not ask for an entry in the category and certificate lists.
constexpr std::array<int, 2> kDolBezSertif = {4274, 4301};

// The value is built from a whole number of hundredths, so Dec(25) is exactly 0.25 and rates are
// compared without binary rounding.
core::Decimal Dec(int hundredths) {
    return core::Decimal::fromMantissa(hundredths, 2);
}

bool PassOrEdit(const Context& c) {
    return c.mode == Mode::Pass || c.mode == Mode::Edit;
}
bool OnList(const Context& c, const char* list) {
    // Without an inList callback the organisation counts as being on no list: it gets neither the
    // exemption of kSpisBezFrmr nor the free rates of kSpisSvobStav.
    return c.inList && c.inList(QString::fromLatin1(list), QDate());
}

// Age at `on` in days / 365.25 between two whole limits (inclusive), exactly: 4 * days against
// 1461 * years. An empty birth date is outside.
bool AgeBetween(const QDate& birth, const QDate& on, int from, int to) {
    if (!birth.isValid() || !on.isValid()) return false;
    // Whole numbers keep the limit exact. Born 01.01.2000 and checked on 01.01.2018, a person has
    // 6575 days, and 26300 reaches 1461 * 18 = 26298; one day earlier 26296 does not.
    const qint64 d4 = 4 * birth.daysTo(on);
    return d4 >= 1461LL * from && d4 <= 1461LL * to;
}
// The age under a whole limit; false when either date is empty (not computed).
bool AgeUnder(const QDate& birth, const QDate& on, int years) {
    // An empty date gives false here and in AgeBetween, but rule 4 negates that one. A missing
    // birth date therefore fails rule 4 and leaves rule 3 silent.
    if (!birth.isValid() || !on.isValid()) return false;
    return 4 * birth.daysTo(on) < 1461LL * years;
}

// The rate check: a rate that is none of the quarter steps, and not the zero rate of a status
// that has no rate.
bool RateCheck(const LorvekRow& r) {
    static const std::array<core::Decimal, 8> steps = {Dec(25),  Dec(50),  Dec(75),  Dec(100),
                                                       Dec(125), Dec(150), Dec(175), Dec(200)};
    // True does not yet mean an error; it hands the rate on to rules 35 to 37. A rate of 0.30
    // passes them in an organisation on the kSpisSvobStav list and fails rule 37 in any other,
    // while 0.50 is settled here for both.
    if (std::find(steps.begin(), steps.end(), r.Stav) != steps.end()) return false;
    return !(r.Stav.isZero() && (r.cStatusLrv == 2 || r.cStatusLrv == 3));
}
bool StatusWithRate(const LorvekRow& r) {
    // These statuses need a rate above zero (rule 38). Statuses 2 and 3 are the opposite case,
    // where rule 52 reports a rate above zero.
    return r.cStatusLrv == 0 || r.cStatusLrv == 1 || r.cStatusLrv == 4;
}

// The prefix of the status rules.
QString P(const LorvekRow& r) {
    return QStringLiteral("При указанном статусе должности в Лорвеке: ") + StatusLrv(r.cStatusLrv) +
           QStringLiteral(" - ");
}
bool StatusFar(const R& in) {
    const LorvekRow& r = in.row;
    // A missing date belongs to rule 54 and one before the reporting date to rule 55, so at most
    // one of rules 54 to 56 fires for a row.
    if (r.cStatusLrv <= 0 || !Given(r.DateStatus) || Before(r.DateStatus, in.ctx.DateOtch)) return false;
    const qint64 days = in.ctx.DateOtch.daysTo(r.DateStatus);
    // The limit depends on the status, and the limit day itself still passes. With DateOtch
    // 01.03.2024 and status 4, 30.04.2024 is 60 days ahead and accepted, 01.05.2024 is 61 and
    // reported. Status values above 4 have no limit.
    return (r.cStatusLrv >= 1 && r.cStatusLrv <= 3 && days > 180) || (r.cStatusLrv == 4 && days > 60);
}

// The personal-file block: a person row of a post the federal register holds, checked in a pass
// or on an existing row, of an organisation not exempt.
bool C(const R& in) {
    // Rules 58 to 65 test this first, so for rows outside the block they do not read the personal
    // lists at all.
    return OsnVnesh(in.row) && DolFrmr(in.row.cDol) && PassOrEdit(in.ctx) && !OnList(in.ctx, kSpisBezFrmr);
}
bool Has(const R& in, const char* table) {
    return in.lookups.listHasRows(QString::fromLatin1(table), in.row.cPrsnl);
}

// The clarification request.
QString ZaprosUtochn(const LorvekRow& r) {
    return QStringLiteral("Необходимо уточнить (подтвердить) ") + r.StrUtochn.trimmed() +
           QStringLiteral(".") + kCr +
           QStringLiteral(
               "Если данное сообщение появляется несколько месяцев, "
               "тогда отправьте в ЗЕНТ скан документа, который требуется уточнить.");
}

bool StoredMainWithPasport(const R& in) {
    // The stored copy is needed because in.row already holds the edited kind of holding. With no
    // stored row to read, the answer is false and rule 46 stays silent.
    const std::optional<LorvekRow> stored = in.lookups.storedRow(in.ctx.recno);
    return stored && OsnVnesh(*stored) && !Blank(stored->NomerPasp);
}

// Rule 47: the two tests of one person-level list.
QString LowerFirst(const QString& s) {
    // A label opens a sentence in LossText but stands in the middle of one in KindText, hence the
    // lowered first letter.
    return s.isEmpty() ? s : s.left(1).toLower() + s.mid(1);
}
bool LossOnExclusion(const SpisPrsnl& list, const R& in) {
    const LorvekRow& r = in.row;
    // The conditions on the row come before the table reads, so the list and then the whole
    // register are searched only for a main or external row that is being excluded.
    if (!in.ctx.OkTestPensInn || !r.NoLorvek || !OsnVnesh(r) || !Has(in, list.table)) return false;
    const std::optional<LorvekRow> other = in.lookups.otherActiveMainRow(r, in.ctx.recno);
    // List rows hang on cPrsnl, not on the person. Suppose the excluded row has cPrsnl 10 with
    // entries in the list, and the person's other active row has cPrsnl 25: without entries under
    // 25 the exclusion is refused. If both rows share one cPrsnl, the entries stay reachable and
    // nothing is reported. Nothing is reported either when the person has no other active main
    // row.
    return other && !in.lookups.listHasRows(QString::fromLatin1(list.table), other->cPrsnl);
}
bool KindCannotOwn(const SpisPrsnl& list, const R& in) {
    // This concerns a row that is being edited interactively: its kind no longer allows personal
    // lists, yet the list still has entries under its cPrsnl.
    return in.ctx.OkTestPensInn && in.ctx.interactive && !OsnVnesh(in.row) && in.ctx.mode == Mode::Edit &&
           Has(in, list.table);
}
QString LossText(const SpisPrsnl& list) {
    return QStringLiteral("некорректно исключен из Лорвека. ") + QString::fromUtf8(list.label) +
           QStringLiteral(" пропадет.");
}
QString KindText(const SpisPrsnl& list) {
    return QStringLiteral("У работника по редактируемой должности занесена ") +
           LowerFirst(QString::fromUtf8(list.label)) +
           QStringLiteral(", поэтому вид оклада должен быть <основной> или <внешнее совместительство>.");
}

// Position matters here: Table() names the entries by index, 0 to 10, as pairs of LossRule and
// KindRule. A list added here is not checked by the full table until its pair is added there, and
// a removed one leaves an index past the end.
const std::vector<SpisPrsnl> kSpis = {
    {"Nagrad", "Информация о наградах (поощрениях)"},
    {"Zarpl", "Информация о зарплате"},
    {"FrmrAdres", "Информация об адресе (ФРМР)"},
    {"FrmrObshObraz", "Информация об среднем (общем) образовании (ФРМР)"},
    {"FrmrProfObr", "Информация о профессиональном образововании (ФРМР)"},
    {"FrmrPosleVuz", "Информация о послевузовском образовании (ФРМР)"},
    {"FrmrSertif", "Информация о сертификатах (ФРМР)"},
    {"FrmrDopProfObr", "Информация о повышении квалификации (ФРМР)"},
    {"FrmrAkkred", "Информация об аккредитации (ФРМР)"},
    {"FrmrKateg", "Информация о категориях (ФРМР)"},
    {"FrmrLichDelo", "Информация о личном деле (ФРМР)"},
};

// The two entries of one list, named after it: "47.1.Nagrad" (the loss on exclusion) and
// "47.2.Nagrad" (the kind of holding).
core::Rule<R> LossRule(std::size_t i) {
    const SpisPrsnl list = kSpis[i];
    const std::string id = std::string("47.1.") + list.table;
    return {id.c_str(), [list](const R& in) { return LossOnExclusion(list, in); }, LossText(list),
            RuleKind::Refusal, SetsOkErrorOtch};
}
core::Rule<R> KindRule(std::size_t i) {
    const SpisPrsnl list = kSpis[i];
    const std::string id = std::string("47.2.") + list.table;
    return {id.c_str(), [list](const R& in) { return KindCannotOwn(list, in); }, KindText(list)};
}

// The names spell day, month and year. Rule 11 takes the first as the earliest date of inclusion,
// rule 70 the second as the day a post was abolished, and rule 71 the third as the earliest date
// of a training document.
const QDate k01122005(2005, 12, 1);
const QDate k01101999(1999, 10, 1);
const QDate k01011980(1980, 1, 1);

const core::RuleSet<R>& Table() {
    // The table is built on the first call and shared by later ones, so its conditions must not
    // keep anything about a row. Building it reads kSpis, which has to be initialised by then: a
    // static initialiser in another file must not be the first caller. The order of the entries is
    // the order in which the rules run, so moving one changes the order of the messages.
    static const core::RuleSet<R> rules = {
        {"1", [](const R& in) { return !Given(in.row.DateDol); },
         "Не указана дата назначения на должность !!!", RuleKind::Blocks, SetsErrorVigruz},
        {"2",
         [](const R& in) { return Given(in.row.DateDol) && in.row.DateDol > in.ctx.DateOtch.addDays(15); },
         "Дата назначения на должность значительно больше даты отчетного месяца."},
        {"3", [](const R& in) { return Given(in.row.DateDol) && AgeUnder(in.row.bDate, in.row.DateDol, 17); },
         "Дата назначания на должность не корректна к дате рождения."},
        {"4", [](const R& in) { return !AgeBetween(in.row.bDate, in.ctx.DateOtch, 18, 90); },
         "Возраст работника выходит за переделы 18-90 лет."},
        {"5", [](const R& in) { return Given(in.row.DtPlanUch) && in.row.DtPlanUch.year() < 2000; },
         [](const R& in) {
             return QStringLiteral("Дата планируемой учебы (") + D(in.row.DtPlanUch) +
                    QStringLiteral(") указана неверно.");
         }},
        {"6",
         [](const R& in) {
             // The planned training gets its own length plus 30 days of grace. Planned for
             // 01.03.2024 with DniUcheb 20, it is 50 days old on 20.04.2024, and 50 - 20 = 30
             // still passes; on 21.04.2024 the result is 31 and the rule fires. A date still ahead
             // gives a negative number and passes.
             return Given(in.row.DtPlanUch) &&
                    in.row.DtPlanUch.daysTo(in.ctx.DateOtch) - in.row.DniUcheb > 30;
         },
         [](const R& in) {
             return QStringLiteral("Планируемая дата учебы (") + D(in.row.DtPlanUch) +
                    QStringLiteral(") ПРОСРОЧЕНА.");
         },
         RuleKind::Advises},
        {"7", [](const R& in) { return Given(in.row.DtOgSert) && in.row.DtOgSert.year() < 2000; },
         [](const R& in) {
             return QStringLiteral("Ожидаемая дата сертификата (") + D(in.row.DtOgSert) +
                    QStringLiteral(") указана неверно.");
         }},
        {"8", [](const R& in) { return in.row.cPrichina == 5 && !Given(in.row.DateSmerti); },
         "Дата смерти работника не указана (вкладка <Включение/Исключение>, кнопка <Дополнительный "
         "реквизит>)."},
        {"9",
         [](const R& in) {
             // A missing date of death is reported by rule 8, so the comparison is made only when
             // one is given.
             return in.row.cPrichina == 5 && Given(in.row.DateSmerti) &&
                    !Before(in.row.DateDol, in.row.DateSmerti);
         },
         "Дата смерти работника должна быть больше даты назначения на должность."},
        {"10", [](const R& in) { return !Given(in.row.sDateLrv); }, "Не указана дата включения в Лорвек."},
        {"11", [](const R& in) { return Given(in.row.sDateLrv) && in.row.sDateLrv < k01122005; },
         "Некорректная дата включения в Лорвек."},
        {"12",
         [](const R& in) { return Given(in.row.sDateLrv) && in.row.sDateLrv >= in.ctx.DateOtch.addDays(15); },
         QStringLiteral("Дата включения в Лорвек не может более чем на 15 дней превосходить дату отчетного "
                        "месяца.") +
             kCr + QStringLiteral("Вероятно, необходимо перейти на следующий отчетный месяц.")},
        {"13", [](const R& in) { return in.row.NoLorvek && !Given(in.row.eDateLrv); },
         "Дата исключения из Лорвека не указана."},
        {"14",
         [](const R& in) {
             // Rules 13 to 15 look at eDateLrv only while NoLorvek is set; a date left on a row
             // that is not excluded is not checked. A missing date belongs to rule 13.
             return in.row.NoLorvek && Given(in.row.eDateLrv) && OnOrAfter(in.row.sDateLrv, in.row.eDateLrv);
         },
         "Дата включения в Лорвек должна быть меньше даты исключения из Лорвека."},
        {"15",
         [](const R& in) {
             return in.row.NoLorvek && OnOrAfter(in.row.eDateLrv, in.ctx.DateOtch.addDays(15));
         },
         QStringLiteral(
             "Дата исключения из Лорвека не может более чем на 15 дней превосходить дату отчетного "
             "месяца.") +
             kCr + QStringLiteral("Вероятно, необходимо перейти на следующий отчетный месяц.")},
        {"16",
         [](const R& in) {
             // These are the conditions of C() without its test of the mode, so an exclusion is
             // checked in every mode. The lookup stands last because it reads a table.
             return in.row.NoLorvek && OsnVnesh(in.row) && DolFrmr(in.row.cDol) &&
                    !OnList(in.ctx, kSpisBezFrmr) && in.lookups.hasOpenPostRecord(in.row.cPrsnl);
         },
         "Работник исключен из Лорвека, а в личном деле (кнопка \"Списки по персоналу (ФРМР)\" "
         "есть незакрытые должности."},
        {"17",
         [](const R& in) {
             // A number made up of zeros counts as missing. Two cases excuse it: a recorded
             // refusal, and a clarification request whose trimmed text is exactly this phrase,
             // full stop included. If the wording of the request changes, this literal has to
             // change with it.
             return ReadsAsZero(in.row.Inn) &&
                    in.row.StrUtochn.trimmed() != QStringLiteral("ИНН работника.") && !in.row.OtkazInn;
         },
         "ИНН не указан.", RuleKind::Advises},
        {"18", [](const R& in) { return !ReadsAsZero(in.row.Inn) && in.row.OtkazInn; },
         "Ошибочно указан отказ от получения ИНН, так как он указан.", RuleKind::Advises},
        {"19", [](const R& in) { return ReadsAsZero(in.row.PensN) && !in.ctx.makerSite; },
         "СНИЛС не указан."},
        {"20", [](const R& in) { return in.ctx.OkTestPensInn && !OkInn(in.row.Inn); }, "Неправильный ИНН."},
        {"21", [](const R& in) { return in.ctx.OkTestPensInn && !OkPens(in.row.PensN); },
         "Неправильный СНИЛС."},
        {"22", [](const R& in) { return Blank(in.row.Fam); }, "Фамилия работника не указана."},
        {"23", [](const R& in) { return !Blank(in.row.Fam) && in.row.Fam.trimmed() == QStringLiteral("-"); },
         "Фамилия у работника указана неверно."},
        {"24", [](const R& in) { return Blank(in.row.Im); }, "Имя работника не указано."},
        {"25", [](const R& in) { return Blank(in.row.Otch); },
         "Отчество работника не указано (при отсутствии отчества укажите прочерк <->)."},
        {"26", [](const R& in) { return !Blank(in.row.Otch) && in.row.Otch.contains(u'.'); },
         "В отчестве не должно быть символа точка (\".\")."},
        {"27", [](const R& in) { return in.row.cDol == 0; }, "Должность не указана."},
        {"28", [](const R& in) { return in.row.cOtd == 0; }, "Отделение не указано."},
        {"29", [](const R& in) { return in.row.cOtd == 392 && Blank(in.row.OtdDop); },
         "Не указан реквизит <Отделение (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>)."},
        {"30", [](const R& in) { return in.row.cOtd != 0 && in.row.cOtd != 392 && !Blank(in.row.OtdDop); },
         "Реквизит <Отделение (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>) в данном случае не "
         "нужен."},
        {"31", [](const R& in) { return in.row.cDol != 4279 && in.row.cVidOtd == 0; },
         "Реквизит <Условия медицинский помощи> не указан (форма <Реквизиты должности>)."},
        {"32", [](const R& in) { return in.row.cDol != 4279 && in.row.cVidMp == 0; },
         "Реквизит <Вид медицинской помощи> не указан (форма <Реквизиты должности>)."},
        {"33", [](const R& in) { return in.row.cDol != 4279 && in.row.cVidStruct == 0; },
         "Реквизит <Вид структуры> не указан (форма <Реквизиты должности>)."},
        {"34", [](const R& in) { return in.row.cVidOkl == 0; }, "Не указан вид оклада."},
        {"35",
         [](const R& in) {
             // Rules 35 and 36 serve organisations with free rates, rule 37 the rest. Both ends of
             // the range are accepted: 0.10 passes and 0.05 fails. A zero rate under status 0, 1
             // or 4 fails here and in rule 38 as well.
             return RateCheck(in.row) && OnList(in.ctx, kSpisSvobStav) &&
                    (in.row.Stav < Dec(10) || in.row.Stav > Dec(200));
         },
         "Ставка не попадает в диапазон от 0.1 до 2."},
        {"36",
         [](const R& in) {
             // The main kind has a higher floor than the general range: 0.20 passes rule 35 but
             // fails here, and 0.05 fails both.
             return RateCheck(in.row) && OnList(in.ctx, kSpisSvobStav) && in.row.Stav < Dec(25) &&
                    in.row.cVidOkl == 1;
         },
         "Для основного вида оклада минимальная ставка должна быть 0.25."},
        {"37", [](const R& in) { return RateCheck(in.row) && !OnList(in.ctx, kSpisSvobStav); },
         QStringLiteral("Ставка не совпадает ни с одним из следующих значений : ") + kCr +
             QStringLiteral("0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2.")},
        {"38", [](const R& in) { return in.row.Stav.isZero() && StatusWithRate(in.row); },
         "Ставка не указана."},
        {"39",
         [](const R& in) {
             // A valid quarter step such as 0.75 still draws this notice in a main row, because it
             // points out an unlikely value and not a wrong one.
             return in.ctx.interactive && in.row.Stav < Dec(100) && in.row.cVidOkl == 1 &&
                    StatusWithRate(in.row);
         },
         "При основном виде оклада ставка, скорее всего, должна быть НЕ меньше 1.", RuleKind::Notice},
        {"40", [](const R& in) { return Blank(in.row.NomerPrik); },
         "Не указан номер приказа назначения на должность !!!", RuleKind::Blocks, SetsErrorVigruz},
        {"41", [](const R& in) { return in.row.NoLorvek && in.row.cPrichina == 0; },
         "Не указана причина исключения из Лорвека !!!", RuleKind::Blocks, SetsErrorVigruzOkErrorOtch},
        {"42",
         [](const R& in) {
             // The count is demanded only at status 0. With a status above zero rule 51 asks for
             // the opposite and reports a count that is given, so the two rules cannot fire
             // together.
             return in.post.cGrupDol == 1 && in.post.Status == 2 && in.row.ChislNas <= 0 &&
                    in.row.cStatusLrv == 0;
         },
         "Не указана численность населения на участке."},
        {"43",
         [](const R& in) { return in.row.ChislNas > 0 && in.row.cDol == 3071 && in.row.ChislNas < 1700; },
         [](const R& in) {
             // This text is reached for a count from 1 to 1699; 1700 passes, and zero is left to
             // rule 42. Rules 44 and 45 work in the same way with their own posts and limits.
             return QStringLiteral("Численность населения на участке для участкового врача-терапевта (") +
                    QString::number(in.row.ChislNas) + QStringLiteral(") должна быть не менее 1700 человек.");
         },
         RuleKind::Advises},
        {"44",
         [](const R& in) { return in.row.ChislNas > 0 && in.row.cDol == 3043 && in.row.ChislNas < 800; },
         [](const R& in) {
             return QStringLiteral("Численность населения на участке для участкового врача-педиатра (") +
                    QString::number(in.row.ChislNas) + QStringLiteral(") должна быть не менее 800 человек.");
         },
         RuleKind::Advises},
        {"45",
         [](const R& in) { return in.row.ChislNas > 0 && in.row.cDol == 3036 && in.row.ChislNas < 1200; },
         [](const R& in) {
             // One post code covers both kinds of doctor named in the text, so only the lower
             // limit is tested: 1199 is reported, 1300 is not.
             return QStringLiteral(
                        "Численность населения на участке для врача общей практики взролого населения "
                        "или семейного врача (") +
                    QString::number(in.row.ChislNas) +
                    QStringLiteral(") должна быть не менее 1500 или 1200 человек соответственно.");
         },
         RuleKind::Advises},
        {"46",
         [](const R& in) {
             // The warning belongs to the change itself: the stored row is still of a main or
             // external kind with a passport number, and the edited row no longer is.
             return in.ctx.interactive && !OsnVnesh(in.row) && in.ctx.mode == Mode::Edit &&
                    StoredMainWithPasport(in);
         },
         "При изменении вида оклада занесенные реквизиты персонала пропадут.", RuleKind::Warning},
        LossRule(0),
        KindRule(0),
        LossRule(1),
        KindRule(1),
        LossRule(2),
        KindRule(2),
        LossRule(3),
        KindRule(3),
        LossRule(4),
        KindRule(4),
        LossRule(5),
        KindRule(5),
        LossRule(6),
        KindRule(6),
        LossRule(7),
        KindRule(7),
        LossRule(8),
        KindRule(8),
        LossRule(9),
        KindRule(9),
        LossRule(10),
        KindRule(10),
        {"48", [](const R& in) { return In(kDolDop, in.row.cDol) && Blank(in.row.DolDop); },
         "Не указан реквизит <Должность (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>)."},
        {"49", [](const R& in) { return !In(kDolDop, in.row.cDol) && !Blank(in.row.DolDop); },
         "Реквизит <Должность (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>) в данном случае не "
         "нужен."},
        {"50", [](const R& in) { return in.row.cDol == 4299 && (in.row.cVidOtd != 7 || in.row.cVidMp != 5); },
         "Для данной должности условия медицинской помощи и вид медиинской помощи должны быть <Не "
         "определено>.",
         RuleKind::Advises},
        {"51", [](const R& in) { return in.row.cStatusLrv > 0 && in.row.ChislNas > 0; },
         [](const R& in) {
             return P(in.row) + QStringLiteral("численность населения на участке указывать не надо.");
         }},
        {"52",
         [](const R& in) {
             // The quarter steps pass rules 35 to 37 whatever the status, so a rate of 0.50 under
             // status 2 is caught only here.
             return (in.row.cStatusLrv == 2 || in.row.cStatusLrv == 3) && in.row.Stav > Dec(0);
         },
         [](const R& in) { return P(in.row) + QStringLiteral("ставка должна быть равна 0."); }},
        {"53", [](const R& in) { return in.row.cStatusLrv > 0 && Given(in.row.DtProdlKtg); },
         [](const R& in) {
             return P(in.row) + QStringLiteral("дату продления категории указывать не надо.");
         }},
        {"54", [](const R& in) { return in.row.cStatusLrv > 0 && !Given(in.row.DateStatus); },
         [](const R& in) {
             return P(in.row) +
                    QStringLiteral(
                        "контрольная дата статуса в Лорвеке не указана (раздел <Включение/исключение>).");
         }},
        {"55",
         [](const R& in) {
             return in.row.cStatusLrv > 0 && Given(in.row.DateStatus) &&
                    Before(in.row.DateStatus, in.ctx.DateOtch);
         },
         [](const R& in) {
             return P(in.row) + QStringLiteral(
                                    "контрольная дата статуса в Лорвеке не актуальна (раздел "
                                    "<Включение/исключение>).");
         }},
        {"56", StatusFar,
         [](const R& in) {
             // The number of days in the text is written out by hand and must follow the limits in
             // StatusFar. That condition lets only statuses 1 to 4 through, so the second branch
             // stands for 1 to 3.
             return P(in.row) +
                    QStringLiteral(
                        "контрольная дата статуса в Лорвеке превосходит отчетный месяц более чем на ") +
                    (in.row.cStatusLrv == 4 ? QStringLiteral("60 дней") : QStringLiteral("180 дней")) +
                    QStringLiteral(" (раздел <Включение/исключение>).");
         }},
        {"57", [](const R& in) { return !Blank(in.row.StrUtochn) && !in.row.NoLorvek; },
         [](const R& in) { return ZaprosUtochn(in.row); }, RuleKind::Clarification},
        {"58", [](const R& in) { return C(in) && !in.row.OkNoFrmr && !Has(in, "FrmrLichDelo"); },
         "Работнику необходимо занести личное дело (кнопка \"Списки по персоналу (ФРМР)\").",
         RuleKind::Advises},
        {"59",
         [](const R& in) {
             // Rules 59, 60 and 63 share one pattern: the row states something, here a category,
             // and the matching personal list must have at least one entry. Its content is not
             // compared with the row.
             return C(in) && !In(kDolBezSertif, in.row.cDol) && in.row.cKateg > 0 && !Has(in, "FrmrKateg");
         },
         "В разделе \"Списки по персоналу (ФРМР)\" не занесена категория.", RuleKind::Advises},
        {"60",
         [](const R& in) {
             return C(in) && !In(kDolBezSertif, in.row.cDol) && in.row.OkSertif && !Has(in, "FrmrSertif");
         },
         "В разделе \"Списки по персоналу (ФРМР)\" не занесен сертификат специалиста.", RuleKind::Advises},
        {"61",
         [](const R& in) {
             // Rules 61 and 62 are a mirrored pair: one fires when only the list has an entry, the
             // other when only the row has the date. With both or neither, both stay silent.
             return C(in) && Vrach(in) && Has(in, "FrmrPosleVuz") && !Given(in.row.DateDopObr);
         },
         "В реквизитах должности (Лорвек) не указана интернатура (ординатура).", RuleKind::Advises},
        {"62",
         [](const R& in) {
             return C(in) && Vrach(in) && !Has(in, "FrmrPosleVuz") && Given(in.row.DateDopObr);
         },
         "В разделе \"Списки по персоналу (ФРМР)\" не занесена интернатура (ординатура).", RuleKind::Advises},
        {"63", [](const R& in) { return C(in) && in.row.Akkred && !Has(in, "FrmrAkkred"); },
         "В разделе \"Списки по персоналу (ФРМР)\" не занесена аккредитация.", RuleKind::Advises},
        {"64",
         [](const R& in) {
             // Rows in the postgraduate list are not enough here: the lookup wants one with
             // cVidUchStp above zero, so an entry without a degree does not satisfy the rule.
             return C(in) && in.row.cUchStep > 0 && in.row.cDol != 4274 &&
                    !in.lookups.hasAcademicDegree(in.row.cPrsnl);
         },
         "В разделе \"Списки по персоналу (ФРМР)\", \"Послевузовское образование\" не занесена ученая "
         "степень.",
         RuleKind::Advises},
        {"65",
         [](const R& in) {
             // The row and the personal file are joined by equal start date and equal kind, and
             // the record must still be open. Excluded rows are left out, since rule 16 expects
             // their post records to be closed.
             return C(in) && in.ctx.interactive && !in.row.NoLorvek &&
                    !in.lookups.hasOpenPostRecordFrom(in.row.cPrsnl, in.row.DateDol, in.row.cVidOkl);
         },
         "У работника текущая запись Лорвека не стыкуется по дате и виду оклада с записями в личном деле "
         "(раздел \"Списки по персоналу (ФРМР)\")",
         RuleKind::Notice},
        {"66",
         [](const R& in) {
             // Only the existence of the staffing line counts; its rate is not compared, so a line
             // with a zero rate satisfies the rule too.
             return !in.row.NoLorvek && in.row.cDol != 4279 &&
                    !in.lookups.shtatRate(in.row.cDol, in.row.cOtd, in.row.cVidOtd).has_value();
         },
         "Нет записи в штатном расписании с указанными должностью, отделением, условием медицинской помощи."},
        {"67",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // Two separate mismatches are tested. A cVidOtd of 3 goes only with posts of group 3,
             // apart from posts 4109 and 4086; a cVidOtd of 1 is refused for the posts in
             // kDolVidOtd1.
             return (r.cVidOtd == 3 && in.post.cGrupDol != 3 && r.cDol != 4109 && r.cDol != 4086) ||
                    (r.cVidOtd == 1 && In(kDolVidOtd1, r.cDol));
         },
         "Условия медицинской помощи не стыкуются с названием должности."},
        {"68",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // The link works in both directions, with a looser list for one of them. Post 4011
             // passes only with 2, post 4149 passes with 2 or with another value, and a post in
             // neither list fails with 2. A missing cVidStruct is left to rule 33.
             return r.cVidStruct > 0 && ((r.cVidStruct == 2 && !In(kDolStruct2All, r.cDol)) ||
                                         (In(kDolStruct2, r.cDol) && r.cVidStruct != 2));
         },
         [](const R& in) {
             return QStringLiteral("Наименование должности не совпадает с реквизитом \"Вид структуры\": ") +
                    aVidStruct.label(in.row.cVidStruct) + QStringLiteral(".");
         }},
        {"69", [](const R& in) { return in.row.cSpecDipl > 0 && !SpecDipl(in.row.cSpecDipl); },
         "Специальность по диплому в реквизитах должности указана некорректно.", RuleKind::Advises},
        {"70", [](const R& in) { return in.row.cDol == 4277 && OnOrAfter(in.row.DateDol, k01101999); },
         [](const R& in) {
             // The date in the text repeats k01101999 by hand, so the two have to be changed
             // together.
             return QStringLiteral(
                        "Должность врач-лаборант отменена 01.10.1999 (дата назначения на должность - ") +
                    D(in.row.DateDol) + QStringLiteral(").");
         },
         RuleKind::Advises},
        {"71",
         [](const R& in) {
             const LorvekRow& r = in.row;
             // A missing date is no error here; the checks below would otherwise compare an empty
             // date with the limits.
             if (!Given(r.DtPovKv)) return false;
             // Only calendar years are subtracted: for a person born in 2000, a document from any
             // day of 2017 gives 17 and is reported, and any day of 2018 gives 18 and passes.
             // Without a birth date this test is skipped and the two date limits still apply.
             const bool young = Given(r.bDate) && r.DtPovKv.year() - r.bDate.year() < 18;
             // A document may be dated up to 60 days past the reporting date: with DateOtch
             // 01.03.2024, 30.04.2024 passes and 01.05.2024 does not.
             return young || r.DtPovKv < k01011980 || r.DtPovKv > in.ctx.DateOtch.addDays(60);
         },
         "НЕКОРРЕКТНАЯ дата выдачи документа о повышении квалификации, "
         "переподготовки, стажировки, аккредитации (реквизиты должности)."},
    };
    return rules;
}

}  // namespace

const core::RuleSet<RuleInput>& LorvekRules() {
    return Table();
}

void OkErrorLorvek(const RuleInput& in, RegisterVerdict& v, const EducationRules& education) {
    // These three flags are reset before anything runs, because the education rules raise the
    // training flags and a later reset would wipe them. The other bits in effects are left as the
    // caller passed them.
    v.rules.effects &= ~(kOkErrorOtch | kOkErrorUcheb | kProsrochUcheb);
    // An empty member of `education` is skipped, so the register table can also be run by itself.
    if (DolProverki(in.row.cDol) && education.OkErrLrvMedFarm) education.OkErrLrvMedFarm(in, v);
    if (in.row.cDol != 4279 && education.TestObraz) education.TestObraz(in, v);
    RunRules(Table(), in, v);
}

const std::vector<SpisPrsnl>& SpisPrsnlLists() {
    return kSpis;
}

bool TestSpisPrsnl(const SpisPrsnl& list, const RuleInput& in, RegisterVerdict& v) {
    // The list is matched by table name and not by address, so a copy of an entry is recognised as
    // well. The label plays no part in the match.
    const auto i = static_cast<std::size_t>(
        std::find_if(kSpis.begin(), kSpis.end(),
                     [&](const SpisPrsnl& s) { return qstrcmp(s.table, list.table) == 0; }) -
        kSpis.begin());
    // The verdict may already hold failures from earlier rules; remembering their number lets the
    // result speak of this call alone.
    const std::size_t before = v.rules.failures.size();
    // A known list gets the same two rules as in the full table, with the label from kSpis even if
    // the caller's differs. Any other list is tested in the same way below, with its own label and
    // the general ids.
    if (i < kSpis.size()) {
        const core::RuleSet<R> one = {LossRule(i), KindRule(i)};
        RunRules(one, in, v);
    } else {
        const core::RuleSet<R> one = {
            {"47.1", [list](const R& r) { return LossOnExclusion(list, r); }, LossText(list),
             RuleKind::Refusal, SetsOkErrorOtch},
            {"47.2", [list](const R& r) { return KindCannotOwn(list, r); }, KindText(list)},
        };
        RunRules(one, in, v);
    }
    return v.rules.failures.size() != before;
}

// Reads the number at the start of the text and tells whether it is zero; what follows the number
// is ignored. Empty text, "000" and "-0.00" give true, "0012" and "0.5" give false.
bool ReadsAsZero(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == u' ') ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Only the first point belongs to the number. In "0.0.5" the second one ends it, so the 5
        // is not seen and the text reads as zero.
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // Any other character ends the number, and the digits behind it no longer count: "000-005"
        // and "abc5" both read as zero.
        if (c < u'0' || c > u'9') break;
        if (c != u'0') return false;
    }
    return true;
}

}  // namespace lorvekrules
