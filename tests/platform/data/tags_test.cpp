// Tags: key order for Cyrillic texts, composite numbers and dates, the seek modes, order
// switching, FOR / unique / descending tags and deleted rows, over table files and temporary
// tables alike.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/dbf/error.h"

using data::SeekMode;
using fx::Backend;

namespace {

// The fixture behind the parameterised tests. GetParam() picks the backend, so one set of
// expectations has to hold for a table file and for an in-memory table alike.
class Tags : public ::testing::TestWithParam<Backend> {
  protected:
    // Members are destroyed in reverse order, so the session goes before the directory that holds
    // its files is removed. Keep dir declared ahead of s.
    QTemporaryDir dir;
    data::Session s;

    // Opens seven rows whose record numbers follow the list, 1 for Яковлев to 7 for Ежов. The data
    // is chosen for ties and edges: records 1 and 5 share cDol, cOtd and the number after it,
    // records 2 and 5 share a birth date, records 2 and 4 differ only by case in the surname, and
    // record 3 has no date. Changing a row shifts the expected orders in most tests below.
    data::Cursor& people() {
        std::vector<fx::Row> rows = {
            {"Яковлев", "Петр", "Ильич", 4049, 12, 1, QDate(1970, 5, 1)},
            {"Абрамов", "Иван", "Иванович", 4051, 3, 2, QDate(1985, 1, 31)},
            {"Ёлкин", "Олег", "Юрьевич", 5, 9999, 9, QDate()},
            {"абрамов", "иван", "", 6, 0, 0, QDate(1960, 12, 1)},
            {"Жуков", "Семен", "Ильич", 4049, 12, 1, QDate(1985, 1, 31)},
            {"ёжиков", "Илья", "", 100, 1, 1, QDate(2001, 2, 3)},
            {"Ежов", "Иван", "Петрович", 100, 1, 0, QDate(1999, 9, 9)},
        };
        std::vector<data::Record> recs;
        for (const auto& r : rows) recs.push_back(fx::toRecord(r));
        return fx::openFilled(s, dir, GetParam(), fx::registerDef(), recs);
    }
};

// The keys compare as code page bytes, not by alphabet: both forms of Ё come ahead of А, and a
// small letter comes after the capitals, which puts абрамов behind Яковлев.
TEST_P(Tags, TextKeysFollowTheCodePageBytesWithYoBeforeA) {
    data::Cursor& c = people();
    c.setOrder("FIO");
    EXPECT_EQ(fx::column(c, "Fam"),
              QStringList({"Ёлкин", "ёжиков", "Абрамов", "Ежов", "Жуков", "Яковлев", "абрамов"}));
}

// Upper-casing makes Абрамов (record 2) and абрамов (record 4) one key, so the lower record number
// decides. ёжиков now precedes Ёлкин because only Ж against Л is left to compare.
TEST_P(Tags, UpperCaseKeysFoldYoAndKeepRecordOrderForEqualKeys) {
    data::Cursor& c = people();
    c.setOrder("upfam");
    EXPECT_EQ(fx::column(c, "Fam"),
              QStringList({"ёжиков", "Ёлкин", "Абрамов", "абрамов", "Ежов", "Жуков", "Яковлев"}));
}

// The key is 100000*cDol + 10*cOtd plus the last number. Ёлкин gives 500000 + 99990 + 9 = 599999,
// just under the 600000 of абрамов, so even a large cOtd does not carry the row past the next
// cDol.
TEST_P(Tags, CompositeNumericKeysAreExactAndOrdered) {
    data::Cursor& c = people();
    c.setOrder("OtdDol");
    // 100000*cDol dominates: (5, 9999, 9) < (6, 0, 0) < (100, 1, 0) < (100, 1, 1) ...
    EXPECT_EQ(fx::column(c, "Fam"),
              QStringList({"Ёлкин", "абрамов", "Ежов", "ёжиков", "Яковлев", "Жуков", "Абрамов"}));
    // The key is 404900000 + 120 + 1 = 404900121, held by records 1 and 5.
    EXPECT_TRUE(c.seek(core::Value(100000LL * 4049 + 10 * 12 + 1)));
    EXPECT_EQ(c.value("Fam").text(), "Яковлев");  // the first of two equal keys, by record order
    c.skip(1);
    EXPECT_EQ(c.value("Fam").text(), "Жуков");
    // 404900122 is in no row. A failed seek in the default mode does not stop at a neighbour but
    // leaves the cursor at the end of file.
    EXPECT_FALSE(c.seek(core::Value(100000LL * 4049 + 10 * 12 + 2)));
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.value("Fam").text(), "");  // blank at eof
}

