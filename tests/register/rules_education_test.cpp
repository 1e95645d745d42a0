// The education and qualification rules of a post assignment: every rule failed and just passed
// from one complete row, the speciality test, the training flags, the modes, and how the
// post-assignment table overwrites a blocking message of these rules.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "register/rules/education.h"
#include "register/rules/lorvek.h"
#include "shell/spislpu.h"
#include "tests/register/lorvekbaserow.h"
#include "tests/support/printers.h"

namespace lorvekrules {
namespace {

using core::RuleKind;

// Answers the rules' questions from memory in place of a database. The stored row, the other
// active main row, the list, the open post record and the academic degree come back absent, and an
// open post record from a date comes back present, whatever is asked. That leaves specs and shtat
// as the two answers a test can vary per Case.
class FakeLookups : public Lookups {
  public:
    // Speciality code to name and group. A code missing here is an unknown speciality to the
    // rules, which the 40999 case of the truth table relies on, so adding codes can change what a
    // test proves.
    std::map<long long, Spec> specs;
    // One rate by default, so that the table finds the post in the staff schedule. The block "66"
    // empties it to make that rule fire.
    std::optional<core::Decimal> shtat = core::Decimal(1);

    bool listHasRows(const QString&, int) const override { return false; }
    std::optional<core::Decimal> shtatRate(int, int, int) const override { return shtat; }
    std::optional<LorvekRow> storedRow(unsigned) const override { return std::nullopt; }
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow&, unsigned) const override {
        return std::nullopt;
    }
    bool hasOpenPostRecord(int) const override { return false; }
    bool hasOpenPostRecordFrom(int, QDate, int) const override { return true; }
    bool hasAcademicDegree(int) const override { return false; }
    // A missing code gives nullopt and not a default Spec; turning it into an empty name and group
    // 0 is left to the rules under test.
    std::optional<Spec> spec(long long cSpec) const override {
        const auto it = specs.find(cSpec);
        if (it == specs.end()) return std::nullopt;
        return it->second;
    }
};

// The reporting month, and the day the age limits below are counted back from. For example
// 02.06.2019 is 1826 days before it and 01.06.2019 is 1827, which puts them on either side of the
// five-year limit of 1826.25 days. Moving this date shifts nearly all the boundary pairs of the
// walk.
const QDate kOtch(2024, 6, 1);

// A therapist of a medical organisation whose row passes every rule: diploma, internship,
// training, certificate and category all in order.
struct Case {
    // A test gets a fresh Case, edits these members and runs it. As the base row passes every
    // rule, a failure found afterwards is owed to the edit.
    LorvekRow row;
    PostValues post;
    Context ctx;
    FakeLookups lookups;

    Case() {
        row = regtest::LorvekEducationBaseRow();

        // The post code is held twice, here and in row.cDol. Cases that move the worker to another
        // post set both; setting one alone would describe a row whose post data belong to a
        // different post.
        post.cDol = 3071;
        // Group 2 and first speciality 40801 agree with the row's training speciality, Терапия of
        // group 2. This agreement keeps SpecialityMismatch false on the base row; the speciality
        // cases break it from one side or the other.
        post.Status = 2;
        post.cSpec1 = 40801;

        ctx.DateOtch = kOtch;
        ctx.today = QDate(2024, 6, 10);
        ctx.cLpu = 123;
        // A type for which the internship rules apply. The walk switches Q1 off with type 3 and Q2
        // off with type 8.
        ctx.cTypeUcher = 5;
        // With this flag and Mode::Edit notices, warnings and advisories land in the verdict's
        // shown list, which the walk inspects. A non-interactive pass leaves that list empty, so
        // those checks would fail there.
        ctx.interactive = true;
        ctx.mode = Mode::Edit;
        ctx.OkTestPensInn = false;

        // The trailing spaces are deliberate input: the text expected of Q15 reads "Терапия
        // (Врачи)", so the name has to be trimmed before it is put into a message.
        lookups.specs[40801] = {QStringLiteral("Терапия   "), 2};
        lookups.specs[40802] = {QStringLiteral("Кардиология"), 2};
        lookups.specs[40301] = {QStringLiteral("Фармация"), 4};
        lookups.specs[40809] = {QStringLiteral("Сестринское дело"), 3};
    }

