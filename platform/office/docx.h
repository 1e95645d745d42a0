#pragma once
// A WordprocessingML document (.docx) of absolutely placed text frames, lines and rectangles,
// one section per page, zipped with libzip. Positions are in points from the top left corner of
// the sheet.
#include <QString>
#include <vector>

namespace office {

struct DocxStyle {
    QString face;
    double sizePt = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    int align = 0;  // 0 left, 1 centre, 2 right
    bool operator==(const DocxStyle&) const = default;
};

struct DocxPen {
    double weightPt = 1;
    // Word's dash styles: 1 solid, 3 round dot, 4 dash, 5 dash-dot, 6 dash-dot-dot; 0 solid.
    int dashStyle = 1;
};

class DocxWriter {
  public:
    // A4 in the orientation; left and right margins 0, top and bottom 20 points.
    explicit DocxWriter(bool landscape);

    // Adds the paragraph style "UDStyle" + n (n from 1, in order of adding) and returns n.
    int addStyle(const DocxStyle& s);
    const std::vector<DocxStyle>& styles() const { return styles_; }

    // Page height and width of the sheet in points.
    double pageHeightPt() const;
    double pageWidthPt() const;

    // Ends the current page's section; what follows goes on a new page.
    void newPage();
    // A text frame of exactly w x h with style number n; a CR (or LF) in the text starts a new
    // line in the same frame.
    void text(double x, double y, double w, double h, const QString& text, int styleNo);
    void line(double x1, double y1, double x2, double y2, const DocxPen& pen);
    void rect(double x, double y, double w, double h, const DocxPen& pen);

    // Writes the package. The file appears only complete: it is written under a temporary name
    // and renamed into place. Throws core::Error with the reason on failure.
    void save(const QString& nativePath) const;

    int pageCount() const { return pages_; }

  private:
    QString sectPr() const;
    bool landscape_;
    std::vector<DocxStyle> styles_;
    QString body_;    // finished pages
    QString frames_;  // frame paragraphs of the current page
    QString shapes_;  // shape runs of the current page
    int pages_ = 1;
    int shapeId_ = 0;
};

}  // namespace office
