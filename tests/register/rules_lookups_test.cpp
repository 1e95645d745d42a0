// The rule sets' lookups over real table files: each answers from the tables and leaves the
// selected area and every cursor's order, filter and record as they were.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/rules/lookups.h"
#include "tests/support/printers.h"

using lorvekrules::TableLookups;

namespace {

using V = core::Value;

// Builds six small tables in a temporary directory, opens them in one session and then leaves the
// cursors in an awkward state: filters on, orders set, one cursor at its end. SetUp records that
// state in before, and both tests compare state() with it after their lookups.
class Lookups : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Record numbers follow the order of these rows, and the tests address records by number:
        // 1 is worker 10, 2 is worker 20, 5 is worker 31, 6 is worker 30 and 7 the namesake. A new
        // row belongs at the end.
        make("Lorvek",
             {{"cPrsnl", 'N', 5, 0},
              {"Fam", 'C', 20, 0},
              {"Im", 'C', 20, 0},
              {"Otch", 'C', 20, 0},
              {"bDate", 'D', 8, 0},
              {"cVidOkl", 'N', 1, 0},
              {"NoLorvek", 'L', 1, 0},
              {"NomerPasp", 'C', 10, 0}},
             {
                 {V(10), V("Иванов"), V("Иван"), V("Иванович"), V(kBorn), V(1), V(true), V("4510")},
                 {V(20), V("Петров"), V("Петр"), V("Петрович"), V(kBorn), V(1), V(false), V("")},
                 {V(11), V("Иванов"), V("Иван"), V("Иванович"), V(kBorn), V(2), V(false), V("")},
                 {V(12), V(" Иванов"), V("Иван "), V(" Иванович"), V(kBorn), V(3), V(false), V("")},
                 {V(31), V("Сидоров"), V("Сидор"), V("Сидорович"), V(kBorn), V(1), V(false), V("")},
                 {V(30), V("Сидоров"), V("Сидор"), V("Сидорович"), V(kBorn), V(1), V(false), V("")},
                 {V(13), V("Иванов"), V("Иван"), V("Иванович"), V(QDate(1981, 5, 15)), V(1), V(false), V("")},
             },
             {{"Fio", "Fam+Im+Otch"}});
        // The OtdDol key packs three codes into one number. The first row gives 100000*3001 +
        // 10*20 + 2 = 300100202, and the second differs only in the department, 300100212.
        make("Shtat",
             {{"cDol", 'N', 4, 0}, {"cOtd", 'N', 4, 0}, {"cVidOtd", 'N', 1, 0}, {"StavShtat", 'N', 5, 2}},
             {{V(3001), V(20), V(2), V(core::Decimal::fromMantissa(150, 2))},
              {V(3001), V(21), V(2), V(core::Decimal::fromMantissa(100, 2))}},
             {{"OtdDol", "100000*cDol+10*cOtd+cVidOtd"}, {"cDol", "cDol"}});
        // Worker 20 has one closed record. Worker 10 has a closed one and, from 1 March 2020, one
        // with an empty end date, which is what makes it open.
        make("FrmrLichDelo",
             {{"cPrsnl", 'N', 5, 0}, {"cVidOkl", 'N', 1, 0}, {"sDate", 'D', 8, 0}, {"eDate", 'D', 8, 0}},
             {{V(20), V(1), V(QDate(2020, 1, 1)), V(QDate(2021, 1, 1))},
              {V(10), V(1), V(QDate(2015, 1, 1)), V(QDate(2019, 12, 31))},
              {V(10), V(1), V(QDate(2020, 3, 1)), V::emptyDate()}},
             {{"cPrsnl", "cPrsnl"}, {"sDate", "sDate"}});
        // Worker 10's first row has cVidUchStp 0 and the second has 2, so a search that stops at
        // the first row of the worker would miss the degree.
        make("FrmrPosleVuz", {{"cPrsnl", 'N', 5, 0}, {"cVidUchStp", 'N', 1, 0}},
             {{V(10), V(0)}, {V(20), V(0)}, {V(10), V(2)}}, {{"cPrsnl", "cPrsnl"}});
        make("Nagrad", {{"cPrsnl", 'N', 5, 0}}, {{V(10)}, {V(20)}}, {{"cPrsnl", "cPrsnl"}});
        make("rSpec",
             {{"cSpec", 'N', 10, 0},
              {"Spec", 'C', 60, 0},
              {"Status", 'N', 1, 0},
              {"Obrazov", 'L', 1, 0},
              {"cSpecFrmr", 'N', 5, 0}},
             {{V(40100LL), V("Лечебное дело"), V(2), V(true), V(1)},
              {V(40201LL), V("Педиатрия"), V(2), V(false), V(2)}},
             {{"cSpec", "cSpec"}, {"Spec", "Spec"}});