    // Built anew at each call, so an edit made to the Case between two runs is seen by the next
    // one. Several tests change one field and run the same Case again.
    RuleInput in() const { return {row, post, ctx, lookups}; }
    // Both groups in the order the post-assignment rule set runs them.
    RegisterVerdict run() const {
        // A new verdict per run, so neither failures nor training flags carry over when a Case is
        // run twice. TableClearsTheTrainingFlagsBeforeTheRun avoids this helper for that very
        // reason.
        RegisterVerdict v;
        // The order matters to StrError, which keeps the text of the last blocking rule: a block
        // from TestObraz replaces one left by OkErrLrvMedFarm.
        OkErrLrvMedFarm(in(), v);
        TestObraz(in(), v);
        return v;
    }
    RegisterVerdict runWithTable() const {
        RegisterVerdict v;
        // The two groups go in as an argument and the table decides, by the post, which of them to
        // run. For this reason a result here can differ from that of run() on the same row.
        OkErrorLorvek(in(), v, EducationRuleSets());
        return v;
    }
};

// Gives the first failure with that id, or null when the rule did not fail. The pointer leads into
// the verdict's own failures, so a test that reads the text keeps the verdict in a variable; a
// call on a temporary verdict is fit just for a comparison with nullptr in the same expression.
// After the variable is assigned again, the pointer has to be fetched again.
const core::RuleFailure* Find(const RegisterVerdict& v, const QString& id) {
    for (const core::RuleFailure& f : v.failures())
        if (f.id == id) return &f;
    return nullptr;
}
// Used both to compare the whole outcome with an empty list and to name the rules that did fail
// when an expectation breaks.
QStringList Ids(const RegisterVerdict& v) {
    return v.rules.failed;
}

using Change = std::function<void(Case&)>;

// One boundary of one rule. The two changes are applied to separate fresh Cases, so pass doesn't
// build on fail and has to repeat whatever setting the two share.
struct RuleCase {
    // May occur in several entries when a rule has several limits or several ways to pass, as Q1
    // and Q26 do.
    const char* id;
    RuleKind kind;
    // UTF-8 and compared in full, including the dates and ages that the rule prints, so changing a
    // date in fail usually means changing it here too.
    const char* text;
    Change fail;
    Change pass;
};

// Ids and texts as the register's users read them.
const std::vector<RuleCase>& Walk() {
    // Entries stand in the order in which the rules run, and EveryRuleFailsAndJustPasses checks
    // this by first appearances. A second entry for a rule belongs next to its first, and a new
    // rule has to be entered at its own place.
    static const std::vector<RuleCase> cases = {
        {"Q1", RuleKind::Advises,
         "Интернатура (ординатура) не указана. Если её нет и быть не может, то в форме <Реквизиты "
         "должности>, "
         "вкладка <Примечание> укажите соответствующую опцию.",
         [](Case& c) { c.row.DateDopObr = QDate(); },
         [](Case& c) {
             // The date stays empty as in the failing row, so the pass is owed to the option
             // alone.
             c.row.DateDopObr = QDate();
             c.row.BezIntern = true;
         }},
        {"Q1", RuleKind::Advises,
         "Интернатура (ординатура) не указана. Если её нет и быть не может, то в форме <Реквизиты "
         "должности>, "
         "вкладка <Примечание> укажите соответствующую опцию.",
         [](Case& c) { c.row.DateDopObr = QDate(); },
         [](Case& c) {
             c.row.DateDopObr = QDate();
             c.ctx.cTypeUcher = 3;
         }},
        {"Q1", RuleKind::Advises,
         "Интернатура (ординатура) не указана. Если её нет и быть не может, то в форме <Реквизиты "
         "должности>, "
         "вкладка <Примечание> укажите соответствующую опцию.",
         [](Case& c) { c.row.DateDopObr = QDate(); },
         [](Case& c) {
             c.row.DateDopObr = QDate();
             // Just the row's post code changes here, while post.cDol stays 3071, so the exemption
             // is seen to follow the row.
             c.row.cDol = 4280;
         }},
        {"Q2", RuleKind::Blocks, "Специальность интернатуры (ординатуры) не указана.",
         [](Case& c) { c.row.cSpcDopObr = 0; },
         [](Case& c) {
             c.row.cSpcDopObr = 0;
             c.ctx.cTypeUcher = 8;
         }},
        {"Q3", RuleKind::Notice,
         "Дата окончания прохождения интернатуры (ординатуры) не попадает в возраст от 20 до 40 лет.",
         [](Case& c) { c.row.bDate = QDate(1964, 8, 30); },  // 40 years and a day at 31.08.2004
         [](Case& c) { c.row.bDate = QDate(1964, 8, 31); }},
        {"Q4", RuleKind::Blocks, "Некорректная дата окончания прохождения интернатуры (ординатуры).",
         [](Case& c) { c.row.DateDopObr = QDate(2024, 7, 2); },
         [](Case& c) { c.row.DateDopObr = QDate(2024, 7, 1); }},
        {"Q5", RuleKind::Blocks,
         "Дата окончания прохождения интернатуры (ординатуры) меньше даты получения диплома.",
         [](Case& c) { c.row.DateDopObr = QDate(2003, 6, 24); },
         [](Case& c) { c.row.DateDopObr = QDate(2003, 6, 25); }},
        {"Q6", RuleKind::Notice,
         "Относительно даты диплома дата окончания прохождения интернатуры (ординатуры) слишком велика "
         "(25.06.2003, 25.06.2008).",
         [](Case& c) { c.row.DateDopObr = QDate(2008, 6, 25); },
         [](Case& c) { c.row.DateDopObr = QDate(2008, 6, 24); }},
        {"Q7", RuleKind::Advises,
         "Указана опция, что у работника не было интернатуры (ординатуры), однако интернатура (ординатура) "
         "указана.",
         [](Case& c) { c.row.BezIntern = true; },
         [](Case& c) {
             // The option stays set and the internship goes. Q1 is quiet as well, since BezIntern
             // accounts for the missing date.
             c.row.BezIntern = true;
             c.row.DateDopObr = QDate();
         }},
        {"Q8", RuleKind::Blocks, "Ни одна из специальностей не указана !!!",
         [](Case& c) { c.row.cSpecDipl = c.row.cSpcDopObr = c.row.cSpec = 0; },
         [](Case& c) { c.row.cSpcDopObr = c.row.cSpec = 0; }},
        {"Q9", RuleKind::Blocks, "Специальность повышения квалификации (сертификата, категории) не указана.",
         [](Case& c) {
             c.row.cSpec = 0;
             c.row.DtPovKv = c.row.DtVidProdl = QDate();  // the category's date alone
         },
         [](Case& c) {
             c.row.cSpec = 0;
             // DateKateg is the one difference from the failing row. With training, exam and
             // category dates all empty there is nothing left that needs a speciality.
             c.row.DtPovKv = c.row.DtVidProdl = c.row.DateKateg = QDate();
         }},
        {"Q10", RuleKind::Blocks, "Для специальности лечебное дело (врачи) не указан признак аккредитации.",
         [](Case& c) {
             c.row.cSpec = 40100;
             // Makes 40100 one of the post's specialities too. Otherwise the training speciality
             // would fit none of them, and the row would raise a mismatch beside the missing
             // accreditation.
             c.post.cSpec2 = 40100;
         },
         [](Case& c) {
             c.row.cSpec = 40100;
             c.post.cSpec2 = 40100;
             c.row.Akkred = true;
         }},
        {"Q11", RuleKind::Advises,
         "Статус специальности повышения квалификации (Фармация (Провизоры)) не соответствует статусу "
         "должности.",
         [](Case& c) { c.row.cSpec = 40301; },
         [](Case& c) {
             c.row.cSpec = 40301;
             // 40301 has group 4 against the post's 2, yet the row passes once the post lists the
             // speciality itself. Using the fifth slot shows that the search goes past the first
             // ones.
             c.post.cSpec5 = 40301;
         }},
        {"Q12", RuleKind::Advises,
         "Действующая специальность повышения квалификации (Кардиология (Врачи)) и планируемая не "
         "соответствуют "
         "занимаемой должности.",
         [](Case& c) {
             c.row.cSpec = 40802;
             // The planned speciality has to miss the post's list as well. With 40801 planned, as
             // in the passing row, the mismatch is lifted altogether.
             c.row.cSpecUch = 40802;
             // Completes the plan: a planned speciality without a date would raise Q17.
             c.row.DtPlanUch = QDate(2024, 10, 1);
         },
         [](Case& c) {
             c.row.cSpec = 40802;
             c.row.cSpecUch = 40801;
             c.row.DtPlanUch = QDate(2024, 10, 1);
         }},
        {"Q13", RuleKind::Advises,
         "Специальность повышения квалификации (Кардиология (Врачи)) не соответствует занимаемой должности "
         "(диплом 25.06.2003).",
         [](Case& c) { c.row.cSpec = 40802; },
         [](Case& c) {
             c.row.cSpec = 40802;
             // A post without specialities accepts one of its own group: Кардиология is of group 2
             // and so is the post. The group still has to agree, which the truth table shows with
             // 40301.
             c.post.cSpec1 = 0;
         }},
        {"Q14", RuleKind::Advises,
         "У главного врача должна быть специальность <Организация здравоохранения и общественное здоровье> "
         "(возраст - 44, дата назначения на должность - 01.09.2010).",
         [](Case& c) { c.row.cDol = c.post.cDol = 4049; },
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4049;
             // The training speciality stays 40801 as in the failing row; having the required one
             // planned is enough to pass.
             c.row.cSpecUch = 9999999;
             c.row.DtPlanUch = QDate(2024, 10, 1);
         }},
        {"Q15", RuleKind::Advises,
         "Специальность повышения квалификации (Терапия (Врачи)) не соответствует занимаемой должности.",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4193;
             // The training speciality is still 40801, which the post lists, so SpecialityMismatch
             // is false and Q11 to Q13 stay out of it. For post 4193 Q15 fires all the same, until
             // the planned speciality is 40801 too.
             c.row.cSpecUch = 40802;
             c.row.DtPlanUch = QDate(2024, 10, 1);
         },
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4193;
             c.row.cSpecUch = 40801;
             c.row.DtPlanUch = QDate(2024, 10, 1);
         }},
        {"Q16", RuleKind::Blocks,
         "Не указана специальность, по которой планируется отправка работника на курсы повышения "
         "квалификации.",
         [](Case& c) { c.row.DtPlanUch = QDate(2024, 10, 1); },
         [](Case& c) {
             c.row.DtPlanUch = QDate(2024, 10, 1);
             // Q16 and Q17 are mirror images: a planned date needs a speciality and a planned
             // speciality needs a date. Other cases that plan training therefore set both fields.
             c.row.cSpecUch = 40801;
         }},
        {"Q17", RuleKind::Blocks,
         "Не указана планируемая дата отправки работника на курсы повышения квалификации, однако указана "
         "специальность, по которой будет проходить учеба.",
         [](Case& c) { c.row.cSpecUch = 40801; },
         [](Case& c) {
             c.row.cSpecUch = 40801;
             c.row.DtPlanUch = QDate(2024, 10, 1);
         }},
        {"Q18", RuleKind::Advises,
         "НЕ УКАЗАНА дата выдачи документа о повышении квалификации (переподготовки, стажировки, "
         "аккредитации) "
         "(возраст - 44).",
         [](Case& c) {
             // Without a training date the age is measured from the end of the internship. If this
             // date stayed filled, the rule would not look at DateDopObr and the next line would
             // have no effect on it.
             c.row.DtPovKv = QDate();
             c.row.DateDopObr = QDate(2019, 6, 1);  // 5 × 365.25 days and one more
         },
         [](Case& c) {
             c.row.DtPovKv = QDate();
             // 1826 days before the reporting month, just inside 1826.25.
             c.row.DateDopObr = QDate(2019, 6, 2);
         }},
        {"Q19", RuleKind::Advises,
         "Дата выдачи документа о повышении квалификации (переподготовки) ПРОСРОЧЕНА (01.06.2019, возраст - "
         "44).",
         [](Case& c) { c.row.DtPovKv = QDate(2019, 6, 1); },
         [](Case& c) { c.row.DtPovKv = QDate(2019, 6, 2); }},
        {"Q20", RuleKind::Advises,
         "Планируемую дату учебы (01.10.2024) необходимо удалить (раздел \"Примечание\"), так как у "
         "работника "
         "имеется повышение квалификации (20.11.2023).",
         [](Case& c) {
             c.row.DtPlanUch = QDate(2024, 10, 1);
             c.row.cSpecUch = 40801;
             // 316 days before the planned date, so the training is too fresh for another to be
             // planned. The passing date lies 365 days before the plan, and there the rule lets
             // go.
             c.row.DtPovKv = QDate(2023, 11, 20);
         },
         [](Case& c) {
             c.row.DtPlanUch = QDate(2024, 10, 1);
             c.row.cSpecUch = 40801;
             c.row.DtPovKv = QDate(2023, 10, 2);  // 365 days before
         }},
        {"Q21", RuleKind::Blocks,
         "Планировать учебу работника возможно не далее следующего года (01.01.2026).",
         [](Case& c) {
             c.row.DtPlanUch = QDate(2026, 1, 1);
             c.row.cSpecUch = 40801;
         },
         [](Case& c) {
             // The last day of the year after the reporting one. The limit goes by calendar years
             // and not by a count of days, so 31.12.2025 passes and the next day fails.
             c.row.DtPlanUch = QDate(2025, 12, 31);
             c.row.cSpecUch = 40801;
         }},
        {"Q22", RuleKind::Advises,
         "Планируемая дата отправки работника на учебу (07.07.2025) слишком велика.",
         [](Case& c) {
             // Q22 and Q23 share the limit of 400 days from the reporting month: 06.07.2025 is day
             // 400 and passes, 07.07.2025 is day 401. What tells them apart is the training date,
             // empty here and overdue in Q23.
             c.row.DtPovKv = QDate();
             c.row.DtPlanUch = QDate(2025, 7, 7);  // the reporting month + 401
             c.row.cSpecUch = 40801;
         },
         [](Case& c) {
             c.row.DtPovKv = QDate();
             c.row.DtPlanUch = QDate(2025, 7, 6);
             c.row.cSpecUch = 40801;
         }},
        {"Q23", RuleKind::Advises,
         "Планируемая дата отправки работника на курсы повышения квалификации слишком велика (07.07.2025).",
         [](Case& c) {
             // Long overdue, 1978 days before the reporting month. With an empty date the same
             // plan would fall to Q22.
             c.row.DtPovKv = QDate(2019, 1, 1);
             c.row.DtPlanUch = QDate(2025, 7, 7);
             c.row.cSpecUch = 40801;
         },
         [](Case& c) {
             c.row.DtPovKv = QDate(2019, 1, 1);
             c.row.DtPlanUch = QDate(2025, 7, 6);
             c.row.cSpecUch = 40801;
         }},
        {"Q24", RuleKind::Blocks, "Продолжительность учебы указана некорректно.",
         [](Case& c) { c.row.DniUcheb = 151; }, [](Case& c) { c.row.DniUcheb = 150; }},
        {"Q24", RuleKind::Blocks, "Продолжительность учебы указана некорректно.",
         [](Case& c) { c.row.DniUcheb = -1; }, [](Case& c) { c.row.DniUcheb = 0; }},
        {"Q25", RuleKind::Blocks, "Дата сдачи сертификационного экзамена не указана.",
         [](Case& c) { c.row.DtVidProdl = QDate(); },
         [](Case& c) {
             c.row.DtVidProdl = QDate();
             // Without a certificate no exam date is asked for. The expected date on the next line
             // then keeps Q33, the rule about a missing certificate, from firing instead.
             c.row.OkSertif = false;
             c.row.DtOgSert = QDate(2024, 9, 1);
         }},
        {"Q26", RuleKind::Blocks, "НЕКОРРЕКТНАЯ дата сдачи сертификационного экзамена.",
         [](Case& c) { c.row.DtVidProdl = QDate(2024, 8, 1); },  // the reporting month + 61
         [](Case& c) { c.row.DtVidProdl = QDate(2024, 7, 31); }},
        {"Q26", RuleKind::Blocks, "НЕКОРРЕКТНАЯ дата сдачи сертификационного экзамена.",
         [](Case& c) { c.row.DtVidProdl = QDate(1979, 12, 31); },
         [](Case& c) { c.row.DtVidProdl = QDate(1998, 1, 1); }},
        {"Q26", RuleKind::Blocks, "НЕКОРРЕКТНАЯ дата сдачи сертификационного экзамена.",
         [](Case& c) { c.row.bDate = QDate(2005, 1, 1); },  // the exam's year 2022: 17 years on
         [](Case& c) { c.row.bDate = QDate(2004, 12, 31); }},
        {"Q27", RuleKind::Advises,
         "Сертификат специалиста просрочен (01.06.2019). В форме <Реквизиты должности>, вкладка <Примечание> "
         "укажите ожидаемую дату получения сертификата (аккредитации).",
         [](Case& c) { c.row.DtVidProdl = QDate(2019, 6, 1); },
         [](Case& c) { c.row.DtVidProdl = QDate(2019, 6, 2); }},
        {"Q27", RuleKind::Advises,
         "Сертификат специалиста просрочен (01.06.2019). В форме <Реквизиты должности>, вкладка <Примечание> "
         "укажите ожидаемую дату получения сертификата (аккредитации).",
         [](Case& c) { c.row.DtVidProdl = QDate(2019, 6, 1); },
         [](Case& c) {
             c.row.DtVidProdl = QDate(2019, 6, 1);
             // The exam date is as old as in the failing row, so the pass is owed to the refused
             // extension alone.
             c.row.BezProdl = true;
         }},
        {"Q28", RuleKind::Advises,
         "Ожидаемая дата получения сертификата (аккредитации) просрочена (01.06.2024).",
         [](Case& c) { c.row.DtOgSert = kOtch; }, [](Case& c) { c.row.DtOgSert = QDate(2024, 6, 2); }},
        {"Q29", RuleKind::Blocks, "Серия сертификата не указана (при отсутствии указывается прочерк).",
         [](Case& c) { c.row.SeriaSert = QStringLiteral("  "); },
         [](Case& c) { c.row.SeriaSert = QStringLiteral("-"); }},
        {"Q30", RuleKind::Blocks,
         "Должен быть указан либо номер сертификата, либо его регистрационный номер.",
         [](Case& c) {
             c.row.NomerSert = QString();
             // A dash counts as no registration number here, though a dash is accepted as a
             // certificate series in Q29. A single digit in the passing row is enough.
             c.row.RegNomSert = QStringLiteral("-");
         },
         [](Case& c) {
             c.row.NomerSert = QString();
             c.row.RegNomSert = QStringLiteral("1");
         }},
        {"Q31", RuleKind::Warning,
         "Номер сертификата указан некорректно, так как серия и номер указаны слитно.",
         [](Case& c) { c.row.NomerSert = QStringLiteral("01 771234567890"); },
         [](Case& c) { c.row.NomerSert = QStringLiteral("1234567890"); }},
        {"Q32", RuleKind::Blocks, "Ошибочно указано, что работнику отказано в получении сертификата.",
         [](Case& c) { c.row.NeVozmSert = true; },
         [](Case& c) {
             c.row.NeVozmSert = true;
             // A refusal contradicts a certificate that is held, so the option is accepted once
             // the row has none.
             c.row.OkSertif = false;
         }},
        {"Q33", RuleKind::Advises,
         "Сертификат специалиста не указан. В форме <Реквизиты должности>, вкладка <Примечание> укажите "
         "ожидаемую "
         "дату получения сертификата (аккредитации).",
         [](Case& c) { c.row.OkSertif = false; },
         [](Case& c) {
             c.row.OkSertif = false;
             // Accreditation takes the place of the certificate; the row still has neither a
             // certificate nor an expected date.
             c.row.Akkred = true;
         }},
        {"Q34", RuleKind::Advises,
         "Ожидаемая дата получения сертификата (аккредитации) просрочена (31.05.2024).",
         [](Case& c) {
             c.row.OkSertif = false;
             // One day before the reporting month. The comparison is strict: an expected date
             // equal to kOtch passes for a worker without a certificate, while Q28 refuses that
             // same date for a worker who holds one.
             c.row.DtOgSert = QDate(2024, 5, 31);
         },
         [](Case& c) {
             c.row.OkSertif = false;
             c.row.DtOgSert = kOtch;
         }},
        {"Q35", RuleKind::Advises,
         "Ожидаемая дата получения сертификата (аккредитации) слишком велика (07.07.2025).",
         [](Case& c) { c.row.DtOgSert = QDate(2025, 7, 7); },
         [](Case& c) { c.row.DtOgSert = QDate(2025, 7, 6); }},
        {"Q36", RuleKind::Advises,
         "Ожидаемая дата получения сертификата (аккредитации) очень мала  (31.12.2004).",
         [](Case& c) { c.row.DtOgSert = QDate(2004, 12, 31); },
         [](Case& c) { c.row.DtOgSert = QDate(2005, 1, 1); }},
        {"Q37", RuleKind::Advises,
         "Не стыкуются между собой указанные реквизиты: Работнику отказано в выдаче сертификата, Специалисту "
         "отказано в продлении сертификата, ожидаемая дата получения сертификата (аккредитации).",
         [](Case& c) {
             c.row.BezProdl = true;
             // Far enough ahead to be neither overdue nor too distant, so the date counts purely
             // as the second of the conflicting details. The passing row drops it and keeps one,
             // which is no conflict.
             c.row.DtOgSert = QDate(2024, 9, 1);
         },
         [](Case& c) { c.row.BezProdl = true; }},
        {"Q38", RuleKind::Advises, "Дата категории не стыкуется с датой рождения.",
         [](Case& c) { c.row.DateKateg = QDate(1999, 12, 31); },
         [](Case& c) { c.row.DateKateg = QDate(2000, 1, 1); }},
        {"Q39", RuleKind::Advises,
         "Дату продления категории необходимо удалить (раздел \"Примечание\"), так как у работника имеется "
         "действующая категория.",
         [](Case& c) {
             c.row.DtProdlKtg = QDate(2024, 12, 1);
             // Three years are 3 × 365.25 = 1095.75 days. This date is 1095 days before the
             // reporting month, so the category still holds; one day earlier makes 1096 and the
             // extension date may stay.
             c.row.DateKateg = QDate(2021, 6, 2);  // 1095 days: under three years
         },
         [](Case& c) {
             c.row.DtProdlKtg = QDate(2024, 12, 1);
             c.row.DateKateg = QDate(2021, 6, 1);
         }},
        {"Q40", RuleKind::Advises,
         "Дата продления категории, указанная в разделе <Примечание>, просрочена (01.04.2024).",
         [](Case& c) {
             // More than three years old, so Q39 does not apply and the extension date itself is
             // judged.
             c.row.DateKateg = QDate(2020, 1, 10);
             c.row.DtProdlKtg = QDate(2024, 4, 1);  // + 60 is before the reporting month
         },
         [](Case& c) {
             c.row.DateKateg = QDate(2020, 1, 10);
             // 02.04.2024 + 60 days is 01.06.2024, the reporting month itself and so not yet
             // before it. From 01.04.2024 the sum is 31.05.2024.
             c.row.DtProdlKtg = QDate(2024, 4, 2);
         }},
        {"Q41", RuleKind::Advises,
         "Дата продления категории, указанная в разделе <Примечание>, слишком велика (07.07.2025).",
         [](Case& c) { c.row.DtProdlKtg = QDate(2025, 7, 7); },
         [](Case& c) { c.row.DtProdlKtg = QDate(2025, 7, 6); }},
        {"Q42", RuleKind::Blocks, "Дата категории не указана.", [](Case& c) { c.row.DateKateg = QDate(); },
         [](Case& c) {
             c.row.DateKateg = QDate();
             // With no category there is nothing to date. The empty DateKateg is the same as in
             // the failing row.
             c.row.cKateg = 0;
         }},
        {"Q43", RuleKind::Blocks, "Дата категории выходит за допустимые пределы (02.07.2024).",
         [](Case& c) { c.row.DateKateg = QDate(2024, 7, 2); },
         [](Case& c) { c.row.DateKateg = QDate(2024, 7, 1); }},
        {"Q43", RuleKind::Blocks, "Дата категории выходит за допустимые пределы (31.12.1999).",
         [](Case& c) { c.row.DateKateg = QDate(1999, 12, 31); },
         [](Case& c) { c.row.DateKateg = QDate(2000, 1, 1); }},
        {"Q44", RuleKind::Advises,
         "Дата присвоения (подтверждения) категории просрочена (02.04.2019, возраст - 44).",
         [](Case& c) { c.row.DateKateg = QDate(2019, 4, 2); },  // 1887 days
         [](Case& c) { c.row.DateKateg = QDate(2019, 4, 3); }},
        {"Q45", RuleKind::Blocks,
         "У работника указана аккредитация, поэтому опция об отказе выдачи сертифката указана ошибочно.",
         [](Case& c) {
             c.row.Akkred = true;
             // Accreditation is the other half of the conflict: the passing row keeps Akkred and
             // drops just the refusal.
             c.row.NeVozmSert = true;
         },
         [](Case& c) { c.row.Akkred = true; }},
        {"Q46", RuleKind::Blocks,
         "Необходимо указать \"Дополнительный реквизит должности\" (вкладка \"Примечание\", кнопка "
         "\"Дополнит. "
         "реквизиты\"). Для работников с высшим медицинским образованием - \"Врач\", со средним медицинским "
         "- "
         "\"Средний медперсонал\", иначе - \"Прочие\".",
         [](Case& c) { c.row.cDol = c.post.cDol = 4317; },
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4317;
             c.row.cUtochDol = 2;
         }},
        {"Q47", RuleKind::Blocks,
         "Необходимо указать \"Дополнительный реквизит должности\" (специфику работы для фельдшера) (вкладка "
         "\"Примечание\", кнопка \"Дополнит. реквизиты\").",
         [](Case& c) { c.row.cDol = c.post.cDol = 4146; },
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4146;
             c.row.cUtochDol = 4;
         }},
        {"Q48", RuleKind::Blocks,
         "Необходимо указать другой \"Дополнительный реквизит должности\" (специфику работы для фельдшера) "
         "(вкладка \"Примечание\", кнопка \"Дополнит. реквизиты\").",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4194;
             // A detail is given, so this is not Q47's missing one, but 2 is not accepted for post
             // 4194. The same 2 satisfies Q46 for post 4317, so the accepted values depend on the
             // post.
             c.row.cUtochDol = 2;
         },
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4194;
             c.row.cUtochDol = 5;
         }},
        {"Q49", RuleKind::Blocks, "Специальность в реквизитах должности указана некорректно.",
         [](Case& c) { c.row.cSpec = 40401; }, [](Case& c) { c.row.cSpec = 40402; }},

        {"E1", RuleKind::Blocks,
         "Не указан реквизит <Специальность по диплому (доп.)> (вкладка <Примечание>, кнопка <Дополнит. "
         "реквизиты>)",
         [](Case& c) { c.row.cSpecDipl = 10000007; },
         [](Case& c) {
             // One of the codes for which SpecDipl is true. Such a diploma needs the extra text
             // field, and E2 is the reverse: text given where the code does not call for it.
             c.row.cSpecDipl = 10000007;
             c.row.SpecDiplDp = QStringLiteral("Медицинская биофизика");
         }},
        {"E2", RuleKind::Blocks,
         "Реквизит <Специальность по диплому (доп.)> (вкладка <Примечание>, кнопка <Дополнит. реквизиты>) в "
         "данном "
         "случае не нужен.",
         [](Case& c) { c.row.SpecDiplDp = QStringLiteral("Лечебное дело"); },
         [](Case& c) { c.row.SpecDiplDp = QStringLiteral("   "); }},
        {"E3", RuleKind::Advises, "Специальность по диплому указана неверно (\"Реквизиты должности\").",
         [](Case& c) {
             c.post.Status = 3;
             c.row.cSpecDipl = 40600;
         },
         [](Case& c) {
             // The base value, written out to show that the post's group is what separates this
             // row from the failing one; the diploma code is the same in both.
             c.post.Status = 2;
             c.row.cSpecDipl = 40600;
         }},
        {"E4", RuleKind::Advises, "Реквизит <Специальность по диплому> не указан.",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4175;
             // Just the diploma's speciality is emptied. The other two stay filled, so Q8, which
             // needs all three missing, keeps quiet.
             c.row.cSpecDipl = 0;
         },
         [](Case& c) { c.row.cDol = c.post.cDol = 4175; }},
        {"E5", RuleKind::Blocks, "В реквизитах должности не указано учебное заведение.",
         [](Case& c) { c.row.cUcheb = 0; }, [](Case& c) { c.row.cUcheb = 1; }},
        {"E6", RuleKind::Blocks, "Не указан реквизит \"Учебное заведение (ручной ввод)\".",
         [](Case& c) {
             c.row.cUcheb = 4709;
             // Spaces alone count as nothing entered. Codes 4709, 4710 and 4711 are the ones these
             // cases use with a name typed by hand.
             c.row.UchebDop = QStringLiteral("   ");
         },
         [](Case& c) {
             c.row.cUcheb = 4709;
             c.row.UchebDop = QStringLiteral("Московский государственный университет");
         }},
        {"E7", RuleKind::Advises, "Не полностью указан реквизит \"Учебное заведение (ручной ввод)\".",
         [](Case& c) {
             c.row.cUcheb = 4710;
             // The length is taken after trimming. With its spaces the text has 19 characters and
             // would get through a check for 16.
             c.row.UchebDop = QStringLiteral("  ПОЛИТЕХНИКУМ №1  ");  // 15 characters trimmed
         },
         [](Case& c) {
             c.row.cUcheb = 4710;
             c.row.UchebDop = QStringLiteral("ПОЛИТЕХНИКУМ №12");  // 16
         }},
        {"E8", RuleKind::Advises, "Курсы красного креста необходимо выбирать из справочника.",
         [](Case& c) {
             c.row.cUcheb = 4711;
             c.row.UchebDop = QStringLiteral("курсы Красного Креста г. Самары");
         },
         [](Case& c) {
             c.row.cUcheb = 4711;
             // Differs from the failing text in the name of the courses and keeps the word
             // "курсы", so that word by itself is not what the rule reacts to.
             c.row.UchebDop = QStringLiteral("курсы медицинских сестер г. Самары");
         }},
        {"E9", RuleKind::Advises, "Для немедицинских учебных заведений необходимо указывать название.",
         [](Case& c) {
             c.row.cUcheb = 4709;
             // "немедицинский" contains "медицинский" as a part. The two rows together show that
             // the rule tells the negated word from the plain one.
             c.row.UchebDop = QStringLiteral("немедицинский вуз г. Самары");
         },
         [](Case& c) {
             c.row.cUcheb = 4709;
             c.row.UchebDop = QStringLiteral("медицинский университет г. Самары");
         }},
        {"E10", RuleKind::Blocks, "Не указана дата документа об образовании.",
         [](Case& c) { c.row.DateDipl = QDate(); },
         [](Case& c) {
             c.row.DateDipl = QDate();
             c.row.cUcheb = 0;  // only a given institution's diploma is looked at
         }},
        {"E11", RuleKind::Advises, "Дата получения документа об образовании не стыкуется с датой рождения.",
         [](Case& c) { c.row.DateDipl = QDate(1990, 5, 10); },  // 3652 days after the birth
         [](Case& c) { c.row.DateDipl = QDate(1990, 5, 11); }},
        {"E11", RuleKind::Advises, "Дата получения документа об образовании не стыкуется с датой рождения.",
         [](Case& c) { c.row.bDate = c.row.DateDipl.addDays(-29221); },  // 80 years and a day
         [](Case& c) { c.row.bDate = c.row.DateDipl.addDays(-29220); }},
        {"E12", RuleKind::Notice,
         "Дата получения документа об образовании не попадает в возраст от 16 до 50 лет.",
         [](Case& c) { c.row.DateDipl = QDate(1996, 5, 9); },  // 5843 days: under 16
         [](Case& c) { c.row.DateDipl = QDate(1996, 5, 10); }},
        {"E12", RuleKind::Notice,
         "Дата получения документа об образовании не попадает в возраст от 16 до 50 лет.",
         [](Case& c) { c.row.bDate = c.row.DateDipl.addDays(-18263); },  // over 50
         [](Case& c) { c.row.bDate = c.row.DateDipl.addDays(-18262); }},
        {"E13", RuleKind::Blocks, "Некорректная дата получения документа об образовании.",
         [](Case& c) { c.row.DateDipl = QDate(2024, 7, 2); },
         [](Case& c) { c.row.DateDipl = QDate(2024, 7, 1); }},
        {"E13", RuleKind::Blocks, "Некорректная дата получения документа об образовании.",
         [](Case& c) { c.row.DateDipl = kOtch.addDays(-36501); },
         [](Case& c) { c.row.DateDipl = kOtch.addDays(-36500); }},
        {"E14", RuleKind::Advises,
         "Не указана госзнаковская серия документа об образовании. При отсутствии укажите символ \"-\" "
         "(минус).",
         [](Case& c) { c.row.SeriaDipl = QString(); },
         [](Case& c) {
             c.row.SeriaDipl = QString();
             // The series is still empty; it is the institution code that lifts the demand. Code
             // 9999 also acts as a non-medical institution in E16 and E17.
             c.row.cUcheb = 9999;
         }},
        {"E15", RuleKind::Advises,
         "Не указан госзнаковский номер документа об образовании. При отсутствии укажите символ \"-\" "
         "(минус).",
         [](Case& c) { c.row.NomerDipl = QString(); },
         [](Case& c) { c.row.NomerDipl = QStringLiteral("-"); }},
        {"E16", RuleKind::Advises,
         "Для должности без медицинского образования в реквизите образование указано медицинское учебное "
         "заведение.",
         [](Case& c) { c.row.cDol = c.post.cDol = 4281; },
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4281;
             c.row.cUcheb = 9999;
         }},
        {"E17", RuleKind::Advises,
         "Для должности с медицинским образованием не указано медицинское учебное заведение.",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4271;
             c.row.cUcheb = 9999;
         },
         [](Case& c) { c.row.cDol = c.post.cDol = 4271; }},
    };
    return cases;
}

