// The post-assignment rule set: every rule of the table failing and just passing on one base
// row, the order of the blocking messages, the boundaries, the rate matrix and the modes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "register/module.h"
#include "register/rules/lorvek.h"
#include "tests/support/printers.h"

using namespace lorvekrules;

namespace {

// The messages break lines with a bare carriage return, without a line feed; the expected texts
// must match that exactly.
const QString kCr = QStringLiteral("\r");
// The reporting date from which the date limits in the cases are counted.
const QDate kOtch(2026, 6, 1);

// Takes the rate in hundredths, so Dec(75) is 0.75 and Dec(250) is 2.50.
core::Decimal Dec(int hundredths) {
    return core::Decimal::fromMantissa(hundredths, 2);
}

// Lookups over rows held in memory.
struct FakeLookups : Lookups {
    std::map<QString, std::set<int>> lists;  // table -> the workers it holds rows of
    // Stands for the whole staffing table: true means that any post and department is found with a
    // rate of 1.00, false that none is.
    bool shtat = true;
    std::map<unsigned, LorvekRow> lorvek;  // the register by record number
    bool openPost = false;
    // True by default, unlike openPost, because rule 65 gives its notice when no matching open
    // record is found.
    bool openPostFrom = true;
    bool degree = false;

    // Tests the worker's number and not just the table, so rows of another worker do not count.
    bool listHasRows(const QString& table, int cPrsnl) const override {
        auto it = lists.find(table);
        return it != lists.end() && it->second.count(cPrsnl);
    }
    std::optional<core::Decimal> shtatRate(int, int, int) const override {
        return shtat ? std::optional<core::Decimal>(Dec(100)) : std::nullopt;
    }
    std::optional<LorvekRow> storedRow(unsigned recno) const override {
        auto it = lorvek.find(recno);
        return it == lorvek.end() ? std::nullopt : std::optional<LorvekRow>(it->second);
    }
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow& row, unsigned recno) const override {
        // A candidate must be another record, not excluded, of kind 1 or 3, with the same birth
        // date and the same names once trimmed. Rows are tried in record order and the first match
        // is returned.
        for (const auto& [n, r] : lorvek)
            if (n != recno && !r.NoLorvek && (r.cVidOkl == 1 || r.cVidOkl == 3) && r.bDate == row.bDate &&
                r.Fam.trimmed() + r.Im.trimmed() + r.Otch.trimmed() ==
                    row.Fam.trimmed() + row.Im.trimmed() + row.Otch.trimmed())
                return r;
        return std::nullopt;
    }
    bool hasOpenPostRecord(int) const override { return openPost; }
    bool hasOpenPostRecordFrom(int, QDate, int) const override { return openPostFrom; }
    bool hasAcademicDegree(int) const override { return degree; }
    // Finds no speciality at all. The outcome of rule 69 in these tests does not come from here:
    // code 10000000 passes although this returns nothing.
    std::optional<Spec> spec(long long) const override { return std::nullopt; }
};

// One check: the row, its post, the run and what the tables hold.
struct Check {
    LorvekRow row;
    PostValues post;
    Context ctx;
    FakeLookups look;
    std::set<QString> orgLists;  // the lists the organisation is on

    // Builds a row that passes every rule, so that a test can spoil one thing and see the rule it
    // is after. A new rule that this row fails would disturb tests that expect an exact list of
    // failures; give the row a passing value here first.
    Check() {
        LorvekRow& r = row;
        r.cPrsnl = 10;
        r.Fam = QStringLiteral("Иванов");
        r.Im = QStringLiteral("Иван");
        r.Otch = QStringLiteral("Иванович");
        r.bDate = QDate(1980, 5, 15);
        r.PensN = QStringLiteral("112-233-445 95");
        r.Inn = QStringLiteral("500100732259");
        r.cDol = 3001;
        r.cOtd = 20;
        r.cVidOtd = 2;
        r.cVidMp = 1;
        r.cVidStruct = 1;
        r.cVidOkl = 1;
        // A rate of 1.00 is both a quarter step and enough for the main kind of holding, so none
        // of the rate rules 35 to 39 speaks.
        r.Stav = Dec(100);
        r.DateDol = QDate(2020, 3, 1);
        r.NomerPrik = QStringLiteral("15-к");
        r.sDateLrv = QDate(2020, 3, 1);
        r.cSpecDipl = 40100;
        r.DateDopObr = QDate(2005, 6, 30);
        r.DtPovKv = QDate(2022, 4, 10);
        post.cDol = 3001;
        post.Status = 2;
        ctx.DateOtch = kOtch;
        // Nine days later than DateOtch on purpose of the tests' limits: a rule that counted from
        // today instead of the reporting date would miss its boundary by nine days.
        ctx.today = QDate(2026, 6, 10);
        ctx.cLpu = 7;
        // These settings make the run an edit in progress. The INN and SNILS checks and the rules
        // comparing with the stored row are tested in this state; pass() turns it off.
        ctx.interactive = true;
        ctx.mode = Mode::Edit;
        ctx.OkTestPensInn = true;
        // The row under test is record 1. Tests that need its stored version put it in
        // look.lorvek[1]; without that, storedRow finds nothing.
        ctx.recno = 1;
        // The base row needs both lists: without the first, rule 58 advises, and without the
        // second, rule 62 does.
        for (const char* t : {"FrmrLichDelo", "FrmrPosleVuz"}) look.lists[QString::fromLatin1(t)].insert(10);
    }
    // Switches the three settings together to a run over the register with no one editing.
    // Changing only one of them would give a mixture that these tests do not describe.
    void pass() {
        ctx.interactive = false;
        ctx.mode = Mode::Pass;
        ctx.OkTestPensInn = false;
    }
    RegisterVerdict run(const EducationRules& education = {}) {
        // Set at each run so that the lambda captures the Check being run, not one it was copied
        // from. It overwrites any inList set by a test and ignores the date. Tests that call the
        // rules directly have to set their own.
        ctx.inList = [this](const QString& list, QDate) { return orgLists.count(list) > 0; };
        RegisterVerdict v;
        OkErrorLorvek({row, post, ctx, look}, v, education);
        return v;
    }
};

// Keeps the order in which failures were recorded; several tests rely on it to prove which rule
// ran first.
QStringList Ids(const RegisterVerdict& v) {
    QStringList ids;
    for (const core::RuleFailure& f : v.failures()) ids << f.id;
    return ids;
}
// Returns the first failure with this id, or null if the rule did not fail. The pointer must not
// be used after the verdict is gone.
const core::RuleFailure* Failure(const RegisterVerdict& v, const QString& id) {
    for (const core::RuleFailure& f : v.failures())
        if (f.id == id) return &f;
    return nullptr;
}

using Change = std::function<void(Check&)>;
// One failing and one passing version of a rule. Each change is applied to a fresh base row, so
// pass does not undo fail but has to set everything it needs itself.
struct Case {
    const char* id;
    core::RuleKind kind;
    QString text;
    Change fail;
    Change pass;
    // Zero means that the test leaves the flags unchecked for this case, not that the row must
    // raise none.
    unsigned flags = 0;  // the flags the failing row raises
};

// Rules 51 to 56 put the name of the status before their own text. The cases use statuses 1, 2 and
// 4; status 3 is covered by the rate matrix.
const QString kStatus1 = QStringLiteral(
    "При указанном статусе должности в Лорвеке: Отпуск (больничный) по беременности и родам - ");
const QString kStatus2 =
    QStringLiteral("При указанном статусе должности в Лорвеке: Отпуск по уходу за ребенком 1.5 лет - ");
const QString kStatus4 =
    QStringLiteral("При указанном статусе должности в Лорвеке: Долговременный отпуск (больничный) - ");

