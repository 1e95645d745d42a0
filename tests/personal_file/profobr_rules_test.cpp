/*
 * Exercises pf::CheckProfObr and pf::NormaliseProfObr on education records built in memory, with
 * lambdas standing in for the institution and speciality dictionaries. The table tests start from
 * one valid record, apply a small edit to it and compare the resulting error text and advisories
 * exactly. Edits are composable functions, so a row can start from a Soviet, foreign or
 * target-training variant and then spoil a single field. When several checks fail, the error
 * expected is that of the last one, so many rows also pin the order of the checks. The
 * normalisation test works on the record in place and reads the fields back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "personal_file/profobr/rules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

using pf::CheckProfObr;
using pf::EduContext;
using pf::ProfObrLookups;

// A bare carriage return, with no line feed, separates the two sentences of the message about an
// institution that does not fit the date.
const QString CR = QStringLiteral("\r");

// Fixes the dates and region so that results do not depend on the clock. The reporting date plus
// 15 days is 16.06.2026, which lies after today (10.06.2026), so under this context a date past
// that limit is also past today.
EduContext context() {
    EduContext c;
    c.bDate = QDate(1965, 5, 1);
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 6, 10);
    c.cRegionLpu = 35;
    // This text appears word for word in the expected advisory about another region, so the two
    // must change together.
    c.regionLpu = QStringLiteral("Вологодской области");
    return c;
}

ProfObrLookups lookups() {
    ProfObrLookups l;
    // Institution 1 is valid from 01.09.1960 on; 2 closed on 31.12.2010.
    l.vuzValid = [](long long code, const QDate& d) {
        // Both bounds are inclusive. The base record's date, 28.06.2014, is inside the range of
        // institution 1 and past the end of institution 2, so switching the code to 2 is enough to
        // make the check fail. Any other code is valid on no date.
        if (code == 1) return d >= QDate(1960, 9, 1);
        if (code == 2) return d <= QDate(2010, 12, 31);
        return false;
    };
    // The result has three meanings: nullopt for a code that is not in the dictionary, an invalid
    // QDate for a speciality with no end date, and a valid QDate for the last day on which it may
    // be used.
    l.specEnd = [](long long code) -> std::optional<QDate> {
        if (code == 7 || code == 3) return QDate();
        if (code == 23) return QDate(2015, 12, 31);
        return std::nullopt;
    };
    return l;
}

// A row that passes every check: a Russian specialist's diploma.
data::Record base() {
    // Several values depend on each other: institution 1 must be valid on DateDok, speciality 7
    // must be known to lookups(), level 4 needs a qualification, and the entry year 2008 must not
    // exceed the issue year 2014. The number has seven digits, exactly the limit at place 1.
    // Changing one of these can make unrelated rows fail with a different message.
    data::Record r;
    auto s = [&r](const char* f, const core::Value& v) { r.set(QString::fromLatin1(f), v); };
    s("cPrsnl", 5);
    s("cMestoObr", 1);
    s("cUrovenObr", 4);
    s("sGodObr", 2008);
    s("NomerDok", "1234567");
    s("SeriaDok", "АБ");
    s("DateDok", QDate(2014, 6, 28));
    s("cVuzSuz", 1);
    s("VuzSuz", "Северогорский государственный медицинский университет");
    s("cSpecObr", 7);
    s("cKvalifObr", 9);
    s("OkCelev", false);
    s("cRegCelev", 0);
    s("cStranaObr", 0);
    s("cRespubObr", 0);
    s("InostrVuz", "");
    s("cPrizn", 0);
    s("SeriaPrizn", "");
    s("NomerPrizn", "");
    s("DatePrizn", QDate());
    s("OkDubl", false);
    s("MesCelev", 0);
    s("OkRastorg", false);
    s("cPrichRast", 0);
    return r;
}

using Edit = std::function<void(data::Record&)>;
Edit set(const char* f, const core::Value& v) {
    // The field name is captured as a pointer, so it must outlive the Edit; the string literals
    // passed here do. The value is copied into the closure.
    return [f, v](data::Record& r) { r.set(QString::fromLatin1(f), v); };
}
Edit all(std::initializer_list<Edit> edits) {
    // The edits are copied into a vector because the array behind an initializer_list is gone once
    // the calling expression ends, while the returned function runs later.
    std::vector<Edit> e(edits);
    return [e](data::Record& r) {
        // Edits run from left to right and a later one wins: all({celev(), set("cRegCelev", 0)})
        // first sets region 35 and months 36, then leaves region 0 with the 36 months intact.
        for (const Edit& x : e) x(r);
    };
}
// A Soviet republic's diploma (place 2).
Edit place2() {
    // The institution is given as typed text here, hence the code 0. The entry year has to move
    // together with the date: the base year 2008 would be later than an issue date in 1991.
    return all({set("cMestoObr", 2), set("cVuzSuz", 0), set("cRespubObr", 3),
                set("VuzSuz", "Ташкентский ГМИ"), set("sGodObr", 1985), set("DateDok", QDate(1991, 6, 20))});
}
// A foreign diploma with its recognition certificate (place 3).
Edit place3() {
    // DateDok stays at the base value 28.06.2014, so the certificate date 01.02.2015 falls after
    // the diploma and before today, as the checks on it require.
    return all({set("cMestoObr", 3), set("cVuzSuz", 0), set("cStranaObr", 4), set("VuzSuz", "Minsk State"),
                set("cPrizn", 1), set("SeriaPrizn", "АА"), set("NomerPrizn", "123456789"),
                set("DatePrizn", QDate(2015, 2, 1))});
}
// Target training of 36 months in the organisation's own region.
Edit celev() {
    // Region 35 equals cRegionLpu in context(), so no advisory is shown, and 36 is the smallest
    // term accepted.
    return all({set("OkCelev", true), set("cRegCelev", 35), set("MesCelev", 36)});
}

struct Case {
    const char* what;
    Edit edit;
    QString error;  // empty: the row passes
    // Left out, it means that no advisory may appear, since runCases compares the list in every
    // row.
    QStringList advice = {};
    // Initialisation is by position, so a row that gives a birth date must also spell out the
    // error and the advice, as {} where they are empty.
    QDate bDate = QDate(1965, 5, 1);
};

// Runs each row on its own copy of the base record, so edits cannot leak from one row to the next.
// The expectations are non-fatal: after a mismatch the remaining rows still run, and the row's
// description is printed to identify it.
void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        data::Record r = base();
        c.edit(r);
        QStringList shown;
        core::RuleHooks hooks;
        hooks.advise = [&shown](const QString& t) { shown << t; };
        EduContext ctx = context();
        // Overwrites the birth date from context() for every row, so changing it there alone has
        // no effect on the tables.
        ctx.bDate = c.bDate;
        const core::Verdict v = CheckProfObr(r, ctx, lookups(), hooks);
        EXPECT_EQ(v.error, c.error) << c.what;
        EXPECT_EQ(shown, c.advice) << c.what;
    }
}

TEST(ProfObrRules, TheBaseRowPasses) {
    // The other tables rest on this row: if the unedited record fails or shows an advisory, their
    // mismatches say little about the edits.
    runCases({{"base", [](data::Record&) {}, {}}});
}

// At place 1 the institution is identified by its code, so clearing cVuzSuz fails although the
// typed name is still there. At places 2 and 3 the typed name counts, and a single blank is
// treated as missing.
TEST(ProfObrRules, Place) {
    // Limits are pinned on both sides: 35 months fail and 36 pass, 26.12.1991 passes for a Soviet
    // republic and 27.12.1991 fails. A certificate dated on the diploma's day passes, one dated a
    // day earlier fails. With both country and recognition missing, the country message is
    // expected, because that check comes later. With cPrizn 3 the series, number and date of the
    // certificate may all be empty.
    runCases({
        {"no place", set("cMestoObr", 0), "Не указано место получения образования"},
        {"place 1 without institution", set("cVuzSuz", 0), "Не указано образовательное учреждение."},
        {"place 1, institution not valid on the date", all({set("cVuzSuz", 2)}),
         "Образовательное учреждение не соответствует дате выдачи документа." + CR +
             "Необходимо заново выбрать образовательное учреждение из справочника."},
        {"place 1, institution valid on the date",
         all({set("cVuzSuz", 2), set("DateDok", QDate(2010, 12, 31))}),
         {}},
        {"target training complete", celev(), {}},
        {"target training without region", all({celev(), set("cRegCelev", 0)}),
         "Не указан регион, где проводился целевой набор."},
        {"target training in another region: advisory only",
         all({celev(), set("cRegCelev", 29)}),
         {},
         {"Указано, что целевой набор проводился не в Вологодской области."}},
        {"target training without months", all({celev(), set("MesCelev", 0)}),
         "Не указан срок исполнения обязательств (кнопка \"Целевое обучение\")."},
        {"target training of 35 months", all({celev(), set("MesCelev", 35)}),
         "Минимальный срок исполнения обязательств 36 месяцев (кнопка \"Целевое обучение\")."},
        {"terminated without reason", all({celev(), set("OkRastorg", true)}),
         "Не указана причина расторжения (кнопка \"Целевое обучение\")."},
        {"terminated with a reason", all({celev(), set("OkRastorg", true), set("cPrichRast", 2)}), {}},
        {"place 2 complete", place2(), {}},
        {"place 2 without republic", all({place2(), set("cRespubObr", 0)}), "Не указана республика СССР."},
        {"place 2 on 26.12.1991", all({place2(), set("DateDok", QDate(1991, 12, 26))}), {}},
        {"place 2 on 27.12.1991", all({place2(), set("DateDok", QDate(1991, 12, 27))}),
         "На дату выдачи документа республик СССР не существовало."},
        {"place 3 complete", place3(), {}},
        {"place 3 without recognition", all({place3(), set("cPrizn", 0)}),
         "Не указан реквизит \"Наличие свидетельства о признании иностранного образования\" (кнопка "
         "\"Документ\")."},
        {"place 3, recognition not required",
         all({place3(), set("cPrizn", 3), set("SeriaPrizn", ""), set("NomerPrizn", ""),
              set("DatePrizn", QDate())}),
         {}},
        {"place 3, certificate series with a point", all({place3(), set("SeriaPrizn", "А.")}),
         "В серии бланка свидетельства (кнопка \"Документ\") указаны недопустимые символы."},
        {"place 3, no certificate number", all({place3(), set("NomerPrizn", "")}),
         "Не указан номер бланка свидетельства (кнопка \"Документ\")."},
        {"place 3, certificate number with a dash", all({place3(), set("NomerPrizn", "12-34")}),
         "В номере бланка свидетельства (кнопка \"Документ\") указаны недопустимые символы."},
        {"place 3, no certificate date", all({place3(), set("DatePrizn", QDate())}),
         "Не указана дата выдачи свидетельства (кнопка \"Документ\")."},
        {"place 3, certificate before the diploma", all({place3(), set("DatePrizn", QDate(2014, 6, 27))}),
         "Дата выдачи документа больше даты выдачи свидетельства о признании документа (кнопка "
         "\"Документ\")."},
        {"place 3, certificate on the diploma's day",
         all({place3(), set("DatePrizn", QDate(2014, 6, 28))}),
         {}},
        {"place 3, certificate after today", all({place3(), set("DatePrizn", QDate(2026, 6, 11))}),
         "Дата выдачи свидетельства о признании документа (кнопка \"Документ\") больше системной даты."},
        {"place 3 without country", all({place3(), set("cStranaObr", 0)}), "Не указана страна."},
        {"place 3 without country and without recognition",
         all({place3(), set("cPrizn", 0), set("cStranaObr", 0)}), "Не указана страна."},
        {"place 2 without typed institution", all({place2(), set("VuzSuz", " ")}),
         "Не указано образовательное учреждение."},
        {"place 3 without typed institution", all({place3(), set("VuzSuz", "")}),
         "Не указано образовательное учреждение."},
    });
}

// An empty series is accepted but an empty number is not. A slash may stand between digits, yet
// not at the start. The single dash gets the message about characters because that later check
// replaces the one about 0 or a dash.
TEST(ProfObrRules, SeriesAndNumber) {
    // Place 3 is exempt from the length limits: a series of seven characters and a number of eight
    // digits pass there, while at place 1 the limits are six and seven.
    runCases({
        {"series of a single zero", set("SeriaDok", "0"), "Серия документа не должна быть равна 0 или -."},
        {"series of a single dash: the character check replaces it", set("SeriaDok", "-"),
         "В серии документа указаны недопустимые символы."},
        {"series beginning with a slash", set("SeriaDok", "/12"),
         "В серии документа указаны недопустимые символы."},
        {"series ending with a dash", set("SeriaDok", "12-"),
         "В серии документа указаны недопустимые символы."},
        {"series ending with a point", set("SeriaDok", "АБ."),
         "В серии документа указаны недопустимые символы."},
        {"series with a blank", set("SeriaDok", "А Б"), "В серии документа указаны недопустимые символы."},
        {"series with a slash between digits", set("SeriaDok", "12/34"), {}},
        {"empty series", set("SeriaDok", ""), {}},
        {"series of six at place 1", set("SeriaDok", "АБ12CD"), {}},
        {"series of seven at place 1", set("SeriaDok", "АБ12CDE"),
         "Длина серии документа превышает длину в 6 символов."},
        {"series of seven at place 2", all({place2(), set("SeriaDok", "АБ12CDE")}),
         "Длина серии документа превышает длину в 6 символов."},
        {"series of seven at place 3", all({place3(), set("SeriaDok", "АБ12CDE")}), {}},
        {"no number", set("NomerDok", ""), "Не указан номер документа."},
        {"number of a single zero", set("NomerDok", "0"), "Номер документа не должен быть равен 0."},
        {"number with a letter", set("NomerDok", "12А4"), "В номере документа должны быть только цифры."},
        {"number of 8 digits at place 1", set("NomerDok", "12345678"),
         "Длина номера документа превышает длину в 7 символов."},
        {"number of 8 digits at place 3", all({place3(), set("NomerDok", "12345678")}), {}},
    });
}

TEST(ProfObrRules, YearAndDate) {
    // Where a row moves DateDok or the entry year, the other is often set too, so that the entry
    // year does not exceed the issue year and bring in a second error. Both rows around the 15-day
    // limit expect the system-date message, since 16 and 17 June are after today.
    runCases({
        {"no year of entry", set("sGodObr", 0), "Не указан год поступления."},
        {"year of entry of the reporting month",
         all({set("sGodObr", 2026), set("DateDok", QDate(2026, 6, 5))}), "Год поступления слишком велик."},
        {"born 1990, entered 2005", set("sGodObr", 2005), {}, {}, QDate(1990, 5, 1)},
        {"born 1990, entered 2004",
         set("sGodObr", 2004),
         "Год поступления не стыкуется с датой рождения.",
         {},
         QDate(1990, 5, 1)},
        {"no date", set("DateDok", QDate()), "Не указана дата выдачи документа."},
        {"date 15 days after the reporting month",
         all({set("DateDok", QDate(2026, 6, 16)), set("sGodObr", 2020)}),
         "Дата выдачи документа больше системной даты."},
        {"date 16 days after the reporting month",
         all({set("DateDok", QDate(2026, 6, 17)), set("sGodObr", 2020)}),
         "Дата выдачи документа больше системной даты."},
        {"date less than 15 years after birth",
         all({set("DateDok", QDate(2005, 4, 30)), set("sGodObr", 2005)}),
         "Дата выдачи документа не стыкуется с датой рождения.",
         {},
         QDate(1990, 5, 1)},
        {"date 15 years after birth",
         all({set("DateDok", QDate(2005, 5, 2)), set("sGodObr", 2005)}),
         {},
         {},
         QDate(1990, 5, 1)},
        {"year of issue before the year of entry", all({set("sGodObr", 2015)}),
         "Год поступления больше даты выдачи документа."},
        {"date after today", all({set("DateDok", QDate(2026, 6, 11)), set("sGodObr", 2020)}),
         "Дата выдачи документа больше системной даты."},
    });
}

// The reporting month's limit alone, with a today after it.
TEST(ProfObrRules, FifteenDaysAfterTheReportingMonth) {
    EduContext c = context();
    // With today at 30.07.2026 the system-date check no longer hides the limit: 01.06.2026 plus 15
    // days is 16.06.2026, which passes, and 17.06.2026 fails with its own message.
    c.today = QDate(2026, 7, 30);
    for (const auto& [date, error] : std::vector<std::pair<QDate, QString>>{
             {QDate(2026, 6, 16), QString()},
             {QDate(2026, 6, 17), QStringLiteral("Дата выдачи документа слишком велика.")}}) {
        data::Record r = base();
        r.set(QStringLiteral("DateDok"), date);
        r.set(QStringLiteral("sGodObr"), 2020);
        EXPECT_EQ(CheckProfObr(r, c, lookups()).error, error) << date.toString().toStdString();
    }
}

// Qualification is required at level 4 but not at levels 5 and 6 for place 1. Those two levels are
// refused at the places tried with them, 2 and 3, and their rows clear the qualification to show
// that its absence is not what is reported.
TEST(ProfObrRules, LevelQualificationSpeciality) {
    // Speciality 23 ends on 31.12.2015: a diploma of that day passes, one of 01.01.2016 does not.
    runCases({
        {"place 2 at level 5", all({place2(), set("cUrovenObr", 5), set("cKvalifObr", 0)}),
         "Место получения образования не стыкуется с уровенем образования."},
        {"place 3 at level 6", all({place3(), set("cUrovenObr", 6), set("cKvalifObr", 0)}),
         "Место получения образования не стыкуется с уровенем образования."},
        {"level 5 without qualification at place 1", all({set("cUrovenObr", 5), set("cKvalifObr", 0)}), {}},
        {"level 6 without qualification at place 1", all({set("cUrovenObr", 6), set("cKvalifObr", 0)}), {}},
        {"level 4 without qualification", set("cKvalifObr", 0), "Не указана квалификация."},
        {"no speciality", set("cSpecObr", 0), "Не указана специальность."},
        {"speciality not in the dictionary", set("cSpecObr", 99), "Специальность не найдена в справочнике."},
        {"speciality ended a day before the date",
         all({set("cSpecObr", 23), set("DateDok", QDate(2016, 1, 1))}),
         "Указана недействующая специальность."},
        {"speciality ending on the date",
         all({set("cSpecObr", 23), set("DateDok", QDate(2015, 12, 31))}),
         {}},
        {"no level", set("cUrovenObr", 0), "Не указан уровень образования."},
        {"no level and no speciality: the level is the last check",
         all({set("cUrovenObr", 0), set("cSpecObr", 0)}), "Не указан уровень образования."},
    });
}

// Breaks three rules in one record: another region (advisory), no number and no qualification. The
// advisory goes through the hook and does not become the error text; of the two errors, the later
// one is reported.
TEST(ProfObrRules, TheLastFailingCheckIsReportedAndAdvisoriesComeFirst) {
    data::Record r = base();
    celev()(r);
    r.set(QStringLiteral("cRegCelev"), 29);
    r.set(QStringLiteral("NomerDok"), QString());
    r.set(QStringLiteral("cKvalifObr"), 0);
    QStringList shown;
    core::RuleHooks hooks;
    hooks.advise = [&shown](const QString& t) { shown << t; };
    const core::Verdict v = CheckProfObr(r, context(), lookups(), hooks);
    EXPECT_EQ(shown, QStringList{"Указано, что целевой набор проводился не в Вологодской области."});
    EXPECT_EQ(v.error, QStringLiteral("Не указана квалификация."));
    // The ids are kept in the order of the checks, and the advisory rule is listed along with the
    // errors, so three broken rules give three ids.
    EXPECT_EQ(v.failed, (QStringList{"1.1d", "6a", "10"}));
}

TEST(ProfObrRules, NormalisationForcesWhatPlaceLevelAndTrainingAllow) {
    {  // place 1: no republic, country or certificate
        data::Record r = base();
        place3()(r);
        r.set(QStringLiteral("cRespubObr"), 4);
        // Moving the place back to 1 after place3() leaves country and certificate values that no
        // longer belong to the record, which is what normalisation must clear.
        r.set(QStringLiteral("cMestoObr"), 1);
        pf::NormaliseProfObr(r);
        EXPECT_EQ(r.get(QStringLiteral("cStranaObr")).toInt(), 0);
        EXPECT_EQ(r.get(QStringLiteral("cPrizn")).toInt(), 0);
        EXPECT_EQ(r.get(QStringLiteral("cRespubObr")).toInt(), 0);
        // Qt treats a null and an empty QString as equal, so this accepts either form of a cleared
        // number.
        EXPECT_EQ(r.get(QStringLiteral("NomerPrizn")).text(), QString());
        EXPECT_FALSE(r.get(QStringLiteral("DatePrizn")).date().isValid());
    }
    {  // place 3: no target training, the typed name kept as InostrVuz
        data::Record r = base();
        celev()(r);
        // Applied after celev(), this leaves the training fields filled at a place that does not
        // allow them. The certificate flag must survive the clean-up.
        place3()(r);
        pf::NormaliseProfObr(r);
        EXPECT_FALSE(r.get(QStringLiteral("OkCelev")).logical());
        EXPECT_EQ(r.get(QStringLiteral("cRegCelev")).toInt(), 0);
        EXPECT_EQ(r.get(QStringLiteral("MesCelev")).toInt(), 0);
        EXPECT_EQ(r.get(QStringLiteral("InostrVuz")).text(), QStringLiteral("Minsk State"));
        EXPECT_EQ(r.get(QStringLiteral("cPrizn")).toInt(), 1);
    }
    {  // level 5: no target training; without termination no reason
        data::Record r = base();
        celev()(r);
        r.set(QStringLiteral("cPrichRast"), 3);
        r.set(QStringLiteral("cUrovenObr"), 5);
        pf::NormaliseProfObr(r);
        EXPECT_FALSE(r.get(QStringLiteral("OkCelev")).logical());
        EXPECT_EQ(r.get(QStringLiteral("cPrichRast")).toInt(), 0);
    }
    {  // a reason without a terminated obligation is dropped, with it kept
        data::Record r = base();
        celev()(r);
        r.set(QStringLiteral("cPrichRast"), 3);
        pf::NormaliseProfObr(r);
        EXPECT_EQ(r.get(QStringLiteral("cPrichRast")).toInt(), 0);
        // The same record is used again, so the training fields are set afresh; the second pass
        // then does not depend on what the first left in them. With OkRastorg true, the reason 3
        // and the 36 months must both be kept.
        celev()(r);
        r.set(QStringLiteral("OkRastorg"), true);
        r.set(QStringLiteral("cPrichRast"), 3);
        pf::NormaliseProfObr(r);
        EXPECT_EQ(r.get(QStringLiteral("cPrichRast")).toInt(), 3);
        EXPECT_EQ(r.get(QStringLiteral("MesCelev")).toInt(), 36);
    }
}

}  // namespace