// The footing of the other tests: as this row draws no failure, text, flag or shown message,
// whatever a changed Case draws comes from its change. When the base row or a limit moves, look at
// this test first.
TEST(RulesEducation, BaseRowPassesEveryRule) {
    const Case base;
    const RegisterVerdict v = base.run();
    EXPECT_EQ(Ids(v), QStringList());
    EXPECT_EQ(v.StrError(), QString());
    EXPECT_EQ(v.StrDopError(), QString());
    EXPECT_FALSE(v.ProsrochUcheb());
    EXPECT_FALSE(v.OkErrorUcheb());
    EXPECT_TRUE(v.shown.isEmpty());
}

// For each entry two fresh Cases are run. The failing one must raise the rule with its exact kind
// and text and bring the text to where that kind belongs; the passing one must not raise that
// rule. At the end the ids walked are compared with the rule sets, so a rule left out of Walk()
// fails the test.
TEST(RulesEducation, EveryRuleFailsAndJustPasses) {
    QStringList walked;
    for (const RuleCase& rc : Walk()) {
        const QString id = QString::fromUtf8(rc.id);
        SCOPED_TRACE(rc.id);
        walked << id;
        Case failing;
        rc.fail(failing);
        const RegisterVerdict v = failing.run();
        const core::RuleFailure* f = Find(v, id);
        // An assertion and not an expectation, because the lines below read through the pointer.
        // It ends the whole walk, and the ids printed tell which rules did fire.
        ASSERT_NE(f, nullptr) << Ids(v).join(' ').toStdString();
        EXPECT_EQ(f->kind, rc.kind);
        EXPECT_EQ(f->text, QString::fromUtf8(rc.text));
        switch (rc.kind) {
            case RuleKind::Blocks: {
                // StrError holds the last blocking rule's text.
                const core::RuleFailure* last = nullptr;
                // A change may raise several blocks, so StrError need not hold the text of the
                // rule being walked. It is compared with the last blocking failure in the list,
                // whichever that is.
                for (const core::RuleFailure& g : v.failures())
                    if (g.kind == RuleKind::Blocks) last = &g;
                ASSERT_NE(last, nullptr);
                EXPECT_EQ(v.StrError(), last->text);
                EXPECT_FALSE(v.StrDopError().contains(f->text));
                break;
            }
            case RuleKind::Advises:
                // Advisories go to two places, the recorded text and the screen. contains() is
                // used because StrDopError joins the texts of all advisories of the run.
                EXPECT_TRUE(v.StrDopError().contains(f->text));
                EXPECT_TRUE(v.shown.contains(Shown{Show::OkMes, f->text}));
                break;
            case RuleKind::Notice:
                // Notices are shown but not recorded. Warnings below behave alike and differ by
                // being shown through OkMesAlarm.
                EXPECT_FALSE(v.StrDopError().contains(f->text));
                EXPECT_TRUE(v.shown.contains(Shown{Show::OkMes, f->text}));
                break;
            case RuleKind::Warning:
                EXPECT_FALSE(v.StrDopError().contains(f->text));
                EXPECT_TRUE(v.shown.contains(Shown{Show::OkMesAlarm, f->text}));
                break;
            default:
                // Reached when an entry of Walk() has a kind outside these four, so a new kind
                // cannot go through with its output unchecked.
                ADD_FAILURE() << "unexpected kind";
        }
        Case passing;
        rc.pass(passing);
        const RegisterVerdict p = passing.run();
        // Just this rule is looked for, since a passing change may break another one. The passing
        // row of E10, for example, sets cUcheb to 0 and thereby fails E5.
        EXPECT_EQ(Find(p, id), nullptr) << "just passing row fails " << rc.id;
    }
    // Every rule of both groups is walked, in the order of the groups.
    QStringList all;
    // These ids come from the rule sets that actually run, so the comparison below is with the
    // rules themselves and not with a second hand-written list.
    for (const auto& r : QualificationRules().rules()) all << r.id;
    for (const auto& r : ObrazRules().rules()) all << r.id;
    // Keeps the first appearance of each id, so the two Q24 entries and the three of Q26 count
    // once and the order is still tested.
    walked.removeDuplicates();
    QStringList expected;
    // A rule added to either group needs its entry in Walk() and a higher count here; with just
    // one of them done, one of the two comparisons below fails.
    for (int i = 1; i <= 49; ++i) expected << QStringLiteral("Q%1").arg(i);
    for (int i = 1; i <= 17; ++i) expected << QStringLiteral("E%1").arg(i);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(all, expected);
}

