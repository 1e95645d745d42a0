// The personal-details rules over one row: every rule failing and just passing against a row that
// passes them all, the boundaries of the ages and dates, the empty birth date, and what a pass
// keeps of them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "register/rules/personal.h"
#include "tests/support/printers.h"

namespace lorvekrules {
namespace {

using core::RuleKind;

// The arguments come in the order of the dates written in the comments and messages, day first,
// while QDate takes the year first: D(1, 2, 2015) is 1 February 2015.
QDate D(int d, int m, int y) {
    return QDate(y, m, d);
}

// Nothing of another table decides a personal detail: any question is a fault.
class NoLookups : public Lookups {
  public:
    // The yes-or-no lookups hand back the false that asked() returns; the test has already failed
    // by then, so the answer itself carries no meaning.
    bool listHasRows(const QString&, int) const override { return asked(); }
    // The comma operator runs asked() for the failure it records, drops its false and returns the
    // empty optional. The other lookups with an optional result do the same.
    std::optional<core::Decimal> shtatRate(int, int, int) const override { return asked(), std::nullopt; }
    std::optional<LorvekRow> storedRow(unsigned) const override { return asked(), std::nullopt; }
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow&, unsigned) const override {
        return asked(), std::nullopt;
    }
    bool hasOpenPostRecord(int) const override { return asked(); }
    bool hasOpenPostRecordFrom(int, QDate, int) const override { return asked(); }
    bool hasAcademicDegree(int) const override { return asked(); }
    std::optional<Spec> spec(long long) const override { return asked(), std::nullopt; }

