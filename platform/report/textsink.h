#pragma once
// The plain-text output: a report drawn with characters on pages of `rows` lines of at most
// `cols` characters, written in UTF-8 with CR LF line ends (a file for people; no program reads
// it), through a temporary file that replaces the target only when the whole report was walked.
//
// How layout positions become character cells:
//
// Columns. The sheet's width is divided into `cols` equal cells; a position x falls in the cell
// floor(x / (sheet width / cols)), the last cell for anything further right.
//  - A vertical line stands in the cell of its x, a rectangle's sides in the cells of its left
//    and right edges (x and x + w). Lines at the same x therefore share one column, whatever
//    band or object they come from.
//  - A horizontal rule (a horizontal line, a rectangle's top and bottom) covers the cells from
//    the cell of its left end to the cell of its right end, both included.
//  - A text's box covers the cells from the cell of x up to, not including, the cell of x + w
//    (at least one cell). Of those cells the text takes the longest stretch that no vertical
//    rule on its row interrupts (the leftmost of equal ones), so a text never breaks a rule; a
//    text moved left by the widening of literals stays in the column it was meant for. The
//    text, without leading and trailing blanks, is aligned in that stretch (left, right, or
//    centred with the odd blank on the right) and cut to it. A text that the layout lets wrap
//    and that is longer than its stretch (the rules standing at its own position) is first
//    broken between words into lines that fit it, each one line further down; a word longer
//    than the stretch is cut.
//
// Rows. Lines of the page are given only to vertical positions where something stands:
//  - Marks are the lines of every text (each CR starts a new line, 1.2 × the font size further
//    down) and every horizontal rule. Marks less than kRowTolerance points below the first mark
//    of a row join that row; every other mark starts the next row. So no empty line stands
//    between two rows of the grid, and each band comes out with as many lines as it has marks.
//  - A horizontal rule is "-"; it is left out of a row that holds a text.
//  - A vertical rule is "|" on every row whose position lies within its length (within
//    kRowTolerance), "+" where it crosses a horizontal rule; it never covers a text.
//  - The rows of the page footer stand at the bottom of the text page, the other rows from its
//    top. A report page whose rows do not fit in `rows` lines less the footer's continues on the
//    next text page (the footer at the bottom of the last one); every text page is filled up to
//    `rows` lines with empty lines.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/sink.h"

namespace report {

class TextGridSink : public Sink {
  public:
    // Marks closer than this (in points) share a row.
    static constexpr double kRowTolerance = 0.5;

    TextGridSink(QString nativePath, int cols, int rows);

    void beginDocument(const DocumentInfo& info) override;
    void beginPage(int pageNo) override;
    void text(const TextItem& item) override;
    void line(const LineItem& item) override;
    void rect(const RectItem& item) override;
    void endPage(int pageNo) override;
    void endDocument() override;
    void abortDocument(const QString& message) override;

  private:
    int col(double x) const;

    struct TextLine {
        double y;
        double x, w;
        QString text;
        Align align;
        bool footer;
        bool wrap = false;
        double step = 12;  // from one line of the text to the next, in points
    };
    // The cells [*c0, *c1) a text takes on a row whose vertical rules are flagged in `rule`.
    void stretch(const TextLine& t, const std::vector<char>& rule, int* c0, int* c1) const;
    struct HRule {
        double y;
        int from, to;
        bool footer;
    };
    struct VRule {
        int at;
        double y1, y2;
        bool footer;
    };

    QString path_;
    int cols_, rows_;
    PageFormat page_;
    std::vector<TextLine> texts_;
    std::vector<HRule> hrules_;
    std::vector<VRule> vrules_;
    QStringList done_;
};

}  // namespace report