TEST(RulesEducation, BlockingMessageOfTheLaterRuleWins) {
    Case c;
    c.row.cSpecDipl = c.row.cSpcDopObr = c.row.cSpec = 0;  // Q8
    // The rest of this block removes later blocks that would overwrite Q8. A training or exam date
    // without a speciality raises Q9, a category without a date raises Q42, and a certificate
    // without an exam date raises Q25.
    c.row.DtPovKv = c.row.DtVidProdl = QDate();
    c.row.cKateg = 0;
    c.row.DateKateg = QDate();
    c.row.OkSertif = false;
    EXPECT_EQ(c.run().StrError(), QStringLiteral("Ни одна из специальностей не указана !!!"));
    // Q8 still fails in this run. Its text is replaced because the education group comes second,
    // not because the row was mended.
    c.row.cUcheb = 0;  // E5 runs after the qualification rules
    EXPECT_EQ(c.run().StrError(), QStringLiteral("В реквизитах должности не указано учебное заведение."));
}

// ---- Training five years old: the boundary and the flags ----

TEST(RulesEducation, TrainingExactlyFiveYearsOldIsNotOverdue) {
    Case c;
    c.row.DtPovKv = kOtch.addDays(-1826);  // 5 × 365.25 = 1826.25 days
    EXPECT_FALSE(TrainingOverdue(c.in()));
    EXPECT_FALSE(c.run().ProsrochUcheb());
    // 1827 days are more than 1826.25, so one day further back both the test function and the
    // verdict's flag turn.
    c.row.DtPovKv = kOtch.addDays(-1827);
    EXPECT_TRUE(TrainingOverdue(c.in()));
    EXPECT_TRUE(c.run().ProsrochUcheb());

    // Without a training date: from the internship's end, else from the diploma.
    c.row.DtPovKv = QDate();
    c.row.DateDopObr = kOtch.addDays(-1826);
    // Old enough to be overdue by itself. The result stays false, which shows that the diploma is
    // not consulted while an internship date exists.
    c.row.DateDipl = QDate(2000, 6, 1);
    EXPECT_FALSE(TrainingOverdue(c.in()));
    // With training and internship both empty the count falls back to the diploma of 2000, and the
    // row turns overdue without any other change.
    c.row.DateDopObr = QDate();
    EXPECT_TRUE(TrainingOverdue(c.in()));
    c.row.DateDipl = kOtch.addDays(-1826);
    EXPECT_FALSE(TrainingOverdue(c.in()));
}

