// The table catalogue: every table the program opens or names is declared once, its tags are
// expressions over its own fields, and the engine writes its fields as declared.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <map>

#include "app/modules.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/dbf/table.h"
#include "platform/expr/expr.h"
#include "shell/workareas.h"

namespace {

// A catalogue holding only what the modules declare, apart from anything else a process may put
// into the shared one.
const data::Catalogue& catalogue() {
    // Built on the first call and kept until the process ends, so the pointers and references the
    // tests take from it stay valid while they run.
    static const data::Catalogue c = [] {
        data::Catalogue fresh;
        app::InstallTables(fresh);
        return fresh;
    }();
    return c;
}

// The permanent tables, which are written as files.
QStringList tableNames() {
    QStringList r;
    for (const auto& d : catalogue().definitions())
        if (!d.temporary) r << d.name;
    return r;
}

// Gives a pointer into def.tags, good as long as def lives, or nullptr when no tag has the name.
// Case is ignored, so a work area's order may be spelled differently from the tag.
const data::TagDef* findTag(const data::TableDef& def, const QString& name) {
    for (const auto& t : def.tags)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Case is ignored here too, because the names checked against the fields come from tag
// expressions, which may spell a field in another case.
bool hasField(const data::TableDef& def, const QString& name) {
    for (const auto& f : def.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// The shared tables in their fixed work areas with the order each is opened in (3, 28, 29, 31 and
// 32 stay empty), as the data folder's layout gives them.
TEST(Catalogue, SharedTablesStandInTheirWorkAreasWithTheirOrders) {
    // The rows stand in ascending order of area and are compared by position, so a new shared
    // table has to be put at its place in the sequence. An empty order means the table is opened
    // without a tag.
    const struct {
        int area;
        const char* table;
        const char* order;
    } expected[] = {
        {1, "RecvLpu", ""},
        {2, "Max", ""},
        {4, "rDol", "cDol"},
        {5, "rOtd", "cOtd"},
        {6, "rSpec", "cSpec"},
        {7, "rPrich", "cPrichina"},
        {8, "Ucheb", "cUcheb"},
        {9, "Lorvek", "Fio"},
        {10, "Shtat", ""},
        {11, "VidNagr", "cVidNagr"},
        {12, "Nagrad", "cPrsnl"},
        {13, "FedSpcDp", "cFedSpcDp"},
        {14, "FedUcheb", "cFedUcheb"},
        {15, "FedSpec", "cFedSpec"},
        {16, "Diplom", "cPrsnl"},
        {17, "PosleVuz", "cPrsnl"},
        {18, "Sertif", "cPrsnl"},
        {19, "Povish", "cPrsnl"},
        {20, "Kateg", "cPrsnl"},
        {21, "PerePodg", "cPrsnl"},
        {22, "LichDelo", "cPrsnl"},
        {23, "Zarpl", "cPrsnl"},
        {24, "FedDol", "cFedDol"},
        {25, "FedOtd", "cFedOtd"},
        {26, "Region", "cRegion"},
        {27, "Strana", "cStrana"},
        {30, "sOtd", "Otd"},
        {33, "sDol", "Dol"},
        {34, "sUcheb", "Ucheb"},
        {35, "sSpec", "Spec"},
        {36, "FrmrProfObr", "cPrsnl"},
        {37, "FrmrSpecObr", "cSpecObr"},
        {38, "FrmrSpecDop", "cSpecDop"},
        {39, "FrmrKvalifObr", "cKvalifObr"},
        {40, "FrmrVuzSuz", "cVuzSuz"},
        {41, "FrmrRegion", "cRegion"},
        {42, "FrmrPosleVuz", "cPrsnl"},
        {43, "FrmrDopProfObr", "cPrsnl"},
        {44, "FrmrSertif", "cPrsnl"},
        {45, "FrmrKateg", "cPrsnl"},
        {46, "FrmrAkkred", "cPrsnl"},
        {47, "FrmrLichDelo", "cPrsnl"},
        {48, "FrmrPrichUvol", "cPrichUvol"},
        {49, "FrmrDol", "cDolFrmr"},
        {50, "FrmrAdres", "cPrsnl"},
        {51, "FrmrNaukaOtr", "cNaukaOtr"},
        {52, "FrmrNaukaSpec", "cNaukaSpec"},
        {53, "FrmrObshObraz", "cPrsnl"},
        {54, "ZaprosFrmr", ""},
        {55, "FrmrOtd", "OtdOid"},
        {56, "FrmrNeIspol", "cPrsnl"},
        {57, "FrmrShtt", ""},
    };
    const auto areas = SharedWorkAreas(catalogue());
    // An assertion that ends the test, since the loop below indexes expected by the position in
    // areas and would run past its end if there were more areas than rows.
    ASSERT_EQ(areas.size(), std::size(expected));
    // The index is not the area number, because unused areas have no row: i = 2 compares area 4,
    // rDol, as area 3 is empty.
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].area, expected[i].area) << expected[i].table;
        EXPECT_EQ(areas[i].table, QString::fromLatin1(expected[i].table)) << expected[i].area;
        EXPECT_EQ(areas[i].order, QString::fromLatin1(expected[i].order)) << expected[i].table;
        EXPECT_LE(areas[i].area, kLastSharedArea);
    }
    // FindWorkArea takes no catalogue, so the private one used above does not serve it; the tables
    // have to be installed in the shared one before the lookups. The lookups then show that case
    // does not matter and that an unknown name gives nullptr.
    app::InstallTables();
    ASSERT_NE(FindWorkArea("LORVEK"), nullptr);
    EXPECT_EQ(FindWorkArea("lorvek")->area, 9);
    EXPECT_EQ(FindWorkArea("NoSuchTable"), nullptr);
}

// Tables with an empty order, such as Max and Shtat, need only be declared. For the others a
// missing tag would leave the opening order without an index to name.
TEST(Catalogue, EveryWorkAreaTableIsDeclaredWithItsOrderTag) {
    for (const auto& a : SharedWorkAreas(catalogue())) {
        const data::TableDef* def = catalogue().find(a.table);
        ASSERT_NE(def, nullptr) << a.table.toStdString();
        if (!a.order.isEmpty()) {
            EXPECT_NE(findTag(*def, a.order), nullptr) << a.table.toStdString();
        }
    }
}

TEST(Catalogue, EveryTableOfTheDataModelsIsDeclaredByItsOwner) {
    // The key is the owner as the declaration spells it, the list the tables it declares. A table
    // added to a module has to be entered here once, whether or not it has a shared work area:
    // Complect and RepFlds have none.
    const std::map<QString, QStringList> owners = {
        {"shell", {"Complect", "CompuOpt", "SpisLpu", "Net", "Error", "RecvLpu"}},
        {"register",
         {"Lorvek", "Max", "LorvekApp", "Shtat", "rDol", "rOtd", "rSpec", "rPrich", "Ucheb", "Strana"}},
        {"personal_file",
         {"FrmrProfObr",   "FrmrPosleVuz", "FrmrDopProfObr", "FrmrAkkred",  "FrmrSertif", "FrmrKateg",
          "FrmrObshObraz", "FrmrAdres",    "FrmrLichDelo",   "FrmrNeIspol", "Nagrad",     "VidNagr",
          "FrmrVuzSuz",    "FrmrSpecObr",  "FrmrKvalifObr",  "FrmrSpecDop", "FrmrRegion", "FrmrDol",
          "FrmrPrichUvol", "FrmrNaukaOtr", "FrmrNaukaSpec",  "Diplom",      "PosleVuz",   "Sertif",
          "Povish",        "Kateg",        "PerePodg",       "LichDelo",    "FedUcheb",   "FedSpcDp",
          "FedSpec",       "FedDol",       "FedOtd",         "Region"}},
        {"federal_exchange", {"ZaprosFrmr", "FrmrOtd", "FrmrShtt"}},
        {"reports_export", {"Zarpl"}},
        {"integration", {"sOtd", "sDol", "sUcheb", "sSpec"}},
        {"report_output", {"RepFlds"}},
    };
    int count = 0;
    for (const auto& [owner, tables] : owners)
        for (const QString& t : tables) {
            ++count;
            const data::TableDef* def = catalogue().find(t);
            ASSERT_NE(def, nullptr) << t.toStdString();
            // This comparison minds the case, unlike the helpers above, so the declared name has
            // to be spelled exactly as in the list.
            EXPECT_EQ(def->name, t);
            EXPECT_EQ(def->owner, owner) << t.toStdString();
        }
    // The loop shows that each listed table is declared; the equal count shows that nothing else
    // is. With the present lists count reaches 59, the 52 tables of the shared work areas and 7
    // others. Temporary tables are left out by tableNames.
    EXPECT_EQ(tableNames().size(), count) << "a table is declared that no data model names";
}

TEST(Catalogue, RowWidthsOfTheCentralTables) {
    struct Case {
        const char* table;
        size_t columns;
    };
    // The numbers are whole column counts, so adding or dropping a field in one of these tables
    // means changing its number here as well.
    for (const Case& c : {Case{"Lorvek", 81}, Case{"RecvLpu", 34}, Case{"FrmrProfObr", 23},
                          Case{"FrmrPosleVuz", 27}, Case{"FrmrLichDelo", 13}, Case{"FrmrAdres", 9}}) {
        const data::TableDef* def = catalogue().find(c.table);
        ASSERT_NE(def, nullptr) << c.table;
        EXPECT_EQ(def->fields.size(), c.columns) << c.table;
    }
}

TEST(Catalogue, FieldNamesAreShortUniqueAsciiAndTagNamesUnique) {
    for (const QString& name : tableNames()) {
        const data::TableDef& def = *catalogue().find(name);
        // Fields and tags get a set each, new for every table, so a tag may bear the name of a
        // field, as cPrsnl does in Nagrad, but two fields or two tags may not share one.
        QSet<QString> fields;
        for (const auto& f : def.fields) {
            // A DBF header keeps 11 bytes for a field name, the last of them a zero, which leaves
            // 10. The ASCII check below makes the count of characters equal the count of bytes.
            EXPECT_LE(f.name.size(), 10) << name.toStdString() << "." << f.name.toStdString();
            for (QChar ch : f.name) EXPECT_LT(ch.unicode(), 128) << f.name.toStdString();
            // Names are folded to lower case before the lookup, since two that differ only in case
            // could not be told apart by a search that ignores it.
            EXPECT_FALSE(fields.contains(f.name.toLower()))
                << name.toStdString() << "." << f.name.toStdString();
            fields.insert(f.name.toLower());
        }
        QSet<QString> tags;
        for (const auto& t : def.tags) {
            EXPECT_LE(t.name.size(), 10) << name.toStdString() << " tag " << t.name.toStdString();
            EXPECT_FALSE(tags.contains(t.name.toLower()))
                << name.toStdString() << " tag " << t.name.toStdString();
            tags.insert(t.name.toLower());
        }
    }
}

// A field that recurs keeps its type and width, except where the tables' own definitions differ.
TEST(Catalogue, RecurringFieldsKeepOneTypeAndWidth) {
    // cPrsnl is five digits in Lorvek and Nagrad, seven in the other person-level lists; the
    // postgraduate diploma number is ten wide; eDate is a date in post records but a text in FrmrDol.
    const QSet<QString> differing = {"cprsnl", "nomerdok", "edate"};
    // Maps the lower-case field name to the table where it was first met and its definition there.
    // Later tables are compared with that first one, not with the one before them, and the table's
    // name is kept for the failure message.
    std::map<QString, std::pair<QString, dbf::FieldSpec>> seen;
    for (const QString& name : tableNames()) {
        for (const auto& f : catalogue().find(name)->fields) {
            const QString key = f.name.toLower();
            // The test is made on the folded key, so the names in differing have to be written in
            // lower case. A name listed there is not compared in any table.
            if (differing.contains(key)) continue;
            auto it = seen.find(key);
            if (it == seen.end()) {
                seen[key] = {name, f};
                continue;
            }
            const dbf::FieldSpec& first = it->second.second;
            EXPECT_TRUE(first.type == f.type && first.width == f.width && first.decimals == f.decimals)
                << f.name.toStdString() << ": " << it->second.first.toStdString() << " " << first.type
                << first.width << "." << first.decimals << " vs " << name.toStdString() << " " << f.type
                << f.width << "." << f.decimals;
        }
    }
}

TEST(Catalogue, EveryTagKeyParsesAndReadsOnlyFieldsOfItsTable) {
    for (const QString& name : catalogue().names()) {
        const data::TableDef& def = *catalogue().find(name);
        for (const auto& tag : def.tags) {
            const std::string where = name.toStdString() + " tag " + tag.name.toStdString();
            struct Part {
                QString text;
                bool required;
            };
            // A tag has a key, which must be there, and a condition, which may be blank. Both go
            // through the same checks, and required tells whether a blank text is a failure or is
            // just passed over.
            for (const Part& part : {Part{tag.key, true}, Part{tag.forExpr, false}}) {
                if (part.text.trimmed().isEmpty()) {
                    if (part.required) ADD_FAILURE() << where << ": empty key";
                    continue;
                }
                expr::Expression e;
                // A text that does not compile is recorded as a failure and the loop goes on, so
                // one run reports the bad expressions of all tables.
                try {
                    e = expr::Expression::compile(part.text);
                } catch (const expr::Error& err) {
                    ADD_FAILURE() << where << ": " << err.message().toStdString();
                    continue;
                }
                // An expression that names nothing is a constant: as a key it would be the same
                // for every row and order nothing.
                EXPECT_FALSE(e.names().empty()) << where;
                for (const auto& ref : e.names()) {
                    // A name with an alias, a variable or an array element would make the index
                    // depend on something besides the row being indexed. What is left is a plain
                    // name, which must then be a field of this table.
                    EXPECT_TRUE(ref.alias.isEmpty() && !ref.variableOnly && !ref.array)
                        << where << " reads " << ref.name.toStdString() << " outside its table";
                    EXPECT_TRUE(hasField(def, ref.name)) << where << " names " << ref.name.toStdString();
                }
            }
        }
    }
}

// The engine writes every declared field as declared: create each table and read its header back.
TEST(Catalogue, EveryTableIsWrittenByTheEngineWithItsFieldsAsDeclared) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& name : tableNames()) {
        const data::TableDef& def = *catalogue().find(name);
        const QString path = dir.filePath(name + ".dbf");
        try {
            dbf::Table::create(path, def.fields);
            auto t = dbf::Table::open(path);
            // The sizes have to agree before the loop indexes both lists by the same i. A mismatch
            // ends the whole test, so the tables after this one are not tried.
            ASSERT_EQ(t->fields().size(), def.fields.size()) << name.toStdString();
            for (size_t i = 0; i < def.fields.size(); ++i) {
                const auto& got = t->fields()[i];
                const auto& want = def.fields[i];
                // Only the name is compared without regard to case; type, width and decimals have
                // to come back from the file exactly as declared.
                EXPECT_EQ(got.name.toLower(), want.name.toLower()) << name.toStdString();
                EXPECT_EQ(got.type, want.type) << name.toStdString() << "." << want.name.toStdString();
                EXPECT_EQ(got.width, want.width) << name.toStdString() << "." << want.name.toStdString();
                EXPECT_EQ(got.decimals, want.decimals)
                    << name.toStdString() << "." << want.name.toStdString();
            }
            // Closed inside the try, so an error raised on closing is also reported with the
            // table's name.
            t->close();
        } catch (const core::Error& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.message().toStdString();
        }
    }
}

