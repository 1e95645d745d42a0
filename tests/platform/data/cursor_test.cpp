// Cursor and session: work areas and aliases, navigation under filters, typed access and its
// errors, writing, counting, locating, scatter/gather, variables and expressions over them.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/dbf/error.h"
#include "platform/expr/expr.h"

using fx::Backend;

namespace {

// The rows shared by the tests. Record numbers count from 1 while n counts from 0, so record 3 is
// Сидоров with cDol 4002, cOtd 2 and a birth date in 1982; cVidOtd is 1 throughout. The surnames
// are out of alphabetical order, which lets a test tell record order from index order.
std::vector<data::Record> fiveRows() {
    std::vector<data::Record> recs;
    int n = 0;
    for (QString f : {"Петров", "Иванов", "Сидоров", "Андреев", "Кузнецов"}) {
        fx::Row r{f, "Имя", "", 4000 + n, n, 1, QDate(1980 + n, 1, 1)};
        recs.push_back(fx::toRecord(r));
        ++n;
    }
    return recs;
}

// Each TEST_P of this fixture runs once per backend, so file and memory tables must behave alike.
class CursorT : public ::testing::TestWithParam<Backend> {
  protected:
    QTemporaryDir dir;
    data::Session s;
    // Record 3 is marked deleted, so four of the five rows are visible.
    data::Cursor& open() { return fx::openFilled(s, dir, GetParam(), fx::registerDef(), fiveRows(), {3}); }
};

TEST_P(CursorT, NaturalOrderSkipsHiddenRowsAndFilters) {
    data::Cursor& c = open();
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"Петров", "Иванов", "Андреев", "Кузнецов"}));
    // cOtd runs from 0 to 4, so the filter drops record 1, and record 3 is already hidden: 2, 4
    // and 5 remain.
    c.setFilter("cOtd >= 1");
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"Иванов", "Андреев", "Кузнецов"}));
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.filterText(), "cOtd >= 1");
    // A predicate replaces the text filter instead of adding to it, so Петров is back. The even
    // cDol values are 4000, 4002 and 4004, and 4002 is the deleted record.
    c.setFilter([](const data::Cursor& k) { return k.value("cDol").toInt() % 2 == 0; });
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"Петров", "Кузнецов"}));
    c.goTo(3);  // going to a record ignores filter and deleted mark
    EXPECT_TRUE(c.deleted());
    EXPECT_EQ(c.value("Fam").text(), "Сидоров");
    // From record 3 the step passes over record 4, whose cDol 4003 is odd, and lands on 5.
    c.skip(1);
    EXPECT_EQ(c.value("Fam").text(), "Кузнецов");
    c.clearFilter();
    c.goTop();
    c.setFilter("cOtd = 77");
    EXPECT_FALSE(c.eof());  // setting a filter does not move
    // With no row to show, the cursor stands at both ends at once.
    c.goTop();
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.count(), 0);
    EXPECT_THROW(c.setFilter("cOtd >= "), expr::Error);
    EXPECT_EQ(c.filterText(), "cOtd = 77");  // a bad text leaves the filter as it was
    EXPECT_THROW(c.goTo(99), dbf::Error);
}

TEST_P(CursorT, CountKeepsThePositionAndLocateFindsInOrder) {
    data::Cursor& c = open();
    c.setOrder("Fio");
    c.goTop();
    c.skip(1);
    // The order by Fio is 4, 2, 5, 1, so this is record 2, away from the top, where a count that
    // failed to restore the position would be noticed.
    uint32_t r = c.recno();
    EXPECT_EQ(c.count(), 4);
    // Records 3, 4 and 5 exceed 4001, and 3 is deleted.
    EXPECT_EQ(c.count([](const data::Cursor& k) { return k.value("cDol").toInt() > 4001; }), 2);
    EXPECT_EQ(c.recno(), r);
    EXPECT_EQ(c.visibleRecnos(), std::vector<uint32_t>({4, 2, 5, 1}));  // Андреев Иванов Кузнецов Петров
    EXPECT_EQ(c.recno(), r);
    // The cursor stands on record 2, yet the first match is record 4: locate begins at the top of
    // the current order. continueLocate goes on from the last match; after the fourth it returns
    // false and leaves the cursor at eof.
    EXPECT_TRUE(c.locate("cVidOtd = 1"));
    EXPECT_EQ(c.value("Fam").text(), "Андреев");
    EXPECT_TRUE(c.continueLocate());
    EXPECT_EQ(c.value("Fam").text(), "Иванов");
    EXPECT_TRUE(c.continueLocate());
    EXPECT_TRUE(c.continueLocate());
    EXPECT_EQ(c.value("Fam").text(), "Петров");
    EXPECT_FALSE(c.continueLocate());
    EXPECT_TRUE(c.eof());
    EXPECT_FALSE(c.locate("Fam = 'Сидоров'"));                     // deleted
    EXPECT_TRUE(c.locate("Fam = 'Кузнецов' .and. 'знец' $ Fam"));  // padded fields compare whole
    EXPECT_EQ(c.recno(), 5u);
}