// Separates three outcomes that are easily confused. ProsrochUcheb tells that training is overdue,
// the advisory is what the user reads, and OkErrorUcheb marks overdue training that nothing
// excuses. A plan or a status takes away the advisory and OkErrorUcheb but leaves ProsrochUcheb;
// an excluded row keeps the advisory but sets neither flag.
TEST(RulesEducation, TrainingFlagsOfQ18AndQ19) {
    struct Flags {
        const char* what;
        Change change;
        const char* rule;  // the advisory expected, "" for none
        bool prosroch;
        bool okErrorUcheb;
    };
    const std::vector<Flags> table = {
        {"Q19 overdue, nothing planned", [](Case& c) { c.row.DtPovKv = QDate(2019, 1, 1); }, "Q19", true,
         true},
        {"Q19 overdue, training planned",
         [](Case& c) {
             c.row.DtPovKv = QDate(2019, 1, 1);
             // A complete plan excuses the overdue training. The fact itself is still reported by
             // the flag.
             c.row.DtPlanUch = QDate(2024, 10, 1);
             c.row.cSpecUch = 40801;
         },
         "", true, false},
        {"Q19 overdue, with a status",
         [](Case& c) {
             c.row.DtPovKv = QDate(2019, 1, 1);
             // A status excuses the row just as a plan does. Value 1 is tried here and 4 in the
             // Q18 group.
             c.row.cStatusLrv = 1;
         },
         "", true, false},
        {"Q19 overdue, excluded row",
         [](Case& c) {
             c.row.DtPovKv = QDate(2019, 1, 1);
             // The advisory still appears, but an excluded row must not count towards either flag.
             c.row.NoLorvek = true;
         },
         "Q19", false, false},
        {"Q18 overdue, nothing planned", [](Case& c) { c.row.DtPovKv = QDate(); }, "Q18", true, true},
        {"Q18 overdue, training planned",
         [](Case& c) {
             c.row.DtPovKv = QDate();
             c.row.DtPlanUch = QDate(2024, 10, 1);
             c.row.cSpecUch = 40801;
         },
         "", true, false},
        {"Q18 overdue, with a status",
         [](Case& c) {
             c.row.DtPovKv = QDate();
             c.row.cStatusLrv = 4;
         },
         "", true, false},
        {"Q18 overdue, excluded row",
         [](Case& c) {
             c.row.DtPovKv = QDate();
             c.row.NoLorvek = true;
         },
         "Q18", false, false},
        {"Q18 without B", [](Case& c) { c.row.DtPovKv = c.row.DateDopObr = c.row.DateDipl = QDate(); }, "",
         false, false},
        {"recent training", [](Case&) {}, "", false, false},
    };
    for (const Flags& f : table) {
        SCOPED_TRACE(f.what);
        Case c;
        f.change(c);
        const RegisterVerdict v = c.run();
        EXPECT_EQ(v.ProsrochUcheb(), f.prosroch);
        EXPECT_EQ(v.OkErrorUcheb(), f.okErrorUcheb);
        // The pointers become plain booleans here, so the temporary ids and the list behind them
        // are not needed on the next lines.
        const bool q18 = Find(v, "Q18"), q19 = Find(v, "Q19");
        // Comparing both results with the expected id also demands that the other rule stays
        // quiet, and an empty id demands it of both.
        EXPECT_EQ(q18, qstrcmp(f.rule, "Q18") == 0);
        EXPECT_EQ(q19, qstrcmp(f.rule, "Q19") == 0);
    }
}