  private:
    // ADD_FAILURE marks the test as failed without leaving the function, so the rules run on to
    // their end and the remaining cases are still walked. It is static because it needs no state
    // and is called from const overrides.
    static bool asked() {
        ADD_FAILURE() << "the personal-details rules asked another table";
        return false;
    }
};

// A Russian woman of 25 (a month before the reporting month 01.02.2015) with a passport issued
// at 20, who passes every rule.
LorvekRow Base() {
    // Each case changes a few fields of this row and expects the named rules and no others to
    // fail, so a value altered here must still pass everything, or unrelated cases start to fail.
    LorvekRow r;
    r.cPrsnl = 7;
    r.Fam = QStringLiteral("Иванова");
    r.Im = QStringLiteral("Мария");
    r.Otch = QStringLiteral("Петровна");
    // The day boundaries in the cases are counted from this date, with a year of 365.25 days. P6
    // and P33 take the plain difference: 01.01.2005 is 5479 days on, 15.0007 years. P35 counts one
    // day more for the passport: 31.12.2009 is 7304 days on, counted as 7305, which is exactly 20.
    // Moving the birth date by a day shifts these results.
    r.bDate = D(1, 1, 1990);
    // A Cyrillic letter that has to agree with the ending of the patronymic. Changing only one of
    // the two raises P2, as does a patronymic of "-".
    r.Pol = QStringLiteral("Ж");
    r.cGragd = 1;
    // No country is accepted here because the citizenship is 1. With citizenship 2 or 3 the same
    // zero fails P10.
    r.cStranaGrd = 0;
    // The value 3 passes both rules on this field: 0 blocks with P11, while 1, 4 and 5 raise the
    // notice P4.
    r.cVoinObyz = 3;
    r.TelefonP = QStringLiteral("9123456789");
    // With document 1 the strict formats of P16 and P17 and the age check of P35 apply. It also
    // ties the citizenship: 1 and 2 go with it, while 0, 3 and 4 fail P15.
    r.cVidPasp = 1;
    r.SeriaPasp = QStringLiteral("4510");
    r.NomerPasp = QStringLiteral("123456");
    // Two weeks past the twentieth birthday. A worker over 20 needs a passport issued at 20 or
    // later, so an issue date before 31.12.2009 would bring up P35 in every case that keeps this
    // document.
    r.DatePasp = D(15, 1, 2010);
    // The hyphen, the point and the two-digit start that some cases use are allowed by the rules,
    // but "-м" in either case, a Latin look-alike letter, a bracket or a trailing comma is not.
    r.KemVidan = QStringLiteral("ОВД района Марьино г. Москвы");
    r.DateLpu = D(1, 9, 2012);
    r.cPrichLpu = 1;
    // The same day as DateLpu, which is the last one P7 accepts: joining on 02.09.2012 fails.
    // Clearing this date fails P7 as well, since a null QDate compares as earlier than a valid
    // one.
    r.DateDol = D(1, 9, 2012);
    r.cVidOkl = 1;
    r.cDol = 4100;
    return r;
}

// A foreign citizen with a document other than a Russian passport, so that the rules on the
// passport's series and number and on its age stay out of the way.
void Foreign(LorvekRow& r) {
    // The three fields have to move together: citizenship 3 without a country fails P10, and with
    // document 1 it fails P15. Cases call this first and then overwrite single fields, because
    // calling it afterwards would undo their change to the citizenship, country or document.
    r.cGragd = 3;
    r.cStranaGrd = 112;
    r.cVidPasp = 5;
}

// The editor's context, in which the notices and the warning run as well as the blocks and the
// advisory. Both dates are fixed, so no result depends on the day the tests are run.
Context Editor() {
    Context c;
    c.DateOtch = D(1, 2, 2015);
    // P34 refuses a passport dated after today or more than 15 days after DateOtch, whichever
    // comes first. Here today is the tighter limit: 11.02.2015 fails although the margin reaches
    // 16.02.2015. The cases that test the margin move today to 01.03.2015, and then 16.02 passes
    // and 17.02 fails.
    c.today = D(10, 2, 2015);
    c.cLpu = 1101;
    c.interactive = true;
    c.mode = Mode::Edit;
    return c;
}
// Built from Editor() so that both share the dates and the organisation. Whatever differs between
// the two verdicts on one row then comes from the three fields set here.
Context Pass() {
    Context c = Editor();
    c.interactive = false;
    c.mode = Mode::Pass;
    c.OkTestPensInn = false;
    return c;
}

// The expected messages are spelled out in full and compared whole, so a changed word, bracket or
// full stop in a rule's text fails its cases.
const QString P1 = QStringLiteral("Указано, что у работника нет гражданства.");
const QString P2 = QStringLiteral("Нестыковка отчества с полом.");
const QString P3 = QStringLiteral("Сокращение <обл.> в реквизите <Кем выдан> не рекомендуется.");
const QString P4 = QStringLiteral(
    "Отношение к воинской обязанности указано как военнослужащий, призывник, служащий таможенных органов.");
const QString P5 = QStringLiteral("Не указана дата поступления в организацию.");
const QString P6 = QStringLiteral("Дата поступления в организацию не корректна к дате рождения.");
const QString P7 = QStringLiteral(
    "Дата поступления в организацию (форма \"Реквизиты персонала\") больше даты назначения на должность "
    "(форма \"Реквизиты должности\").");
const QString P8 = QStringLiteral("Не указана причина поступления в организацию.");
const QString P9 = QStringLiteral("Гражданство не указано.");
const QString P10 = QStringLiteral("Не указана страна у иностранного гражданина.");
const QString P11 = QStringLiteral("Не указано отношение к воинской обязанности.");
const QString P12 = QStringLiteral("Пол работника не указан.");
const QString P13 = QStringLiteral("В номере телефона должно быть десять цифр.");
const QString P14 = QStringLiteral("Для гражданина РФ указан документ отличный от паспорта РФ.");
const QString P15 = QStringLiteral("Имеется паспорт РФ, но нет гражданства РФ.");
const QString P16 = QStringLiteral("Серия паспорта РФ должна состоять из четырех цифр.");
const QString P17 = QStringLiteral("Номер паспорта РФ должен состоять из шести цифр.");
const QString P18 = QStringLiteral("Не указан вид документа, удостоверяющего личность.");
const QString P19 = QStringLiteral(
    "Не указана серия документа, удостоверяющего личность (при отсутствии указывается прочерк <->).");
const QString P20 = QStringLiteral("В серии документа, удостоверяющим личность не должно быть пробелов.");
const QString P21 = QStringLiteral("В серии документа, удостоверяющим личность не должно быть знака <_>.");
const QString P22 = QStringLiteral("В серии документа, удостоверяющим личность не должно быть знака -.");
const QString P23 = QStringLiteral(
    "Не указан номер документа, удостоверяющего личность (при отсутствии указывается прочерк <->).");
const QString P24 = QStringLiteral("В номере документа, удостоверяющим личность не должно быть пробелов.");
const QString P25 = QStringLiteral("Не указано кем выдан документ, удостоверяющий личность.");
const QString P26 = QStringLiteral("Реквизит <Кем выдан> имеет неверное окончание.");
const QString P27 =
    QStringLiteral("В реквизите <Кем выдан> не должно быть недопустимых символов (скобок, слэшей, кавычек).");
const QString P28 = QStringLiteral("В реквизите <Кем выдан> не должно быть сочетания -м.");
const QString P29 = QStringLiteral("Реквизит <Кем выдан> указан некорректно.");
// The same text as P26: one rule is about a final comma, semicolon or colon, the other about a
// final hyphen. A message alone can't tell which of them failed; the id does.
const QString P30 = QStringLiteral("Реквизит <Кем выдан> имеет неверное окончание.");
const QString P31 = QStringLiteral("В реквизите <Кем выдан> не должно быть латинских букв.");
const QString P32 = QStringLiteral("Не указана дата выдачи документа, удостоверяющего личность.");
const QString P33 =
    QStringLiteral("Дата выдачи документа, удостоверяющего личность некорректна к дате рождения.");
const QString P34 = QStringLiteral("Дата выдачи документа, удостоверяющего личность слишком велика.");
// A function where the other texts are constants, because the message quotes the birth date. The
// caller passes it as the rule prints it, day.month.year with leading zeros, for example
// "01.01.1990"; digits and points are all Latin-1.
QString P35(const char* bDate) {
    return QStringLiteral("Паспорт гражданина РФ просрочен или даты рождения (") +
           QString::fromLatin1(bDate) + QStringLiteral(") и выдачи паспорта указаны неверно.");
}

// One failure a case expects. The walk works out the error, the advice and the shown messages from
// the kind and the text, so a case doesn't state them itself.
struct Expect {
    const char* id;
    RuleKind kind;
    QString text;
};
// One change to the passing row and what must come of it. The rule and the description are also
// printed when a check fails, since every case runs inside the same test.
struct Case {
    const char* rule;  // the rule the case is about
    const char* what;
    // Edits the fresh row and context in place. The context is passed too because P32 and P34
    // depend on today, which some cases read or move.
    std::function<void(LorvekRow&, Context&)> change;
    // Listed in the order the rules run, as the ids are compared as an ordered list. It names
    // every rule the change breaks, not just the one the case is about: a blank sex gives P2 and
    // then P12.
    std::vector<Expect> fails;  // empty: the row passes every rule
};

// In the editor a block sets the error and shows nothing, a notice is only shown, a warning is
// shown as an alarm, and an advisory is both shown and added to the advice.
constexpr RuleKind kBlocks = RuleKind::Blocks;
constexpr RuleKind kNotice = RuleKind::Notice;
constexpr RuleKind kWarning = RuleKind::Warning;
constexpr RuleKind kAdvises = RuleKind::Advises;

using Row = LorvekRow;
using Ctx = Context;

// A rule needs at least one case that fails it and one that doesn't, or the coverage test below
// fails. Where a value would also break the Russian passport's format, the case turns the row into
// a foreigner's first: the series "45-10" fails P16 and P22 on the base row, while "I-" on a
// foreigner's document fails P22 alone.
const std::vector<Case>& Cases() {
    // Built on the first call and shared by the walk and the coverage test. It is const, and each
    // change works on the caller's own copies, so no case can affect another.
    static const std::vector<Case> cases = {
        {"", "the base row", [](Row&, Ctx&) {}, {}},

        {"P1", "stateless", [](Row& r, Ctx&) { Foreign(r), r.cGragd = 4; }, {{"P1", kNotice, P1}}},
        {"P1", "foreign", [](Row& r, Ctx&) { Foreign(r); }, {}},

        {"P2",
         "a man with a woman's patronymic",
         [](Row& r, Ctx&) { r.Pol = QStringLiteral("М"); },
         {{"P2", kNotice, P2}}},
        {"P2", "no patronymic", [](Row& r, Ctx&) { r.Otch = QStringLiteral("-"); }, {{"P2", kNotice, P2}}},
        {"P2",
         "a man's patronymic with blanks",
         [](Row& r, Ctx&) { r.Otch = QStringLiteral(" Петрович "), r.Pol = QStringLiteral("М"); },
         {}},

        {"P3",
         "обл. in capitals",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("УВД Московской ОБЛ. г. Химки"); },
         {{"P3", kNotice, P3}}},
        {"P3",
         "обл without the point",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("УВД Московской обл г. Химки"); },
         {}},