// Sets the flag, the date and the reason together, since an excluded row without a date fails rule
// 13 and one without a reason fails rule 41. Cases then spoil one of the three.
void Excluded(Check& s) {
    s.row.NoLorvek = true;
    s.row.eDateLrv = kOtch;
    s.row.cPrichina = 1;
}
// Sets the control date along with the status, because a status with an empty date fails rule 54.
void Status(Check& s, int status, QDate date) {
    s.row.cStatusLrv = status;
    s.row.DateStatus = date;
}

// Short names for the kinds that recur in the table; Warning and Clarification occur once each and
// are written out.
const auto B = core::RuleKind::Blocks;
const auto A = core::RuleKind::Advises;
const auto N = core::RuleKind::Notice;

// Where a rule has a limit, fail lies one step beyond it and pass is the last accepted value. An
// id appears again when the rule has a second limit or a second way to be satisfied. Rule 47 is
// absent because its ids and texts vary by list, and it has tests of its own.
std::vector<Case> Cases() {
    return {
        {"1", B, "Не указана дата назначения на должность !!!", [](Check& s) { s.row.DateDol = QDate(); },
         [](Check&) {}, kErrorVigruz},
        {"2", B, "Дата назначения на должность значительно больше даты отчетного месяца.",
         [](Check& s) { s.row.DateDol = kOtch.addDays(16); },
         [](Check& s) { s.row.DateDol = kOtch.addDays(15); }},
        {"3", B, "Дата назначания на должность не корректна к дате рождения.",
         [](Check& s) { s.row.bDate = s.row.DateDol.addDays(-6209); },
         [](Check& s) { s.row.bDate = s.row.DateDol.addDays(-6210); }},
        {"4", B, "Возраст работника выходит за переделы 18-90 лет.",
         [](Check& s) { s.row.bDate = kOtch.addDays(-6574); },
         [](Check& s) { s.row.bDate = kOtch.addDays(-6575); }},
        {"4", B, "Возраст работника выходит за переделы 18-90 лет.",
         [](Check& s) { s.row.bDate = kOtch.addDays(-32873); },
         [](Check& s) { s.row.bDate = kOtch.addDays(-32872); }},
        {"5", B, "Дата планируемой учебы (31.12.1999) указана неверно.",
         [](Check& s) { s.row.DtPlanUch = QDate(1999, 12, 31); },
         [](Check& s) { s.row.DtPlanUch = QDate(2026, 7, 1); }},
        {"6", A, "Планируемая дата учебы (21.04.2026) ПРОСРОЧЕНА.",
         [](Check& s) {
             // 41 days before 1 June 2026 is 21 April, the date the expected text shows.
             s.row.DtPlanUch = kOtch.addDays(-41);
             s.row.DniUcheb = 10;
         },
         [](Check& s) {
             // One day later, 22 April, is still accepted with the same DniUcheb of 10.
             s.row.DtPlanUch = kOtch.addDays(-40);
             s.row.DniUcheb = 10;
         }},
        {"7", B, "Ожидаемая дата сертификата (31.12.1999) указана неверно.",
         [](Check& s) { s.row.DtOgSert = QDate(1999, 12, 31); },
         [](Check& s) { s.row.DtOgSert = QDate(2000, 1, 1); }},
        {"8", B,
         "Дата смерти работника не указана (вкладка <Включение/Исключение>, кнопка <Дополнительный "
         "реквизит>).",
         [](Check& s) { s.row.cPrichina = 5; },
         [](Check& s) {
             // Reason 5 alone makes the date of death necessary; the row need not be marked as
             // excluded. The date is put a day after the appointment because the same day would
             // fail rule 9.
             s.row.cPrichina = 5;
             s.row.DateSmerti = s.row.DateDol.addDays(1);
         }},
        {"9", B, "Дата смерти работника должна быть больше даты назначения на должность.",
         [](Check& s) {
             // Equal dates fail: the date of death has to be strictly later than the appointment.
             s.row.cPrichina = 5;
             s.row.DateSmerti = s.row.DateDol;
         },
         [](Check& s) {
             s.row.cPrichina = 5;
             s.row.DateSmerti = s.row.DateDol.addDays(1);
         }},
        {"10", B, "Не указана дата включения в Лорвек.", [](Check& s) { s.row.sDateLrv = QDate(); },
         [](Check&) {}},
        {"11", B, "Некорректная дата включения в Лорвек.",
         [](Check& s) { s.row.sDateLrv = QDate(2005, 11, 30); },
         [](Check& s) { s.row.sDateLrv = QDate(2005, 12, 1); }},
        {"12", B,
         "Дата включения в Лорвек не может более чем на 15 дней превосходить дату отчетного месяца." + kCr +
             "Вероятно, необходимо перейти на следующий отчетный месяц.",
         [](Check& s) { s.row.sDateLrv = kOtch.addDays(15); },
         [](Check& s) { s.row.sDateLrv = kOtch.addDays(14); }},
        {"13", B, "Дата исключения из Лорвека не указана.",
         [](Check& s) {
             // Starts from a complete exclusion and takes away only the date, so the missing date
             // is the one cause of the failure.
             Excluded(s);
             s.row.eDateLrv = QDate();
         },
         Excluded},
        {"14", B, "Дата включения в Лорвек должна быть меньше даты исключения из Лорвека.",
         [](Check& s) {
             // The two dates may not be equal either; one day between them is enough.
             Excluded(s);
             s.row.eDateLrv = s.row.sDateLrv;
         },
         [](Check& s) {
             Excluded(s);
             s.row.eDateLrv = s.row.sDateLrv.addDays(1);
         }},
        {"15", B,
         "Дата исключения из Лорвека не может более чем на 15 дней превосходить дату отчетного месяца." +
             kCr + "Вероятно, необходимо перейти на следующий отчетный месяц.",
         [](Check& s) {
             // 16 June 2026 fails and 15 June passes. The limit falls one day earlier than in rule
             // 2, which still accepts 15 days, so the two cannot share a comparison.
             Excluded(s);
             s.row.eDateLrv = kOtch.addDays(15);
         },
         [](Check& s) {
             Excluded(s);
             s.row.eDateLrv = kOtch.addDays(14);
         }},
        {"16", B,
         "Работник исключен из Лорвека, а в личном деле (кнопка \"Списки по персоналу (ФРМР)\" есть "
         "незакрытые "
         "должности.",
         [](Check& s) {
             // An open post matters only together with the exclusion. The two cases with this id
             // show two separate ways out: the organisation is on the list kSpisBezFrmr, or the
             // post is 4323.
             Excluded(s);
             s.look.openPost = true;
         },
         [](Check& s) {
             Excluded(s);
             s.look.openPost = true;
             s.orgLists.insert(QString::fromLatin1(kSpisBezFrmr));
         }},
        {"16", B,
         "Работник исключен из Лорвека, а в личном деле (кнопка \"Списки по персоналу (ФРМР)\" есть "
         "незакрытые "
         "должности.",
         [](Check& s) {
             Excluded(s);
             s.look.openPost = true;
         },
         [](Check& s) {
             Excluded(s);
             s.look.openPost = true;
             s.row.cDol = 4323;  // a post the federal register does not hold
         }},
        {"17", A, "ИНН не указан.", [](Check& s) { s.row.Inn = QString(); },
         [](Check& s) {
             // A recorded refusal replaces the missing number and silences the advice.
             s.row.Inn = QString();
             s.row.OtkazInn = true;
         }},
        {"18", A, "Ошибочно указан отказ от получения ИНН, так как он указан.",
         [](Check& s) { s.row.OtkazInn = true; },
         [](Check& s) {
             // A number made only of zeros counts as not given, so it does not contradict the
             // refusal.
             s.row.OtkazInn = true;
             s.row.Inn = QStringLiteral("000000000000");
         }},
        {"19", B, "СНИЛС не указан.", [](Check& s) { s.row.PensN = QStringLiteral("000-233-445 95"); },
         [](Check& s) {
             // Only the digits before the first dash decide: 000 reads as zero, so the whole
             // number counts as missing although other digits follow.
             s.row.PensN = QStringLiteral("000-233-445 95");
             s.ctx.makerSite = true;
         }},
        {"20", B, "Неправильный ИНН.", [](Check& s) { s.row.Inn = QStringLiteral("500100732258"); },
         [](Check& s) { s.row.Inn = QString(); }},
        {"21", B, "Неправильный СНИЛС.", [](Check& s) { s.row.PensN = QStringLiteral("112-233-445 96"); },
         [](Check& s) { s.row.PensN = QString(); }},
        {"22", B, "Фамилия работника не указана.", [](Check& s) { s.row.Fam = QStringLiteral("  "); },
         [](Check& s) { s.row.Fam = QStringLiteral("И"); }},
        {"23", B, "Фамилия у работника указана неверно.", [](Check& s) { s.row.Fam = QStringLiteral(" - "); },
         [](Check& s) { s.row.Fam = QStringLiteral("--"); }},
        {"24", B, "Имя работника не указано.", [](Check& s) { s.row.Im = QString(); },
         [](Check& s) { s.row.Im = QStringLiteral("И"); }},
        {"25", B, "Отчество работника не указано (при отсутствии отчества укажите прочерк <->).",
         [](Check& s) { s.row.Otch = QString(); }, [](Check& s) { s.row.Otch = QStringLiteral("-"); }},
        {"26", B, "В отчестве не должно быть символа точка (\".\").",
         [](Check& s) { s.row.Otch = QStringLiteral("Ив."); },
         [](Check& s) { s.row.Otch = QStringLiteral("Ив"); }},
        {"27", B, "Должность не указана.", [](Check& s) { s.row.cDol = 0; }, [](Check&) {}},
        {"28", B, "Отделение не указано.", [](Check& s) { s.row.cOtd = 0; }, [](Check&) {}},
        {"29", B,
         "Не указан реквизит <Отделение (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>).",
         [](Check& s) { s.row.cOtd = 392; },
         [](Check& s) {
             // Department 392 is the one that needs the additional name; rule 30 objects to the
             // same name in the base row's department 20.
             s.row.cOtd = 392;
             s.row.OtdDop = QStringLiteral("Склад");
         }},
        {"30", B,
         "Реквизит <Отделение (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>) в данном случае не "
         "нужен.",
         [](Check& s) { s.row.OtdDop = QStringLiteral("Склад"); },
         [](Check& s) { s.row.OtdDop = QStringLiteral("  "); }},
        {"31", B, "Реквизит <Условия медицинский помощи> не указан (форма <Реквизиты должности>).",
         [](Check& s) { s.row.cVidOtd = 0; },
         [](Check& s) {
             // Post 4279 is exempt from this requisite and, in the next two cases, from cVidMp and
             // cVidStruct as well.
             s.row.cVidOtd = 0;
             s.row.cDol = 4279;
         }},
        {"32", B, "Реквизит <Вид медицинской помощи> не указан (форма <Реквизиты должности>).",
         [](Check& s) { s.row.cVidMp = 0; },
         [](Check& s) {
             s.row.cVidMp = 0;
             s.row.cDol = 4279;
         }},
        {"33", B, "Реквизит <Вид структуры> не указан (форма <Реквизиты должности>).",
         [](Check& s) { s.row.cVidStruct = 0; },
         [](Check& s) {
             s.row.cVidStruct = 0;
             s.row.cDol = 4279;
         }},
        {"34", B, "Не указан вид оклада.", [](Check& s) { s.row.cVidOkl = 0; },
         [](Check& s) { s.row.cVidOkl = 2; }},
        {"35", B, "Ставка не попадает в диапазон от 0.1 до 2.",
         [](Check& s) {
             // Being on kSpisSvobStav replaces the quarter steps of rule 37 with the range of rule
             // 35. Without it, 2.50 would fail rule 37 instead.
             s.orgLists.insert(QString::fromLatin1(kSpisSvobStav));
             s.row.Stav = Dec(250);
         },
         [](Check& s) {
             s.orgLists.insert(QString::fromLatin1(kSpisSvobStav));
             s.row.Stav = Dec(30);
         }},
        {"36", B, "Для основного вида оклада минимальная ставка должна быть 0.25.",
         [](Check& s) {
             // 0.20 lies inside the range of rule 35, so only the stricter minimum of 0.25 for the
             // main kind can fail here. Kind 2 in the passing version lifts that minimum.
             s.orgLists.insert(QString::fromLatin1(kSpisSvobStav));
             s.row.Stav = Dec(20);
         },
         [](Check& s) {
             s.orgLists.insert(QString::fromLatin1(kSpisSvobStav));
             s.row.Stav = Dec(20);
             s.row.cVidOkl = 2;
         }},
        {"37", B,
         "Ставка не совпадает ни с одним из следующих значений : " + kCr +
             "0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2.",
         [](Check& s) { s.row.Stav = Dec(30); },
         [](Check& s) {
             // 0.30 is no quarter step, yet it is accepted once the organisation is on the list.
             s.orgLists.insert(QString::fromLatin1(kSpisSvobStav));
             s.row.Stav = Dec(30);
         }},
        {"38", B, "Ставка не указана.", [](Check& s) { s.row.Stav = Dec(0); },
         [](Check& s) {
             // Status 2 requires a zero rate, so here the zero is no omission.
             s.row.Stav = Dec(0);
             Status(s, 2, kOtch);
         }},
        {"39", N, "При основном виде оклада ставка, скорее всего, должна быть НЕ меньше 1.",
         [](Check& s) { s.row.Stav = Dec(75); }, [](Check& s) { s.row.Stav = Dec(100); }},
        {"40", B, "Не указан номер приказа назначения на должность !!!",
         [](Check& s) { s.row.NomerPrik = QStringLiteral(" "); },
         [](Check& s) { s.row.NomerPrik = QStringLiteral("1"); }, kErrorVigruz},
        {"41", B, "Не указана причина исключения из Лорвека !!!",
         [](Check& s) {
             // The one case in the table that must raise two flags, the export stop and
             // kOkErrorOtch.
             Excluded(s);
             s.row.cPrichina = 0;
         },
         Excluded, kErrorVigruz | kOkErrorOtch},
        {"42", B, "Не указана численность населения на участке.", [](Check& s) { s.post.cGrupDol = 1; },
         [](Check& s) {
             // Any population above zero will do for this rule; the minimum sizes are the matter
             // of rules 43 to 45.
             s.post.cGrupDol = 1;
             s.row.ChislNas = 1;
         }},
        {"42", B, "Не указана численность населения на участке.", [](Check& s) { s.post.cGrupDol = 1; },
         [](Check& s) {
             s.post.cGrupDol = 1;
             s.row.cStatusLrv = 1;  // a status other than working: no population asked
             s.row.DateStatus = kOtch;
         }},
        {"43", A,
         "Численность населения на участке для участкового врача-терапевта (1699) должна быть не менее 1700 "
         "человек.",
         [](Check& s) {
             // The message quotes the row's own figure, so the value here and the number in the
             // expected text must change together.
             s.row.cDol = 3071;
             s.row.ChislNas = 1699;
         },
         [](Check& s) {
             s.row.cDol = 3071;
             s.row.ChislNas = 1700;
         }},
        {"44", A,
         "Численность населения на участке для участкового врача-педиатра (799) должна быть не менее 800 "
         "человек.",
         [](Check& s) {
             s.row.cDol = 3043;
             s.row.ChislNas = 799;
         },
         [](Check& s) {
             s.row.cDol = 3043;
             s.row.ChislNas = 800;
         }},
        {"45", A,
         "Численность населения на участке для врача общей практики взролого населения или семейного врача "
         "(1199) "
         "должна быть не менее 1500 или 1200 человек соответственно.",
         [](Check& s) {
             // For post 3036 the lower figure of the message is the limit: 1199 brings the advice,
             // 1200 does not.
             s.row.cDol = 3036;
             s.row.ChislNas = 1199;
         },
         [](Check& s) {
             s.row.cDol = 3036;
             s.row.ChislNas = 1200;
         }},
        {"46", core::RuleKind::Warning, "При изменении вида оклада занесенные реквизиты персонала пропадут.",
         [](Check& s) {
             // The stored copy is taken while the kind is still 1. Copying after the change would
             // leave no difference between the stored and the edited row, and nothing to warn
             // about.
             LorvekRow stored = s.row;
             stored.NomerPasp = QStringLiteral("123456");
             s.look.lorvek[1] = stored;
             s.row.cVidOkl = 2;
         },
         [](Check& s) {
             // The kind changes here too, but the stored row has no passport number, so nothing
             // would be lost.
             s.look.lorvek[1] = s.row;
             s.row.cVidOkl = 2;
         }},
        {"48", B,
         "Не указан реквизит <Должность (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>).",
         [](Check& s) { s.row.cDol = 4053; },
         [](Check& s) {
             s.row.cDol = 4053;
             s.row.DolDop = QStringLiteral("Врач");
         }},
        {"49", B,
         "Реквизит <Должность (доп.)> (раздел <Примечание>, кнопка <Дополнит. реквизиты>) в данном случае не "
         "нужен.",
         [](Check& s) { s.row.DolDop = QStringLiteral("Врач"); },
         [](Check& s) { s.row.DolDop = QStringLiteral(" "); }},
        {"50", A,
         "Для данной должности условия медицинской помощи и вид медиинской помощи должны быть <Не "
         "определено>.",
         [](Check& s) {
             // Both requisites are judged together: with 7 for the conditions, cVidMp 4 brings the
             // advice and 5 satisfies the rule.
             s.row.cDol = 4299;
             s.row.cVidOtd = 7;
             s.row.cVidMp = 4;
         },
         [](Check& s) {
             s.row.cDol = 4299;
             s.row.cVidOtd = 7;
             s.row.cVidMp = 5;
         }},
        {"51", B, kStatus1 + "численность населения на участке указывать не надо.",
         [](Check& s) {
             Status(s, 1, kOtch);
             s.row.ChislNas = 5;
         },
         [](Check& s) { Status(s, 1, kOtch); }},
        {"52", B, kStatus2 + "ставка должна быть равна 0.", [](Check& s) { Status(s, 2, kOtch); },
         [](Check& s) {
             // The base rate of 1.00 is enough to fail this rule; status 2 passes only at exactly
             // zero.
             Status(s, 2, kOtch);
             s.row.Stav = Dec(0);
         }},
        {"53", B, kStatus1 + "дату продления категории указывать не надо.",
         [](Check& s) {
             Status(s, 1, kOtch);
             s.row.DtProdlKtg = QDate(2027, 1, 1);
         },
         [](Check& s) { Status(s, 1, kOtch); }},
        {"54", B, kStatus1 + "контрольная дата статуса в Лорвеке не указана (раздел <Включение/исключение>).",
         [](Check& s) { Status(s, 1, QDate()); }, [](Check& s) { Status(s, 1, kOtch); }},
        {"55", B,
         kStatus1 + "контрольная дата статуса в Лорвеке не актуальна (раздел <Включение/исключение>).",
         [](Check& s) { Status(s, 1, kOtch.addDays(-1)); }, [](Check& s) { Status(s, 1, kOtch); }},
        {"56", B,
         kStatus4 +
             "контрольная дата статуса в Лорвеке превосходит отчетный месяц более чем на 60 дней (раздел "
             "<Включение/исключение>).",
         [](Check& s) { Status(s, 4, kOtch.addDays(61)); },
         [](Check& s) { Status(s, 4, kOtch.addDays(60)); }},
        {"56", B,
         kStatus1 +
             "контрольная дата статуса в Лорвеке превосходит отчетный месяц более чем на 180 дней (раздел "
             "<Включение/исключение>).",
         [](Check& s) { Status(s, 1, kOtch.addDays(181)); },
         [](Check& s) { Status(s, 1, kOtch.addDays(180)); }},
        {"57", core::RuleKind::Clarification,
         "Необходимо уточнить (подтвердить) паспорт." + kCr +
             "Если данное сообщение появляется несколько месяцев, тогда отправьте в ЗЕНТ скан документа, "
             "который "
             "требуется уточнить.",
         [](Check& s) { s.row.StrUtochn = QStringLiteral(" паспорт "); },
         [](Check& s) {
             // The blanks around the word are trimmed before it goes into the message. Excluding
             // the worker silences the request.
             s.row.StrUtochn = QStringLiteral(" паспорт ");
             Excluded(s);
         }},
        {"58", A, "Работнику необходимо занести личное дело (кнопка \"Списки по персоналу (ФРМР)\").",
         [](Check& s) { s.look.lists.erase(QStringLiteral("FrmrLichDelo")); },
         [](Check& s) {
             s.look.lists.erase(QStringLiteral("FrmrLichDelo"));
             s.row.OkNoFrmr = true;
         }},
        {"59", A, "В разделе \"Списки по персоналу (ФРМР)\" не занесена категория.",
         [](Check& s) { s.row.cKateg = 1; },
         [](Check& s) {
             s.row.cKateg = 1;
             s.look.lists[QStringLiteral("FrmrKateg")].insert(10);
         }},
        {"60", A, "В разделе \"Списки по персоналу (ФРМР)\" не занесен сертификат специалиста.",
         [](Check& s) { s.row.OkSertif = true; },
         [](Check& s) {
             s.row.OkSertif = true;
             s.look.lists[QStringLiteral("FrmrSertif")].insert(10);
         }},
        {"61", A, "В реквизитах должности (Лорвек) не указана интернатура (ординатура).",
         [](Check& s) { s.row.DateDopObr = QDate(); },
         [](Check& s) {
             // Rule 61 asks for the date in the row and rule 62 for the entry in the list, the
             // latter only if the row has the date. Clearing the date therefore fails one and
             // satisfies the other; here post status 3 silences rule 61.
             s.row.DateDopObr = QDate();
             s.post.Status = 3;
         }},
        {"62", A, "В разделе \"Списки по персоналу (ФРМР)\" не занесена интернатура (ординатура).",
         [](Check& s) { s.look.lists.erase(QStringLiteral("FrmrPosleVuz")); },
         [](Check& s) {
             s.look.lists.erase(QStringLiteral("FrmrPosleVuz"));
             s.row.DateDopObr = QDate();
         }},
        {"63", A, "В разделе \"Списки по персоналу (ФРМР)\" не занесена аккредитация.",
         [](Check& s) { s.row.Akkred = true; },
         [](Check& s) {
             s.row.Akkred = true;
             s.look.lists[QStringLiteral("FrmrAkkred")].insert(10);
         }},
        {"64", A,
         "В разделе \"Списки по персоналу (ФРМР)\", \"Послевузовское образование\" не занесена ученая "
         "степень.",
         [](Check& s) { s.row.cUchStep = 1; },
         [](Check& s) {
             // The degree is looked for through hasAcademicDegree, not by whether the list has
             // rows: the base row is in FrmrPosleVuz and still fails. Post 4274, in the next case,
             // is exempt.
             s.row.cUchStep = 1;
             s.look.degree = true;
         }},
        {"64", A,
         "В разделе \"Списки по персоналу (ФРМР)\", \"Послевузовское образование\" не занесена ученая "
         "степень.",
         [](Check& s) { s.row.cUchStep = 1; },
         [](Check& s) {
             s.row.cUchStep = 1;
             s.row.cDol = 4274;
         }},
        {"65", N,
         "У работника текущая запись Лорвека не стыкуется по дате и виду оклада с записями в личном деле "
         "(раздел "
         "\"Списки по персоналу (ФРМР)\")",
         [](Check& s) { s.look.openPostFrom = false; },
         [](Check& s) {
             // A row being appended is not compared with the personal file, so the same missing
             // record brings no notice.
             s.look.openPostFrom = false;
             s.ctx.mode = Mode::Append;
         }},
        {"66", B,
         "Нет записи в штатном расписании с указанными должностью, отделением, условием медицинской помощи.",
         [](Check& s) { s.look.shtat = false; },
         [](Check& s) {
             // An excluded row no longer needs a place in the staffing table.
             s.look.shtat = false;
             Excluded(s);
         }},
        {"67", B, "Условия медицинской помощи не стыкуются с названием должности.",
         [](Check& s) { s.row.cVidOtd = 3; },
         [](Check& s) {
             // Conditions 3 do not suit the base post, but they do suit one whose group is 3.
             s.row.cVidOtd = 3;
             s.post.cGrupDol = 3;
         }},
        {"67", B, "Условия медицинской помощи не стыкуются с названием должности.",
         [](Check& s) {
             // Post 4171 fails with conditions 1 and passes with 2.
             s.row.cVidOtd = 1;
             s.row.cDol = 4171;
         },
         [](Check& s) {
             s.row.cVidOtd = 2;
             s.row.cDol = 4171;
         }},
        {"68", B, "Наименование должности не совпадает с реквизитом \"Вид структуры\": ФАП.",
         [](Check& s) { s.row.cVidStruct = 2; },
         [](Check& s) {
             // The rule works both ways. A structure of kind 2 needs a fitting post such as 4173,
             // and in the next case post 4006 does not fit the base row's kind 1.
             s.row.cVidStruct = 2;
             s.row.cDol = 4173;
         }},
        {"68", B, "Наименование должности не совпадает с реквизитом \"Вид структуры\": Амбулатория.",
         [](Check& s) { s.row.cDol = 4006; },
         [](Check& s) {
             s.row.cDol = 4006;
             s.row.cVidStruct = 2;
         }},
        {"69", A, "Специальность по диплому в реквизитах должности указана некорректно.",
         [](Check& s) { s.row.cSpecDipl = 40101; }, [](Check& s) { s.row.cSpecDipl = 10000000; }},
        {"70", A, "Должность врач-лаборант отменена 01.10.1999 (дата назначения на должность - 01.10.1999).",
         [](Check& s) {
             // The day of abolition itself already brings the advice; an appointment one day
             // earlier does not.
             s.row.cDol = 4277;
             s.row.DateDol = QDate(1999, 10, 1);
         },
         [](Check& s) {
             s.row.cDol = 4277;
             s.row.DateDol = QDate(1999, 9, 30);
         }},
        {"71", B,
         "НЕКОРРЕКТНАЯ дата выдачи документа о повышении квалификации, переподготовки, стажировки, "
         "аккредитации "
         "(реквизиты должности).",
         [](Check& s) { s.row.DtPovKv = QDate(1997, 12, 31); },
         [](Check& s) { s.row.DtPovKv = QDate(1998, 1, 1); }},
        {"71", B,
         "НЕКОРРЕКТНАЯ дата выдачи документа о повышении квалификации, переподготовки, стажировки, "
         "аккредитации "
         "(реквизиты должности).",
         [](Check& s) {
             // The earliest accepted date depends on the birth date. For the base row, born in
             // 1980, it is 1 January 1998; for a birth on 1 January 1955 it is 1 January 1980.
             s.row.bDate = QDate(1955, 1, 1);
             s.row.DtPovKv = QDate(1979, 12, 31);
         },
         [](Check& s) {
             s.row.bDate = QDate(1955, 1, 1);
             s.row.DtPovKv = QDate(1980, 1, 1);
         }},
        {"71", B,
         "НЕКОРРЕКТНАЯ дата выдачи документа о повышении квалификации, переподготовки, стажировки, "
         "аккредитации "
         "(реквизиты должности).",
         [](Check& s) { s.row.DtPovKv = kOtch.addDays(61); },
         [](Check& s) { s.row.DtPovKv = kOtch.addDays(60); }},
    };
}