// ---- Empty birth dates and dates not given: a difference is not computed ----

TEST(RulesEducation, EmptyBirthDateComputesNoAge) {
    // QDate::daysTo gives 0 when either date is invalid, and the year of an invalid date is 0. A
    // rule that computed regardless would read an age of 0 or a gap of some two thousand years and
    // report a fault in a date that is merely missing.
    Case c;
    c.row.bDate = QDate();
    c.row.DateDopObr = QDate(2000, 1, 1);  // would be outside 20..40 for any real birth date near it
    c.row.DtVidProdl = QDate(1990, 1, 1);  // year gap with no birth year: not computed
    c.row.DateKateg = QDate(2022, 2, 14);
    c.row.DateDipl = QDate(1999, 6, 25);
    RegisterVerdict v = c.run();
    // All five compare some date with the birth date, so a single row without one covers them in
    // one run.
    for (const char* id : {"Q3", "Q26", "Q38", "E11", "E12"}) EXPECT_EQ(Find(v, id), nullptr) << id;

    // Q6 with no diploma date: nothing to measure the internship from.
    Case q6;
    // The internship of 2012 is over five years after the base row's diploma, so Q6 would fire if
    // that diploma date were still there.
    q6.row.DateDipl = QDate();
    q6.row.DateDopObr = QDate(2012, 1, 1);
    EXPECT_EQ(Find(q6.run(), "Q6"), nullptr);

    // Q18 is measured from B and prints the worker's age, which is 0 without a birth date.
    Case q18;
    q18.row.bDate = QDate();
    q18.row.DtPovKv = QDate();
    // The verdict is kept in v because the failure's text is read through the pointer below.
    v = q18.run();
    const core::RuleFailure* f = Find(v, "Q18");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->text,
              QStringLiteral("НЕ УКАЗАНА дата выдачи документа о повышении квалификации (переподготовки, "
                             "стажировки, аккредитации) (возраст - 0)."));
    // ...and without B (no internship, no diploma) it is not computed at all.
    q18.row.DateDopObr = q18.row.DateDipl = QDate();
    EXPECT_EQ(Find(q18.run(), "Q18"), nullptr);
}

// ---- The speciality test X ----