// Ёлкин has no date and leads the order. Абрамов and Жуков share 31 January 1985 and stand as
// records 2 and 5, which is also why the seek for that date stops at Абрамов.
TEST_P(Tags, DateKeysPutTheEmptyDateFirst) {
    data::Cursor& c = people();
    c.setOrder("bdate");
    EXPECT_EQ(fx::column(c, "Fam"),
              QStringList({"Ёлкин", "абрамов", "Яковлев", "Абрамов", "Жуков", "Ежов", "ёжиков"}));
    EXPECT_TRUE(c.seek(core::Value(QDate(1985, 1, 31))));
    EXPECT_EQ(c.value("Fam").text(), "Абрамов");
    // A soft seek that finds no equal key still returns false, but it parks the cursor on the next
    // greater key, here 9 September 1999. The result alone therefore does not tell whether the
    // cursor is on a row; eof() does.
    EXPECT_FALSE(c.seek(core::Value(QDate(1990, 1, 1)), SeekMode::Soft));
    EXPECT_FALSE(c.eof());
    EXPECT_EQ(c.value("Fam").text(), "Ежов");
    EXPECT_EQ(c.currentKey().date(), QDate(1999, 9, 9));
}

// The Fio key is the three name fields joined at their full widths, with Fam and Im taking 30
// characters each. A bare surname is therefore only the beginning of a key, and an exact match
// needs the padded parts. Trailing blanks in the sought text make no difference, as the pair of
// keys ending in Ильич shows. Жх lies between Жуков and Яковлев: Prefix gives eof, while Soft
// moves on to Яковлев. Soft also returns true when the row it stops at begins with the key, as
// with Аб.
TEST_P(Tags, SeekModesOnTextKeys) {
    data::Cursor& c = people();
    c.setOrder("Fio");
    struct Case {
        QString key;
        SeekMode mode;
        bool found;
        QString at;  // "" = eof
    } cases[] = {
        {"Жук", SeekMode::Prefix, true, "Жуков"},
        {"Жук", SeekMode::Exact, false, ""},
        {"Жуков", SeekMode::Exact, false, ""},  // the key goes on with the name
        {QString("Жуков").leftJustified(30) + QString("Семен").leftJustified(30) + "Ильич", SeekMode::Exact,
         true, "Жуков"},
        {QString("Жуков").leftJustified(30) + QString("Семен").leftJustified(30) + "Ильич   ",
         SeekMode::Exact, true, "Жуков"},
        {"Жх", SeekMode::Prefix, false, ""},
        {"Жх", SeekMode::Soft, false, "Яковлев"},
        {"Аб", SeekMode::Soft, true, "Абрамов"},
        {"ё", SeekMode::Prefix, true, "ёжиков"},
        {"яяя", SeekMode::Soft, false, ""},
    };
    // The cases share one cursor, so each seek starts wherever the last one ended, at eof
    // included, and its outcome must not depend on that.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key.toStdString());
        EXPECT_EQ(c.seek(core::Value(k.key), k.mode), k.found);
        EXPECT_EQ(c.found(), k.found);
        EXPECT_EQ(c.eof(), k.at.isEmpty());
        EXPECT_EQ(c.value("Fam").text(), k.at);
    }
    // The key type is checked against the tag: a mismatch is thrown, not reported as a key that
    // was not found.
    EXPECT_THROW(c.seek(core::Value(5)), dbf::Error);  // a number in a text tag
}