TEST_P(CursorT, FieldsByNameAreCaseInsensitiveAndUnknownNamesAreErrors) {
    data::Cursor& c = open();
    EXPECT_EQ(c.value("FAM").text(), "Петров");
    EXPECT_EQ(c.value("fam").text(), "Петров");
    EXPECT_EQ(c.number(c.field("cdol")), core::Decimal(4000));
    EXPECT_EQ(c.date(c.field("BDATE")), QDate(1980, 1, 1));
    EXPECT_FALSE(c.logical(c.field("okbaza")));
    // fieldIndex reports an unknown name with -1, while value and setValue throw; the error's
    // message contains the name asked for.
    EXPECT_EQ(c.fieldIndex("Nope"), -1);
    try {
        c.value("Nope");
        FAIL();
    } catch (const dbf::Error& e) {
        EXPECT_EQ(e.kind(), dbf::ErrorKind::NoSuchField);
        EXPECT_TRUE(e.message().contains("Nope"));
    }
    EXPECT_THROW(c.setValue("Nope", core::Value(1)), dbf::Error);
    // A wrong type and a number too wide for its field are refused, whereas text that is too long
    // is cut to the field width, 30 characters for Fam.
    EXPECT_THROW(c.setValue("cDol", core::Value("text")), dbf::Error);
    EXPECT_THROW(c.setValue("cDol", core::Value(123456)), dbf::Error);  // N(4)
    // Mantissa 125 with two decimals is 1.25.
    c.setValue("Stav", core::Value(core::Decimal::fromMantissa(125, 2)));
    c.setValue("OkBaza", core::Value(true));
    c.setValue("Fam", core::Value(QString("Очень-длинная-фамилия-больше-тридцати-знаков")));
    c.commit();
    c.goTop();
    EXPECT_EQ(c.value("Stav").num(), core::Decimal::fromMantissa(125, 2));
    EXPECT_TRUE(c.value("OkBaza").logical());
    EXPECT_EQ(c.value("Fam").text().size(), 30);
}

// Past the last row a field still reads as a blank of its own type, so code that reads without
// testing eof gets an empty text, zero, an empty date or false. Changing or deleting there throws.
TEST_P(CursorT, EofReadsBlankValuesAndRefusesWrites) {
    data::Cursor& c = open();
    c.goBottom();
    c.skip(1);
    ASSERT_TRUE(c.eof());
    EXPECT_EQ(c.value("Fam"), core::Value(QString()));
    EXPECT_EQ(c.value("cDol"), core::Value(core::Decimal()));
    EXPECT_EQ(c.value("bDate"), core::Value::emptyDate());
    EXPECT_EQ(c.value("OkBaza"), core::Value(false));
    EXPECT_THROW(c.setValue("Fam", core::Value("x")), dbf::Error);
    EXPECT_THROW(c.deleteRecord(), dbf::Error);
}

TEST_P(CursorT, ScatterAndGatherThroughARecordAndVariables) {
    data::Cursor& c = open();
    data::Record r = c.scatter();
    EXPECT_EQ(r.get("fam").text(), "Петров");
    EXPECT_EQ(r.size(), c.fieldCount());
    r.set("Im", core::Value("Павел"));
    r.set("NotAField", core::Value(1));  // ignored by gather
    c.gather(r);
    c.commit();
    EXPECT_EQ(c.value("Im").text(), "Павел");

    data::Variables& v = s.variables();
    // scatterTo stores the fields as session variables under the field names, and gatherFrom picks
    // them up by the same names, so a variable changed in between ends up in the row.
    c.scatterTo(v);
    EXPECT_EQ(v.get("CDOL").toInt(), 4000);
    v.set("cOtd", core::Value(42));
    c.gatherFrom(v);
    c.commit();
    EXPECT_EQ(c.value("cOtd").toInt(), 42);

    // blankRecord needs just the list of fields, not a current row.
    data::Record blank = data::Cursor::blankRecord(c.fields());
    EXPECT_EQ(blank.get("bDate"), core::Value::emptyDate());
    // Appending moves the cursor to the new record. Its number is 6 because the deleted record
    // still counts.
    c.appendRecord(blank);
    EXPECT_EQ(c.recno(), 6u);
    EXPECT_EQ(c.value("Fam").text(), "");
}