TEST(RulesEducation, SpecialityTestTruthTable) {
    // Every condition holds: a cardiologist's training on a therapist's post.
    const auto mismatching = [] {
        // A new Case per call, so each condition below is broken alone, with the other seven still
        // holding.
        Case c;
        c.row.cSpec = 40802;
        return c;
    };
    ASSERT_TRUE(SpecialityMismatch(mismatching().in()));

    // A named edit to the mismatching row. The first list holds edits that must end the mismatch,
    // the second those that come close and must not.
    struct Conjunct {
        const char* what;
        Change breakIt;
    };
    const std::vector<Conjunct> conjuncts = {
        {"1 the post's group is 2..5", [](Case& c) { c.post.Status = 6; }},
        {"2 the post is not exempt", [](Case& c) { c.row.cDol = c.post.cDol = 4163; }},
        {"3 not 4170 of a listed organisation",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4170;
             // Answers true for the Dol4170 list alone and ignores the date. Without this function
             // the same post 4170 keeps its mismatch, as the second list shows.
             c.ctx.inList = [](const QString& list, QDate) { return list == spislpu::Dol4170; };
         }},
        {"4 not 4007 with a diploma under 0.3 years",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4007;
             // 109 / 365.25 is 0.298 years, under 0.3, so the recent graduate is exempt. With 110
             // days it is 0.301 and the mismatch stands.
             c.row.DateDipl = kOtch.addDays(-109);
         }},
        {"5 not the nurse of the listed departments",
         [](Case& c) {
             // The exemption is tried with post, detail and department set together. Speciality
             // 40809 and Status 3 are of the same group, and the near miss below differs from this
             // case in the department alone, 461 for 460.
             c.row.cDol = c.post.cDol = 4194;
             c.row.cUtochDol = 4;
             c.row.cOtd = 460;
             c.row.cSpec = 40809;
             c.post.Status = 3;
         }},
        {"6 the speciality is none of the post's", [](Case& c) { c.post.cSpec4 = 40802; }},
        {"7 nor the planned one", [](Case& c) { c.row.cSpecUch = 40801; }},
        {"8 not (same group, post without specialities)", [](Case& c) { c.post.cSpec1 = 0; }},
    };
    for (const Conjunct& k : conjuncts) {
        SCOPED_TRACE(k.what);
        Case c = mismatching();
        k.breakIt(c);
        EXPECT_FALSE(SpecialityMismatch(c.in()));
        const RegisterVerdict v = c.run();
        // The three messages depend on the mismatch, so breaking one condition must silence all of
        // them, not just the one this row would have raised.
        for (const char* id : {"Q11", "Q12", "Q13"}) EXPECT_EQ(Find(v, id), nullptr) << id;
    }

    // The near misses of the composite conditions keep the mismatch.
    const std::vector<Conjunct> stillMismatching = {
        {"4170 of an organisation not listed", [](Case& c) { c.row.cDol = c.post.cDol = 4170; }},
        {"4007 with a diploma of 0.3 years",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4007;
             c.row.DateDipl = kOtch.addDays(-110);
         }},
        {"4007 without a diploma date",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4007;
             // A missing diploma date is not a recent diploma. Counted as 0 days it would fall
             // under 0.3 years and wrongly exempt the worker.
             c.row.DateDipl = QDate();
         }},
        {"4194 in another department",
         [](Case& c) {
             c.row.cDol = c.post.cDol = 4194;
             c.row.cUtochDol = 4;
             c.row.cOtd = 461;
             c.row.cSpec = 40809;
             c.post.Status = 3;
         }},
        {"a planned speciality the post does not have", [](Case& c) { c.row.cSpecUch = 40802; }},
        {"post without specialities, other group",
         [](Case& c) {
             c.post.cSpec1 = 0;
             // Group 4 against the post's 2. The exemption for a post without specialities needs
             // both halves, and this takes one away.
             c.row.cSpec = 40301;
         }},
    };
    for (const Conjunct& k : stillMismatching) {
        SCOPED_TRACE(k.what);
        Case c = mismatching();
        k.breakIt(c);
        EXPECT_TRUE(SpecialityMismatch(c.in()));
    }

    Case none = mismatching();
    // A row without a training speciality is no mismatch; missing specialities are the business of
    // other rules, such as Q8 and Q9.
    none.row.cSpec = 0;
    EXPECT_FALSE(SpecialityMismatch(none.in()));

    // A speciality the dictionary lacks: empty name and group 0, so the groups differ.
    Case unknown = mismatching();
    // Not among the codes FakeLookups is filled with. The message must still be formed, with the
    // name and the group's title left empty, hence the bare " ()" expected below.
    unknown.row.cSpec = 40999;
    const RegisterVerdict unknownVerdict = unknown.run();
    const core::RuleFailure* f = Find(unknownVerdict, "Q11");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->text,
              QStringLiteral(
                  "Статус специальности повышения квалификации ( ()) не соответствует статусу должности."));
}

TEST(RulesEducation, SpecDiplList) {
    EXPECT_FALSE(SpecDipl(0));
    // True here but false for 10000001 and 9999999 below, so the function holds a list of codes; a
    // simple lower limit would not satisfy this test.
    EXPECT_TRUE(SpecDipl(10000000));
    for (long long code : {40100LL, 40202LL, 10000007LL, 10000038LL, 40823LL})
        EXPECT_TRUE(SpecDipl(code)) << code;
    for (long long code : {40101LL, 40600LL, 10000001LL, 10000036LL, 9999999LL})
        EXPECT_FALSE(SpecDipl(code)) << code;
}

// ---- Pairs of rules ----

TEST(RulesEducation, Q44SecondSentenceOnlyOverSixty) {
    Case c;
    c.row.DateKateg = QDate(2019, 1, 10);
    // 60 × 365.25 is exactly 21915 days, so the worker is 60.0 years old, and the second sentence
    // needs more than that.
    c.row.bDate = kOtch.addDays(-21915);  // 60.0 years
    const RegisterVerdict at60 = c.run();
    const core::RuleFailure* f = Find(at60, "Q44");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(
        f->text,
        QStringLiteral("Дата присвоения (подтверждения) категории просрочена (10.01.2019, возраст - 60)."));

    // One day older. The age printed is still 60, so the added sentence follows the unrounded age
    // and not the number in the message.
    c.row.bDate = kOtch.addDays(-21916);
    const RegisterVerdict v = c.run();
    // Fetched again from the new verdict, since the earlier pointer belongs to at60.
    f = Find(v, "Q44");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->text,
              QStringLiteral(
                  "Дата присвоения (подтверждения) категории просрочена (10.01.2019, возраст - 60). Если "
                  "категория не будет подтверждаться, то из реквизитов должности её надо удалить."));
}

TEST(RulesEducation, Q39AndQ40) {
    // The two Cases share the extension date and differ in the category's age. While the category
    // holds, the date is superfluous and Q39 speaks; when it has run out, the date is needed but
    // overdue and Q40 speaks. They are never both expected.
    Case young;  // a category of two years with an extension date long past
    young.row.DateKateg = QDate(2022, 6, 1);
    young.row.DtProdlKtg = QDate(2024, 1, 1);
    RegisterVerdict v = young.run();
    EXPECT_TRUE(Find(v, "Q39"));
    EXPECT_FALSE(Find(v, "Q40"));

    Case old;
    // Exactly four years, 1461 days, against the limit of 1095.75.
    old.row.DateKateg = QDate(2020, 6, 1);
    old.row.DtProdlKtg = QDate(2024, 1, 1);
    v = old.run();
    EXPECT_FALSE(Find(v, "Q39"));
    ASSERT_TRUE(Find(v, "Q40"));
    EXPECT_EQ(Find(v, "Q40")->text,
              QStringLiteral(
                  "Дата продления категории, указанная в разделе <Примечание>, просрочена (01.01.2024)."));
}

TEST(RulesEducation, Q28AndQ34AtTheReportingMonth) {
    Case holder;
    // The same date is given to both workers to show the differing limits: Q28 includes the
    // reporting month itself, Q34 starts before it.
    holder.row.DtOgSert = kOtch;
    RegisterVerdict v = holder.run();
    EXPECT_TRUE(Find(v, "Q28"));
    EXPECT_FALSE(Find(v, "Q34"));

    Case without;
    without.row.OkSertif = false;
    without.row.DtOgSert = kOtch;
    v = without.run();
    EXPECT_FALSE(Find(v, "Q28"));
    EXPECT_FALSE(Find(v, "Q34"));
    // An expected date, even one falling due this month, is enough to keep the missing certificate
    // from being reported.
    EXPECT_FALSE(Find(v, "Q33"));
    // The row is untouched; moving the reporting month on by one makes the same expected date lie
    // before it.
    without.ctx.DateOtch = QDate(2024, 7, 1);  // a later month
    EXPECT_TRUE(Find(without.run(), "Q34"));
}

TEST(RulesEducation, Q37TwoOfThree) {
    struct Row {
        bool neVozm, bezProdl, ogSert, fires;
    };
    // All eight combinations of the three details. The rule fires from two upwards, so one alone
    // is no conflict and all three together still are.
    for (const Row& r : std::vector<Row>{{false, false, false, false},
                                         {true, false, false, false},
                                         {false, true, false, false},
                                         {false, false, true, false},
                                         {true, true, false, true},
                                         {true, false, true, true},
                                         {false, true, true, true},
                                         {true, true, true, true}}) {
        Case c;
        c.row.NeVozmSert = r.neVozm;
        c.row.BezProdl = r.bezProdl;
        // A date within the accepted range. For this rule it matters just whether a date is given.
        c.row.DtOgSert = r.ogSert ? QDate(2024, 9, 1) : QDate();
        EXPECT_EQ(Find(c.run(), "Q37") != nullptr, r.fires) << r.neVozm << r.bezProdl << r.ogSert;
    }
}

TEST(RulesEducation, MedicalInstitutionForThePost) {
    struct Row {
        int cUcheb;
        // Read for the codes 4709 to 4711, where the institution is typed in by hand; for 1234 and
        // 9999 it is left empty.
        const char* uchebDop;
        bool e16;  // for a post without medical education (4281)
        bool e17;  // for a post with it (4271)
    };
    // In each row e16 and e17 are opposites, since both come from one question: is the institution
    // medical. The typed names show that letter case is ignored and that nurses' courses at a
    // hospital do not count, although the word "медицинских" is in their name.
    const std::vector<Row> table = {
        {1234, "", true, false},
        {9999, "", false, true},
        {4709, "Самарский медицинский университет", true, false},
        {4710, "Курсы медицинских сестер при больнице", false, true},
        {4711, "Политехнический институт г. Самары", false, true},
        {4711, "САМАРСКИЙ МЕДИЦИНСКИЙ КОЛЛЕДЖ", true, false},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.uchebDop);
        SCOPED_TRACE(r.cUcheb);
        // Three posts without medical education, three with it, and 3071, which belongs to neither
        // set and for which both rules must stay quiet whatever the institution.
        for (int cDol : {4281, 4322, 4323, 4271, 4283, 4177, 3071}) {
            Case c;
            c.row.cDol = c.post.cDol = cDol;
            c.row.cUcheb = r.cUcheb;
            c.row.UchebDop = QString::fromUtf8(r.uchebDop);
            const RegisterVerdict v = c.run();
            // The sets are written out here and not taken from the rules, so a post moved between
            // them in the rules is noticed.
            const bool neMed = cDol == 4281 || cDol == 4322 || cDol == 4323;
            const bool med = cDol == 4271 || cDol == 4283 || cDol == 4177;
            EXPECT_EQ(Find(v, "E16") != nullptr, neMed && r.e16) << cDol;
            EXPECT_EQ(Find(v, "E17") != nullptr, med && r.e17) << cDol;
        }
    }
}