// The person-level lists and their Russian names, in the order they are tested.
const std::vector<std::pair<QString, QString>> kLists = {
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

// The labels begin with a capital, but the rule 47.2 message uses them in the middle of a
// sentence.
QString LowerFirst(const QString& s) {
    return s.left(1).toLower() + s.mid(1);
}

// A worker excluded from his main post who holds another active main post as another person row.
void ExcludedWithOtherRow(Check& s, bool otherHoldsList, const QString& table) {
    // Record 1 is the excluded row of worker 10 and record 2 an active main row of the same person
    // under number 11. The list hangs on the number 10, so it is lost unless number 11 has rows of
    // its own in the same table.
    Excluded(s);
    s.look.lists.clear();
    s.look.lists[table].insert(10);
    // Copied after the exclusion, so the flag, the date and the reason have to be reset. Names and
    // birth date stay equal, which is how the lookup recognises the person.
    LorvekRow other = s.row;
    other.cPrsnl = 11;
    other.NoLorvek = false;
    other.eDateLrv = QDate();
    other.cPrichina = 0;
    s.look.lorvek[2] = other;
    if (otherHoldsList) s.look.lists[table].insert(11);
}

}  // namespace

// The ground for the other tests: if the base row itself failed a rule, their failures would say
// little about the change they make.
TEST(OkErrorLorvek, TheBaseRowPassesEveryRule) {
    Check s;
    const RegisterVerdict v = s.run();
    EXPECT_TRUE(v.failures().empty()) << Ids(v).join(",").toStdString();
    EXPECT_TRUE(v.StrError().isEmpty());
    EXPECT_TRUE(v.StrDopError().isEmpty());
    EXPECT_TRUE(v.shown.isEmpty());
    EXPECT_FALSE(v.ErrorVigruz() || v.OkErrorOtch() || v.OkErrorUcheb() || v.ProsrochUcheb());
}

