#pragma once
// Report layouts: the files data/layouts/<Name>.json and the flat list of layout records that
// the band walker and the office converters read.
//
// Format of a layout file (UTF-8 JSON; lengths in 1/10000 inch; y of an object relative to the
// top of its band):
//
//   { "page":   { "orientation": "portrait" | "landscape", "paper": "A4" },   // A4 only
//     "bands":  [ { "kind": "title" | "pageHeader" | "groupHeader" | "detail" | "groupFooter"
//                          | "pageFooter" | "summary",
//                   "height": 2500,
//                   "expr": "cOtd",                    // group headers only: the group expression
//                   "objects": [ OBJECT, ... ] }, ... ],
//     "variables": [ { "name": "nSum", "value": "nSum + Oklad", "initial": "0",
//                      "reset": "outer" | "inner" } ] }
//
//   OBJECT = { "type": "label" | "field" | "line" | "rect",
//              "x": 0, "y": 0, "w": 10000, "h": 1875,
//              "text": "Итого",            // label: the literal text
//              "expr": "Fam",              // field: the expression
//              "picture": "@Z",            // field/label: "@I" centre, "@J" right, "@Z" right, blank when 0
//              "align": "left" | "right" | "center",   // used when there is no picture (OFFSET 0/1/2)
//              "font": { "face": "Arial", "size": 10, "style": 1 },  // style: 1 bold, 2 italic,
//                                                                    // 4 underline, 128 strikethrough
//              "pen": { "size": 1, "pattern": 8 },   // line/rect: pattern 1 dotted, 2 dashed,
//                                                    // 3 dash-dot, 4 dash-dot-dot, 5+ solid, 0 none
//              "printWhen": "nSum > 0",    // optional print-when expression
//              "noRepeat": true,           // optional: remove the line when it comes out blank
//              "wrap": true }              // optional, texts: a long text breaks into lines
//                                          // between words within its box (the box's height
//                                          // holds them; the band does not grow)
//
// Bands must stand in this order: title, page header, outer group header, inner group header,
// detail, inner group footer, outer group footer, page footer, summary. Title, groups and summary
// are optional; a missing page header, detail or page footer becomes a band of height 0 (those
// three always exist in a layout). At most two group levels, each with one header and one footer
// (a footer may be omitted: it becomes height 0). Variables "outer" reset at a change of the
// outer group, "inner" at a change of the inner group.
//
// The loader turns this into records as the system's definition table holds them: VPOS is the
// absolute vertical position that includes the band bars (kBandBar per band above that has a
// bar), records are in ascending VPOS (stable), labels carry their text as a quoted literal in
// EXPR, and the general record (kind 1) carries "ORIENTATION=0|1".
#include <QString>
#include <vector>

namespace report {

// 1/10000 inch to points, and the strip between bands in the vertical coordinate.
inline constexpr double kUnitToPoints = 0.0072;
inline constexpr double kBandBar = 2082.65;         // layout units
inline constexpr double kBandBarPoints = 14.99508;  // the same in points
inline constexpr double kLineTestRatio = 104.167;   // layout units per unit of pen width
inline constexpr double kLineTestTolerance = 0.01;

enum class ObjType { General = 1, Label = 5, Line = 6, Rect = 7, Field = 8, Band = 9, Variable = 18 };
enum class BandCode {
    Title = 0,
    PageHeader = 1,
    GroupHeader = 3,
    Detail = 4,
    GroupFooter = 5,
    PageFooter = 7,
    Summary = 8
};
enum class Orientation { Portrait = 0, Landscape = 1 };
enum class ResetLevel { OuterGroup = 6, InnerGroup = 7 };

// One record of the flat layout, with the fields the converters read.
struct LayoutRecord {
    ObjType objType = ObjType::Label;
    int objCode = 0;     // bands: BandCode
    QString expr;        // general: printer settings; group header: group expression;
                         // label: quoted literal; field: expression; variable: value expression
    QString name;        // variable: its name
    QString tag;         // variable: its initial-value expression
    int resetTotal = 0;  // variable: ResetLevel
    double vpos = 0, hpos = 0, height = 0, width = 0;  // layout units, VPOS absolute
    QString supExpr;                                   // print-when expression, empty = always
    bool noRepeat = false;                             // remove the line when blank
    bool stretch = false;  // "wrap": the painted text breaks into lines within its box; the
                           // Word and RTF outputs do not read it (their frames wrap anyway)
    QString picture;       // "@I", "@J", "@Z" or empty/other
    int offset = 0;        // 0 left, 1 right, 2 centre (used without a picture)
    QString fontFace;
    double fontSize = 10;
    int fontStyle = 0;  // 1 bold + 2 italic + 4 underline + 128 strikethrough
    int penSize = 0;
    int penPat = 0;

    bool isText() const { return objType == ObjType::Label || objType == ObjType::Field; }
    bool isObject() const { return isText() || objType == ObjType::Line || objType == ObjType::Rect; }
};

struct Layout {
    QString name;  // the layout name (RepName), used in messages
    Orientation orientation = Orientation::Portrait;
    QString paper = QStringLiteral("A4");
    std::vector<LayoutRecord> records;  // ascending VPOS, stable; the general record first
};

// Reads a layout file; throws core::Error naming the file on a missing file or bad content.
Layout loadLayoutFile(const QString& path);
// Parses layout JSON text (name is used in messages).
Layout parseLayout(const QByteArray& json, const QString& name);

// Folder of the layouts: the one set by setLayoutsDir(), else $LORVEK_LAYOUTS, else the first of
// <program folder>/layouts, <program folder>/../data/layouts and the source tree's data/layouts
// that exists.
QString layoutsDir();
void setLayoutsDir(const QString& dir);  // empty restores the default search
// The layout of a report name (RepName): <layoutsDir>/<name>.json, the name matched
// case-insensitively. Throws core::Error "Не найден макет отчета ..." when there is none.
Layout loadLayout(const QString& repName);

}  // namespace report