// Changing the order moves nothing; only the neighbours change. Ежов is record 7 and its key
// 10000010 is followed by 10000011 of ёжиков, so one skip lands there. Two steps back pass Ежов
// and reach абрамов, record 4.
TEST_P(Tags, SwitchingOrderKeepsTheRecordAndSkipsInTheNewOrder) {
    data::Cursor& c = people();
    c.setOrder("Fio");
    ASSERT_TRUE(c.seek(core::Value("Ежов"), SeekMode::Prefix));
    uint32_t r = c.recno();
    c.setOrder("OtdDol");
    EXPECT_EQ(c.recno(), r);
    EXPECT_EQ(c.order(), "OtdDol");
    c.skip(1);
    EXPECT_EQ(c.value("Fam").text(), "ёжиков");
    c.skip(-2);
    EXPECT_EQ(c.value("Fam").text(), "абрамов");
    // An empty name returns to record order: the cursor stays on record 4 and the next row is
    // simply record 5.
    c.setOrder("");
    EXPECT_EQ(c.order(), "");
    EXPECT_EQ(c.recno(), 4u);
    c.skip(1);
    EXPECT_EQ(c.recno(), 5u);
    EXPECT_THROW(c.setOrder("NoSuchTag"), dbf::Error);
    try {
        c.setOrder("Nope");
    } catch (const dbf::Error& e) {
        EXPECT_EQ(e.kind(), dbf::ErrorKind::NoSuchTag);
    }
    // The refused names above left the cursor without an order, and a seek has no keys to search
    // then, so it throws.
    EXPECT_THROW(c.seek(core::Value("x")), dbf::Error);  // no order
}

// The end of file is a position of its own, numbered one past the last record (8 for seven rows),
// and a step back from it gives the last row of the tag. The beginning is not such a position:
// skipping back from the top sets bof() but stays on the first row.
TEST_P(Tags, BofAndEofAtBothEndsOfATag) {
    data::Cursor& c = people();
    c.setOrder("Fio");
    c.goBottom();
    EXPECT_EQ(c.value("Fam").text(), "абрамов");
    c.skip(1);
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recno(), c.recordCount() + 1);
    c.skip(-1);
    EXPECT_EQ(c.value("Fam").text(), "абрамов");
    c.goTop();
    c.skip(-1);
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.value("Fam").text(), "Ёлкин");
    // The count starts from Ёлкин itself, although bof() was set: ёжиков, Абрамов, Ежов. The step
    // that failed at the top is not owed.
    c.skip(3);
    EXPECT_EQ(c.value("Fam").text(), "Ежов");
    c.skip(-2);
    EXPECT_EQ(c.value("Fam").text(), "ёжиков");
}