        {"P4", "serviceman", [](Row& r, Ctx&) { r.cVoinObyz = 1; }, {{"P4", kNotice, P4}}},
        {"P4", "conscript", [](Row& r, Ctx&) { r.cVoinObyz = 4; }, {{"P4", kNotice, P4}}},
        {"P4", "customs officer", [](Row& r, Ctx&) { r.cVoinObyz = 5; }, {{"P4", kNotice, P4}}},
        {"P4", "liable to military duty", [](Row& r, Ctx&) { r.cVoinObyz = 2; }, {}},

        {"P5", "no date of joining", [](Row& r, Ctx&) { r.DateLpu = QDate(); }, {{"P5", kBlocks, P5}}},
        {"P5", "joined on the appointment day", [](Row& r, Ctx&) { r.DateLpu = r.DateDol; }, {}},

        // 31.12.2004 is 5478 days (14.998 years) after the birth, 01.01.2005 5479 (15.0007).
        {"P6",
         "joined a day before 15",
         [](Row& r, Ctx&) { r.DateLpu = D(31, 12, 2004); },
         {{"P6", kBlocks, P6}}},
        {"P6", "joined at 15", [](Row& r, Ctx&) { r.DateLpu = D(1, 1, 2005); }, {}},
        {"P6", "no birth date", [](Row& r, Ctx&) { r.DateLpu = D(31, 12, 2004), r.bDate = QDate(); }, {}},

