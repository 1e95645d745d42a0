/*
 * Checks the rules for school certificates and training courses on records built in memory. A
 * table of cases changes one thing at a time in a record that passes and compares both the rule
 * number and the message from CheckObshObraz. Separate tests cover the bounds that need two dates
 * or another value of today, and the rule that answers for a serial of 0. Dates of birth,
 * reporting month and today come from a fixed context, so the record and the context must stay
 * valid together.
 */
#include <gtest/gtest.h>

#include "personal_file/obshobraz/obshobrazrules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

// Today is the last day of the reporting month, so a date in the middle of June 2026 can break the
// month bound without also being after today.
pf::EduContext context() {
    pf::EduContext c;
    c.bDate = QDate(1970, 2, 14);
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 6, 30);
    return c;
}

// A record that passes: the certificate is dated at the age of 17, and the course and its date are
// both absent, which the rules accept as a pair.
data::Record base() {
    data::Record r;
    r.set(QStringLiteral("cPrsnl"), 3);
    r.set(QStringLiteral("ObrazovUch"), QStringLiteral("Средняя школа № 4"));
    r.set(QStringLiteral("NomerDok"), QStringLiteral("123456"));
    r.set(QStringLiteral("SeriaDok"), QStringLiteral("АБ"));
    r.set(QStringLiteral("DateDok"), QDate(1987, 6, 25));
    r.set(QStringLiteral("cProfKurs"), 0);
    r.set(QStringLiteral("DtProfKurs"), QDate());
    return r;
}

// `change` is applied to a fresh base record; an empty `rule` and `message` mean that the record
// passes.
struct Case {
    const char* name;
    std::function<void(data::Record&)> change;
    const char* rule;
    const char* message;
};

// The returned function keeps the pointer `f` and not a copy of the text, so the name must outlive
// it; the string literals used below do.
std::function<void(data::Record&)> set(const char* f, core::Value v) {
    return [f, v](data::Record& r) { r.set(QString::fromLatin1(f), v); };
}
// Sets the course and its date together, since giving one without the other is an error of its
// own.
std::function<void(data::Record&)> kurs(int prof, QDate d) {
    return [prof, d](data::Record& r) {
        r.set(QStringLiteral("cProfKurs"), prof);
        r.set(QStringLiteral("DtProfKurs"), d);
    };
}