// The third member of a tag definition is the FOR condition, the fourth makes it descending and
// the fifth unique. All four tags sit on one table, so the edits at the end also have to pass
// through the ones that are not the current order.
TEST_P(Tags, ForUniqueAndDescendingTags) {
    data::TableDef def = fx::registerDef();
    def.tags = {{"Vrach", "cDol", "cDol >= 4000"},
                {"Otd", "cOtd", "", false, true},
                {"DateDesc", "bDate", "", true, false},
                {"FioShort", "trim(Fam)+\" \"+trim(Im)"}};
    std::vector<data::Record> recs;
    std::vector<fx::Row> rows = {
        {"Б", "И", "", 4049, 2, 0, QDate(2000, 1, 1)}, {"А", "К", "", 100, 1, 0, QDate(2001, 1, 1)},
        {"В", "Л", "", 4051, 2, 0, QDate(1999, 1, 1)}, {"Г", "М", "", 5, 1, 0, QDate(2001, 1, 1)},
        {"Д", "Н", "", 4100, 3, 0, QDate()},
    };
    for (const auto& r : rows) recs.push_back(fx::toRecord(r));
    data::Cursor& c = fx::openFilled(s, dir, GetParam(), def, recs);

    // Records 1, 3 and 5 have cDol of 4000 or more. count() follows the current tag, so it gives 3
    // although the table has five rows.
    c.setOrder("vrach");
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"Б", "В", "Д"}));
    EXPECT_EQ(c.count(), 3);
    EXPECT_FALSE(c.seek(core::Value(100)));  // not in the FOR tag

    // cOtd is 1 in records 2 and 4 and 2 in records 1 and 3. The unique tag keeps the lowest
    // record number of each key, hence А and Б, and then Д with 3.
    c.setOrder("otd");
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"А", "Б", "Д"}));  // first record of each key
    EXPECT_EQ(c.count(), 3);
    EXPECT_TRUE(c.seek(core::Value(2)));
    EXPECT_EQ(c.value("Fam").text(), "Б");

    // Descending turns the keys round but not the ties: А and Г share a date and still come as
    // records 2 and 4. The empty date goes last.
    c.setOrder("datedesc");
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"А", "Г", "Б", "В", "Д"}));
    EXPECT_TRUE(c.seek(core::Value(QDate(2000, 1, 1))));
    EXPECT_EQ(c.value("Fam").text(), "Б");
    // Soft goes on in the direction of the tag. No row has 1 June 2000, so the next key met is the
    // earlier 1 January 2000, not the later date that an ascending tag would give.
    EXPECT_FALSE(c.seek(core::Value(QDate(2000, 6, 1)), SeekMode::Soft));
    EXPECT_EQ(c.value("Fam").text(), "Б");  // the next key in descending order

    // trim() takes the padding out of the key, so the plain text with one blank matches.
    c.setOrder("FioShort");
    EXPECT_TRUE(c.seek(core::Value("В Л")));

    // A record changed so that it leaves the FOR tag, and one that joins it.
    c.setOrder("vrach");
    ASSERT_TRUE(c.seek(core::Value(4051)));
    c.setValue("cDol", 7);
    c.commit();
    // goTo() works by record number and reaches record 2 although it is outside the current FOR
    // tag. Its new value 4000 is the lowest that cDol >= 4000 admits, and goTop() writes the
    // pending change before it looks for the first key.
    c.goTo(2);
    c.setValue("cDol", 4000);
    c.goTop();
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"А", "Б", "Д"}));
}

// The last argument of openFilled marks record 2 as deleted. Hiding is a setting of the session
// that takes effect on an open cursor at once, for seek, skip and count together.
TEST_P(Tags, DeletedRowsAreHiddenFromSeekAndSkipWhileTheSettingIsOn) {
    std::vector<data::Record> recs;
    for (QString f : {"А", "Б", "В"}) recs.push_back(fx::toRecord({f, "", "", 1, 1, 1, QDate()}));
    data::Cursor& c = fx::openFilled(s, dir, GetParam(), fx::registerDef(), recs, {2});
    c.setOrder("Fio");
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"А", "В"}));
    EXPECT_FALSE(c.seek(core::Value("Б"), SeekMode::Prefix));
    EXPECT_EQ(c.count(), 2);
    s.setDeletedHidden(false);
    EXPECT_TRUE(c.seek(core::Value("Б"), SeekMode::Prefix));
    EXPECT_TRUE(c.deleted());
    // recall() takes the mark off, so the row is still counted once hiding is on again.
    c.recall();
    s.setDeletedHidden(true);
    EXPECT_EQ(c.count(), 3);
}