        {"P7",
         "joined after the appointment",
         [](Row& r, Ctx&) { r.DateLpu = D(2, 9, 2012); },
         {{"P7", kBlocks, P7}}},
        {"P7", "no appointment date", [](Row& r, Ctx&) { r.DateDol = QDate(); }, {{"P7", kBlocks, P7}}},
        {"P7", "joined before the appointment", [](Row& r, Ctx&) { r.DateLpu = D(31, 8, 2012); }, {}},

        {"P8", "no reason of joining", [](Row& r, Ctx&) { r.cPrichLpu = 0; }, {{"P8", kBlocks, P8}}},
        {"P8", "moved from another organisation", [](Row& r, Ctx&) { r.cPrichLpu = 2; }, {}},

        {"P9", "no citizenship", [](Row& r, Ctx&) { Foreign(r), r.cGragd = 0; }, {{"P9", kBlocks, P9}}},
        {"P9", "dual citizen with a passport", [](Row& r, Ctx&) { r.cGragd = 2, r.cStranaGrd = 112; }, {}},

        {"P10",
         "foreign without a country",
         [](Row& r, Ctx&) { Foreign(r), r.cStranaGrd = 0; },
         {{"P10", kBlocks, P10}}},
        {"P10", "dual without a country", [](Row& r, Ctx&) { r.cGragd = 2; }, {{"P10", kBlocks, P10}}},
        {"P10", "Russian without a country", [](Row& r, Ctx&) { r.cStranaGrd = 0; }, {}},

        {"P11", "no military duty", [](Row& r, Ctx&) { r.cVoinObyz = 0; }, {{"P11", kBlocks, P11}}},
        {"P11", "not liable", [](Row& r, Ctx&) { r.cVoinObyz = 3; }, {}},

        {"P12",
         "no sex",
         [](Row& r, Ctx&) { r.Pol = QStringLiteral(" "); },
         {{"P2", kNotice, P2}, {"P12", kBlocks, P12}}},
        {"P12", "sex given", [](Row& r, Ctx&) { r.Pol = QStringLiteral("Ж"); }, {}},

        {"P13",
         "nine digits",
         [](Row& r, Ctx&) { r.TelefonP = QStringLiteral("912345678"); },
         {{"P13", kWarning, P13}}},
        {"P13",
         "a letter among ten",
         [](Row& r, Ctx&) { r.TelefonP = QStringLiteral("912345678a"); },
         {{"P13", kWarning, P13}}},
        {"P13", "no phone", [](Row& r, Ctx&) { r.TelefonP = QStringLiteral("   "); }, {}},
        {"P13",
         "ten digits among blanks",
         [](Row& r, Ctx&) { r.TelefonP = QStringLiteral(" 9123456789 "); },
         {}},

        {"P14",
         "Russian with another document",
         [](Row& r, Ctx&) { r.cVidPasp = 2; },
         {{"P14", kBlocks, P14}}},
        {"P14",
         "dual with another document",
         [](Row& r, Ctx&) { r.cGragd = 2, r.cStranaGrd = 112, r.cVidPasp = 5; },
         {{"P14", kBlocks, P14}}},
        {"P14", "foreign with another document", [](Row& r, Ctx&) { Foreign(r), r.cVidPasp = 2; }, {}},

        {"P15",
         "foreign with a Russian passport",
         [](Row& r, Ctx&) { Foreign(r), r.cVidPasp = 1; },
         {{"P15", kBlocks, P15}}},
        {"P15", "dual with a Russian passport", [](Row& r, Ctx&) { r.cGragd = 2, r.cStranaGrd = 112; }, {}},

