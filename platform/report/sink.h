#pragma once
// What the band walker hands to an output: pages, and on each page the placed texts, lines and
// rectangles. Every length is in points (the layout's 1/10000 inch × kUnitToPoints); x is
// measured from the left edge of the sheet, y from the top margin of the page (the walker's
// current offset), so a sink adds its own margins. The walker has already applied the
// print-when expressions, the close-up of blank lines, the widening of literal texts and the
// page breaks: a sink only draws or writes what it receives, in the order received.
#include <QString>

#include "platform/core/value.h"
#include "platform/report/layout.h"

namespace report {

enum class Align { Left = 0, Center = 1, Right = 2 };

// The sheet as an output sees it. The walker breaks pages at usableHeight().
struct PageFormat {
    double widthPt = 595.3;  // A4 portrait
    double heightPt = 841.9;
    double topMarginPt = 20;
    double bottomMarginPt = 20;
    Orientation orientation = Orientation::Portrait;
    double usableHeight() const { return heightPt - topMarginPt - bottomMarginPt; }
    // A4 in the given orientation with the 20-point top and bottom margins.
    static PageFormat a4(Orientation o);
};

struct FontSpec {
    QString face;
    double size = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const FontSpec&) const = default;
    // FONTSTYLE: bold when style mod 128 is 1,3,5,7; italic 2,3,6,7; underline 4..7; strike >= 128.
    static FontSpec fromRecord(const LayoutRecord& r);
};

struct TextItem {
    double x = 0, y = 0, w = 0, h = 0;  // the box, after the widening of literals
    QString text;                       // the value as text: dates dd.mm.yyyy, numbers without
                                        // trailing zero decimals, logicals .T./.F.
    core::Value value;                  // the evaluated value (empty text when evaluation failed)
    Align align = Align::Left;
    bool blankWhenZero = false;  // picture "@Z" (a zero number arrives with empty text)
    bool literal = false;        // the expression is a quoted literal (labels)
    bool wrap = false;           // break into lines between words within the box
    FontSpec font;
    BandCode band = BandCode::Detail;
    const LayoutRecord* record = nullptr;  // the layout record, for anything else a sink needs
};

enum class LineDir { Vertical, Horizontal, Neither };

struct LineItem {
    double x = 0, y = 0, w = 0, h = 0;  // the line's box
    LineDir dir = LineDir::Neither;     // WIDTH / PENSIZE or HEIGHT / PENSIZE within 0.01 of 104.167
    // End points: vertical (x, y)-(x, y + h); horizontal (x, y)-(x + w, y); neither: the diagonal
    // (x, y)-(x + w, y + h), which an output may leave out.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int penSize = 0;
    int penPat = 0;  // 0 none, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot, 5+ solid
    BandCode band = BandCode::Detail;
    const LayoutRecord* record = nullptr;
};

struct RectItem {
    double x = 0, y = 0, w = 0, h = 0;
    int penSize = 0;
    int penPat = 0;
    BandCode band = BandCode::Detail;
    const LayoutRecord* record = nullptr;
};

// Pen helpers shared by the outputs: weight 0.25 points for pen size 1, else 1 point.
double penWeightPoints(int penSize);

struct DocumentInfo {
    const Layout* layout = nullptr;  // read-only; valid until endDocument()/abortDocument()
    PageFormat page;
};

class Sink {
  public:
    virtual ~Sink() = default;
    // The sheet this output prints on; asked once before beginDocument().
    virtual PageFormat pageFormat(const Layout& layout) const { return PageFormat::a4(layout.orientation); }
    virtual void beginDocument(const DocumentInfo& info) = 0;
    virtual void beginPage(int pageNo) = 0;  // pageNo from 1
    virtual void text(const TextItem& item) = 0;
    virtual void line(const LineItem& item) = 0;
    virtual void rect(const RectItem& item) = 0;
    virtual void endPage(int pageNo) = 0;
    // The whole report was walked: write the result.
    virtual void endDocument() = 0;
    // The walk failed (message given): leave nothing half-written behind.
    virtual void abortDocument(const QString& message) = 0;
};

}  // namespace report