// Runs both versions of each case and looks only for the id in question. Other rules may fail
// alongside, for instance when one empty field upsets several of them.
TEST(OkErrorLorvek, EveryRuleFailsAndJustPasses) {
    for (const Case& c : Cases()) {
        const QString id = QString::fromLatin1(c.id);
        SCOPED_TRACE(c.id);
        Check fail;
        c.fail(fail);
        const RegisterVerdict v = fail.run();
        const core::RuleFailure* f = Failure(v, id);
        ASSERT_NE(f, nullptr) << Ids(v).join(",").toStdString();
        EXPECT_EQ(f->text, c.text);
        EXPECT_EQ(f->kind, c.kind);
        // Each kind leaves its trace in another place. A blocking text is not compared with
        // StrError here, because a later blocking rule may have replaced it; the texts of the
        // other kinds must be found where they were stored or shown.
        switch (c.kind) {
            case core::RuleKind::Blocks:
                EXPECT_TRUE(v.StrError().isEmpty() == false);
                break;
            case core::RuleKind::Advises:
            case core::RuleKind::Clarification:
                EXPECT_TRUE(v.StrDopError().contains(c.text));
                break;
            case core::RuleKind::Notice:
                EXPECT_TRUE(v.shown.contains(Shown{Show::OkMes, c.text}));
                break;
            case core::RuleKind::Warning:
                EXPECT_TRUE(v.shown.contains(Shown{Show::OkMesAlarm, c.text}));
                break;
            case core::RuleKind::Refusal:
                break;
        }
        // Both flags are compared, so a case that lists only kErrorVigruz also proves that
        // kOkErrorOtch stays down.
        if (c.flags) {
            EXPECT_EQ(v.ErrorVigruz(), bool(c.flags & kErrorVigruz));
            EXPECT_EQ(v.OkErrorOtch(), bool(c.flags & kOkErrorOtch));
        }

        Check pass;
        c.pass(pass);
        const RegisterVerdict p = pass.run();
        EXPECT_EQ(Failure(p, id), nullptr) << Ids(p).join(",").toStdString();
        if (c.flags) {
            // The passing version of a flagged case may raise neither flag, whichever rule might
            // be the cause.
            EXPECT_FALSE(p.ErrorVigruz() || p.OkErrorOtch()) << Ids(p).join(",").toStdString();
        }
    }
}

