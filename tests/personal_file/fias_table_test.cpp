/*
 * Generates small regional tables in a temporary drive C and checks what FiasTable reads from
 * them, how it holds its work area and how it fails. Most tests follow one path: writeFias creates
 * AdresNN.dbf, FiasTable::open finds it from the two-digit code alone, and the lookups, filters or
 * lists are compared with exampleTree. The table object owns the alias FiasTable in the shared
 * session, so tests that open a second table or delete the file let the first object go
 * beforehand. The last test damages the file in three ways and checks the exception text and the
 * list of used areas.
 */
#include <gtest/gtest.h>

#include <functional>

#include "personal_file/fias/fiastable.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "tests/personal_file/fias_support.h"

namespace {

using namespace fiastest;
using pf::fias::FiasTable;

// The drive is declared before the session, so the folder and its environment variable exist when
// the session is built and are still there while it is destroyed, since members go in reverse
// order.
class FiasTableTest : public ::testing::Test {
  protected:
    DriveC drive;
    data::Session session;
};

// One file name serves all three marks, so each round has to end with the table closed and the
// file removed before the next encoding is written.
TEST_F(FiasTableTest, EveryCodePageMarkReadsBack) {
    for (Mark mark : {Mark::Cp1251, Mark::Cp866, Mark::Unmarked}) {
        if (mark == Mark::Unmarked) {
            // An unmarked file is read as cp1251.
        }
        writeFias(drive.file(QStringLiteral("Adres35.dbf")), exampleTree(), mark);
        auto t = FiasTable::open(session, QStringLiteral("35"));
        ASSERT_TRUE(t) << int(mark);
        // Object 4 is a street three levels below the region, so its path walks the father links
        // 4, 3, 2, 1 and prints them from the top down.
        const auto street = t->byOid(oid(4));
        ASSERT_TRUE(street);
        EXPECT_EQ(street->name, QStringLiteral("Ленина"));
        EXPECT_EQ(street->id, 4);
        EXPECT_EQ(street->father, 3);
        EXPECT_EQ(street->level, 7);
        EXPECT_TRUE(street->actual);
        // Each element is written as name, space, short name and then a comma with a space, so the
        // text ends with a separator. Callers that append a house number can rely on it.
        EXPECT_EQ(t->pathText(*street), QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, "));
        EXPECT_EQ(t->byId(7)->shortName, QStringLiteral("с/п"));
        // 77 is not in the tree: a failed lookup gives an empty result that tests false, by oid as
        // well as by id.
        EXPECT_FALSE(t->byOid(oid(77)));
        EXPECT_FALSE(t->byId(77));
        // Releases the table before its file is deleted; the next round opens the same alias
        // again.
        t.reset();
        QFile::remove(drive.file(QStringLiteral("Adres35.dbf")));
    }
}

// The temporary table Busy takes area 1 and is selected. FiasTable must then land in area 2, the
// next free one, without moving the selection, and its destructor must give that area back while
// Busy stays open.
TEST_F(FiasTableTest, OpenedUnderItsAliasInAFreeAreaAndClosedAfterwards) {
    writeFias(drive.file(QStringLiteral("Adres35.dbf")), exampleTree());
    data::UseOptions o;
    o.area = 1;
    session.useTemp(data::TableDef{"Busy", {{"A", 'C', 1, 0}}, {}, "test", 0, {}, true}, o);
    session.select(1);
    {
        auto t = FiasTable::open(session, QStringLiteral("35"));
        ASSERT_TRUE(t);
        // areaOf gives the number of the area that holds the alias and 0 when no area does, which
        // is what the check after the inner block relies on.
        EXPECT_EQ(session.areaOf(QStringLiteral("FiasTable")), 2);
        EXPECT_TRUE(t->cursor().table()->readOnly());
        EXPECT_EQ(session.selectedArea(), 1);
    }
    EXPECT_EQ(session.areaOf(QStringLiteral("FiasTable")), 0);
    EXPECT_TRUE(session.find(QStringLiteral("Busy")));
}

// The folder made by DriveC is replaced by an upper-case one with an upper-case file name, so on a
// case-sensitive file system an exact match on FiasFrmr or Adres07.dbf would find nothing.
TEST_F(FiasTableTest, TheFileIsFoundWhateverTheCaseOfItsName) {
    QDir(drive.fias()).removeRecursively();
    QDir().mkpath(QFileInfo(drive.fias()).path() + QStringLiteral("/FIASFRMR"));
    writeFias(QFileInfo(drive.fias()).path() + QStringLiteral("/FIASFRMR/ADRES07.DBF"), exampleTree());
    auto t = FiasTable::open(session, QStringLiteral("07"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->code(), QStringLiteral("07"));
    EXPECT_TRUE(t->byOid(oid(3)));
}

TEST_F(FiasTableTest, NoFileOrABadCodeOpensNothing) {
    writeFias(drive.file(QStringLiteral("Adres35.dbf")), exampleTree());
    // A file that a bad code would name if it were taken as a path.
    writeFias(drive.file(QStringLiteral("Adres...dbf")), exampleTree());
    // 36 is well formed but has no file; the others are not two digits. With the code \"..\" the
    // plain joining of Adres, the code and .dbf would give the second file written above, so the
    // refusal has to come from checking the code.
    for (const char* code : {"36", "..", "A1", "/1", "", "0", "3\\"})
        EXPECT_FALSE(FiasTable::open(session, QString::fromUtf8(code))) << code;
    EXPECT_EQ(session.areaOf(QStringLiteral("FiasTable")), 0);
    // A good code still opens after all the refusals, so they left nothing behind that blocks the
    // alias.
    EXPECT_TRUE(FiasTable::open(session, QStringLiteral("35")));
}

// The snapshot compares names as well as digests, so an index or a lock file left beside the table
// would fail the test just as a changed byte would. The table is closed by the inner block first,
// which brings writes made on closing into the comparison.
TEST_F(FiasTableTest, NothingIsWrittenIntoTheFolder) {
    const QString path = drive.file(QStringLiteral("Adres35.dbf"));
    writeFias(path, exampleTree());
    const auto before = snapshot(drive.fias());
    {
        auto t = FiasTable::open(session, QStringLiteral("35"));
        ASSERT_TRUE(t);
        t->filterSettlements(QStringLiteral("эн"));
        t->cursor().goTop();
        t->byOid(oid(4));
        t->pathText(*t->byId(4));
        t->hasCurrentStreets(3);
        t->raionList(QString());
    }
    EXPECT_EQ(snapshot(drive.fias()), before);
}

TEST_F(FiasTableTest, TheSettlementPickerRows) {
    writeFias(drive.file(QStringLiteral("Adres35.dbf")), exampleTree());
    auto t = FiasTable::open(session, QStringLiteral("35"));
    ASSERT_TRUE(t);
    // Walks the cursor from the top under whatever filter is set, so the result shows both which
    // rows pass and their order. It leaves the cursor at the end.
    auto names = [&] {
        QStringList out;
        for (t->cursor().goTop(); !t->cursor().eof(); t->cursor().skip()) out << t->current().name;
        return out;
    };
    t->filterSettlements(QString());
    // Not the region nor the district (levels 1, 3), not a rural municipality, not one no longer
    // current; in the stored order.
    EXPECT_EQ(names(), (QStringList{"Энск", "Заречье"}));
    // The typed text is matched without its outer spaces and without regard to case: \" ЗАР \"
    // finds Заречье.
    t->filterSettlements(QStringLiteral(" ЗАР "));
    EXPECT_EQ(names(), (QStringList{"Заречье"}));
    t->filterStreets(3, QString());
    EXPECT_EQ(names(), (QStringList{"Ленина"}));
    // Садовая lies in town 3 and matches the text, but it is no longer current, so the list is
    // empty.
    t->filterStreets(3, QStringLiteral("сад"));
    EXPECT_TRUE(names().isEmpty());
    // The lookups see past the filter.
    EXPECT_EQ(t->byId(1)->name, QStringLiteral("Энская"));
    EXPECT_EQ(t->pathText(*t->byId(6)), QStringLiteral("Энская обл, Энский р-н, Заречье д, "));
    // The filter left by the previous step lets no row through, yet the town's current street is
    // still found, and the filter is still set afterwards.
    EXPECT_TRUE(t->hasCurrentStreets(3));
    EXPECT_FALSE(t->hasCurrentStreets(6));  // its one street is no longer current
    EXPECT_TRUE(t->cursor().hasFilter());
    t->clearFilter();
    EXPECT_FALSE(t->cursor().hasFilter());
}

// 101 matching villages give no list at all rather than the first hundred, while exactly 100 are
// listed. An empty result therefore means too many, and the caller shows TooManyRaionMessage.
TEST_F(FiasTableTest, TheDistrictNamesListHoldsAtMostAHundred) {
    std::vector<Obj> objs = {{oid(1), 1, 0, QStringLiteral("Энская"), QStringLiteral("обл"), 1},
                             {oid(2), 2, 1, QStringLiteral("Северный"), QStringLiteral("р-н"), 3},
                             {oid(3), 3, 1, QStringLiteral("Южный"), QStringLiteral("р-н"), 3}};
    // 101 villages named "Ключи ...", stored in the reverse of their Id order, in two districts.
    for (int i = 101; i >= 1; --i)
        objs.push_back({oid(100 + i), 100 + i, i % 2 ? 2 : 3, QStringLiteral("Ключи %1").arg(i), "д", 6});
    writeFias(drive.file(QStringLiteral("Adres35.dbf")), objs);
    auto t = FiasTable::open(session, QStringLiteral("35"));
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->raionList(QStringLiteral("ключи")));
    EXPECT_EQ(pf::fias::TooManyRaionMessage(), QStringLiteral("Позиций более 100.\rУточните фильтр."));
    const auto list = t->raionList(QStringLiteral("ключи 1"));  // 1, 10..19, 100, 101: 13
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 13u);
    // Village number i has Id 100 + i, and number 1 was stored last. It comes first here, followed
    // by number 10 (Id 110), so the list does not follow the stored order. Odd numbers belong to
    // district 2 and even ones to district 3.
    EXPECT_EQ((*list)[0].id, 101);
    EXPECT_EQ((*list)[0].str, QStringLiteral("Энская обл, Северный р-н, Ключи 1 д"));
    EXPECT_EQ((*list)[0].name, QStringLiteral("Ключи 1 д"));
    EXPECT_EQ((*list)[0].oid, oid(101));
    EXPECT_EQ((*list)[1].str, QStringLiteral("Энская обл, Южный р-н, Ключи 10 д"));
    // Exactly a hundred is still listed.
    objs.pop_back();  // Ключи 1 goes
    // Frees the alias FiasTable before the second region is opened.
    t.reset();
    writeFias(drive.file(QStringLiteral("Adres36.dbf")), objs);
    auto t36 = FiasTable::open(session, QStringLiteral("36"));
    EXPECT_EQ(t36->raionList(QStringLiteral("ключи"))->size(), 100u);
}

}  // namespace