// The change turns the last capital key into one that precedes Абрамов. The skip has to start from
// the new place: from the old one the next row would be абрамов.
TEST_P(Tags, OwnChangesAreReKeyedAtCommit) {
    data::Cursor& c = people();
    c.setOrder("Fio");
    ASSERT_TRUE(c.seek(core::Value("Яков"), SeekMode::Prefix));
    c.setValue("Fam", core::Value("Аааронов"));
    c.skip(1);  // moving writes the change and re-keys it
    EXPECT_EQ(c.value("Fam").text(), "Абрамов");
    // The row is appended blank and named afterwards, so its key has to move at commit from the
    // blank one to Бобров. It becomes record 8, after the seven of people().
    c.appendBlank();
    c.setValue("Fam", core::Value("Бобров"));
    c.commit();
    EXPECT_TRUE(c.seek(core::Value("Боб"), SeekMode::Prefix));
    EXPECT_EQ(c.recno(), 8u);
    EXPECT_EQ(fx::column(c, "Fam"),
              QStringList({"Ёлкин", "ёжиков", "Аааронов", "Абрамов", "Бобров", "Ежов", "Жуков", "абрамов"}));
}

// Makes a File and a Memory run of each TEST_P above. The lambda puts the backend's name into the
// test name, so it must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, Tags, ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& info) { return std::string(fx::backendName(info.param)); });

TEST(TagsExact, WideNumbersKeepEveryDigit) {
    // Beyond the 15-16 digits a double holds, keys stay exact.
    data::Session s;
    // At this size neighbouring doubles are 16 apart, so all three values would round to
    // 123456789012345680 and become equal keys. They are entered as 678, 677, 679 so that record
    // order cannot pass for key order.
    data::TableDef def;
    def.name = "SpecDateTmp";
    def.fields = {{"SpecDate", 'N', 18, 0}};
    def.tags = {{"specdate", "SpecDate"}};
    data::Cursor& c = s.useTemp(def);
    for (long long v : {123456789012345678LL, 123456789012345677LL, 123456789012345679LL}) {
        data::Record r;
        r.set("SpecDate", core::Value(v));
        c.appendRecord(r);
    }
    c.setOrder("specdate");
    EXPECT_EQ(fx::column(c, "SpecDate"),
              QStringList({"123456789012345677", "123456789012345678", "123456789012345679"}));
    EXPECT_TRUE(c.seek(core::Value(123456789012345678LL)));
    EXPECT_EQ(c.recno(), 1u);
}

}  // namespace