TEST(OkErrorLorvek, AKindOfHoldingThatCannotOwnAListBlocksWithTheLastListHoldingRows) {
    for (const auto& [table, label] : kLists) {
        SCOPED_TRACE(table.toStdString());
        const QString id = "47.2." + table;
        const QString text = "У работника по редактируемой должности занесена " + LowerFirst(label) +
                             ", поэтому вид оклада должен быть <основной> или <внешнее совместительство>.";
        Check fail;
        fail.row.cVidOkl = 2;
        // The base lists have to go first. FrmrLichDelo comes last in the order, and its message
        // would replace that of the list under test.
        fail.look.lists.clear();
        fail.look.lists[table].insert(10);
        const RegisterVerdict v = fail.run();
        const core::RuleFailure* f = Failure(v, id);
        ASSERT_NE(f, nullptr) << Ids(v).join(",").toStdString();
        EXPECT_EQ(f->text, text);
        EXPECT_EQ(v.StrError(), text);
        EXPECT_EQ(v.rules.errorRule, id);

        Check pass;
        pass.row.cVidOkl = 2;
        pass.look.lists.clear();
        // The table has rows, but of worker 99, so worker 10 loses nothing and the kind of holding
        // is accepted.
        pass.look.lists[table].insert(99);
        EXPECT_EQ(Failure(pass.run(), id), nullptr);
    }
    // Several lists: the later list's message stands.
    Check s;
    // Worker 10 is now in four lists: these two and the base row's FrmrPosleVuz and FrmrLichDelo.
    // FrmrLichDelo is the last one tested, so its text remains.
    s.row.cVidOkl = 4;
    s.look.lists[QStringLiteral("Nagrad")].insert(10);
    s.look.lists[QStringLiteral("Zarpl")].insert(10);
    EXPECT_EQ(s.run().StrError(),
              QStringLiteral("У работника по редактируемой должности занесена информация о "
                             "личном деле (ФРМР), поэтому вид оклада должен быть <основной> "
                             "или <внешнее совместительство>."));
}