        {"P16",
         "letters in the series",
         [](Row& r, Ctx&) { r.SeriaPasp = QStringLiteral("12АБ"); },
         {{"P16", kBlocks, P16}}},
        {"P16",
         "three digits",
         [](Row& r, Ctx&) { r.SeriaPasp = QStringLiteral("451"); },
         {{"P16", kBlocks, P16}}},
        {"P16",
         "five digits",
         [](Row& r, Ctx&) { r.SeriaPasp = QStringLiteral("45100"); },
         {{"P16", kBlocks, P16}}},
        {"P16", "four digits after a blank", [](Row& r, Ctx&) { r.SeriaPasp = QStringLiteral(" 4510"); }, {}},
        {"P16",
         "letters in another document's series",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral("12АБ"); },
         {}},

        {"P17",
         "a letter in the number",
         [](Row& r, Ctx&) { r.NomerPasp = QStringLiteral("12345А"); },
         {{"P17", kBlocks, P17}}},
        {"P17",
         "five digits",
         [](Row& r, Ctx&) { r.NomerPasp = QStringLiteral("12345"); },
         {{"P17", kBlocks, P17}}},
        {"P17",
         "seven digits",
         [](Row& r, Ctx&) { r.NomerPasp = QStringLiteral("1234567"); },
         {{"P17", kBlocks, P17}}},
        {"P17",
         "six digits after a blank",
         [](Row& r, Ctx&) { r.NomerPasp = QStringLiteral(" 123456"); },
         {}},

        {"P18", "no document", [](Row& r, Ctx&) { Foreign(r), r.cVidPasp = 0; }, {{"P18", kBlocks, P18}}},
        {"P18", "another document", [](Row& r, Ctx&) { Foreign(r); }, {}},

        {"P19",
         "no series",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QString(); },
         {{"P19", kBlocks, P19}}},
        {"P19",
         "a dash for no series",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral("-"); },
         {}},

        {"P20",
         "a blank inside the series",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral("45 10"); },
         {{"P20", kBlocks, P20}}},
        {"P20",
         "blanks only around it",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral(" 4510 "); },
         {}},

        {"P21",
         "an underscore",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral("45_1"); },
         {{"P21", kBlocks, P21}}},
        {"P21", "digits", [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral("451"); }, {}},

        {"P22",
         "a hyphen between the pairs",
         [](Row& r, Ctx&) { r.SeriaPasp = QStringLiteral("45-10"); },
         {{"P16", kBlocks, P16}, {"P22", kBlocks, P22}}},
        {"P22",
         "a hyphen after a letter",
         [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral("I-"); },
         {{"P22", kBlocks, P22}}},
        {"P22", "a dash alone", [](Row& r, Ctx&) { Foreign(r), r.SeriaPasp = QStringLiteral(" - "); }, {}},

        {"P23",
         "no number",
         [](Row& r, Ctx&) { Foreign(r), r.NomerPasp = QStringLiteral(" "); },
         {{"P23", kBlocks, P23}}},
        {"P23",
         "a dash for no number",
         [](Row& r, Ctx&) { Foreign(r), r.NomerPasp = QStringLiteral("-"); },
         {}},

        {"P24",
         "a blank inside the number",
         [](Row& r, Ctx&) { Foreign(r), r.NomerPasp = QStringLiteral("123 456"); },
         {{"P24", kBlocks, P24}}},
        {"P24",
         "blanks only around it",
         [](Row& r, Ctx&) { Foreign(r), r.NomerPasp = QStringLiteral(" 123456 "); },
         {}},

        {"P25", "no authority", [](Row& r, Ctx&) { r.KemVidan = QString(); }, {{"P25", kBlocks, P25}}},
        {"P25", "a short authority", [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД"); }, {}},

        {"P26",
         "ends in a comma",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино, "); },
         {{"P26", kBlocks, P26}}},
        {"P26",
         "ends in a semicolon",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино;"); },
         {{"P26", kBlocks, P26}}},
        {"P26",
         "ends in a colon",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино:"); },
         {{"P26", kBlocks, P26}}},
        {"P26",
         "a comma inside",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино, г. Москвы"); },
         {}},

        {"P27",
         "an opening parenthesis",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД (района Марьино"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "a closing parenthesis",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района) Марьино"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "a slash",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД/УВД района"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "a backslash",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД\\УВД района"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "an asterisk",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД* района"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "an underscore",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД_района"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "a double quotation mark",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД \"Марьино\""); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "a single quotation mark",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД 'Марьино'"); },
         {{"P27", kBlocks, P27}}},
        {"P27",
         "a hyphen and a full stop",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД-1 г. Москвы"); },
         {}},

        {"P28",
         "-м in capitals",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("УВД г. Москва-Марьино"); },
         {{"P28", kBlocks, P28}}},
        {"P28",
         "-м",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД 2-м отделом"); },
         {{"P28", kBlocks, P28}}},
        {"P28", "- м", [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("УВД г. Москва - Марьино"); }, {}},

        {"P29",
         "three digits first",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("123 отделение милиции"); },
         {{"P29", kBlocks, P29}}},
        {"P29",
         "two digits first",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("12 отделение милиции"); },
         {}},

        {"P30",
         "ends in a hyphen",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино - "); },
         {{"P30", kBlocks, P30}}},
        {"P30",
         "a hyphen before the end",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино-1"); },
         {}},

        {"P31",
         "a Latin letter",
         [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Mарьино"); },
         {{"P31", kBlocks, P31}}},
        {"P31", "Cyrillic only", [](Row& r, Ctx&) { r.KemVidan = QStringLiteral("ОВД района Марьино"); }, {}},

        {"P32", "no date of issue", [](Row& r, Ctx&) { r.DatePasp = QDate(); }, {{"P32", kBlocks, P32}}},
        {"P32", "issued today", [](Row& r, Ctx& c) { r.DatePasp = c.today; }, {}},

        // 01.01.2003 is 4748 days (12.9993 years) after the birth, 02.01.2003 4749 (13.002).
        {"P33",
         "issued a day before 13",
         [](Row& r, Ctx&) { Foreign(r), r.DatePasp = D(1, 1, 2003); },
         {{"P33", kBlocks, P33}}},
        {"P33", "issued at 13", [](Row& r, Ctx&) { Foreign(r), r.DatePasp = D(2, 1, 2003); }, {}},
        {"P33",
         "no birth date",
         [](Row& r, Ctx&) { Foreign(r), r.DatePasp = D(1, 1, 2003), r.bDate = QDate(); },
         {}},

        // Today (10.02.2015) lies inside the reporting month's margin (16.02.2015).
        {"P34",
         "issued tomorrow",
         [](Row& r, Ctx&) { r.DatePasp = D(11, 2, 2015); },
         {{"P34", kBlocks, P34}}},
        {"P34", "issued today", [](Row& r, Ctx&) { r.DatePasp = D(10, 2, 2015); }, {}},
        {"P34",
         "16 days after the month, later today",
         [](Row& r, Ctx& c) { r.DatePasp = D(17, 2, 2015), c.today = D(1, 3, 2015); },
         {{"P34", kBlocks, P34}}},
        {"P34",
         "15 days after the month, later today",
         [](Row& r, Ctx& c) { r.DatePasp = D(16, 2, 2015), c.today = D(1, 3, 2015); },
         {}},

        // A worker of 25 (N = 25.002): a passport issued at 14 (A = 14.001) is out of date, one
        // issued on the day A reaches exactly 20 (31.12.2009) is not, one a day earlier is.
        {"P35",
         "25 with a passport of 14",
         [](Row& r, Ctx&) { r.DatePasp = D(1, 1, 2004); },
         {{"P35", kAdvises, P35("01.01.1990")}}},
        {"P35", "25 with a passport of 20", [](Row& r, Ctx&) { r.DatePasp = D(1, 1, 2010); }, {}},
        {"P35",
         "25 with a passport a day before 20",
         [](Row& r, Ctx&) { r.DatePasp = D(30, 12, 2009); },
         {{"P35", kAdvises, P35("01.01.1990")}}},
        {"P35", "25 with a passport of exactly 20", [](Row& r, Ctx&) { r.DatePasp = D(31, 12, 2009); }, {}},
        // N exactly 20 (02.01.1995) is not over 20; a day older (01.01.1995) is.
        {"P35",
         "exactly 20 with a passport of 14",
         [](Row& r, Ctx&) { r.bDate = D(2, 1, 1995), r.DatePasp = D(2, 1, 2009); },
         {}},
        {"P35",
         "just over 20 with a passport of 14",
         [](Row& r, Ctx&) { r.bDate = D(1, 1, 1995), r.DatePasp = D(1, 1, 2009); },
         {{"P35", kAdvises, P35("01.01.1995")}}},
        // A worker of 50: a passport of 43 is out of date, one of exactly 44 (31.12.2008) is not.
        {"P35",
         "50 with a passport of 43",
         [](Row& r, Ctx&) { r.bDate = D(1, 1, 1965), r.DatePasp = D(1, 1, 2008); },
         {{"P35", kAdvises, P35("01.01.1965")}}},
        {"P35",
         "50 with a passport of exactly 44",
         [](Row& r, Ctx&) { r.bDate = D(1, 1, 1965), r.DatePasp = D(31, 12, 2008); },
         {}},
        {"P35",
         "another document issued at 14",
         [](Row& r, Ctx&) { Foreign(r), r.DatePasp = D(1, 1, 2004); },
         {}},
        {"P35", "no birth date", [](Row& r, Ctx&) { r.DatePasp = D(1, 1, 2004), r.bDate = QDate(); }, {}},
    };
    return cases;
}

