/*
 * Builds small report layouts as JSON, walks them over an in-memory row source, and compares what
 * a recording sink received with hand-computed positions and texts. The helpers form a chain:
 * object builders feed a band, bands feed a parsed layout, and the walk sends its output to the
 * sink, which the tests read back. Other tests take the loader alone, or call the classifying
 * functions on a single record. A source serves one walk here; wherever a layout is walked again,
 * a new source and sink are made first.
 */
#include "platform/report/walker.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "tests/platform/report/memory_source.h"

using namespace report;
using core::Value;
using reporttest::MemorySource;
using reporttest::Row;

namespace {

// Small builders of layout JSON; lengths in 1/10000 inch (1250 = 9 points).
QString obj(const QString& type, const QString& key, const QString& text, int y, const QString& extra = {}) {
    // Backslashes are doubled before quotes are escaped. In the other order the backslashes added
    // for the quotes would be doubled too, and an expression such as "OH " + cOtd would end its
    // JSON string early.
    QString t = text;
    t.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
    // The fixed keys come first and extra last, so a test that passes "x":20000 repeats a key
    // already written as 1000 and counts on the later value. An empty extra adds no comma, which
    // keeps the JSON valid.
    return QStringLiteral(R"({"type":"%1","%2":"%3","x":1000,"y":%4,"w":10000,"h":1250%5})")
        .arg(type, key, t)
        .arg(y)
        .arg(extra.isEmpty() ? QString() : QStringLiteral(",") + extra);
}
QString lbl(const QString& text, int y = 0, const QString& extra = {}) {
    return obj("label", "text", text, y, extra);
}
QString fld(const QString& expr, int y = 0, const QString& extra = {}) {
    return obj("field", "expr", expr, y, extra);
}
// Objects give y relative to the top of this band. Group bands pass their "expr" through extra.
QString band(const QString& kind, int height, const QStringList& objects, const QString& extra = {}) {
    return QStringLiteral(R"({"kind":"%1","height":%2,"objects":[%3]%4})")
        .arg(kind)
        .arg(height)
        .arg(objects.join(','))
        .arg(extra.isEmpty() ? QString() : QStringLiteral(",") + extra);
}
Layout layout(const QStringList& bands, const QString& vars = QStringLiteral("[]"),
              const QString& orient = "portrait") {
    // The name given here is what a WalkError must report as its layout, so the failing-expression
    // test depends on this exact text.
    return parseLayout(QStringLiteral(R"({"page":{"orientation":"%1"},"bands":[%2],"variables":%3})")
                           .arg(orient, bands.join(','), vars)
                           .toUtf8(),
                       QStringLiteral("Тест"));
}

// The second list runs parallel to the column names, with Oklad as a number and the others as
// text. Each row must keep the same column order.
MemorySource staff(std::vector<Row> rows) {
    return MemorySource({"cOtd", "cDol", "Fam", "Oklad", "Prim"},
                        {Value(""), Value(""), Value(""), Value(0), Value("")}, std::move(rows));
}

// The rows are ordered so that cOtd changes only before row 4 while cDol changes only before row
// 3. Rows 3 and 4 thus share cDol "2" across an outer change. Oklad adds up to 60 for A and 40 for
// B, sums the group tests rely on.
std::vector<Row> fourRows() {
    return {{"A", "1", "Ф1", 10, ""},
            {"A", "1", "Ф2", 20, ""},
            {"A", "2", "Ф3", 30, ""},
            {"B", "2", "Ф4", 40, ""}};
}

// "page|y|text" per placed text, y in points with one decimal.
QStringList trace(const RecordingSink& sink) {
    // Only text events are kept, in the order the sink received them, so a page footer shows up
    // where it was printed and not sorted by height.
    QStringList out;
    for (const auto& e : sink.events())
        if (e.kind == RecordingSink::Kind::Text)
            out << QStringLiteral("%1|%2|%3").arg(e.page).arg(e.text.y, 0, 'f', 1).arg(e.text.text);
    return out;
}

// The sink stays with the caller, which can still ask it for page counts. A walk that does not
// finish is recorded as a failure, yet the trace is returned so that the comparison shows how far
// it got.
QStringList run(const Layout& l, MemorySource& src, RecordingSink& sink) {
    walkReport(l, src, sink);
    EXPECT_TRUE(sink.finished());
    return trace(sink);
}

}  // namespace

