#pragma once
// An RTF document of absolutely placed frames and drawing shapes, built as one text and turned
// into Windows-1251 bytes at the end. Positions are in points from the top left of the content
// area; the writer adds the fixed 10-point left and 20-point top offsets of the sheet, and gives
// the page those margins (none on the right and 20 points at the bottom), so that the content
// stands within the margins.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/decimal.h"

namespace office {

enum class RtfAlign { Left, Center, Right };

// The pitch-and-family byte of a font at 10 points as the Windows font metrics report it:
// family in the high four bits (0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor), the lowest
// bit set for a proportional font. Known faces come from a table of the fonts the layouts use
// (and their metric twins); an unknown face is a proportional font of no family.
int pitchAndFamily(const QString& face);

// Number text of a report frame: the fewest decimals (0, 1 or 2) that show the value to within
// 0.001, rounded half away from zero; more than two decimals are cut to two. The sign is kept
// apart, so -12.5 is "-12.5".
QString rtfNumber(const core::Decimal& x);

// Backslash and braces escaped, CR written as a paragraph break.
QString rtfEscape(const QString& text);

struct RtfCharFormat {
    int fontNo = 1;  // 1-based number in the font table
    bool bold = false, italic = false, underline = false;
    double sizePt = 10;
};

class RtfWriter {
  public:
    RtfWriter(bool landscape, const QStringList& fonts);

    // A text frame w x h at (x, y); a negative height in the file asks for exactly that height.
    void text(double x, double y, double w, double h, const QString& text, const RtfCharFormat& fmt,
              RtfAlign align, bool exactHeight);
    // A line from the top left to the bottom right corner of its box (width or height 0 for
    // vertical and horizontal lines).
    void line(double x, double y, double w, double h);
    // A white rectangle behind the text.
    void rect(double x, double y, double w, double h);
    void pageBreak();

    // The whole document as Windows-1251 bytes, closed and ending with CR LF. Characters the code
    // page lacks become "?" and are counted in *unmapped when given.
    QByteArray finish(int* unmapped = nullptr) const;
    QString body() const { return body_ + shapes_; }

  private:
    QString head_;
    QString body_;
    // The page's lines: written after its frames, since a reader on this platform draws a frame
    // over a line written before it and the lines of a table header came out broken.
    QString shapes_;
};

}  // namespace office
