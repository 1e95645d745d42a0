/*
 * Runs the checks on a further-training record, the clean-up of its subject text and the prefill
 * of a new record against fixed dates and in-memory lookups. Most cases start from one record that
 * passes, change one or two fields and compare the message that comes back. Several checks can
 * fail at once, and the message is then that of the last one, so an expected text depends on the
 * order of the checks as well as on the changed field. The order tests also read the list of
 * failed check numbers and the warnings sent through hooks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "personal_file/dopprofobr/rules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

using pf::CheckDopProfObr;
using pf::DopProfObrLookups;
using pf::EduContext;
using pf::NormTema;

// Parts the two lines of a message. The comparison is exact, so a line feed or a CR LF pair here
// would fail the institution and speciality cases.
const QString CR = QStringLiteral("\r");

// The three dates are chosen together. The latest date the reporting month allows is 16.06.2026,
// 15 days after dateOtch, and today lies beyond it. So 17.06 breaks the month's limit alone, while
// 26.06 breaks both limits and shows which of the two is reported.
EduContext context() {
    EduContext c;
    c.bDate = QDate(1975, 3, 14);
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 6, 25);
    return c;
}

DopProfObrLookups lookups() {
    // Both lookups answer from constants, so no reference table is needed. An invalid QDate sorts
    // before every valid one, so institution 4 is refused for an empty date just as it is for a
    // date before 1985.
    DopProfObrLookups l;
    // Institution 4 opened on 01.01.1985 and is still open; speciality 31 is current, 44 withdrawn.
    l.vuzValid = [](long long code, const QDate& d) { return code == 4 && d >= QDate(1985, 1, 1); };
    l.specValid = [](long long code) { return code == 31; };
    return l;
}

// A qualification upgrade that passes every check.
data::Record base() {
    // Every case edits a fresh copy of this record, so a value that stops passing here breaks
    // nearly all cases at once, "passes" first.
    data::Record r;
    auto s = [&r](const char* f, const core::Value& v) { r.set(QString::fromLatin1(f), v); };
    s("cPrsnl", 12);
    s("cVidDopObr", 1);
    s("NomerDok", "240012");
    s("SeriaDok", "ПК");
    s("DateDok", QDate(2024, 4, 19));
    s("cVuzSuz", 4);
    s("cSpecDop", 31);
    s("Tema", "Актуальные вопросы терапии");
    // 36 hours lie between the two lower limits: enough for kind 1, which needs 16, and too few
    // for kind 3, which needs 250. A case that changes the kind to 3 must therefore set the hours
    // as well.
    s("KolChasov", 36);
    return r;
}

using Edit = std::function<void(data::Record&)>;
// The returned edit keeps the pointer f and not a copy of the text, so f has to outlive it. The
// string literals passed here do, as they last for the whole run.
Edit set(const char* f, const core::Value& v) {
    return [f, v](data::Record& r) { r.set(QString::fromLatin1(f), v); };
}
// Applies a first and b second, so b wins if both set the same field. It is needed where one
// change alone would trip another check, as with kind 3 and its hours.
Edit both(Edit a, Edit b) {
    return [a, b](data::Record& r) {
        a(r);
        b(r);
    };
}

// One row of the table: a change to the passing record and the message it must lead to.
struct Case {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Edit edit;
    QString error;  // empty: saves
};

// Expected for a first word of one letter, of digits only, or of a digit run into letters. A
// single digit followed by a blank passes: "1 курс терапии" is accepted, "1курс терапии" is not.
const char* const kFirstWord = "В реквизите \"Тематика\" первое слово указано неверно.";
const char* const kForbidden = "Символов / \\: ; . , * в реквизите \"Тематика\" быть не должно.";

// Limits are tested on both sides: 15 and 16 hours, 4000 and 4001, 200 and 250 for kind 3, 15 and
// 16 days after the reporting month's first day. Kind 3 with 10 hours is below both 16 and 250 and
// must give the message about 250, as that check comes later. The dateTooYoung case puts the
// document at 01.03.1990, when the person born on 14.03.1975 is still 14.
std::vector<Case> cases() {
    return {
        {"passes", [](data::Record&) {}, {}},
        {"kind0", set("cVidDopObr", 0), "Не указан Вид ДПО."},
        {"hours0", set("KolChasov", 0), "Не указано количество часов."},
        {"hours15", set("KolChasov", 15), "Количество часов должно быть не меньше 16."},
        {"hours16kind1", set("KolChasov", 16), {}},
        {"kind3hours200", both(set("cVidDopObr", 3), set("KolChasov", 200)),
         "Для данного вида ДПО количество часов должно быть не меньше 250."},
        {"kind3hours10", both(set("cVidDopObr", 3), set("KolChasov", 10)),
         "Для данного вида ДПО количество часов должно быть не меньше 250."},
        {"kind3hours250", both(set("cVidDopObr", 3), set("KolChasov", 250)), {}},
        {"hours4000", set("KolChasov", 4000), {}},
        {"hours4001", set("KolChasov", 4001), "Количество часов должно быть не больше 4000."},
        {"temaEmpty", set("Tema", "   "), "Не указана тематика."},
        {"temaQuote", set("Tema", "Курс \"Терапия\""), "Кавычек в реквизите \"Тематика\" быть не должно."},
        {"temaApostrophe", set("Tema", "Курс 'Терапия'"), "Кавычек в реквизите \"Тематика\" быть не должно."},
        {"temaComma", set("Tema", "Терапия, кардиология"), {}},
        {"temaPoint", set("Tema", "Терапия. Кардиология"), kForbidden},
        {"temaColon", set("Tema", "Терапия: основы"), kForbidden},
        {"temaSemicolon", set("Tema", "Терапия; основы"), kForbidden},
        {"temaSlash", set("Tema", "Терапия/основы"), kForbidden},
        {"temaBackslash", set("Tema", "Терапия\\основы"), kForbidden},
        {"temaAsterisk", set("Tema", "Терапия*"), kForbidden},
        {"temaBlankInParen", set("Tema", "Терапия ( основы)"),
         "В реквизите \"Тематика\" пробела после открывающейся скобки быть не должно."},
        {"temaOneLetterWord", set("Tema", "О терапии"), kFirstWord},
        {"temaTwoDigits", set("Tema", "12 часов терапии"), kFirstWord},
        {"temaDigitLetter", set("Tema", "1курс терапии"), kFirstWord},
        {"temaDigitBlank", set("Tema", "1 курс терапии"), {}},
        {"temaUnclosed", set("Tema", "Терапия (основы"),
         "В реквизите \"Тематика\" нарушен баланс открывающихся и закрывающихся скобок."},
        {"temaCloseFirst", set("Tema", "Терапия )основы("),
         "В реквизите \"Тематика\" нарушен баланс открывающихся и закрывающихся скобок."},
        // The later check of the two the single hyphen fails is the one reported.
        {"seriaDash", set("SeriaDok", "-"), "В серии документа указаны недопустимые символы."},
        {"seriaEmpty", set("SeriaDok", ""), {}},
        {"seriaLatinSlash", set("SeriaDok", "AB/12"), {}},
        {"seriaEndsPoint", set("SeriaDok", "AB."), "В серии документа указаны недопустимые символы."},
        {"nomerEmpty", set("NomerDok", ""), "Не указан номер документа."},
        {"nomerZero", set("NomerDok", "0"), "Номер документа не должен быть нулевым."},
        {"nomerLatin", set("NomerDok", "AB12"), "В номере документа указаны недопустимые символы."},
        {"nomerCyrillicDash", set("NomerDok", "ПК-1234"), {}},
        {"nomerEndsDash", set("NomerDok", "1234-"), "В номере документа указаны недопустимые символы."},
        {"nomer11Digits", set("NomerDok", "77240012345"), {}},
        // No institution is valid on no date, so the institution's later check speaks last; the date
        // check itself is seen among the failures below.
        {"dateEmpty", set("DateDok", QDate()),
         QStringLiteral("Образовательное учреждение не соответствует дате выдачи документа.") + CR +
             QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")},
        {"date15DaysAfter", set("DateDok", QDate(2026, 6, 16)), {}},
        {"date16DaysAfter", set("DateDok", QDate(2026, 6, 17)), "Дата выдачи документа слишком велика."},
        {"dateTooYoung", set("DateDok", QDate(1990, 3, 1)),
         "Дата выдачи документа не стыкуется с датой рождения."},
        {"dateAfterToday16", set("DateDok", QDate(2026, 6, 26)),
         "Дата выдачи документа больше системной даты."},
        {"vuzEmpty", set("cVuzSuz", 0), "Не указано образовательное учреждение."},
        {"vuzNotValid", set("cVuzSuz", 9),
         QStringLiteral("Образовательное учреждение не соответствует дате выдачи документа.") + CR +
             QStringLiteral("Необходимо заново выбрать образовательное учреждение из справочника.")},
        {"specEmpty", set("cSpecDop", 0), "Не указана специальность."},
        {"specWithdrawn", set("cSpecDop", 44),
         QStringLiteral("Указана недействующая специальность.") + CR +
             QStringLiteral("Необходимо заново выбрать специальность из справочника.")},
    };
}

// Holds no state of its own; each test builds its record, context and lookups anew, so the cases
// can run in any order.
class DpoRules : public ::testing::TestWithParam<Case> {};

// Compares the text only. A case that fails several checks passes here as long as the last message
// is the expected one; the tests of DpoRulesOrder look at the full list of failures.
TEST_P(DpoRules, ReportsTheLastFailingCheck) {
    data::Record r = base();
    GetParam().edit(r);
    const EduContext ctx = context();
    const DopProfObrLookups look = lookups();
    const core::Verdict v = CheckDopProfObr(r, ctx, look);
    // A case that saves has a null QString as its expected text. Qt compares null and empty
    // strings as equal, so either form of "no error" is accepted.
    EXPECT_EQ(v.error, GetParam().error);
}

// Without this name function the tests would be numbered by position, and a new row in the middle
// would rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, DpoRules, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the dateAfterToday16 case: here the month's limit is kept, so only the
// comparison with today can refuse the date.
TEST(DpoRulesOrder, AfterTodayWithinTheMonthIsRefusedAsAfterToday) {
    // Today earlier than 15 days after the reporting month: the date check against today decides.
    data::Record r = base();
    // 10.06 is nine days after the month's first day and so within the 15 allowed, but five days
    // after the 05.06 set as today below.
    r.set(QStringLiteral("DateDok"), QDate(2026, 6, 10));
    EduContext ctx = context();
    ctx.today = QDate(2026, 6, 5);
    const DopProfObrLookups look = lookups();
    EXPECT_EQ(CheckDopProfObr(r, ctx, look).error,
              QStringLiteral("Дата выдачи документа больше системной даты."));
}

// A check with a letter refines the one with the same number and runs only if that one passed.
// This keeps a missing value from being reported a second time as a value out of range.
TEST(DpoRulesOrder, LetteredChecksWaitForTheirNumberedCheck) {
    // No hours at all: the lettered hour checks do not run, so "below 16" is not reported.
    data::Record r = base();
    r.set(QStringLiteral("KolChasov"), 0);
    // Kind 3 is set so that the limit of 250 would apply too. Zero hours are below both lower
    // limits, yet only the check for missing hours may appear in the list.
    r.set(QStringLiteral("cVidDopObr"), 3);
    const EduContext ctx = context();
    const DopProfObrLookups look = lookups();
    const core::Verdict v = CheckDopProfObr(r, ctx, look);
    // Comparing the whole list proves that nothing else failed; the message alone would not show
    // an earlier failure.
    EXPECT_EQ(v.failed, QStringList({QStringLiteral("2")}));
    // An empty subject likewise skips every subject check; an empty date the date checks.
    r = base();
    r.set(QStringLiteral("Tema"), QString());
    // The institution is still filled in, so its own check 8 passes and 8a goes on to ask the
    // lookup about an invalid date, which it refuses. That is why 8a stands in the list although
    // only the subject and the date are empty.
    r.set(QStringLiteral("DateDok"), QDate());
    EXPECT_EQ(CheckDopProfObr(r, ctx, look).failed,
              QStringList({QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("8a")}));
}

// A number of 11 digits is accepted but suspected of having the series written into it. The
// warning goes out through a hook while the checks run and leaves no trace in the verdict's
// blocked state.
TEST(DpoRulesOrder, JoinedNumberWarnsAtOnceAndNeverBlocks) {
    data::Record r = base();
    r.set(QStringLiteral("NomerDok"), QStringLiteral("77240012345"));
    const EduContext ctx = context();
    const DopProfObrLookups look = lookups();
    // Both lists are filled through references held by the hooks, so they have to stay alive and
    // in place for as long as the hooks are used.
    QStringList warned, advised;
    core::RuleHooks hooks;
    hooks.warning = [&](const QString& t) { warned << t; };
    hooks.advise = [&](const QString& t) { advised << t; };
    core::Verdict v = CheckDopProfObr(r, ctx, look, hooks);
    EXPECT_FALSE(v.blocked());
    EXPECT_EQ(warned, QStringList({QStringLiteral("Номер документа указан некорректно, так как серия и номер "
                                                  "указаны слитно.")}));
    // The text has to arrive through the warning hook; the advise hook must stay silent.
    EXPECT_TRUE(advised.isEmpty());
    // Ten digits do not warn; with a later blocking check the warning is still shown.
    warned.clear();
    // The limit lies between 10 and 11 digits, so one digit fewer has to bring no warning.
    r.set(QStringLiteral("NomerDok"), QStringLiteral("7724001234"));
    EXPECT_FALSE(CheckDopProfObr(r, ctx, look, hooks).blocked());
    EXPECT_TRUE(warned.isEmpty());
    r.set(QStringLiteral("NomerDok"), QStringLiteral("77240012345"));
    // A missing speciality blocks the record. The number is judged before it, so the warning has
    // already been given by the time the verdict turns out to be a refusal.
    r.set(QStringLiteral("cSpecDop"), 0);
    v = CheckDopProfObr(r, ctx, look, hooks);
    EXPECT_EQ(v.error, QStringLiteral("Не указана специальность."));
    // The list was empty before this call, so a size of one means that the call warned exactly
    // once.
    EXPECT_EQ(warned.size(), 1);
}

// A subject as typed and as it must look after NormTema, both in UTF-8.
struct TemaCase {
    const char* in;
    const char* out;
};

// The rules shown are: trim the ends, shrink runs of blanks to one, drop blanks around a hyphen,
// and put one blank after a comma or point and none before. A bracket gets a blank outside and
// none inside. For example "Терапия(  основы  )и кардиология" gains a blank before "(" and after
// ")" and loses those within. A bracket at the very start gets no blank before it, or the trimmed
// text would begin with one.
TEST(NormTema, GoldenTable) {
    const TemaCase table[] = {
        {"  Терапия  ", "Терапия"},
        {"Актуальные    вопросы            терапии", "Актуальные вопросы терапии"},
        {"Вопросы                             терапии", "Вопросы терапии"},  // 29 blanks
        {"Медико - социальная", "Медико-социальная"},
        {"Медико -социальная", "Медико-социальная"},
        {"Медико- социальная", "Медико-социальная"},
        {"терапия,кардиология", "терапия, кардиология"},
        {"терапия , кардиология", "терапия, кардиология"},
        {"терапия,  кардиология", "терапия, кардиология"},
        {"основы.терапии", "основы. терапии"},
        {"основы . терапии", "основы. терапии"},
        {"Терапия(основы)", "Терапия (основы)"},
        {"Терапия ( основы )", "Терапия (основы)"},
        {"Терапия (основы)курс", "Терапия (основы) курс"},
        {"(основы) терапии", "(основы) терапии"},
        {"Терапия(  основы  )и кардиология", "Терапия (основы) и кардиология"},
        {"", ""},
    };
    for (const TemaCase& c : table)
        EXPECT_EQ(NormTema(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Prefill goes through two lookups: the post's speciality gives a federal code, and that code
// gives the row whose texts are shown. A withdrawn speciality is still copied in, although the
// rule tests above refuse code 44 as withdrawn when the record is checked.
TEST(DpoPrefill, ModesOneAndTwoTakeTheDateAndTheFederalSpecialityEvenWithdrawn) {
    pf::PrefillLookups look;
    // Zero stands for "no counterpart". 101 leads to the current speciality 31, 102 to the
    // withdrawn 44, and any other code to zero.
    look.specFrmr = [](long long cSpec) -> long long { return cSpec == 101 ? 31 : cSpec == 102 ? 44 : 0; };
    // The blanks around the texts of 31 are deliberate input: the result must read "Терапия
    // (Лечебное дело)", so both parts have to be trimmed before they are joined.
    look.specDop = [](long long code) -> std::optional<pf::SpecDopRow> {
        if (code == 31)
            return pf::SpecDopRow{QStringLiteral("Терапия "), QStringLiteral(" Лечебное дело "), false};
        if (code == 44)
            return pf::SpecDopRow{QStringLiteral("Фтизиатрия"), QStringLiteral("Лечебное дело"), true};
        return std::nullopt;
    };
    // Each prefill needs an empty record, or a value left from the previous one could pass for a
    // result of the next.
    auto blank = [] {
        data::Record r;
        r.set(QStringLiteral("DateDok"), QDate());
        r.set(QStringLiteral("cSpecDop"), 0);
        r.set(QStringLiteral("SpecDop"), QString());
        return r;
    };
    const QDate d(2023, 11, 2);
    for (int mode : {1, 2}) {
        data::Record r = blank();
        pf::PrefillDopProfObr(r, mode, d, 101, look);
        EXPECT_EQ(r.get(QStringLiteral("DateDok")).date(), d);
        EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 31);
        EXPECT_EQ(r.get(QStringLiteral("SpecDop")).text(), QStringLiteral("Терапия (Лечебное дело)"));
    }
    data::Record r = blank();
    pf::PrefillDopProfObr(r, 1, d, 102, look);
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 44);
    EXPECT_EQ(r.get(QStringLiteral("SpecDop")).text(), QStringLiteral("Фтизиатрия (Лечебное дело)"));
    // No federal counterpart: only the date.
    r = blank();
    // 103 has no federal code. The date must be set all the same, so the speciality's failure may
    // not end the prefill before the date is written.
    pf::PrefillDopProfObr(r, 1, d, 103, look);
    EXPECT_EQ(r.get(QStringLiteral("DateDok")).date(), d);
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 0);
    EXPECT_EQ(r.get(QStringLiteral("SpecDop")).text(), QString());
    // Mode 3: nothing.
    r = blank();
    // 101 would give a speciality and d is a valid date, so the mode alone is what keeps the
    // record empty.
    pf::PrefillDopProfObr(r, 3, d, 101, look);
    EXPECT_FALSE(r.get(QStringLiteral("DateDok")).date().isValid());
    EXPECT_EQ(r.get(QStringLiteral("cSpecDop")).toInt(), 0);
}

}  // namespace