// A scattered record carries an image of the row it was read from, and gather can skip a field
// that equals it. That holds for the same row alone: in another row, a field equal to the image
// may still differ from what the row contains, so it has to be written.
TEST_P(CursorT, GatherIntoAnotherRowOrWithoutAnImageWritesEveryField) {
    data::Cursor& c = open();
    const data::Record first = c.scatter();  // Петров, row 1
    // Walks all the fields of first, so a single one that gather left out is reported by name.
    auto sameAsFirst = [&] {
        for (int i = 0; i < first.size(); ++i)
            EXPECT_EQ(c.value(first.nameAt(i)), first.valueAt(i)) << first.nameAt(i).toStdString();
    };
    c.goTo(2);  // Иванов: every field but Im differs from the first row
    c.gather(first);
    c.commit();
    sameAsFirst();
    c.appendBlank();  // a copy of the row into a new one, as "add like this" does
    c.gather(first);
    c.commit();
    EXPECT_EQ(c.recno(), 6u);
    sameAsFirst();

    // The variables' image is of row 1; gathered into row 4 they are written whole.
    c.goTo(1);
    c.scatterTo(s.variables());
    c.goTo(4);
    c.gatherFrom(s.variables());
    c.commit();
    sameAsFirst();

    // A record built by hand has no image: what it holds is written even where it equals the
    // row as read, and a record's copy keeps the image of its row.
    data::Record byHand;
    byHand.set("Fam", core::Value("Петров"));
    c.goTo(5);
    c.gather(byHand);
    c.commit();
    EXPECT_EQ(c.value("Fam").text(), "Петров");
    data::Record copy = first;
    ASSERT_TRUE(copy.image().has_value());
    // first has been gathered into records 2 and 6 since, and its image still belongs to record 1.
    EXPECT_EQ(copy.image()->recno, 1u);
}

// With a stale image the second gather would go wrong: "Имя" equals the value first read, the
// field would look unchanged, and "Павел" would stay in the row. The session variables go through
// the same steps with cDol, from 4000 to 77 and back.
TEST_P(CursorT, EachGatherBringsTheImageUpToWhatItWrote) {
    data::Cursor& c = open();
    data::Record r = c.scatter();
    r.set("Im", core::Value("Павел"));
    c.gather(r);
    c.commit();
    r.set("Im", core::Value("Имя"));  // back to the value it was scattered with
    c.gather(r);
    c.commit();
    EXPECT_EQ(c.value("Im").text(), "Имя");

    c.scatterTo(s.variables());
    s.variables().set("cDol", core::Value(77));
    c.gatherFrom(s.variables());
    c.commit();
    s.variables().set("cDol", core::Value(4000));
    c.gatherFrom(s.variables());
    c.commit();
    EXPECT_EQ(c.value("cDol").toInt(), 4000);
}

// Uses the file backend alone and asks the table beneath the cursor, since locks and pending
// changes do not show in the field values.
TEST(CursorFile, AGatherThatChangesNothingWritesAndLocksNothing) {
    QTemporaryDir dir;
    data::Session s;
    data::Cursor& c = fx::openFilled(s, dir, Backend::File, fx::registerDef(), fiveRows());
    c.goTo(2);
    data::Record r = c.scatter();
    r.set("Fam", core::Value("Иванов   "));  // trailing blanks carry no meaning
    c.gather(r);
    // The padded text counts as equal, so the gather ends without a lock and without a pending
    // change.
    EXPECT_FALSE(c.table()->isLocked(2));
    EXPECT_FALSE(c.table()->dirty());
    r.set("Fam", core::Value("Яковлев"));
    c.gather(r);
    EXPECT_TRUE(c.table()->isLocked(2)) << "the first field written takes the implicit lock";
    c.commit();
    EXPECT_FALSE(c.table()->isLocked(2));
}