TEST(OkErrorLorvek, AnExclusionThatLosesAListShowsItAndListsTheRowWithoutBlocking) {
    for (const auto& [table, label] : kLists) {
        SCOPED_TRACE(table.toStdString());
        const QString id = "47.1." + table;
        Check fail;
        ExcludedWithOtherRow(fail, false, table);
        const RegisterVerdict v = fail.run();
        const core::RuleFailure* f = Failure(v, id);
        ASSERT_NE(f, nullptr) << Ids(v).join(",").toStdString();
        // A refusal is shown at once and raises kOkErrorOtch, but it is kept out of StrError; the
        // checks below make sure that it did not become the blocking message.
        EXPECT_EQ(f->kind, core::RuleKind::Refusal);
        EXPECT_TRUE(v.shown.contains(
            Shown{Show::ErrorMes, "Работник некорректно исключен из Лорвека. " + label + " пропадет."}));
        EXPECT_TRUE(v.OkErrorOtch());
        EXPECT_NE(v.rules.errorRule, id);
        EXPECT_FALSE(v.StrError().contains(label));

        Check pass;
        ExcludedWithOtherRow(pass, true, table);
        const RegisterVerdict p = pass.run();
        EXPECT_EQ(Failure(p, id), nullptr);
        EXPECT_FALSE(p.OkErrorOtch());

        // Only a main or external row carries the lists: an excluded part-time row loses nothing.
        Check partTime;
        ExcludedWithOtherRow(partTime, false, table);
        // The other row was copied while the kind was still 1 and remains a valid main post. Only
        // the excluded row's own kind decides here.
        partTime.row.cVidOkl = 2;
        EXPECT_EQ(Failure(partTime.run(), id), nullptr);
    }
}

TEST(OkErrorLorvek, AnAwardedMainRowTurnedInternalWarnsThenBlocks) {
    Check s;
    // The stored row keeps kind 1 and gains a passport number, which the change to kind 2 would
    // lose. The award then makes kind 2 impossible as well.
    LorvekRow stored = s.row;
    stored.NomerPasp = QStringLiteral("4510 123456");
    s.look.lorvek[1] = stored;
    s.look.lists.clear();
    s.look.lists[QStringLiteral("Nagrad")].insert(10);
    s.row.cVidOkl = 2;
    const RegisterVerdict v = s.run();
    // The warning must be the first thing shown, and rule 46 must be recorded before 47.2.
    EXPECT_EQ(v.shown.front(),
              (Shown{Show::OkMesAlarm,
                     QStringLiteral("При изменении вида оклада занесенные реквизиты персонала пропадут.")}));
    EXPECT_EQ(v.StrError(),
              QStringLiteral("У работника по редактируемой должности занесена информация о наградах "
                             "(поощрениях), поэтому вид оклада должен быть <основной> или <внешнее "
                             "совместительство>."));
    EXPECT_LT(Ids(v).indexOf("46"), Ids(v).indexOf("47.2.Nagrad"));
}

TEST(OkErrorLorvek, TheLastFailingBlockingRuleWins) {
    Check s;
    s.row.Fam = QString();
    s.row.Im = QString();
    RegisterVerdict v = s.run();
    EXPECT_EQ(v.StrError(), QStringLiteral("Имя работника не указано."));
    EXPECT_FALSE(v.ErrorVigruz());
    // Both failures stay on record even though StrError keeps only the later text.
    EXPECT_EQ(Ids(v), (QStringList{"22", "24"}));

    // Rule 40 comes after 22 and 24, so its text replaces theirs, and unlike them it raises the
    // export stop.
    s.row.NomerPrik = QString();
    v = s.run();
    EXPECT_EQ(v.StrError(), QStringLiteral("Не указан номер приказа назначения на должность !!!"));
    EXPECT_TRUE(v.ErrorVigruz());
}

TEST(OkErrorLorvek, TheTableOverwritesTheEducationRulesAndRunsAfterThem) {
    Check s;
    std::vector<QString> ran;
    EducationRules education;
    education.OkErrLrvMedFarm = [&ran](const RuleInput&, RegisterVerdict& v) {
        ran.push_back("Q");
        v.rules.record("Q8", core::RuleKind::Blocks,
                       QStringLiteral("Ни одна из специальностей не указана !!!"));
        v.rules.effects |= kOkErrorUcheb;
    };
    education.TestObraz = [&ran](const RuleInput&, RegisterVerdict&) { ran.push_back("E"); };
    RegisterVerdict v = s.run(education);
    EXPECT_EQ(ran, (std::vector<QString>{"Q", "E"}));
    // No table rule fails on this row, so nothing overwrites the earlier message.
    EXPECT_EQ(v.StrError(), QStringLiteral("Ни одна из специальностей не указана !!!"));
    EXPECT_TRUE(v.OkErrorUcheb());

    // Now rule 28 fails too, and its text takes the place of the one from the education check.
    s.row.cOtd = 0;
    v = s.run(education);
    EXPECT_EQ(v.StrError(), QStringLiteral("Отделение не указано."));

    // The catch-all post runs neither of the education checks' second group; posts outside the
    // checked ones skip the first.
    ran.clear();
    s.row.cDol = 4279;
    s.row.DolDop = QStringLiteral("Дворник");
    s.run(education);
    EXPECT_EQ(ran, std::vector<QString>{});
}