        // Deleted rows: the other main row of Сидоров and one award of Петров.
        del("Lorvek", 5);
        del("Nagrad", 2);

        // The callers' state: a list filtered to one worker standing on his row, orders set,
        // one cursor at its end, the awards selected.
        data::Cursor& lorvek = session.cursor("Lorvek");
        // The filter leaves only record 2, worker 20, and goTop puts the cursor on it. Lookups
        // about workers 10 and 12 therefore have to reach rows the list hides.
        lorvek.setOrder("Fio");
        lorvek.setFilter("cPrsnl = 20");
        lorvek.goTop();
        session.cursor("FrmrLichDelo").setOrder("sDate");
        session.cursor("FrmrLichDelo").goTo(2);
        session.cursor("FrmrPosleVuz").goTo(2);
        // No award belongs to worker 99, so goTop finds nothing to stand on and the cursor ends up
        // at its end.
        session.cursor("Nagrad").setFilter("cPrsnl = 99");
        session.cursor("Nagrad").goTop();
        session.cursor("rSpec").setOrder("Spec");
        session.cursor("rSpec").goBottom();
        session.select("Nagrad");
        // Taken last, after each order, filter, position and selection above is in place; a later
        // change in SetUp would make the final comparisons fail.
        before = state();
        // Checks that the setup really took hold. If the filter or order had not been applied,
        // equal states before and after would prove little.
        ASSERT_TRUE(before.contains("Lorvek order=Fio filter=cPrsnl = 20 recno=2 eof=0"))
            << before.join("|").toStdString();
    }

    void make(const QString& name, const std::vector<dbf::FieldSpec>& fields,
              const std::vector<std::vector<core::Value>>& rows,
              const std::vector<std::pair<QString, QString>>& tags) {
        const QString path = dir.path() + "/" + name + ".dbf";
        dbf::Table::create(path, fields);
        {
            // The table is filled and closed in its own scope before the session opens the same
            // file below.
            auto t = dbf::Table::open(path);
            for (const auto& r : rows) t->append(r);
            t->close();
        }
        std::vector<data::TagDef> defs;
        for (const auto& [tag, key] : tags) defs.emplace_back(tag, key);
        data::UseOptions options;
        options.alias = name;
        options.tags = defs;
        session.use(path, options);
    }
    // Moves the cursor twice, so SetUp calls it before it places the cursors for the tests.
    void del(const QString& alias, uint32_t recno) {
        data::Cursor& c = session.cursor(alias);
        c.goTo(recno);
        c.deleteRecord();
        c.goTop();
    }

    // What a caller sees of the tables.
    QStringList state() {
        QStringList s{QString::number(session.selectedArea())};
        for (const char* alias : {"Lorvek", "Shtat", "FrmrLichDelo", "FrmrPosleVuz", "Nagrad", "rSpec"}) {
            data::Cursor& c = session.cursor(alias);
            // The three strings go in with one arg call, and the next two calls fill %4 and %5.
            // The end flag prints as 0 or 1, the form the check in SetUp expects.
            s << QStringLiteral("%1 order=%2 filter=%3 recno=%4 eof=%5")
                     .arg(alias, c.order(), c.filterText())
                     .arg(c.recno())
                     .arg(c.eof());
        }
        return s;
    }

    static inline const QDate kBorn{1980, 5, 15};
    // Declared before session and so destroyed after it: the directory is removed only once the
    // session is gone.
    QTemporaryDir dir;
    data::Session session;
    QStringList before;
};

// Fills only the three names and the birth date, the values that identify a person here. The
// default date repeats kBorn, which is out of reach outside the fixture, so the two must stay
// equal.
LorvekRow Person(const QString& fam, const QString& im, const QString& otch,
                 QDate born = QDate(1980, 5, 15)) {
    LorvekRow r;
    r.Fam = fam;
    r.Im = im;
    r.Otch = otch;
    r.bDate = born;
    return r;
}

}  // namespace