// ---- Modes ----

// A row that draws every notice and warning of both groups.
Case NoticesAndWarnings() {
    Case c;
    c.row.bDate = QDate(1950, 1, 1);                   // E12: 53 at the diploma; Q3: 59 at the internship
    c.row.DateDopObr = QDate(2009, 1, 1);              // Q6: more than five years after the diploma
    c.row.NomerSert = QStringLiteral("017712345678");  // Q31
    return c;
}

TEST(RulesEducation, EditorShowsNoticesAndWarningsAPassSkipsThem) {
    Case editor = NoticesAndWarnings();
    RegisterVerdict v = editor.run();
    // Confirms that the row does raise all four in the editor. Without this, the empty result of
    // the pass below would prove nothing.
    for (const char* id : {"Q3", "Q6", "Q31", "E12"}) EXPECT_TRUE(Find(v, id)) << id;
    EXPECT_TRUE(v.shown.contains(Shown{
        Show::OkMes,
        QStringLiteral(
            "Дата окончания прохождения интернатуры (ординатуры) не попадает в возраст от 20 до 40 лет.")}));
    EXPECT_TRUE(v.shown.contains(Shown{
        Show::OkMesAlarm,
        QStringLiteral("Номер сертификата указан некорректно, так как серия и номер указаны слитно.")}));
    EXPECT_EQ(v.StrDopError(), QString());  // notices and warnings are never recorded
    EXPECT_EQ(v.StrError(), QString());

    Case pass = NoticesAndWarnings();
    // Both settings of the editor are changed together, so this test does not tell which of the
    // two makes the rules skip.
    pass.ctx.interactive = false;
    pass.ctx.mode = Mode::Pass;
    v = pass.run();
    // The notices and warnings are not merely hidden in a pass: their ids do not appear among the
    // failures at all.
    EXPECT_EQ(Ids(v), QStringList());
    EXPECT_TRUE(v.shown.isEmpty());

    // Advisories are recorded in both, shown only in the editor.
    pass.row.NomerDipl = QString();  // E15
    // The series is emptied after the number, yet its text comes first below. The order follows
    // the rules, E14 before E15, and the texts are joined without a separator.
    pass.row.SeriaDipl = QString();  // E14
    v = pass.run();
    EXPECT_EQ(v.StrDopError(),
              QStringLiteral(
                  "Не указана госзнаковская серия документа об образовании. При отсутствии укажите символ "
                  "\"-\" (минус).Не указан госзнаковский номер документа об образовании. При отсутствии "
                  "укажите символ \"-\" (минус)."));
    EXPECT_TRUE(v.shown.isEmpty());
}

// ---- With the post-assignment table ----

TEST(RulesEducation, TableBaseRowPasses) {
    // Shows that the base row satisfies the table's own rules too, so a table block in the next
    // test is owed to that test's change.
    Case c;
    const RegisterVerdict v = c.runWithTable();
    EXPECT_EQ(v.StrError(), QString()) << Ids(v).join(' ').toStdString();
    EXPECT_FALSE(v.ErrorVigruz());
}

// Each table block is paired with a block of either group. Both rules fail in the same run, and
// the message and rule id that remain must be the table's.
TEST(RulesEducation, AnyTableBlockOverwritesAnEducationBlock) {
    // Unlike RuleCase this has no passing side, because the limits of the table's rules are not
    // the subject here. The id is the table's own number.
    struct Block {
        const char* id;
        const char* text;
        Change change;
    };
    const std::vector<Block> blocks = {
        {"1", "Не указана дата назначения на должность !!!", [](Case& c) { c.row.DateDol = QDate(); }},
        {"10", "Не указана дата включения в Лорвек.", [](Case& c) { c.row.sDateLrv = QDate(); }},
        {"22", "Фамилия работника не указана.", [](Case& c) { c.row.Fam = QString(); }},
        {"28", "Отделение не указано.", [](Case& c) { c.row.cOtd = 0; }},
        {"34", "Не указан вид оклада.", [](Case& c) { c.row.cVidOkl = 0; }},
        {"40", "Не указан номер приказа назначения на должность !!!",
         [](Case& c) { c.row.NomerPrik = QString(); }},
        {"66",
         "Нет записи в штатном расписании с указанными должностью, отделением, условием медицинской помощи.",
         [](Case& c) { c.lookups.shtat = std::nullopt; }},
        {"71",
         "НЕКОРРЕКТНАЯ дата выдачи документа о повышении квалификации, переподготовки, стажировки, "
         "аккредитации "
         "(реквизиты должности).",
         [](Case& c) { c.row.DtPovKv = QDate(1979, 12, 31); }},
    };
    // Blocks of each group: the qualification rules' Q45 and the education rules' E5.
    const std::vector<std::pair<const char*, Change>> ours = {
        {"Q45",
         [](Case& c) {
             c.row.Akkred = true;
             c.row.NeVozmSert = true;
             // Keeps Q32 out, which would also block when a refusal stands beside a certificate
             // that is held.
             c.row.OkSertif = false;
         }},
        {"E5", [](Case& c) { c.row.cUcheb = 0; }},
    };
    for (const auto& [ourId, ourChange] : ours) {
        // Run first without the table's block. If the education rule did not reach errorRule by
        // itself, its being overwritten below would prove nothing.
        Case alone;
        ourChange(alone);
        const RegisterVerdict own = alone.runWithTable();
        EXPECT_EQ(own.rules.errorRule, QString::fromUtf8(ourId)) << Ids(own).join(' ').toStdString();
        for (const Block& b : blocks) {
            SCOPED_TRACE(b.id);
            Case c;
            ourChange(c);
            b.change(c);
            const RegisterVerdict v = c.runWithTable();
            // The overwritten rule stays among the failures; just its place in errorRule and
            // StrError is lost.
            EXPECT_TRUE(Find(v, QString::fromUtf8(ourId))) << ourId;
            EXPECT_EQ(v.rules.errorRule, QString::fromUtf8(b.id));
            EXPECT_EQ(v.StrError(), QString::fromUtf8(b.text));
        }
    }
}

TEST(RulesEducation, TableRunsTheGroupsForTheirPosts) {
    // 4279 takes neither the education rules nor (outside DolProverki) the qualification rules.
    Case c;
    // Raises E5 wherever the education rules run, so the presence of E5 tells whether the table
    // ran that group for the post.
    c.row.cUcheb = 0;
    c.row.cDol = c.post.cDol = 4279;
    c.row.DolDop = QStringLiteral("Уборщица");
    RegisterVerdict v = c.runWithTable();
    EXPECT_FALSE(Find(v, "E5"));
    // A post outside DolProverki still takes the education rules.
    c.row.cDol = c.post.cDol = 4281;
    c.row.DolDop = QString();
    v = c.runWithTable();
    EXPECT_TRUE(Find(v, "E5"));
    // With no speciality at all Q8 is bound to fail if the qualification rules run. Its absence
    // shows that they are skipped for 4281, although the education rules are not.
    c.row.cSpecDipl = c.row.cSpcDopObr = c.row.cSpec = 0;
    EXPECT_FALSE(Find(c.runWithTable(), "Q8"));
}

TEST(RulesEducation, TableClearsTheTrainingFlagsBeforeTheRun) {
    Case overdue;
    overdue.row.DtPovKv = QDate(2019, 1, 1);
    // One verdict serves both runs on purpose. The helpers of Case start from a new verdict and
    // could not show whether old flags survive.
    RegisterVerdict v;
    OkErrorLorvek(overdue.in(), v, EducationRuleSets());
    EXPECT_TRUE(v.OkErrorUcheb());
    EXPECT_TRUE(v.ProsrochUcheb());
    Case recent;
    OkErrorLorvek(recent.in(), v, EducationRuleSets());  // the same verdict, a row in order
    // The second row has recent training. Had the flags not been cleared before the run, they
    // would still be true from the first row.
    EXPECT_FALSE(v.OkErrorUcheb());
    EXPECT_FALSE(v.ProsrochUcheb());
}

}  // namespace
}  // namespace lorvekrules