// Every tag can be set and gives a key over a row of its own table, blank or filled.
TEST(Catalogue, EveryTagKeyEvaluatesOverARowOfItsTable) {
    data::Session session;
    for (const QString& name : catalogue().names()) {
        const data::TableDef& def = *catalogue().find(name);
        // Without tags there is no key to evaluate, so no cursor is opened for such a table.
        if (def.tags.empty()) continue;
        try {
            // The cursor is made from the definition itself, so no data folder is needed. The
            // blank row is committed before any order is set, which puts it in the table for the
            // tags to index.
            data::Cursor& c = session.useTemp(def);
            c.appendBlank();
            c.commit();
            for (const auto& tag : def.tags) {
                c.setOrder(tag.name);
                c.goTop();
                // The blank row is the only one, so standing at the end after goTop means that the
                // tag did not take it in. A tag whose condition shuts out blank rows would
                // therefore fail here.
                EXPECT_FALSE(c.eof()) << name.toStdString() << " tag " << tag.name.toStdString();
                EXPECT_FALSE(c.currentKey().isNull())
                    << name.toStdString() << " tag " << tag.name.toStdString();
            }
            // Frees the work area before the next definition is opened; c refers to the closed
            // cursor from here on and must not be used again.
            session.close(c.area());
        } catch (const core::Error& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.message().toStdString();
        }
    }
}
