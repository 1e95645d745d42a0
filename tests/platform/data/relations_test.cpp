// Relations between cursors, filters that read a related dictionary (the doctor test), and the
// export of rows with related fields and their import into a table.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/dbf/error.h"

using fx::Backend;

namespace {

data::TableDef postDef() {
    data::TableDef d;
    d.name = "rDol";
    d.fields = {{"cDol", 'N', 4, 0}, {"Dol", 'C', 100, 0}, {"Status", 'N', 1, 0}};
    d.tags = {{"cDol", "cDol"}, {"Dol", "Dol"}};
    return d;
}

data::Record post(int code, const QString& name, int status) {
    data::Record r;
    r.set("cDol", code);
    r.set("Dol", name);
    r.set("Status", status);
    return r;
}

data::Record worker(const QString& fam, int cDol, int cUtochDol) {
    data::Record r = fx::toRecord({fam, "", "", cDol, 1, 1, QDate()});
    r.set("cUtochDol", cUtochDol);
    return r;
}

class Relations : public ::testing::TestWithParam<Backend> {
  protected:
    QTemporaryDir dir;
    data::Session s;
    data::Cursor* lrv = nullptr;
    data::Cursor* dol = nullptr;

    void SetUp() override {
        dol = &fx::openFilled(s, dir, GetParam(), postDef(),
                              {post(20, "Медсестра", 3), post(10, "Врач-терапевт", 2),
                               post(4049, "Главный врач", 1), post(4051, "Заместитель главного врача", 1)});
        // Set before any relation is made: the relation's key is looked up through the tag the
        // child is ordered by.
        dol->setOrder("cDol");
        // Appended out of name order, so record numbers and the Fio order differ: Ж is record 1, А
        // 2, Б 3, В 4, Г 5, Д 6 and Е 7. Post 999 of Е has no row in the dictionary.
        lrv =
            &fx::openFilled(s, dir, GetParam(), fx::registerDef(),
                            {worker("Ж", 4051, 0), worker("А", 10, 0), worker("Б", 10, 5), worker("В", 20, 0),
                             worker("Г", 4049, 0), worker("Д", 20, 1), worker("Е", 999, 0)});
        lrv->setOrder("Fio");
    }
};

TEST_P(Relations, TheChildFollowsTheParent) {
    lrv->setRelation("cDol", *dol);
    lrv->goTop();
    EXPECT_EQ(lrv->value("Fam").text(), "А");
    EXPECT_EQ(dol->value("Dol").text(), "Врач-терапевт");
    lrv->skip(3);
    EXPECT_EQ(lrv->value("Fam").text(), "Г");
    EXPECT_EQ(dol->value("Dol").text(), "Главный врач");
    EXPECT_TRUE(dol->found());
    ASSERT_TRUE(lrv->seek(core::Value("Е"), data::SeekMode::Prefix));
    EXPECT_TRUE(dol->eof());  // post 999 is not in the dictionary
    EXPECT_FALSE(dol->found());
    // With the child at end of file its number field reads as 0, so an expression over a missing
    // post gives a value, not an error.
    EXPECT_EQ(s.eval("rDol.Status", lrv).toInt(), 0);
    lrv->goBottom();
    EXPECT_EQ(lrv->value("Fam").text(), "Ж");
    EXPECT_EQ(dol->value("cDol").toInt(), 4051);
    lrv->skip(1);
    EXPECT_TRUE(lrv->eof());
    EXPECT_TRUE(dol->eof());
    lrv->skip(-1);
    EXPECT_EQ(dol->value("cDol").toInt(), 4051);
    // goTo takes a record number, not a place in the order: record 4 is В with post 20.
    lrv->goTo(4);
    EXPECT_EQ(dol->value("Dol").text(), "Медсестра");

    // lrv already moves dol; a relation back would make each move set off the other without end.
    EXPECT_THROW(dol->setRelation("cDol", *lrv), core::Error);  // would close a ring
    EXPECT_THROW(lrv->setRelation("cDol", *lrv), core::Error);

    // Closing the child takes the relation with it.
    s.close(dol->area());
    lrv->goTop();
    EXPECT_EQ(lrv->value("Fam").text(), "А");
}

TEST_P(Relations, RelationsChainThroughAChild) {
    data::TableDef g;
    g.name = "aGrup";
    g.fields = {{"Status", 'N', 1, 0}, {"Name", 'C', 20, 0}};
    g.tags = {{"Status", "Status"}};
    data::Cursor& grup = s.useTemp(g);
    for (auto [st, name] : {std::pair{1, "Администрация"}, {2, "Врачи"}, {3, "Средние"}}) {
        data::Record r;
        r.set("Status", st);
        r.set("Name", QString(name));
        grup.appendRecord(r);
    }
    grup.setOrder("Status");
    dol->setRelation("Status", grup);
    lrv->setRelation("cDol", *dol);
    lrv->goTop();
    // One move of lrv goes down both relations: А has post 10, that post has Status 2, and group 2
    // is Врачи.
    EXPECT_EQ(grup.value("Name").text(), "Врачи");
    ASSERT_TRUE(lrv->seek(core::Value("Ж"), data::SeekMode::Prefix));
    EXPECT_EQ(grup.value("Name").text(), "Администрация");
    EXPECT_EQ(s.eval("trim(aGrup.Name) + '/' + trim(rDol.Dol)", lrv).text(),
              "Администрация/Заместитель главного врача");
    ASSERT_TRUE(lrv->seek(core::Value("Е"), data::SeekMode::Prefix));
    EXPECT_TRUE(grup.eof());  // no post, so no group
}

TEST_P(Relations, TheDoctorFilterReadsTheRelatedDictionary) {
    lrv->setRelation("cDol", *dol);
    // .and. binds tighter than .or., so the test for cUtochDol 0 or 1 limits just the first term.
    // А passes by Status 2 with 0; Б has Status 2 but 5 and fails; Г and Ж pass by post code; Д
    // has Status 3 but passes by cUtochDol=1; В and Е meet no term.
    s.variables().set(
        "StrVrach", core::Value("rDol.Status=2 .and. inlist(cUtochDol,0,1) .or. inlist(cDol,4049,4051) .or. "
                                "cUtochDol=1"));
    lrv->setFilter(s.variables().get("StrVrach").text());
    EXPECT_EQ(fx::column(*lrv, "Fam"), QStringList({"А", "Г", "Д", "Ж"}));
    EXPECT_EQ(lrv->count(), 4);
    lrv->goBottom();
    // The step back from Ж passes over the hidden Е to Д. The child must match the row landed on,
    // whatever records the filter looked at on the way.
    lrv->skip(-1);
    EXPECT_EQ(lrv->value("Fam").text(), "Д");
    EXPECT_EQ(dol->value("Dol").text(), "Медсестра");
    EXPECT_TRUE(lrv->seek(core::Value("Г"), data::SeekMode::Prefix));
    EXPECT_FALSE(lrv->seek(core::Value("Б"), data::SeekMode::Prefix));  // filtered out
    // A filter on a field of the child alone.
    lrv->setFilter("rDol->Status = 3");
    EXPECT_EQ(fx::column(*lrv, "Fam"), QStringList({"В", "Д"}));
}

TEST_P(Relations, ExportFollowsOrderFilterAndRelations) {
    lrv->setRelation("cDol", *dol);
    // Leaves А, Б, В, Д and Е, as Г and Ж have codes above 4000. The cursor is then put on the
    // second, Б, to show that the export walks all the rows and comes back.
    lrv->setFilter("cDol < 4000");
    lrv->goTop();
    lrv->skip(1);
    uint32_t here = lrv->recno();
    data::Rows rows = data::exportRows(*lrv, {"Fam", "rDol.Dol", "rDol->Status", "cDol * 2"});
    EXPECT_EQ(rows.columns, QStringList({"Fam", "rDol.Dol", "rDol->Status", "cDol * 2"}));
    ASSERT_EQ(rows.rows.size(), 5u);
    EXPECT_EQ(rows.rows[0][0].text(), "А");
    EXPECT_EQ(rows.rows[0][1].text().trimmed(), "Врач-терапевт");
    EXPECT_EQ(rows.rows[0][2].toInt(), 2);
    EXPECT_EQ(rows.rows[3][0].text(), "Д");
    EXPECT_EQ(rows.rows[3][3].toInt(), 40);
    EXPECT_EQ(rows.rows[4][1].text().trimmed(), "");  // no such post
    EXPECT_EQ(lrv->recno(), here);

    data::Rows all = data::exportRows(*dol);
    EXPECT_EQ(all.columns.join(",").toLower(), "cdol,dol,status");
    EXPECT_EQ(all.rows.size(), 4u);
}

TEST_P(Relations, ImportConvertsValuesAndWritesNothingWhenARowIsBad) {
    data::Rows in;
    // Columns are matched by name, without regard to case or position: "cdol" fills cDol, and
    // COL_UNKNOWN, which the table lacks, is passed over. The first row brings numbers as text,
    // the second a number for the text field.
    in.columns = {"Status", "COL_UNKNOWN", "cdol", "Dol"};
    in.rows = {{core::Value("1"), core::Value("x"), core::Value("7"), core::Value("Провизор")},
               {core::Value(2), core::Value(), core::Value(8), core::Value(12345)}};
    EXPECT_EQ(data::importRows(*dol, in), 2);
    EXPECT_TRUE(dol->seek(core::Value(8)));
    EXPECT_EQ(dol->value("Dol").text(), "12345");
    EXPECT_EQ(dol->value("Status").toInt(), 2);
    EXPECT_TRUE(dol->seek(core::Value(7)));
    EXPECT_EQ(dol->value("Dol").text(), "Провизор");

    data::Rows bad;
    bad.columns = {"cDol", "Dol"};
    // The first row is good on its own; the second fails to convert, and the message counts rows
    // from 1.
    bad.rows = {{core::Value(9), core::Value("ok")}, {core::Value("девять"), core::Value("no")}};
    try {
        data::importRows(*dol, bad);
        FAIL();
    } catch (const data::Error& e) {
        EXPECT_EQ(e.kind(), data::Error::Kind::BadImport);
        EXPECT_TRUE(e.message().contains("Строка 2"));
    }
    bad.rows = {{core::Value(99999), core::Value("too wide for N(4)")}};
    EXPECT_THROW(data::importRows(*dol, bad), data::Error);
    // The four posts of SetUp plus the two imported above: the good row with code 9 in the refused
    // import was not added either.
    EXPECT_EQ(dol->recordCount(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Backends, Relations, ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& info) { return std::string(fx::backendName(info.param)); });

}  // namespace