// Every band record adds its own bar to the running position. The title is 2500 high, so the made
// page header starts at 2500 plus one bar; it has no height itself, so the detail starts at 2500
// plus two bars.
TEST(Loader, FlatRecordsCarryAbsolutePositionsWithBandBars) {
    Layout l = layout({band("title", 2500, {lbl("Заголовок", 1250)}), band("detail", 1250, {fld("Fam")})});
    // title, page header (made), detail, page footer (made)
    std::vector<double> bandTops;
    // No record here lies at a negative position, so -1 left over at the end means that the loop
    // met no such record.
    double fieldVpos = -1, labelVpos = -1;
    for (const auto& r : l.records) {
        if (r.objType == ObjType::Band) bandTops.push_back(r.vpos);
        if (r.objType == ObjType::Field) fieldVpos = r.vpos;
        if (r.objType == ObjType::Label) {
            labelVpos = r.vpos;
            // A label is stored as a quoted string expression, which lets labels and fields share
            // the expr member.
            EXPECT_EQ(r.expr, QStringLiteral("\"Заголовок\""));
        }
    }
    // This has to stop the test on a wrong count, because the next lines index into the vector.
    ASSERT_EQ(bandTops.size(), 4u);
    EXPECT_DOUBLE_EQ(bandTops[1], 2500 + kBandBar);
    EXPECT_DOUBLE_EQ(bandTops[2], 2500 + 2 * kBandBar);
    EXPECT_DOUBLE_EQ(fieldVpos, 2500 + 2 * kBandBar);
    // The label is 1250 down in the first band, and that band starts at 0 with no bar above it.
    EXPECT_DOUBLE_EQ(labelVpos, 1250);
    EXPECT_EQ(l.records.front().objType, ObjType::General);
    EXPECT_TRUE(l.records.front().expr.contains("ORIENTATION=0"));
}

TEST(Loader, RejectsBadLayouts) {
    // The inputs range from text that is no JSON, through broken band rules, to values and keys
    // the loader does not know, such as the object type "circle" or the key "wrap". The last one
    // shows that an unknown key is an error and is not skipped.
    const char* cases[] = {
        "not json",
        R"({"bands":[{"kind":"detail","height":100},{"kind":"title","height":100}]})",  // order
        R"({"bands":[{"kind":"groupHeader","height":100}]})",                           // no expression
        R"({"bands":[{"kind":"detail","height":100,"objects":[{"type":"label","y":500}]}]})",  // outside band
        R"({"bands":[{"kind":"detail","height":100,"objects":[{"type":"circle"}]}]})",
        R"({"page":{"orientation":"sideways"}})",
        R"({"page":{"paper":"Letter"}})",
        R"({"variables":[{"name":"x","value":"1","reset":"never"}]})",
        R"({"bands":[{"kind":"detail","height":100,"objects":[{"type":"field","expr":"a","wrap":1}]}]})",
    };
    for (const char* c : cases) EXPECT_THROW(parseLayout(c, "Плохой"), core::Error) << c;
}

TEST(Loader, LoadsByNameCaseInsensitivelyAndRefusesPaths) {
    // The folder is state outside the test, so it is set before the first load and cleared at the
    // end.
    setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
    Layout l = loadLayout(QStringLiteral("spisokrabot"));
    // The layout keeps the name as the caller wrote it, not the spelling used on disk.
    EXPECT_EQ(l.name, QStringLiteral("spisokrabot"));
    EXPECT_GT(l.records.size(), 5u);
    // This path leads back into the same folder, so the error comes from the path in the name and
    // not from a missing layout.
    EXPECT_THROW(loadLayout(QStringLiteral("../layouts/SpisokRabot")), core::Error);
    EXPECT_THROW(loadLayout(QStringLiteral("НетТакого")), core::Error);
    setLayoutsDir(QString());
}