// Keeps the order in which the failures were recorded, and duplicates too, so comparing the lists
// also checks the order of the rules and that none is recorded twice.
QStringList Ids(const std::vector<core::RuleFailure>& f) {
    QStringList ids;
    for (const core::RuleFailure& x : f) ids << x.id;
    return ids;
}

TEST(ErrorRecvPrsnl, WalksEveryRuleInTheEditor) {
    const NoLookups lookups;
    // Left at its defaults: the results expected here come from the row and the context alone.
    const PostValues post;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.rule) + ": " + c.what);
        // Row, context and verdict are made anew for each case; otherwise the changes and failures
        // of one case would carry over into the next.
        LorvekRow row = Base();
        Context ctx = Editor();
        c.change(row, ctx);
        RegisterVerdict v;
        // This form adds to the caller's verdict and returns its own blocking message; the form
        // without the second argument, used further down, returns a verdict of its own.
        const QString result = ErrorRecvPrsnl(RuleInput{row, post, ctx, lookups}, v);

        QStringList ids;
        QString error, advice;
        QList<Shown> shown;
        for (const Expect& e : c.fails) {
            ids << QString::fromLatin1(e.id);
            // Overwritten, not appended, because the last blocking rule wins: with P16 and P22
            // both failing, the text of P22 is expected.
            if (e.kind == kBlocks) error = e.text;
            // Advice is joined with no separator, unlike the blocking message, which is replaced.
            if (e.kind == kAdvises) advice += e.text;
            // Pushed in the order of the failures, since the shown messages are compared as a
            // list.
            if (e.kind == kNotice || e.kind == kAdvises) shown.push_back({Show::OkMes, e.text});
            if (e.kind == kWarning) shown.push_back({Show::OkMesAlarm, e.text});
        }
        EXPECT_EQ(Ids(v.failures()), ids);
        // EXPECT_EQ doesn't stop the test, and with fewer failures than expected the loop below
        // would read past the end of the vector. The mismatch is already reported, so the walk
        // moves on to the next case.
        if (Ids(v.failures()) != ids) continue;
        for (std::size_t i = 0; i < c.fails.size(); ++i) {
            EXPECT_EQ(v.failures()[i].kind, c.fails[i].kind) << c.fails[i].id;
            EXPECT_EQ(v.failures()[i].text, c.fails[i].text) << c.fails[i].id;
        }
        EXPECT_EQ(v.StrError(), error);
        // The result equals the verdict's error only because the verdict started empty;
        // ReturnsOnlyItsOwnBlockingMessage covers the case where they differ.
        EXPECT_EQ(result, error);
        EXPECT_EQ(v.StrDopError(), advice);
        EXPECT_EQ(v.shown, shown);
        // None of these flags may be raised by a personal detail, not even by a blocking one; a
        // row that fails P8 still leaves ErrorVigruz() false.
        EXPECT_FALSE(v.ErrorVigruz() || v.OkErrorOtch() || v.OkErrorUcheb() || v.ProsrochUcheb());
    }
}

