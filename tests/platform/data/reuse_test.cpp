// A table the catalogue marks as never written opens read-only. Taking an open table as a fresh
// open would leave it (what OpenTables does with the tables a reindex has just opened): the state
// of the earlier use is gone, the rows are as the file holds them, and anything opened otherwise
// is not taken.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/dbf/table.h"

namespace {

std::vector<data::Record> rows() {
    std::vector<data::Record> r;
    for (QString f : {"Петров", "Иванов", "Сидоров"})
        r.push_back(fx::toRecord({f, "", "", 1, 1, 1, QDate()}));
    return r;
}

TEST(Reuse, TheCursorComesBackAsAFreshOpenLeavesIt) {
    QTemporaryDir dir;
    data::Session s;
    data::TableDef def = fx::registerDef();
    data::Cursor& child = fx::openFilled(s, dir, fx::Backend::Memory, def, rows());
    child.setOrder("Fio");
    data::Cursor& parent =
        s.useTemp(def, {.area = 2, .alias = "Parent", .mode = {}, .tags = {}, .codePage = {}});
    data::UseOptions o;
    o.area = 9;
    o.alias = "Reg";
    data::Cursor& c = [&]() -> data::Cursor& {
        data::TableDef file = def;
        file.name = "ReuseLrv";  // tags from the catalogue, as the shared tables have them
        if (!data::Catalogue::instance().find(file.name)) data::Catalogue::instance().add(file);
        data::create(file, dir.path());
        return s.use(data::tablePath(file, dir.path()), o);
    }();
    const QString path = c.path();
    for (const auto& r : rows()) c.appendRecord(r);
    c.setOrder("Fio");
    c.setFilter("cDol = 1");
    c.setRelation("Fam", child);
    parent.setRelation("Fam", c);  // c is also a child
    c.goTo(2);
    c.table()->lockRecord(2);
    c.scatterTo(s.variables());
    c.setValue("Im", core::Value("не записано"));  // pending: a fresh open would have written it
    s.select(1);

    {  // another workstation's change meanwhile
        data::Session other;
        data::UseOptions oo;
        oo.tags = std::vector<data::TagDef>{};
        data::Cursor& w = other.use(path, oo);
        w.goTo(3);
        w.setValue("Fam", core::Value("Абрамов"));
        w.commit();
    }

    data::Cursor* again = s.reuse(path, o);
    ASSERT_EQ(again, &c);
    EXPECT_EQ(s.selectedArea(), 9);
    EXPECT_FALSE(c.hasFilter());
    EXPECT_TRUE(c.relationChildren().empty());
    EXPECT_TRUE(parent.relationChildren().empty());
    EXPECT_EQ(c.order(), "");
    EXPECT_EQ(c.recno(), 1u);
    EXPECT_FALSE(c.table()->isLocked(2));
    c.goTo(2);
    EXPECT_EQ(c.value("Im").text(), "не записано");
    c.setOrder("Fio");  // current with the other's change
    EXPECT_EQ(fx::column(c, "Fam"), QStringList({"Абрамов", "Иванов", "Петров"}));
}

TEST(Reuse, OnlyTheSameFileOpenedTheSameWayIsTaken) {
    QTemporaryDir dir;
    data::Session s;
    data::TableDef def = fx::registerDef();
    data::create(def, dir.path());
    const QString path = data::tablePath(def, dir.path());
    data::TableDef second = def;
    second.name = "Second";
    data::create(second, dir.path());
    data::UseOptions o;
    o.area = 4;
    s.use(path, o);
    struct Case {
        const char* name;
        QString path;
        data::UseOptions options;
    };
    data::UseOptions exclusive = o, readOnly = o, alias = o, tags = o, area = o;
    exclusive.mode = dbf::OpenMode::Exclusive;
    readOnly.readOnly = true;
    alias.alias = "Other";
    tags.tags = std::vector<data::TagDef>{};
    area.area = 5;
    for (const Case& k :
         {Case{"another file", data::tablePath(second, dir.path()), o}, Case{"exclusive", path, exclusive},
          Case{"read-only", path, readOnly}, Case{"another alias", path, alias}, Case{"own tags", path, tags},
          Case{"an empty area", path, area}})
        EXPECT_EQ(s.reuse(k.path, k.options), nullptr) << k.name;
    EXPECT_NE(s.reuse(path, o), nullptr);
    s.useTemp(def, {.area = 6, .alias = "Temp", .mode = {}, .tags = {}, .codePage = {}});
    data::UseOptions temp = o;
    temp.area = 6;
    temp.alias = "Temp";
    EXPECT_EQ(s.reuse(path, temp), nullptr) << "a temporary table";
}

TEST(ReadOnlyTables, ATableTheCatalogueMarksIsOpenedReadOnlyWhateverTheCallerAsks) {
    QTemporaryDir dir;
    data::TableDef def = fx::registerDef();
    def.name = "DeliveredDict";
    def.readOnly = true;
    if (!data::Catalogue::instance().find(def.name)) data::Catalogue::instance().add(def);
    data::create(def, dir.path());
    const QString path = data::tablePath(def, dir.path());
    for (dbf::OpenMode mode : {dbf::OpenMode::Shared, dbf::OpenMode::Exclusive}) {
        data::Session s;
        data::UseOptions o;
        o.mode = mode;
        data::Cursor& c = s.use(path, o);
        EXPECT_TRUE(c.table()->readOnly());
        EXPECT_THROW(c.appendBlank(), dbf::Error);
        EXPECT_EQ(c.recordCount(), 0u);
    }
}

}  // namespace