namespace {

// Both tags must see Fam and Im padded to their full widths. The rows are told apart by cDol, and
// the expected 9, 2, 1, 3 starts with Ё, followed by А with Б, А with Яков, and Ан.
TEST(TagsExpr, EvaluatedKeysSeePaddedFieldsAsTheDirectOnesDo) {
    // "Fam+Im+Otch+''" goes through the expression language, "Fam+Im+Otch" straight to the
    // record bytes: both must give one order.
    data::Session s;
    data::TableDef def = fx::registerDef();
    def.tags = {{"Direct", "Fam+Im+Otch"}, {"Evaluated", "Fam+Im+Otch+''"}};
    data::Cursor& c = s.useTemp(def);
    for (auto [f, i, d] : {std::tuple{"Ан", "Б", 3}, {"А", "Яков", 1}, {"А", "Б", 2}, {"Ё", "", 9}}) {
        data::Record r = fx::toRecord({f, i, "", d, 1, 1, QDate()});
        c.appendRecord(r);
    }
    c.setOrder("Direct");
    QStringList direct = fx::column(c, "cDol");
    c.setOrder("Evaluated");
    EXPECT_EQ(fx::column(c, "cDol"), direct);
    EXPECT_EQ(direct, QStringList({"9", "2", "1", "3"}));
    // Evaluated is the current order here. Two blanks after А match only if the field kept its
    // padding; a trimmed key would go straight on to the first name.
    EXPECT_TRUE(c.seek(core::Value("А  "), data::SeekMode::Prefix));
    EXPECT_EQ(c.value("cDol").toInt(), 2);
}

// Two cursors of one session stand on the same file. With a refresh interval of a minute, cursor b
// cannot owe what it sees to a fresh reading of the journal: the new row and the change from Б to
// В must reach its tag within the session.
TEST(TagsSession, WritesThroughAnotherCursorOfTheSessionAreSeenAtOnce) {
    QTemporaryDir dir;
    data::Session s;
    s.setRefreshIntervalMs(60000);  // the journal of other processes would not be read again
    data::TableDef def = fx::registerDef();
    data::Cursor& a =
        fx::openFilled(s, dir, fx::Backend::File, def, {fx::toRecord({"Б", "", "", 1, 1, 1, QDate()})});
    data::UseOptions o;
    o.alias = "Again";
    o.tags = def.tags;
    data::Cursor& b = s.use(a.path(), o);
    b.setOrder("Fio");
    b.goTop();
    a.appendRecord(fx::toRecord({"А", "", "", 2, 1, 1, QDate()}));
    a.goTo(1);
    a.setValue("Fam", core::Value("В"));
    a.commit();
    EXPECT_EQ(fx::column(b, "Fam"), QStringList({"А", "В"}));
}

// The order of a large tag against a reference sort of the decoded values: text keys that
// differ only past their first sixteen bytes, many equal keys (record order), negative and wide
// numbers, descending tags, the empty date.
TEST(TagsOrder, EveryKindSortsAsItsValuesWithEqualKeysInRecordOrder) {
    QTemporaryDir dir;
    data::Session s;
    data::TableDef def;
    def.name = "Many";
    def.fields = {{"Fio", 'C', 40, 0}, {"Sum", 'N', 12, 2}, {"bDate", 'D', 8, 0}};
    def.tags = {{"Fio", "Fio"},     {"FioDesc", "Fio", "", true},
                {"Sum", "Sum"},     {"SumDesc", "Sum", "", true},
                {"bDate", "bDate"}, {"Short", "LEFT(Fio, 3)"}};
    std::vector<data::Record> rows;
    uint32_t x = 12345;
    // A generator with a fixed seed, giving 0 to 999. The unsigned arithmetic wraps by definition,
    // so the rows are the same on every run and platform.
    auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 8) % 1000; };
    for (int i = 0; i < 3000; ++i) {
        // The common beginning is 20 characters long, and only 40 different endings are spread
        // over 3000 rows, so about 75 rows share each key.
        data::Record r;
        // One long common beginning: the order is decided by the last characters, often equal.
        r.set("Fio", QStringLiteral("Константинопольская %1").arg(next() % 40, 3, 10, QChar('0')));
        // The mantissa runs from -400000000 to 599002997, that is from -4000000.00 to 5990029.97,
        // and is negative for the first 400 of the 1000 possible draws.
        r.set("Sum", core::Decimal::fromMantissa(static_cast<int64_t>(next()) * 1000003 - 400000000, 2));
        // About one row in ten gets no date. The others lie on a 20-day grid, which makes equal
        // dates frequent.
        r.set("bDate", next() % 10 == 0 ? QDate() : QDate(1950, 1, 1).addDays(next() * 20));
        rows.push_back(r);
    }
    data::Cursor& c = fx::openFilled(s, dir, Backend::File, def, rows);
    struct Check {
        const char* tag;
        const char* field;
        bool descending;
    };
    for (const Check& k :
         {Check{"Fio", "Fio", false}, Check{"FioDesc", "Fio", true}, Check{"Sum", "Sum", false},
          Check{"SumDesc", "Sum", true}, Check{"bDate", "bDate", false}}) {
        std::vector<uint32_t> want(rows.size());
        for (uint32_t i = 0; i < want.size(); ++i) want[i] = i + 1;
        auto key = [&](uint32_t r) { return rows[r - 1].get(k.field); };
        // stable_sort keeps equal values in record order. For a descending tag the comparison is
        // turned round instead of the result being reversed, since a reversal would turn the ties
        // round as well. Comparing QStrings is enough here because the texts differ only in
        // digits.
        std::stable_sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) {
            const core::Value va = key(a), vb = key(b);
            if (va.isText()) return k.descending ? va.text() > vb.text() : va.text() < vb.text();
            if (va.isNumber()) return k.descending ? va.num() > vb.num() : va.num() < vb.num();
            // An invalid date counts as day 0, which places it before the real dates, as the tag
            // does.
            return va.date().toJulianDay() * (va.date().isValid() ? 1 : 0) <
                   vb.date().toJulianDay() * (vb.date().isValid() ? 1 : 0);
        });
        c.setOrder(k.tag);
        std::vector<uint32_t> got;
        for (c.goTop(); !c.eof(); c.skip(1)) got.push_back(c.recno());
        EXPECT_EQ(got, want) << k.tag;
    }
    // LEFT(Fio, 3) is the same in all 3000 rows, so the seek has to give the very first record.
    c.setOrder("Short");
    EXPECT_TRUE(c.seek(core::Value("Кон")));
    EXPECT_EQ(c.recno(), 1u) << "equal keys in record order";
}