// Each rule has a case that fails it and one that passes it.
TEST(ErrorRecvPrsnl, TheWalkCoversEveryRule) {
    // One rule has several cases, so its id may stand in a list more than once; only its presence
    // matters.
    QStringList failing, passing;
    for (const Case& c : Cases()) {
        const QString rule = QString::fromLatin1(c.rule);
        // The base row is about no single rule and counts for neither list.
        if (rule.isEmpty()) continue;
        bool failsIt = false;
        // A case counts as failing only if its own rule is among the expected failures. The blank
        // sex also breaks P2 but is filed under P12, so it covers P12 alone.
        for (const Expect& e : c.fails) failsIt = failsIt || rule == QLatin1String(e.id);
        (failsIt ? failing : passing) << rule;
    }
    // The bound is the number of the last rule. When a rule is added it has to grow with it, or
    // the new rule can go without cases unnoticed.
    for (int n = 1; n <= 35; ++n) {
        const QString id = QStringLiteral("P%1").arg(n);
        // contains() compares whole ids, so a case for P10 doesn't stand in for P1.
        EXPECT_TRUE(failing.contains(id)) << id.toStdString() << " never fails";
        EXPECT_TRUE(passing.contains(id)) << id.toStdString() << " never just passes";
    }
}

// Several failing rules: the last blocking one is the result; notices, the warning and the
// advisory are shown in the order the rules ran.
TEST(ErrorRecvPrsnl, LastBlockingRuleWins) {
    const NoLookups lookups;
    const PostValues post;
    LorvekRow row = Base();
    // The document stays a Russian passport, so this one value breaks two rules.
    row.cGragd = 0;     // P9, and a Russian passport without Russian citizenship: P15
    row.cPrichLpu = 0;  // P8
    const Context ctx = Editor();
    RegisterVerdict v;
    // P15 wins because it runs last, not because of the order in which the fields were set above.
    EXPECT_EQ(ErrorRecvPrsnl(RuleInput{row, post, ctx, lookups}, v), P15);
    EXPECT_EQ(Ids(v.failures()), (QStringList{"P8", "P9", "P15"}));
    EXPECT_EQ(v.StrError(), P15);
}

