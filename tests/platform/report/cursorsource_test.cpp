/*
 * Prints a report from a real session cursor through the walker into a sink that records the
 * texts. The order, filter and relation are set on the cursor first, then the cursor is selected,
 * because the source is given only the session. The recorded strings show the combined effect of
 * all of these, and the last checks look at the state the walk leaves in the session.
 */
#include "platform/report/cursorsource.h"

#include <gtest/gtest.h>

#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "platform/report/walker.h"

using namespace report;
using core::Value;

namespace {

data::Record row(int otd, const QString& fam, int oklad, int cDol) {
    data::Record r;
    r.set("cOtd", otd);
    r.set("Fam", fam);
    r.set("Oklad", oklad);
    r.set("cDol", cDol);
    return r;
}

}  // namespace

TEST(CursorSource, WalksTheSelectedCursorInOrderFilterAndRelations) {
    data::Session s;
    data::TableDef dol;
    dol.name = "rDol";
    dol.fields = {{"cDol", 'N', 4, 0}, {"Dol", 'C', 40, 0}};
    dol.tags = {data::TagDef{"cDol", "cDol", "", false, false}};
    data::Cursor& d = s.useTemp(dol);
    for (auto [c, n] : {std::pair{1, "Врач"}, std::pair{2, "Медсестра"}}) {
        data::Record r;
        r.set("cDol", c);
        r.set("Dol", QString::fromUtf8(n));
        d.appendRecord(r);
    }
    // The order on the dictionary has the same key, cDol, that the relation below passes to it;
    // through it rDol.Dol follows the current worker.
    d.setOrder("cDol");
    data::TableDef def;
    def.name = "SpisTmp";
    def.fields = {{"cOtd", 'N', 4, 0}, {"Fam", 'C', 30, 0}, {"Oklad", 'N', 10, 2}, {"cDol", 'N', 4, 0}};
    // STR(cOtd,4) pads the number to a fixed width, so the text key sorts by department and then
    // by name. The group header breaks when cOtd changes, so rows of one department must stand
    // together.
    def.tags = {data::TagDef{"Fam", "Fam", "", false, false},
                data::TagDef{"Otd", "STR(cOtd,4)+Fam", "", false, false}};
    data::Cursor& c = s.useTemp(def);
    for (const auto& r : {row(2, "Яковлев", 300, 1), row(1, "Борисов", 100, 2), row(2, "Андреев", 200, 2),
                          row(1, "Волков", 50, 1), row(1, "Гусев", 70, 1)})
        c.appendRecord(r);
    c.setOrder("Otd");
    // Drops the row with 50, leaving four of the five.
    c.setFilter("Oklad > 60");
    c.setRelation("cDol", d);
    s.select("SpisTmp");
    s.variables().set("Lpu", Value("Больница"));

    Layout l = parseLayout(R"js({
      "bands":[
        {"kind":"title","height":1250,"objects":[{"type":"field","expr":"m.Lpu","x":0,"y":0,"w":9000,"h":1250}]},
        {"kind":"groupHeader","expr":"cOtd","height":1250,"objects":[
          {"type":"field","expr":"\"Отд \" + STR(cOtd,1)","x":0,"y":0,"w":9000,"h":1250}]},
        {"kind":"detail","height":1250,"objects":[
          {"type":"field","expr":"ALLTRIM(Fam) + \" \" + ALLTRIM(rDol.Dol)","x":0,"y":0,"w":9000,"h":1250}]},
        {"kind":"groupFooter","height":1250,"objects":[
          {"type":"field","expr":"nSum","x":0,"y":0,"w":9000,"h":1250}]},
        {"kind":"pageFooter","height":1250,"objects":[
          {"type":"label","text":"Стр. _pageno","x":0,"y":0,"w":9000,"h":1250},
          {"type":"field","expr":"_PAGENO","x":20000,"y":0,"w":9000,"h":1250}]}],
      "variables":[{"name":"nSum","value":"nSum + Oklad","initial":"0","reset":"outer"}]})js",
                           "Spis");
    CursorSource src(s);
    RecordingSink sink;
    WalkResult r = walkReport(l, src, sink);
    EXPECT_EQ(r.rows, 4);
    // The first group sums 100 + 70 = 170. The variable is reset when the group changes, so the
    // second prints 200 + 300 = 500 and not 670. The page number is filled in both inside the
    // label's text and as a field.
    EXPECT_EQ(sink.textStrings(),
              QStringList({"Больница", "Отд 1", "Борисов Медсестра", "Гусев Врач", "170", "Отд 2",
                           "Андреев Медсестра", "Яковлев Врач", "500", "Стр. 1", "1"}));
    // The walk must leave the caller's work area selected.
    EXPECT_EQ(s.selectedArea(), c.area());
    // The report variable stays in the session after the walk, with the value of the last group.
    EXPECT_EQ(s.variables().get("nSum"), Value(core::Decimal(500)));
}