TEST(Walker, BandWindowsAndPlacement) {
    struct Case {
        const char* name;
        QStringList bands;
        QStringList expected;
    };
    // Positions follow from adding up heights. In the first case the header takes 18 points, the
    // rows stand at 18, 27, 36 and 45, and the summary follows at 54. The page footer hangs from
    // the bottom instead: 841.9 - 40 - 9 = 792.9 on portrait A4. In the last case "Итого A" is
    // printed after the cursor has reached the first row of B, yet shows A.
    const Case cases[] = {
        {"no title",
         {band("pageHeader", 2500, {lbl("Шапка")}), band("detail", 1250, {fld("Fam")}),
          band("pageFooter", 1250, {lbl("Подвал")}), band("summary", 1250, {lbl("Итог")})},
         {"1|0.0|Шапка", "1|18.0|Ф1", "1|27.0|Ф2", "1|36.0|Ф3", "1|45.0|Ф4", "1|54.0|Итог",
          "1|792.9|Подвал"}},
        {"title and object low in its band",
         {band("title", 2500, {lbl("Заголовок", 1250)}), band("pageHeader", 1250, {lbl("Шапка")}),
          band("detail", 1250, {fld("Fam")})},
         {"1|9.0|Заголовок", "1|18.0|Шапка", "1|27.0|Ф1", "1|36.0|Ф2", "1|45.0|Ф3", "1|54.0|Ф4"}},
        {"one group",
         {band("groupHeader", 1250, {fld("\"Отд \" + cOtd")}, R"("expr":"cOtd")"),
          band("detail", 1250, {fld("Fam")}), band("groupFooter", 1250, {fld("\"Итого \" + cOtd")})},
         {"1|0.0|Отд A", "1|9.0|Ф1", "1|18.0|Ф2", "1|27.0|Ф3", "1|36.0|Итого A", "1|45.0|Отд B", "1|54.0|Ф4",
          "1|63.0|Итого B"}},
    };
    for (const Case& c : cases) {
        MemorySource src = staff(fourRows());
        RecordingSink sink;
        EXPECT_EQ(run(layout(c.bands), src, sink), c.expected) << c.name;
    }
}

TEST(Walker, TwoGroupLevelsWithVariables) {
    // Group headers are listed outer first and footers inner first, the order in which they print.
    // nAll is reset by the outer group like nSumOut, so the summary shows 40, the sum of B alone,
    // and not 100.
    Layout l = layout({band("groupHeader", 1250, {fld("\"OH \" + cOtd"), fld("nSumOut", 0, R"("x":20000)")},
                            R"("expr":"cOtd")"),
                       band("groupHeader", 1250, {fld("\"IH \" + cDol")}, R"("expr":"cDol")"),
                       band("detail", 1250, {fld("Fam")}),
                       band("groupFooter", 1250, {fld("\"IF \" + cDol"), fld("nKolIn", 0, R"("x":20000)")}),
                       band("groupFooter", 1250, {fld("\"OF \" + cOtd"), fld("nSumOut", 0, R"("x":20000)")}),
                       band("summary", 1250, {fld("nAll")})},
                      R"([{"name":"nSumOut","value":"nSumOut + Oklad","initial":"0","reset":"outer"},
                          {"name":"nAll","value":"nAll + Oklad","initial":"0","reset":"outer"},
                          {"name":"nKolIn","value":"nKolIn + 1","initial":"0","reset":"inner"}])");
    MemorySource src = staff(fourRows());
    RecordingSink sink;
    walkReport(l, src, sink);
    // The outer change from A to B with the inner value "2" on both sides still closes and opens
    // the inner group; footers show the previous row, headers the values before the reset.
    EXPECT_EQ(sink.textStrings(), QStringList({"OH A", "0",    "IH 1", "Ф1",   "Ф2", "IF 1", "2",  "IH 2",
                                               "Ф3",   "IF 2", "1",    "OF A", "60", "OH B", "60", "IH 2",
                                               "Ф4",   "IF 2", "1",    "OF B", "40", "40"}));
}

TEST(Walker, VariablesWithoutGroupsAndInnerVariablesWithOneLevel) {
    // The group header has neither height nor objects and still splits the rows by cOtd. The value
    // of nFirst is nFirst itself, so only a reset changes it: it takes Oklad 10 at the start and
    // Oklad 40 when B begins.
    Layout l = layout({band("groupHeader", 0, {}, R"("expr":"cOtd")"), band("detail", 0, {}),
                       band("groupFooter", 1250,
                            {fld("nKol"), fld("nIn", 0, R"("x":20000)"), fld("nFirst", 0, R"("x":40000)")}),
                       band("summary", 1250, {fld("nFirst")})},
                      R"([{"name":"nKol","value":"nKol + 1","initial":"0","reset":"outer"},
                          {"name":"nIn","value":"nIn + 1","initial":"0","reset":"inner"},
                          {"name":"nFirst","value":"nFirst","initial":"Oklad","reset":"outer"}])");
    MemorySource src = staff(fourRows());
    RecordingSink sink;
    walkReport(l, src, sink);
    // A detail band of height 0 still walks the rows; an inner variable in a one-level layout
    // is not read, so a field naming it prints empty; the initial value sees the report cursor.
    EXPECT_EQ(sink.textStrings(), QStringList({"3", "", "10", "1", "", "40", "40"}));
    // The empty text alone could also come from a variable that holds an empty value; this check
    // proves that nIn was never created in the source.
    EXPECT_FALSE(src.hasVariable("nIn"));
}