// Into a verdict that already blocks, the personal details that pass leave its message; the
// result is only their own.
TEST(ErrorRecvPrsnl, ReturnsOnlyItsOwnBlockingMessage) {
    const NoLookups lookups;
    const PostValues post;
    const LorvekRow row = Base();
    const Context ctx = Editor();
    RegisterVerdict v;
    // Recorded straight into the verdict, as if another set of rules had run before this one and
    // blocked.
    v.rules.record(QStringLiteral("E1"), kBlocks, QStringLiteral("an earlier block"));
    // An empty result means that the personal details raised no block; it doesn't mean that the
    // verdict is free of one, as the next line shows.
    EXPECT_EQ(ErrorRecvPrsnl(RuleInput{row, post, ctx, lookups}, v), QString());
    EXPECT_EQ(v.StrError(), QStringLiteral("an earlier block"));
}

// A pass runs no notice or warning and records only the advisory, showing nothing.
TEST(ErrorRecvPrsnl, APassKeepsTheBlocksAndTheAdvisoryOnly) {
    const NoLookups lookups;
    const PostValues post;
    LorvekRow row = Base();
    // Only the citizenship changes and the Russian passport stays, so a notice and a block come
    // from the same field.
    row.cGragd = 4;                                        // P1 and P15
    row.Pol = QStringLiteral("М");                         // P2
    row.KemVidan = QStringLiteral("УВД Московской обл.");  // P3
    row.cVoinObyz = 1;                                     // P4
    row.TelefonP = QStringLiteral("12345");                // P13
    // Issued at 14.001 to a worker of 25.002, so the passport should have been replaced at 20.
    row.DatePasp = D(1, 1, 2004);                          // P35

    const Context editor = Editor();
    const RegisterVerdict e = ErrorRecvPrsnl(RuleInput{row, post, editor, lookups});
    // Seven failures in the order the rules ran; the block P15 doesn't keep the advisory P35 after
    // it from running.
    EXPECT_EQ(Ids(e.failures()), (QStringList{"P1", "P2", "P3", "P4", "P13", "P15", "P35"}));
    // Six messages for seven failures: P15 is a block, so its text goes to StrError() and is not
    // shown.
    EXPECT_EQ(e.shown, (QList<Shown>{{Show::OkMes, P1},
                                     {Show::OkMes, P2},
                                     {Show::OkMes, P3},
                                     {Show::OkMes, P4},
                                     {Show::OkMesAlarm, P13},
                                     {Show::OkMes, P35("01.01.1990")}}));

    const Context pass = Pass();
    // The same row under the pass context: five of the seven failures are notices or the warning,
    // which leaves the block and the advisory.
    const RegisterVerdict p = ErrorRecvPrsnl(RuleInput{row, post, pass, lookups});
    EXPECT_EQ(Ids(p.failures()), (QStringList{"P15", "P35"}));
    EXPECT_EQ(p.StrError(), P15);
    // The advisory's text is still kept for the caller, although nothing is shown; in the editor
    // it goes to both places.
    EXPECT_EQ(p.StrDopError(), P35("01.01.1990"));
    EXPECT_TRUE(p.shown.isEmpty());
}

}  // namespace
}  // namespace lorvekrules