namespace {

// A damaged region's table: cut short, a record length its fields do not fill, a column missing.
// The error names the file as the user sees it, and no work area stays taken.
TEST_F(FiasTableTest, ADamagedTableIsNamedAndLeavesNoAreaTaken) {
    const QString path = drive.file(QStringLiteral("Adres35.dbf"));
    const QString shown = core::shownPath(path);
    const struct {
        const char* what;
        std::function<void()> damage;
        QString message;
        bool prefixOnly;
    } cases[] = {
        {"cut short", [&] { QFile(path).resize(50); },
         QStringLiteral("Файл ") + shown + QStringLiteral(" не может быть прочитан: "), true},
        {"a record length its fields do not fill",
         [&] {
             // Bytes 10 and 11 of a DBF header hold the record length, low byte first, so 10 01
             // means 272. The seven fields with the deletion mark take 36+6+6+120+10+2+1+1 = 182
             // bytes.
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(10);
             f.write(QByteArray("\x10\x01", 2));
         },
         QStringLiteral("Файл ") + shown + QStringLiteral(" не может быть прочитан: "), true},
        {"a column missing",
         [&] {
             QFile::remove(path);
             // The same columns as writeFias produces except Level, in a file that is otherwise
             // well formed. The message can therefore name the column, and it is compared in full.
             dbf::Table::create(path, {{QStringLiteral("FiasOid"), 'C', 36, 0},
                                       {QStringLiteral("Id"), 'N', 6, 0},
                                       {QStringLiteral("Father"), 'N', 6, 0},
                                       {QStringLiteral("Name"), 'C', 120, 0},
                                       {QStringLiteral("ShortName"), 'C', 10, 0},
                                       {QStringLiteral("Actual"), 'L', 1, 0}});
         },
         QStringLiteral("В файле ") + shown + QStringLiteral(" нет поля Level."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFias(path, exampleTree());
        c.damage();
        // Taken before the failing open and compared after the exception, so an area that open
        // took and did not release shows up as a difference.
        const std::vector<int> areas = session.usedAreas();
        try {
            FiasTable::open(session, QStringLiteral("35"));
            // Reached only when open returns without throwing.
            ADD_FAILURE() << "opened";
        } catch (const pf::fias::FiasTableUnreadable& e) {
            if (c.prefixOnly)
                EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
            else
                EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(session.usedAreas(), areas);
        QFile::remove(path);
    }
}

}  // namespace