// A tag that is not the order is built when it is first made the order; what was written before
// that, by this cursor or by another, is in it, and it is kept current from then on.
TEST(TagsLazy, ATagFirstUsedLateHoldsEveryChangeAndStaysCurrent) {
    QTemporaryDir dir;
    data::Session s;
    // With an interval of 0 the changes made through the second session are not held back by a
    // refresh delay.
    s.setRefreshIntervalMs(0);
    data::TableDef def = fx::registerDef();
    std::vector<data::Record> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(fx::toRecord({"Ф" + QString::number(i), "", "", 10 + i, 1, 1, QDate()}));
    data::Cursor& a = fx::openFilled(s, dir, Backend::File, def, rows);
    a.setOrder("Fio");
    data::UseOptions o;
    o.alias = "Other";
    // The second cursor carries no tags of its own, so the keys checked below are kept by the
    // first cursor alone.
    o.tags = std::vector<data::TagDef>{};
    data::Session other;
    data::Cursor& b = other.use(a.path(), o);
    b.goTo(2);
    b.setValue("cDol", 99);  // moves row 2 to the end of OtdDol
    b.commit();
    b.appendRecord(fx::toRecord({"Ю", "", "", 1, 1, 1, QDate()}));  // and a new first one
    a.goTo(3);
    a.setValue("cDol", 0);  // this cursor's own change, before OtdDol was ever used
    a.commit();

    a.setOrder("OtdDol");
    EXPECT_EQ(a.recno(), 3u) << "the order changes, the record stays";
    std::vector<uint32_t> order;
    for (a.goTop(); !a.eof(); a.skip(1)) order.push_back(a.recno());
    // The keys in this order are 11 (row 3), 100011 (row 6), 1000011, 1300011, 1400011 and 9900011
    // (row 2). Rows 2 and 6 came from the other session and row 3 from this cursor, before the tag
    // was in use.
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 6, 1, 4, 5, 2}));
    EXPECT_TRUE(a.seek(core::Value(100000LL * 99 + 10 + 1)));
    EXPECT_EQ(a.recno(), 2u);

    // The tag is in use now, so the change from key 100011 to 50000011 has to reach a tag that
    // already exists.
    b.goTo(6);
    b.setValue("cDol", 500);
    b.commit();
    EXPECT_TRUE(a.seek(core::Value(100000LL * 500 + 10 + 1)));
    EXPECT_EQ(a.recno(), 6u);
    a.setOrder("Fio");  // the first tag stayed current meanwhile too
    EXPECT_TRUE(a.seek(core::Value("Ю")));
    EXPECT_EQ(a.recno(), 6u);
}

// Tags may be built late, but their expressions are checked when the table is opened, so a
// misspelt field shows up there and not at some later setOrder(). The failed open leaves no cursor
// behind in the session.
TEST(TagsLazy, ABadKeyExpressionStillFailsTheOpen) {
    QTemporaryDir dir;
    data::Session s;
    data::TableDef def = fx::registerDef();
    data::create(def, dir.path());
    data::UseOptions o;
    o.tags = std::vector<data::TagDef>{{"Bad", "Fam + NoSuchField"}};
    EXPECT_ANY_THROW(s.use(data::tablePath(def, dir.path()), o));
    EXPECT_EQ(s.find("Lrv"), nullptr);
}

}  // namespace