TEST_P(CursorT, ExpressionsSeeFieldsAliasFieldsAndVariables) {
    data::Cursor& c = open();
    s.variables().set("DateOtch", core::Value(QDate(2024, 3, 1)));
    s.variables().setArray("aVidOtd", {core::Value("Стационар"), core::Value("Поликлиника")});
    // In expressions a C field has its full width of 30, while Cursor::value gives the text
    // without trailing blanks; hence the trim calls below.
    EXPECT_EQ(s.eval("Fam").text(), QString("Петров").leftJustified(30));  // C fields padded
    EXPECT_EQ(s.eval("trim(Fam)+' '+trim(Im)").text(), "Петров Имя");
    EXPECT_EQ(s.eval("len(Fam)").toInt(), 30);
    // The m. prefix names a variable. Subtracting 1 from a date goes back one day, in the next
    // check to the last of February in a leap year.
    EXPECT_EQ(s.eval("m.DateOtch").date(), QDate(2024, 3, 1));
    EXPECT_EQ(s.eval("dateotch - 1").date(), QDate(2024, 2, 29));
    // Array indexes start at 1: cVidOtd is 1 and picks the first element.
    EXPECT_EQ(s.eval("aVidOtd[cVidOtd]").text(), "Стационар");
    // Both . and -> may join an alias to a field name. An alias that is not open throws, as the
    // last check shows.
    EXPECT_EQ(s.eval(c.alias() + ".cDol + 1").toInt(), 4001);
    EXPECT_EQ(s.eval(c.alias() + "->cOtd").toInt(), 0);
    EXPECT_EQ(s.eval("recno()").toInt(), 1);
    try {
        s.eval("NoSuchName + 1");
        FAIL();
    } catch (const expr::Error& e) {
        EXPECT_EQ(e.kind(), expr::ErrorKind::UnknownName);
        EXPECT_EQ(e.name(), "NoSuchName");
    }
    EXPECT_THROW(s.eval("Other.Fam"), expr::Error);
}

// The last argument names each instance after its backend, so a failure report says which one
// broke.
INSTANTIATE_TEST_SUITE_P(Backends, CursorT, ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& info) { return std::string(fx::backendName(info.param)); });

TEST(Session, AreasAliasesSelectionAndClosing) {
    QTemporaryDir dir;
    data::Session s;
    data::TableDef def = fx::registerDef();
    data::create(def, dir.path());
    data::Catalogue::instance().add(def);                     // its tags are taken when the table is opened
    EXPECT_THROW(data::create(def, dir.path()), dbf::Error);  // exists
    data::UseOptions o;
    o.area = 9;
    data::Cursor& a = s.use(dir.filePath("lrv.dbf"), o);
    EXPECT_EQ(a.area(), 9);
    EXPECT_EQ(s.selectedArea(), 9);
    EXPECT_EQ(a.alias().toLower(), "lrv");
    EXPECT_EQ(a.tagNames(), QStringList({"Fio", "OtdDol", "bDate", "UpFam"}));
    data::UseOptions tmp;
    tmp.alias = "LrvTmp";
    data::Cursor& t = s.useTemp(def, tmp);
    EXPECT_EQ(t.area(), 1);  // the lowest free area
    EXPECT_TRUE(t.isTemporary());
    EXPECT_EQ(s.selectedArea(), 1);
    EXPECT_EQ(s.freeArea(), 2);
    // The search starts at the area given; 9 is taken, so the answer is 10.
    EXPECT_EQ(s.freeArea(9), 10);
    s.select("LRV");
    EXPECT_EQ(&s.current(), &a);
    s.select(1);
    EXPECT_EQ(&s.current(), &t);
    tmp.area = 2;
    // Differs from LrvTmp in case alone, which is enough to clash even though area 2 is free.
    tmp.alias = "lrvtmp";
    EXPECT_THROW(s.useTemp(def, tmp), data::Error);  // alias in use
    EXPECT_THROW(s.select("Nope"), data::Error);
    EXPECT_THROW(s.select(0), data::Error);
    // An unused area may be selected; currentOrNull then gives null and current throws. Area 0, in
    // contrast, cannot be selected at all.
    s.select(5);
    EXPECT_EQ(s.currentOrNull(), nullptr);
    EXPECT_THROW(s.current(), data::Error);

    // Opening into a used area closes what it held.
    tmp.area = 9;
    tmp.alias = "Other";
    // This closes the cursor behind a, so a is not to be used from here on.
    data::Cursor& t2 = s.useTemp(def, tmp);
    EXPECT_EQ(s.find("lrv"), nullptr);
    EXPECT_EQ(s.cursorIn(9), &t2);
    // The range includes unused areas, which are passed over; area 9 lies outside it and stays
    // open.
    s.closeRange(1, 5);
    EXPECT_EQ(s.usedAreas(), std::vector<int>({9}));
    s.close("Other");
    EXPECT_TRUE(s.usedAreas().empty());
    s.close("Other");  // nothing

    // The opening mode of the run is what `use` takes unless told otherwise.
    s.setOpenMode(dbf::OpenMode::Exclusive);
    // No area of the session was in use just before, so no shared opening of the table stands in
    // the way of the exclusive one.
    data::Cursor& ex = s.use(dir.filePath("Lrv.dbf"));
    EXPECT_TRUE(ex.exclusive());
}