TEST(OkErrorLorvek, EachRunClearsTheRowFlagsButNeverTheExportStop) {
    Check s;
    RegisterVerdict v;
    // Starts with all four flags raised, as if left by an earlier row. The helper run() cannot
    // show this, since it begins with a fresh verdict, so the rules are called directly with an
    // inList of the test's own.
    v.rules.effects = kErrorVigruz | kOkErrorOtch | kOkErrorUcheb | kProsrochUcheb;
    s.ctx.inList = [](const QString&, QDate) { return false; };
    OkErrorLorvek({s.row, s.post, s.ctx, s.look}, v);
    EXPECT_TRUE(v.ErrorVigruz());
    EXPECT_FALSE(v.OkErrorOtch() || v.OkErrorUcheb() || v.ProsrochUcheb());
}

TEST(OkErrorLorvek, AnEmptyBirthDate) {
    Check s;
    s.row.bDate = QDate();
    // This date would fail rule 71 for the base row, whose limit is 1 January 1998. Without a
    // birth date only rule 4 may fail; rule 3, which also needs that date, stays silent.
    s.row.DtPovKv = QDate(1990, 1, 1);  // the age test of rule 71 cannot be computed
    const RegisterVerdict v = s.run();
    EXPECT_EQ(Ids(v), QStringList{"4"});
}

TEST(OkErrorLorvek, TheRateMatrix) {
    // Rates of 0, 0.20, 0.30 and 2.50 lie below, between and above the limits. With two list
    // states, four kinds and five statuses they make 160 runs.
    const std::vector<int> rates = {0, 20, 30, 250};
    for (bool free : {false, true})
        for (int kind : {1, 2, 3, 4})
            for (int status : {0, 1, 2, 3, 4})
                for (int rate : rates) {
                    SCOPED_TRACE(QStringLiteral("free %1 kind %2 status %3 rate %4")
                                     .arg(free)
                                     .arg(kind)
                                     .arg(status)
                                     .arg(rate)
                                     .toStdString());
                    Check s;
                    if (free) s.orgLists.insert(QString::fromLatin1(kSpisSvobStav));
                    s.row.cVidOkl = kind;
                    s.row.Stav = Dec(rate);
                    if (status) Status(s, status, kOtch);
                    const QStringList ids = Ids(s.run());
                    // Statuses 2 and 3 require a zero rate, so a zero there switches off rules 35
                    // to 38.
                    const bool zeroOff = rate == 0 && (status == 2 || status == 3);
                    const bool r = !zeroOff;  // none of the rates is a quarter step
                    EXPECT_EQ(ids.contains("35"), r && free && (rate < 10 || rate > 200));
                    // Several rules can fail at once. A zero rate with status 0, kind 1 and the
                    // organisation on the list gives 35, 36 and 38; 0.20 in the same place gives
                    // only 36.
                    EXPECT_EQ(ids.contains("36"), r && free && rate < 25 && kind == 1);
                    EXPECT_EQ(ids.contains("37"), r && !free);
                    EXPECT_EQ(ids.contains("38"), rate == 0 && (status == 0 || status == 1 || status == 4));
                    EXPECT_EQ(ids.contains("52"), (status == 2 || status == 3) && rate > 0);
                }
    // A zero rate of an active worker ends on "Ставка не указана.".
    Check s;
    // The rate also fails rule 37 here, as zero is no quarter step, but rule 38 runs later and its
    // message is the one kept.
    s.row.Stav = Dec(0);
    EXPECT_EQ(s.run().StrError(), QStringLiteral("Ставка не указана."));
}

TEST(OkErrorLorvek, APassSkipsTheEditorsChecksAndShowsOnlyTheClarification) {
    Check s;
    s.pass();
    s.row.Inn = QStringLiteral("500100732258");      // 20
    s.row.PensN = QStringLiteral("112-233-445 96");  // 21
    s.row.cVidOkl = 2;                               // 46, 47
    // The stored row differs in kind and has a passport number, the combination that would make
    // rule 46 warn in the editor.
    LorvekRow stored = s.row;
    stored.cVidOkl = 1;
    stored.NomerPasp = QStringLiteral("1");
    s.look.lorvek[1] = stored;
    s.look.lists[QStringLiteral("Nagrad")].insert(10);
    s.row.Stav = Dec(50);         // 39 (with kind 1 below it would notice)
    s.look.openPostFrom = false;  // 65
    s.row.StrUtochn = QStringLiteral("ИНН работника.");
    s.row.Inn = QString();
    RegisterVerdict v = s.run();
    QStringList ids = Ids(v);
    for (const char* skipped : {"20", "21", "39", "46", "47.2.Nagrad", "65"})
        EXPECT_FALSE(ids.contains(skipped));
    EXPECT_TRUE(ids.contains("57"));
    // Several rules fail in this run, yet only the clarification is shown, and it starts with the
    // worker's name.
    EXPECT_EQ(v.shown.size(), 1);
    EXPECT_EQ(v.shown.front().how, Show::OkMes);
    EXPECT_TRUE(
        v.shown.front().text.startsWith("У работника: Иванов Иван Иванович" + kCr + "Необходимо уточнить"));

    // Nor does a pass look for a list lost by an exclusion.
    Check x;
    ExcludedWithOtherRow(x, false, QStringLiteral("Nagrad"));
    x.pass();
    const RegisterVerdict xv = x.run();
    EXPECT_FALSE(Ids(xv).contains("47.1.Nagrad"));
    EXPECT_FALSE(xv.OkErrorOtch());
    EXPECT_TRUE(xv.shown.isEmpty());

    // The same row in the editor: each of them fails.
    Check e;
    // Only the row and the tables are taken over. The context stays as the constructor made it, so
    // e is an edit of the same data.
    e.row = s.row;
    e.look = s.look;
    e.row.Inn = QStringLiteral("500100732258");
    ids = Ids(e.run());
    for (const char* run : {"20", "21", "46", "47.2.Nagrad"}) EXPECT_TRUE(ids.contains(run)) << run;
    // Rule 39 speaks only about the main kind, so the kind goes back to 1 for the second look;
    // rule 65 is checked in the same run.
    e.row.cVidOkl = 1;
    ids = Ids(e.run());
    for (const char* run : {"39", "65"}) EXPECT_TRUE(ids.contains(run)) << run;
}

TEST(OkErrorLorvek, APassRecordsAdvisoriesWithoutShowingThem) {
    Check s;
    s.pass();
    s.row.cSpecDipl = 1;
    s.row.Inn = QString();
    const RegisterVerdict v = s.run();
    // The two texts are joined without a separator, in the order of their rules, 17 before 69.
    // They are kept for the register although nothing is shown.
    EXPECT_EQ(v.StrDopError(),
              QStringLiteral("ИНН не указан.Специальность по диплому в реквизитах должности указана "
                             "некорректно."));
    EXPECT_TRUE(v.shown.isEmpty());
}