TEST(ObshObrazRules, Table) {
    const char* noLater = "Данная профессия может быть получена до 01.01.1999.";
    // Courses 5 and 6 are accepted up to and including 01.01.1999 and refused a day later, while
    // course 4 passes in 1990 as well as in 2025. The serial for the Latin letter case begins with
    // a Latin A that looks just like the Cyrillic one, so retyping it would change the test.
    const std::vector<Case> cases = {
        {"base", [](data::Record&) {}, "", ""},
        {"course 6 on 01.01.1999", kurs(6, QDate(1999, 1, 1)), "", ""},
        {"course 6 on 02.01.1999", kurs(6, QDate(1999, 1, 2)), "4", noLater},
        {"course 5 on 02.01.1999", kurs(5, QDate(1999, 1, 2)), "4", noLater},
        {"course 4 recently", kurs(4, QDate(2025, 5, 5)), "", ""},
        {"course 4 long ago", kurs(4, QDate(1990, 5, 5)), "", ""},
        {"course without a date", kurs(2, QDate()), "3",
         "При указании курсов должна быть указана дата выдачи документа о прохождении курсов и профессия."},
        {"date without a course", kurs(0, QDate(1995, 3, 3)), "3",
         "При указании курсов должна быть указана дата выдачи документа о прохождении курсов и профессия."},
        {"course date too soon after birth", kurs(1, QDate(1980, 1, 1)), "6",
         "Дата выдачи документа о прохождении курсов не стыкуется с датой рождения."},
        {"course date after the reporting month", kurs(1, QDate(2026, 6, 17)), "5",
         "Дата выдачи документа о прохождении курсов слишком велика."},
        {"no institution", set("ObrazovUch", "  "), "1", "Не указано образовательное учреждение."},
        {"one double quote", set("ObrazovUch", "Школа \"Лицей"), "1a",
         "В образовательном учреждении указано нечетное количество кавычек."},
        {"two double quotes", set("ObrazovUch", "Школа \"Лицей\""), "", ""},
        {"no certificate date", set("DateDok", QDate()), "2", "Не указана дата выдачи аттестата."},
        {"certificate too soon after birth", set("DateDok", QDate(1984, 6, 25)), "2b",
         "Дата выдачи аттестата не стыкуется с датой рождения."},
        {"serial 0", set("SeriaDok", "0"), "8", "Серия аттестата не должна быть равна 0."},
        {"serial with a Latin letter", set("SeriaDok", "AБ"), "9",
         "В серии аттестата указаны недопустимые символы."},
        {"serial with a blank", set("SeriaDok", "А Б"), "9",
         "В серии аттестата указаны недопустимые символы."},
        {"serial with a sign", set("SeriaDok", "А-Б"), "9",
         "В серии аттестата указаны недопустимые символы."},
        {"empty serial", set("SeriaDok", ""), "", ""},
        {"no number", set("NomerDok", ""), "10", "Не указан номер аттестата."},
        {"number 0", set("NomerDok", "0"), "10a", "Номер аттестата не должен быть равен 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::Record r = base();
        c.change(r);
        const core::Verdict v = pf::CheckObshObraz(r, context());
        // The rule numbers are plain Latin text, but the messages are Cyrillic literals and have
        // to be read as UTF-8.
        EXPECT_EQ(v.errorRule, QString::fromLatin1(c.rule));
        EXPECT_EQ(v.error, QString::fromUtf8(c.message));
    }
}

TEST(ObshObrazRules, CertificateDate15And16DaysAfterTheReportingMonth) {
    data::Record r = base();
    // 16.06.2026 is 15 days after the first of the reporting month and still passes; the 17th is
    // refused, although today is the 30th.
    r.set(QStringLiteral("DateDok"), QDate(2026, 6, 16));
    EXPECT_FALSE(pf::CheckObshObraz(r, context()).blocked());
    r.set(QStringLiteral("DateDok"), QDate(2026, 6, 17));
    const core::Verdict v = pf::CheckObshObraz(r, context());
    EXPECT_EQ(v.error, QStringLiteral("Дата выдачи аттестата слишком велика."));
}

TEST(ObshObrazRules, CertificateAfterTodayEndsWithAPoint) {
    pf::EduContext ctx = context();
    // With today at 05.06.2026, a date of 06.06.2026 is inside the 15 days of the reporting month
    // and fails on the system date alone.
    ctx.today = QDate(2026, 6, 5);
    data::Record r = base();
    r.set(QStringLiteral("DateDok"), QDate(2026, 6, 6));
    EXPECT_EQ(pf::CheckObshObraz(r, ctx).error,
              QStringLiteral("Дата выдачи аттестата больше системной даты."));
    // The certificate gets its valid date back so that the course date is the one left to be
    // refused.
    r.set(QStringLiteral("DateDok"), QDate(1987, 6, 25));
    r.set(QStringLiteral("cProfKurs"), 1);
    r.set(QStringLiteral("DtProfKurs"), QDate(2026, 6, 6));
    EXPECT_EQ(pf::CheckObshObraz(r, ctx).error,
              QStringLiteral("Дата выдачи документа о прохождении курсов больше системной даты."));
}

TEST(ObshObrazRules, SerialZeroIsReportedByItsOwnCheck) {
    data::Record r = base();
    r.set(QStringLiteral("SeriaDok"), QStringLiteral("0"));
    const core::Verdict v = pf::CheckObshObraz(r, context());
    // A serial of "0" must be answered by rule 8 alone and not also be reported for characters
    // that are not allowed.
    EXPECT_TRUE(v.failedRule(QStringLiteral("8")));
    EXPECT_FALSE(v.failedRule(QStringLiteral("9")));
}

}  // namespace