TEST(Walker, PageFillFooterHeaderAndPageNumbers) {
    // _pageno works both as a field expression and inside the text of a label, and in either
    // letter case.
    Layout l =
        layout({band("pageHeader", 2500, {lbl("Шапка"), fld("_pageno", 0, R"("x":30000)")}),
                band("detail", 10000, {fld("Fam")}),
                band("pageFooter", 2500, {lbl("Страница _pageno"), fld("_PAGENO", 0, R"("x":30000)")})});
    std::vector<Row> rows;
    // Each row is 72 points high. Below the 18 point header the tenth ends at 738; an eleventh
    // would end at 810, past the footer top at 783.9, so rows 11 and 12 go to page 2.
    for (int i = 1; i <= 12; ++i) rows.push_back({"A", "1", QStringLiteral("Р%1").arg(i), i, ""});
    MemorySource src = staff(rows);
    RecordingSink sink;
    QStringList t = run(l, src, sink);
    EXPECT_EQ(sink.pages(), 2);
    QStringList expected = {"1|0.0|Шапка", "1|0.0|1"};
    // The first page holds exactly ten rows, each at 18 + 72 * i, so the last one starts at 666.
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("1|%1|Р%2").arg(18.0 + 72 * i, 0, 'f', 1).arg(i + 1);
    expected << "1|783.9|Страница 1"
             << "1|783.9|1"
             << "2|0.0|Шапка"
             << "2|0.0|2"
             << "2|18.0|Р11"
             << "2|90.0|Р12"
             << "2|783.9|Страница 2"
             << "2|783.9|2";
    EXPECT_EQ(t, expected);
    // Landscape breaks at 595.3 - 40: a page holds 7 rows.
    MemorySource src2 = staff(rows);
    RecordingSink wide;
    Layout land = layout({band("pageHeader", 2500, {lbl("Шапка")}), band("detail", 10000, {fld("Fam")})},
                         "[]", "landscape");
    walkReport(land, src2, wide);
    EXPECT_EQ(wide.pages(), 2);
    // The eight texts are the header and seven rows. The seventh row ends at 18 + 7 * 72 = 522,
    // below the limit of 555.3, while an eighth would end at 594.
    EXPECT_EQ(wide.texts(1).size(), 8u);
}