TEST(OkErrorLorvek, MakerSiteModeChangesOnlyTheSnilsRule) {
    for (const Case& c : Cases()) {
        Check a;
        c.fail(a);
        Check b;
        c.fail(b);
        b.ctx.makerSite = true;
        QStringList without = Ids(a.run());
        QStringList with = Ids(b.run());
        // Rule 19 is taken out of the ordinary run only. Equality then proves two things: the
        // maker-site run never reports 19, and the other failures keep their order.
        without.removeAll("19");
        EXPECT_EQ(with, without) << c.id;
    }
    Check s;
    s.row.PensN = QString();
    EXPECT_TRUE(Ids(s.run()).contains("19"));
    s.ctx.makerSite = true;
    // With the missing SNILS excused, the base row has no other failure, not even rule 21 for a
    // wrong number.
    EXPECT_TRUE(s.run().failures().empty());
}

TEST(OkErrorLorvek, TheInnClarificationSilencesOnlyTheMissingInn) {
    Check s;
    s.row.Inn = QStringLiteral("   ");
    // Surrounding blanks are trimmed before the text is recognised. Rule 17 is silenced by this
    // phrase and not by the single word tried below.
    s.row.StrUtochn = QStringLiteral("  ИНН работника. ");
    const RegisterVerdict v = s.run();
    EXPECT_EQ(Ids(v), QStringList{"57"});
    // Two full stops are expected: one belongs to the phrase and one to the message around it.
    EXPECT_EQ(v.StrDopError(),
              "Необходимо уточнить (подтвердить) ИНН работника.." + kCr +
                  "Если данное сообщение появляется несколько месяцев, тогда отправьте в ЗЕНТ скан "
                  "документа, который требуется уточнить.");
    s.row.StrUtochn = QStringLiteral("ИНН");
    EXPECT_TRUE(Ids(s.run()).contains("17"));
}

TEST(OkErrorLorvek, AdvisoriesFollowOneAnotherWithoutABlankAndAreShownInTheEditor) {
    Check s;
    s.row.Inn = QString();
    s.row.cDol = 3071;
    s.row.ChislNas = 1000;
    s.row.StrUtochn = QStringLiteral("стаж");
    s.row.cSpecDipl = 5;
    const RegisterVerdict v = s.run();
    const QString t57 =
        "Необходимо уточнить (подтвердить) стаж." + kCr +
        "Если данное сообщение появляется несколько месяцев, тогда отправьте в ЗЕНТ скан документа, "
        "который требуется уточнить.";
    const QString t43 =
        "Численность населения на участке для участкового врача-терапевта (1000) должна быть не менее 1700 "
        "человек.";
    const QString t69 = "Специальность по диплому в реквизитах должности указана некорректно.";
    // The texts follow the order of the rules, 17, 43, 57 and 69, with nothing between them.
    EXPECT_EQ(v.StrDopError(), "ИНН не указан." + t43 + t57 + t69);
    // Each advisory is shown separately. Only the clarification gets the worker's name in front,
    // and that prefix does not go into StrDopError.
    EXPECT_EQ(v.shown, (QList<Shown>{{Show::OkMes, "ИНН не указан."},
                                     {Show::OkMes, t43},
                                     {Show::OkMes, "У работника: Иванов Иван Иванович" + kCr + t57},
                                     {Show::OkMes, t69}}));
}

// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number. So "000-123-456 00" is zero and "001-123-456 00" is 1, and a text without a leading
// number counts as zero.
TEST(OkErrorLorvek, ReadsAsZeroIsTheLeadingNumber) {
    EXPECT_TRUE(ReadsAsZero(""));
    EXPECT_TRUE(ReadsAsZero("   "));
    EXPECT_TRUE(ReadsAsZero("000-123-456 00"));
    EXPECT_TRUE(ReadsAsZero("0.00"));
    EXPECT_TRUE(ReadsAsZero("нет"));
    EXPECT_FALSE(ReadsAsZero(" 12"));
    // The fraction counts: 0.5 is not cut down to 0.
    EXPECT_FALSE(ReadsAsZero("0.5"));
    EXPECT_FALSE(ReadsAsZero("001-123-456 00"));
}

TEST(OkErrorLorvek, SpecDiplHoldsTheAllowedSpecialities) {
    EXPECT_FALSE(SpecDipl(0));
    EXPECT_TRUE(SpecDipl(10000000));
    EXPECT_TRUE(SpecDipl(40100));
    EXPECT_FALSE(SpecDipl(40101));
}

TEST(Verdict, PublishPutsItIntoTheVariablesAndNeverClearsTheExportStop) {
    data::Variables vars;
    DeclareRegisterVariables(vars);
    // Declared here under another module's name because the register's own declarations do not
    // cover it, and PublishVerdict is expected to set it as well.
    var::OkErrorOtch.declare(vars, false, QStringLiteral("shell"));
    // Raised beforehand. The first verdict does not raise the export stop, and publishing it must
    // leave the earlier value alone.
    vars.set(QStringLiteral("ErrorVigruz"), core::Value(true));
    Check s;
    s.row.Im = QString();
    s.row.Inn = QString();
    PublishVerdict(s.run(), vars);
    EXPECT_EQ(vars.text("StrError"), QStringLiteral("Имя работника не указано."));
    EXPECT_EQ(vars.text("StrDopError"), QStringLiteral("ИНН не указан."));
    EXPECT_TRUE(vars.logical("ErrorVigruz"));
    EXPECT_FALSE(vars.logical("OkErrorOtch"));

    Excluded(s);
    s.row.cPrichina = 0;
    // Lowered by hand so that the second verdict, with its missing exclusion reason, has to raise
    // it again by itself.
    vars.set(QStringLiteral("ErrorVigruz"), core::Value(false));
    PublishVerdict(s.run(), vars);
    EXPECT_TRUE(vars.logical("ErrorVigruz"));
    EXPECT_TRUE(vars.logical("OkErrorOtch"));
    EXPECT_FALSE(vars.logical("OkErrorUcheb"));
    EXPECT_FALSE(vars.logical("ProsrochUcheb"));
}

TEST(Verdict, TheRegisterModuleDeclaresTheVerdictsVariables) {
    data::Variables vars;
    StaffRegisterModule().declareVariables(vars);
    // Checks the owner as well as the existence of each variable. OkErrorOtch is not in the list,
    // since the test above has to declare it separately.
    for (const char* name : {"StrError", "StrDopError", "ErrorVigruz", "OkErrorUcheb", "ProsrochUcheb"}) {
        ASSERT_NE(vars.declaration(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(vars.declaration(QString::fromLatin1(name))->module, QStringLiteral("register"));
    }
}

TEST(Verdict, TestSpisPrsnlRunsOneList) {
    Check s;
    s.row.cVidOkl = 2;
    s.look.lists[QStringLiteral("Zarpl")].insert(10);
    s.ctx.inList = [](const QString&, QDate) { return false; };
    RegisterVerdict v;
    const RuleInput in{s.row, s.post, s.ctx, s.look};
    // Index 0 is the awards list, which has no rows here, and index 1 the pay list, which has. The
    // result tells whether that one list failed, and the verdict keeps its message.
    EXPECT_FALSE(TestSpisPrsnl(SpisPrsnlLists()[0], in, v));
    EXPECT_TRUE(TestSpisPrsnl(SpisPrsnlLists()[1], in, v));
    EXPECT_EQ(v.StrError(),
              QStringLiteral("У работника по редактируемой должности занесена информация о зарплате, "
                             "поэтому вид оклада должен быть <основной> или <внешнее совместительство>."));
    // Keeps kLists complete: a list added to the rules must be added there too, or the tests that
    // loop over kLists would pass it by.
    ASSERT_EQ(SpisPrsnlLists().size(), kLists.size());
}
