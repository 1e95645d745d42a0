/*
 * Checks the award rules on records built in memory, without a started program. The rule tests
 * take a record that passes, change a field or two and compare the error text that CheckNagrad
 * returns, so the starting record and the starting context have to stay valid together. Today, the
 * reporting month and the worker's dates come from a fixed context and not from the clock, which
 * keeps the day-by-day boundaries stable. The other tests follow the detailed name through
 * normalising and through the editor's enabling, and pin down which queue kind a save or a delete
 * gives.
 */
#include <gtest/gtest.h>

#include "personal_file/nagrad/nagradrules.h"
#include "platform/data/variables.h"
#include "tests/support/printers.h"

namespace {

// The dates are spaced so that one bound can be tested at a time: today lies 44 days after the
// reporting month's first day, beyond the 30 days allowed there, and joining comes before the
// appointment to the post.
pf::NagradContext context() {
    pf::NagradContext c;
    c.bDate = QDate(1970, 5, 10);
    c.dateOtch = QDate(2026, 6, 1);
    c.today = QDate(2026, 7, 15);
    c.DateLpu = QDate(2010, 9, 1);
    c.DateDol = QDate(2012, 1, 10);
    return c;
}

// A row that passes: kind 1 needs no detailed name, the award of 04.03.2015 lies between joining
// and today, and the other-organisation box is not ticked.
data::Record base() {
    data::Record r;
    r.set(QStringLiteral("cPrsnl"), 9);
    r.set(QStringLiteral("cVidNagr"), 1);
    r.set(QStringLiteral("VidNagrDr"), QString());
    r.set(QStringLiteral("DateNagrad"), QDate(2015, 3, 4));
    r.set(QStringLiteral("NomDokNagr"), QStringLiteral("123-н"));
    r.set(QStringLiteral("NagrDrOrg"), false);
    return r;
}

const QString kBadDate = QStringLiteral("НЕКОРРЕКТНАЯ дата приказа (указа) о награждении (поощрении).");
const QString kBadOtherOrg = QStringLiteral(
    "Признак получения награды (поощрения) во время работы в другой организации указан ОШИБОЧНО.");

// The default context is built anew on each call, so a test that changes a context passes its own
// copy as the second argument.
QString error(const data::Record& r, const pf::NagradContext& c = context()) {
    return pf::CheckNagrad(r, c).error;
}

TEST(NagradRules, KindAndDetailedName) {
    data::Record r = base();
    EXPECT_EQ(error(r), QString());
    r.set(QStringLiteral("cVidNagr"), 0);
    EXPECT_EQ(error(r), QStringLiteral("Не указан вид награды (поощрения)."));
    // The detailed name is still empty from base(), and kind 11 is the one that asks for it.
    r.set(QStringLiteral("cVidNagr"), 11);
    EXPECT_EQ(error(r), QStringLiteral("Не указано подробное наименование награды (поощрения)."));
    r.set(QStringLiteral("VidNagrDr"), QStringLiteral("Почётная грамота губернатора"));
    EXPECT_EQ(error(r), QString());
}

TEST(NagradRules, DetailedNameOnlyForKind11) {
    EXPECT_TRUE(pf::NagradDetailEnabled(11));
    EXPECT_FALSE(pf::NagradDetailEnabled(5));
    EXPECT_FALSE(pf::NagradDetailEnabled(0));
    data::Record r = base();
    r.set(QStringLiteral("cVidNagr"), 11);
    r.set(QStringLiteral("VidNagrDr"), QStringLiteral("Грамота"));
    // Normalising changes the record in place: under kind 11 the text stays, and the same record
    // moved to kind 4 loses it.
    pf::NormaliseNagrad(r);
    EXPECT_EQ(r.get(QStringLiteral("VidNagrDr")).text(), QStringLiteral("Грамота"));
    r.set(QStringLiteral("cVidNagr"), 4);
    pf::NormaliseNagrad(r);
    EXPECT_EQ(r.get(QStringLiteral("VidNagrDr")).text(), QString());
}

// The editor's detailed name: open and kept for kind 11; closed and emptied for any other, the
// rest of the row as it was.
TEST(NagradEnabling, DetailedNameFollowsTheKind) {
    pf::NagradRow copy = pf::NagradColumns().fromRecord(base());
    copy.VidNagrDr = QStringLiteral("Почётная грамота губернатора");
    for (int kind : {11, 0, 4}) {
        SCOPED_TRACE(kind);
        copy.cVidNagr = kind;
        const pf::NagradEnabled e = pf::NagradEnabling(copy);
        EXPECT_EQ(e.VidNagrDr, kind == 11);
        EXPECT_EQ(e.row.VidNagrDr, kind == 11 ? copy.VidNagrDr : QString());
        EXPECT_EQ(e.row.cVidNagr, kind);
        EXPECT_EQ(e.row.NomDokNagr, copy.NomDokNagr);
        EXPECT_EQ(e.row.DateNagrad, copy.DateNagrad);
    }
}

TEST(NagradRules, AdulthoodAndReportingMonth) {
    data::Record r = base();
    // 6570 days are 18 times 365 with no leap days counted, so the first accepted date is
    // 05.05.1988, five days before the 18th birthday; 6569 days give 04.05.1988, which is refused.
    r.set(QStringLiteral("DateNagrad"), QDate(1970, 5, 10).addDays(6570));
    r.set(QStringLiteral("NagrDrOrg"), true);  // before joining: fine
    EXPECT_EQ(error(r), QString());
    r.set(QStringLiteral("DateNagrad"), QDate(1970, 5, 10).addDays(6569));
    EXPECT_EQ(error(r), kBadDate);
    // The box has to be cleared first: a date in 2026 is after joining and would otherwise raise
    // the other-organisation error.
    r.set(QStringLiteral("NagrDrOrg"), false);
    // 30 days after 01.06.2026 is 01.07.2026, the last accepted date. Today is 15.07.2026, so the
    // refusal of 02.07.2026 comes from the month bound and not from the system date.
    r.set(QStringLiteral("DateNagrad"), QDate(2026, 6, 1).addDays(30));
    EXPECT_EQ(error(r), QString());
    r.set(QStringLiteral("DateNagrad"), QDate(2026, 6, 1).addDays(31));
    EXPECT_EQ(error(r), kBadDate);
}

TEST(NagradRules, NoDateAfterTodayAndNoNumber) {
    data::Record r = base();
    r.set(QStringLiteral("DateNagrad"), QDate());
    EXPECT_EQ(error(r), QStringLiteral("Не указана дата приказа (указа) о награждении."));
    pf::NagradContext c = context();
    // 21.06.2026 is within 30 days of the reporting month's start, so with today at 20.06.2026
    // just the system date rule can refuse it.
    c.today = QDate(2026, 6, 20);
    r.set(QStringLiteral("DateNagrad"), QDate(2026, 6, 21));
    EXPECT_EQ(error(r, c),
              QStringLiteral("Дата приказа (указа) о награждении (поощрении) больше системной даты."));
    r = base();
    // A number made of blanks counts as missing.
    r.set(QStringLiteral("NomDokNagr"), QStringLiteral("   "));
    EXPECT_EQ(error(r), QStringLiteral("Не указан приказ (указ) о награждении."));
}

TEST(NagradRules, ReceivedInAnotherOrganisation) {
    data::Record r = base();
    r.set(QStringLiteral("NagrDrOrg"), true);
    r.set(QStringLiteral("DateNagrad"), QDate(2010, 8, 31));  // the day before joining
    EXPECT_EQ(error(r), QString());
    // The award must be strictly earlier than joining, so the day of joining itself already fails.
    r.set(QStringLiteral("DateNagrad"), QDate(2010, 9, 1));  // on the day of joining
    EXPECT_EQ(error(r), kBadOtherOrg);
    // without the date of joining, the appointment to the post stands in
    pf::NagradContext c = context();
    c.DateLpu = QDate();
    r.set(QStringLiteral("DateNagrad"), QDate(2012, 1, 9));
    EXPECT_EQ(error(r, c), QString());
    r.set(QStringLiteral("DateNagrad"), QDate(2012, 1, 10));
    EXPECT_EQ(error(r, c), kBadOtherOrg);
    // with neither, the empty date is earlier than every award
    c.DateDol = QDate();
    r.set(QStringLiteral("DateNagrad"), QDate(1995, 1, 1));
    EXPECT_EQ(error(r, c), kBadOtherOrg);
    // the box not ticked: nothing to check
    r.set(QStringLiteral("NagrDrOrg"), false);
    EXPECT_EQ(error(r, c), QString());
}

TEST(NagradQueue, WhoQueuesWhat) {
    // `now` is the kind being saved and `stored` the kind held before the edit, 0 for an added
    // row; an empty `kind` means that nothing is queued.
    struct Case {
        bool append;
        long long now, stored;
        const char* kind;
    };
    const Case cases[] = {
        {true, 5, 0, ""},
        {true, 19, 0, "PersonNominationCreate"},
        {true, 1, 0, "PersonNominationCreate"},
        {false, 2, 1, "PersonNominationUpdate"},
        {false, 1, 1, "PersonNominationUpdate"},
        {false, 1, 5, "PersonNominationCreate"},
        {false, 5, 1, ""},
        {false, 5, 11, ""},
        {false, 0, 4, ""},
    };
    // The kind being saved decides whether anything is queued, and the stored kind decides between
    // create and update. From 5 to 1 the award is new to the queue and gives a create, from 2 to 1
    // it gives an update, and from 1 to 5 nothing is queued.
    for (const Case& c : cases)
        EXPECT_EQ(pf::NagradSaveKind(c.append, c.now, c.stored), QString::fromLatin1(c.kind))
            << c.append << " " << c.now << " " << c.stored;
    EXPECT_EQ(pf::NagradDeleteKind(), QStringLiteral("PersonNominationDelete"));
    // The federal kinds are 1 to 4 and 19; the refused samples include their neighbours 0, 5, 18
    // and 20.
    for (long long k : {1, 2, 3, 4, 19}) EXPECT_TRUE(pf::VidNagrFederal(k)) << k;
    for (long long k : {0, 5, 11, 18, 20}) EXPECT_FALSE(pf::VidNagrFederal(k)) << k;
}

}  // namespace