TEST(Session, TemporaryCursorsFromTheCatalogue) {
    data::TableDef def;
    def.name = "SvodNeSootvLorvek";
    def.temporary = true;
    def.fields = {{"cDol", 'N', 5, 0}, {"cOtd", 'N', 4, 0}, {"cVidOtd", 'N', 1, 0}, {"StavLrv", 'N', 10, 2}};
    def.tags = {{"cdolotd", "100000 * cDol + 10 * cOtd + cVidOtd"}};
    data::Catalogue::instance().add(def);
    data::Session s;
    // The definition is found whatever the case of the name. Its tag comes with it but stays
    // inactive until setOrder, so the rows first read back in the order they were appended: 3, 1,
    // 2.
    data::Cursor& c = s.useTemp("svodnesootvlorvek");
    EXPECT_EQ(c.order(), "");  // no tag active
    EXPECT_EQ(c.recordCount(), 0u);
    EXPECT_TRUE(c.eof());
    for (int d : {3, 1, 2}) {
        data::Record r;
        r.set("cDol", d);
        r.set("cOtd", 10 - d);
        c.appendRecord(r);
    }
    EXPECT_EQ(fx::column(c, "cDol"), QStringList({"3", "1", "2"}));
    c.setOrder("CDOLOTD");
    EXPECT_EQ(fx::column(c, "cDol"), QStringList({"1", "2", "3"}));
    // cVidOtd was not set and counts as 0. For cDol 2, cOtd is 10 - 2 = 8, so the key is 100000 *
    // 2 + 10 * 8 + 0 = 200080.
    EXPECT_TRUE(c.seek(core::Value(200080)));
    EXPECT_THROW(s.useTemp("NoSuchCursor"), data::Error);
}

// A slot is a number that stays with its name through new values and removal, so code can look the
// name up once and then read through at(slot).
TEST(Variables, CaseInsensitiveStableSlots) {
    data::Variables v;
    v.set("PathDbf", core::Value("/data/"));
    int slot = v.slot("PATHDBF");
    EXPECT_EQ(v.at(slot)->text(), "/data/");
    v.set("pathdbf", core::Value("/other/"));
    EXPECT_EQ(v.at(slot)->text(), "/other/");
    // The name keeps the spelling of its first set, although a later one was written differently.
    EXPECT_EQ(v.names(), QStringList({"PathDbf"}));
    v.remove("PathDBF");
    // Removal empties the slot without giving it up: at returns null and get throws, and a later
    // set of the same name fills the same slot.
    EXPECT_EQ(v.at(slot), nullptr);
    EXPECT_FALSE(v.has("PathDbf"));
    EXPECT_THROW(v.get("PathDbf"), core::Error);
    v.set("PathDbf", core::Value(1));
    EXPECT_EQ(v.slot("pathdbf"), slot);
    v.setArray("aKateg", {core::Value("Высшая"), core::Value("Первая"), core::Value("Вторая")});
    // Elements count from 1, and an index past the last gives null instead of throwing.
    EXPECT_EQ(v.arrayElement("AKATEG", 2)->text(), "Первая");
    EXPECT_EQ(v.arrayElement("aKateg", 4), nullptr);
    EXPECT_EQ(v.arrayRows("aKateg"), 3);
}

}  // namespace