TEST_F(Lookups, EachAnswersFromTheTablesAndLeavesThemAsTheyWere) {
    const TableLookups look(session);

    EXPECT_TRUE(look.listHasRows("Nagrad", 10));   // past the list's filter
    EXPECT_FALSE(look.listHasRows("Nagrad", 20));  // its only award is deleted
    EXPECT_TRUE(look.listHasRows("FrmrLichDelo", 20));
    EXPECT_FALSE(look.listHasRows("FrmrLichDelo", 99));

    // The key of (3001, 20, 2) exists. Changing the last code to 3 or the post to 3002 gives a key
    // that no row has, and the answer is empty rather than a zero rate.
    ASSERT_TRUE(look.shtatRate(3001, 20, 2).has_value());
    EXPECT_EQ(*look.shtatRate(3001, 20, 2), core::Decimal::fromMantissa(150, 2));
    EXPECT_FALSE(look.shtatRate(3001, 20, 3).has_value());
    EXPECT_FALSE(look.shtatRate(3002, 20, 2).has_value());

    const std::optional<LorvekRow> stored = look.storedRow(1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->cPrsnl, 10);
    EXPECT_EQ(stored->NomerPasp, QStringLiteral("4510"));
    // Numbering starts at 1 and the table has seven records, so 0 and 99 lie outside it at either
    // end.
    EXPECT_FALSE(look.storedRow(0).has_value());
    EXPECT_FALSE(look.storedRow(5).has_value());  // deleted
    EXPECT_FALSE(look.storedRow(99).has_value());

    // The excluded row's person: the internal post (11) is no main post; the external one (12)
    // matches with its names trimmed, though the list's filter hides it.
    const std::optional<LorvekRow> other = look.otherActiveMainRow(*stored, 1);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->cPrsnl, 12);
    // Сидоров's other row is deleted; a namesake born on another day is another person.
    EXPECT_FALSE(look.otherActiveMainRow(Person("Сидоров", "Сидор", "Сидорович"), 6).has_value());
    EXPECT_FALSE(
        look.otherActiveMainRow(Person("Иванов", "Иван", "Иванович", QDate(1981, 5, 15)), 7).has_value());
    // Record 2 is the only row of this person. Excluding it leaves nothing, while excluding record
    // 0, which no row has, lets record 2 itself be found.
    EXPECT_FALSE(look.otherActiveMainRow(Person("Петров", "Петр", "Петрович"), 2).has_value());
    ASSERT_TRUE(look.otherActiveMainRow(Person("Петров", "Петр", "Петрович"), 0).has_value());

    EXPECT_TRUE(look.hasOpenPostRecord(10));
    EXPECT_FALSE(look.hasOpenPostRecord(20));
    // Worker, start date and kind must fit one open record: kind 3 misses the open record of 1
    // March 2020, and the 2015 start belongs to a closed one.
    EXPECT_TRUE(look.hasOpenPostRecordFrom(10, QDate(2020, 3, 1), 1));
    EXPECT_FALSE(look.hasOpenPostRecordFrom(10, QDate(2020, 3, 1), 3));
    EXPECT_FALSE(look.hasOpenPostRecordFrom(10, QDate(2015, 1, 1), 1));  // closed
    EXPECT_FALSE(look.hasOpenPostRecordFrom(20, QDate(2020, 1, 1), 1));

    EXPECT_TRUE(look.hasAcademicDegree(10));  // on the worker's second row
    EXPECT_FALSE(look.hasAcademicDegree(20));
    EXPECT_FALSE(look.hasAcademicDegree(99));

    const std::optional<lorvekrules::Lookups::Spec> spec = look.spec(40100);
    ASSERT_TRUE(spec.has_value());
    EXPECT_EQ(spec->Spec, QStringLiteral("Лечебное дело"));
    EXPECT_EQ(spec->Status, 2);
    EXPECT_TRUE(spec->Obrazov);
    EXPECT_EQ(spec->cSpecFrmr, 1);
    // 1 is the first row's cSpecFrmr but no row's cSpec, so the search must go by cSpec.
    EXPECT_FALSE(look.spec(1).has_value());

    // One comparison at the end covers the whole series of lookups above.
    EXPECT_EQ(state(), before);
}

// The fixture never creates Zarpl. The lookup must throw instead of answering that there are no
// rows, and the state must be intact after the throw too.
TEST_F(Lookups, ATableThatIsNotOpenIsAnError) {
    const TableLookups look(session);
    EXPECT_THROW(look.listHasRows("Zarpl", 10), core::Error);
    EXPECT_EQ(state(), before);
}