TEST(Walker, BlankLineCloseUp) {
    struct Case {
        const char* name;
        QStringList detail;
        int height;
        QStringList expected;
    };
    // A printed band is 18 points high here. In the first two cases row b has an empty Prim and
    // takes only 9, so c's band starts at 27. In the third case the drawn line stops the close-up:
    // b stays in its second line at 27 and the next band starts at 36. In the fourth the held-back
    // row 1 takes 9 points, the height of its objects and not of the whole band; with noRepeat it
    // takes none.
    const Case cases[] = {
        {"blank first line closes up",
         {fld("Prim", 0, R"("noRepeat":true)"), fld("Fam", 1250)},
         2500,
         {"x@0.0", "a@9.0", "b@18.0", "y@27.0", "c@36.0"}},
        {"blank last line gives back its height",
         {fld("Fam"), fld("Prim", 1250, R"("noRepeat":true)")},
         2500,
         {"a@0.0", "x@9.0", "b@18.0", "c@27.0", "y@36.0"}},
        {"a line in the band keeps the room",
         {R"({"type":"line","x":0,"y":0,"w":10000,"h":104.167,"pen":{"size":1,"pattern":8}})",
          fld("Prim", 0, R"("noRepeat":true)"), fld("Fam", 1250)},
         2500,
         {"x@0.0", "a@9.0", "b@27.0", "y@36.0", "c@45.0"}},
        {"held back without noRepeat keeps the room",
         {fld("Prim", 0, R"("printWhen":"Oklad > 15")"),
          fld("Fam", 0, R"("x":20000,"printWhen":"Oklad > 15")")},
         2500,
         {"x@9.0", "c@9.0", "y@27.0", "c@27.0"}},
        {"held back with noRepeat takes no room",
         {fld("Prim", 0, R"("printWhen":"Oklad > 15","noRepeat":true)"),
          fld("Fam", 0, R"("x":20000,"printWhen":"Oklad > 15","noRepeat":true)")},
         2500,
         {"x@0.0", "c@0.0", "y@18.0", "c@18.0"}},
    };
    for (const Case& c : cases) {
        MemorySource src =
            staff({{"A", "1", "a", 10, "x"}, {"A", "1", "b", 20, ""}, {"A", "1", "c", 30, "y"}});
        // the last two cases: rows 2 and 3 have Oklad > 15; Fam "c" for both to keep the table short
        if (QString(c.name).startsWith("held"))
            src = staff({{"A", "1", "a", 10, "w"}, {"A", "1", "c", 20, "x"}, {"A", "1", "c", 30, "y"}});
        RecordingSink sink;
        walkReport(layout({band("detail", c.height, c.detail)}), src, sink);
        QStringList got;
        for (const auto& t : sink.texts()) got << QStringLiteral("%1@%2").arg(t.text).arg(t.y, 0, 'f', 1);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Walker, AlignmentAndPictures) {
    struct Case {
        QString picture;
        int offset;
        Align align;
        bool blankWhenZero;
    };
    // "@I" and "@J" decide the alignment themselves, with or without quotes around the picture.
    // Otherwise the offset decides, and its meaning depends on the picture: 2 gives Right beside
    // "@Z" but Center with no picture, and 1 gives Left beside "@!" but Right with no picture. An
    // offset of 7 falls back to Left.
    const Case cases[] = {{"@I", 0, Align::Center, false}, {"\"@J\"", 0, Align::Right, false},
                          {"@Z", 2, Align::Right, true},   {"@!", 1, Align::Left, false},
                          {"", 2, Align::Center, false},   {"", 1, Align::Right, false},
                          {"", 7, Align::Left, false}};
    for (const Case& c : cases) {
        LayoutRecord r;
        r.picture = c.picture;
        r.offset = c.offset;
        // Starting from false means that a true result can only have been set by the call.
        bool bwz = false;
        EXPECT_EQ(textAlignment(r, &bwz), c.align) << c.picture.toStdString() << c.offset;
        EXPECT_EQ(bwz, c.blankWhenZero) << c.picture.toStdString();
    }
    // "@Z" leaves a zero out; a zero without it prints; noRepeat leaves an empty text out.
    Layout l =
        layout({band("detail", 1250,
                     {fld("Oklad", 0, R"("picture":"@Z")"), fld("Oklad - 10", 0, R"("x":20000)"),
                      fld("Prim", 0, R"("x":40000,"noRepeat":true)"), fld("Prim", 0, R"("x":60000)")})});
    MemorySource src = staff({{"A", "1", "a", 0, ""}, {"A", "1", "b", 12, ""}});
    RecordingSink sink;
    walkReport(l, src, sink);
    // Row 1 places two texts: its zero Oklad and the noRepeat Prim are dropped, while -10 and the
    // plain empty Prim are placed. Row 2 places three, since 12 is not zero.
    EXPECT_EQ(sink.textStrings(), QStringList({"-10", "", "12", "2", ""}));
}

TEST(Walker, WideningOfLiterals) {
    struct Case {
        QString text;
        QString align;
        int widthUnits;
        // dx is how far the left edge moves and dw how much the width grows, both in points.
        double dx, dw;
    };
    // 10000 units = 72 points; 5000 = 36; 70000 = 504; 100000 = 720.
    const Case cases[] = {
        {"итого", "left", 10000, 0, 6},   {"ИТОГО", "left", 10000, 0, 12},
        {"итого", "left", 5000, 0, 3},    {"итого", "left", 70000, 0, 19},
        {"итого", "left", 100000, 0, 23}, {"итого", "center", 10000, -4, 8},
        {"итого", "center", 5000, -1, 2}, {"итого", "center", 70000, -6, 12},
        {"итого", "right", 10000, -6, 6}, {"123", "right", 5000, -3, 6},
    };
    for (const Case& c : cases) {
        // The label is written out by hand because the helper fixes the width at 10000, and the
        // width is what varies here.
        Layout l =
            layout({band("detail", 1250,
                         {QStringLiteral(R"({"type":"label","text":"%1","x":10000,"y":0,"w":%2,"h":1250,)"
                                         R"("align":"%3"})")
                              .arg(c.text)
                              .arg(c.widthUnits)
                              .arg(c.align)})});
        MemorySource src = staff({{"A", "1", "a", 0, ""}});
        RecordingSink sink;
        walkReport(l, src, sink);
        // The next line takes the first text, so an empty list has to end the test.
        ASSERT_EQ(sink.texts().size(), 1u);
        const TextItem t = sink.texts().front();
        EXPECT_NEAR(t.x - 72, c.dx, 1e-9) << c.text.toStdString() << " " << c.align.toStdString();
        // One unit is 0.0072 points, so the subtraction leaves only the widening.
        EXPECT_NEAR(t.w - 0.0072 * c.widthUnits, c.dw, 1e-9)
            << c.text.toStdString() << " " << c.align.toStdString();
        EXPECT_TRUE(t.literal);
    }
    // A field expression is not widened.
    MemorySource src = staff({{"A", "1", "a", 0, ""}});
    RecordingSink sink;
    walkReport(layout({band("detail", 1250, {fld("Fam")})}), src, sink);
    EXPECT_DOUBLE_EQ(sink.texts().front().w, 72);
}

TEST(Walker, FontStylesAndLines) {
    struct Case {
        int style;
        bool b, i, u, s;
    };
    // The style is a sum of bits: 1 bold, 2 italic, 4 underline and 128 strike-out. So 133 = 128 +
    // 4 + 1 is bold, underlined and struck out, but not italic.
    const Case cases[] = {{1, true, false, false, false},   {3, true, true, false, false},
                          {6, false, true, true, false},    {7, true, true, true, false},
                          {128, false, false, false, true}, {133, true, false, true, true}};
    for (const Case& c : cases) {
        LayoutRecord r;
        r.fontStyle = c.style;
        FontSpec f = FontSpec::fromRecord(r);
        EXPECT_EQ(std::make_tuple(f.bold, f.italic, f.underline, f.strikeOut),
                  std::make_tuple(c.b, c.i, c.u, c.s))
            << c.style;
    }
    struct LineCase {
        double w, h;
        int pen;
        LineDir dir;
    };
    // A box is a line when its thin side matches the pen: 104.167 for size 1, twice that, 208.334,
    // for size 2. A side of 300 fails for size 2, and a pen of 0 never makes a line. The last box
    // has both sides close to one pen width, so it has no direction.
    const LineCase lines[] = {{104.167, 5000, 1, LineDir::Vertical},
                              {5000, 208.334, 2, LineDir::Horizontal},
                              {5000, 300, 2, LineDir::Neither},
                              {104.167, 5000, 0, LineDir::Neither},
                              {104.18, 104.15, 1, LineDir::Neither}};
    for (const LineCase& c : lines) {
        LayoutRecord r;
        r.width = c.w;
        r.height = c.h;
        r.penSize = c.pen;
        EXPECT_EQ(classifyLine(r), c.dir) << c.w << " " << c.h << " " << c.pen;
    }
}

TEST(Walker, EmptyCursorPrintsTheFixedBands) {
    // Without rows, only the detail band is missing from the output. Each group header and footer
    // prints once, still nested outer, inner, inner, outer, and cOtd adds nothing after "OH". The
    // page footer comes after the summary, because it closes the page.
    Layout l = layout({band("title", 1250, {lbl("T")}), band("pageHeader", 1250, {lbl("PH")}),
                       band("groupHeader", 1250, {fld("\"OH\" + cOtd")}, R"("expr":"cOtd")"),
                       band("groupHeader", 1250, {lbl("IH")}, R"("expr":"cDol")"),
                       band("detail", 1250, {fld("Fam")}), band("groupFooter", 1250, {lbl("IF")}),
                       band("groupFooter", 1250, {lbl("OF")}), band("pageFooter", 1250, {lbl("PF")}),
                       band("summary", 1250, {lbl("S")})});
    MemorySource src = staff({});
    RecordingSink sink;
    WalkResult r = walkReport(l, src, sink);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(sink.textStrings(), QStringList({"T", "PH", "OH", "IH", "IF", "OF", "S", "PF"}));
}

TEST(Walker, FailingExpressionEndsTheOutput) {
    struct Case {
        const char* name;
        QStringList bands;
        QString vars;
        QString expression;
    };
    // The cases cover an unknown name, a condition that yields a number, an expression that breaks
    // off, and a number added to text. Each gives the expression exactly as the layout holds it,
    // since the error must carry it unchanged.
    const Case cases[] = {
        {"print-when",
         {band("detail", 1250, {fld("Fam", 0, R"("printWhen":"Nope > 1")")})},
         "[]",
         "Nope > 1"},
        {"print-when not logical",
         {band("detail", 1250, {fld("Fam", 0, R"("printWhen":"Oklad")")})},
         "[]",
         "Oklad"},
        {"group",
         {band("groupHeader", 1250, {}, R"("expr":"cOtd +")"), band("detail", 1250, {})},
         "[]",
         "cOtd +"},
        {"variable",
         {band("detail", 1250, {fld("Fam")})},
         R"([{"name":"n","value":"n + Fam","initial":"0"}])",
         "n + Fam"},
    };
    for (const Case& c : cases) {
        MemorySource src = staff(fourRows());
        RecordingSink sink;
        try {
            walkReport(layout(c.bands, c.vars), src, sink);
            // Reached only when the walk returns normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const WalkError& e) {
            EXPECT_EQ(e.layout(), QStringLiteral("Тест")) << c.name;
            EXPECT_EQ(e.expression(), c.expression) << c.name;
            EXPECT_TRUE(e.message().contains(c.expression)) << c.name;
        }
        // The sink must have been told of the abort by the time the error reaches the caller, so
        // that output already begun is not taken for a complete report.
        EXPECT_TRUE(sink.aborted()) << c.name;
        EXPECT_FALSE(sink.finished()) << c.name;
    }
    // A field that fails prints as empty text and the report goes on.
    MemorySource src = staff(fourRows());
    RecordingSink sink;
    walkReport(layout({band("detail", 1250, {fld("Nope + 1"), fld("Fam", 0, R"("x":20000)")})}), src, sink);
    EXPECT_TRUE(sink.finished());
    // Only the first row is compared. The failing field still places a text, an empty one, and the
    // field after it prints as usual.
    EXPECT_EQ(sink.textStrings().mid(0, 2), QStringList({"", "Ф1"}));
}

TEST(Walker, ProgressShowsTheRoundedShareWhenItsWholePartGrows) {
    // Three rows: 33.3 %, 66.7 % and 100 %; a title of three objects the same by objects.
    Layout l = layout({band("title", 3750, {lbl("A"), lbl("B", 1250), lbl("C", 2500)}),
                       band("detail", 1250, {fld("Fam")})});
    std::vector<Row> rows = fourRows();
    // Dropping the fourth row leaves three, so that the shares are thirds and rounding shows: 66.7
    // becomes 67.
    rows.pop_back();
    MemorySource src = staff(rows);
    RecordingSink sink;
    QStringList shown;
    WalkOptions opt;
    // The callback writes into shown by reference, and the same options serve both walks.
    opt.progress = [&shown](const QString& caption, int percent) {
        shown << caption + QStringLiteral(": ") + QString::number(percent);
    };
    walkReport(l, src, sink, opt);
    EXPECT_EQ(shown, QStringList({"Печать заголовка отчета: 33", "Печать заголовка отчета: 67",
                                  "Печать заголовка отчета: 100", "Обработано записей: 33",
                                  "Обработано записей: 67", "Обработано записей: 100"}));

    // Two hundred rows: nothing is shown before the first whole percent.
    std::vector<Row> many;
    for (int i = 0; i < 200; ++i) many.push_back({"A", "1", QStringLiteral("Ф%1").arg(i), i, ""});
    MemorySource big = staff(many);
    RecordingSink sink2;
    // Without this the six entries of the first walk would be counted again.
    shown.clear();
    walkReport(layout({band("detail", 1250, {fld("Fam")})}), big, sink2, opt);
    // Each row is half a percent, so the whole part grows on every second row and 200 rows give
    // 100 calls. Row 1 stands at 0.5, whose whole part is still 0, so the first call comes at row
    // 2 with 1.
    ASSERT_EQ(shown.size(), 100);
    EXPECT_EQ(shown.front(), QStringLiteral("Обработано записей: 1"));
}
