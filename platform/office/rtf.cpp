/*
 * Builds RTF markup by appending strings and encodes it once at the end. The constructor opens the
 * document group and writes page size, margins and font table; text() and rect() then append to
 * body_, while line() collects in shapes_. pageBreak() moves shapes_ into body_ before the page
 * ends, and finish() adds the last page's shapes and closes the document group. The font number
 * given to text() counts from 1 in the list passed to the constructor.
 */
#include "platform/office/rtf.h"

#include <cmath>

#include "platform/core/codepage.h"

namespace office {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

long twips(double pt) {
    return std::lround(pt * 20.0);
}
// Cuts toward zero where twips() rounds: 10.04 points are 200.8 twips, 201 there and 200 here.
// Shapes use this cut and frames round, so the two can differ by a twip.
long twipsFloor(double pt) {
    return static_cast<long>(std::trunc(pt * 20.0));
}

QString familyWord(int family) {
    switch (family) {
        case 1:
            return QStringLiteral("\\froman");
        case 2:
            return QStringLiteral("\\fswiss");
        case 3:
            return QStringLiteral("\\fmodern");
        case 4:
            return QStringLiteral("\\fscript");
        case 5:
            return QStringLiteral("\\fdecor");
        default:
            return QStringLiteral("\\fnil");
    }
}

// Leaves the \shp and \shpinst groups open; the caller appends the shape's properties and both
// closing braces. Right and bottom are converted from the sums so that adjoining boxes share an
// edge: x = w = 10.03 gives 401 before the offset, not 200 + 200.
QString shapeBox(double x, double y, double w, double h) {
    return QStringLiteral(
               "{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3\\shpbottom%4"
               "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore")
        .arg(twipsFloor(x) + 200)
        .arg(twipsFloor(y) + 400)
        .arg(twipsFloor(x + w) + 200)
        .arg(twipsFloor(y + h) + 400);
}

}  // namespace

int pitchAndFamily(const QString& face) {
    struct Known {
        const char* name;
        int byte;
    };
    // TEXTMETRIC's tmPitchAndFamily of the TrueType faces: 0x20 swiss, 0x10 roman, 0x30 modern,
    // 0x50 decorative; bit 0 set for a proportional font.
    static const Known kKnown[] = {
        {"Arial", 0x27},
        {"Arial Cyr", 0x27},
        {"Arial Narrow", 0x27},
        {"Liberation Sans", 0x27},
        {"Tahoma", 0x27},
        {"Verdana", 0x27},
        {"MS Sans Serif", 0x27},
        {"Calibri", 0x27},
        {"Times New Roman", 0x17},
        {"Times New Roman Cyr", 0x17},
        {"Liberation Serif", 0x17},
        {"Georgia", 0x17},
        {"Cambria", 0x17},
        {"Courier New", 0x36},
        {"Courier", 0x36},
        {"Liberation Mono", 0x36},
        {"Lucida Console", 0x36},
        {"Consolas", 0x36},
        {"Symbol", 0x17},
        {"Wingdings", 0x57},
    };
    const QString f = face.trimmed();
    for (const auto& k : kKnown)
        if (f.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.byte;
    // Names match as a whole, so "Arial Black" ends here too; the constructor turns this byte into
    // \fnil\fprq2.
    return 0x07;
}

QString rtfNumber(const core::Decimal& x) {
    // The fraction test below needs a value that is not negative: -12.5 less its whole part is
    // -0.5, which would pass as below eps and lose the decimal.
    const core::Decimal a = x.abs();
    const core::Decimal eps = core::Decimal::fromMantissa(1, 3);
    int decimals = 2;
    core::Decimal scaled = a;
    for (int n = 0; n <= 2; ++n) {
        // For 12.5 the fraction 0.5 fails at n = 0, then 125 has none and decimals becomes 1. For
        // 12.345 no step passes and decimals stays 2.
        if (scaled - scaled.trunc() < eps) {
            decimals = n;
            break;
        }
        scaled = scaled * core::Decimal(10);
    }
    return x.round(decimals).toString(decimals);
}

QString rtfEscape(const QString& text) {
    QString r;
    r.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            r += QLatin1Char('\\');
            r += c;
        } else if (c == QChar(13)) {
            // The space ends the control word; without it the next letter would join the name. A
            // LF is copied as it is and RTF readers skip it, so CR LF makes one break.
            r += QStringLiteral("\\par ");
        } else {
            r += c;
        }
    }
    return r;
}

RtfWriter::RtfWriter(bool landscape, const QStringList& fonts) {
    head_ = QStringLiteral("{\\rtf1\\ansi\\ansicpg1251\\deflang1049\\deff1");
    head_ += landscape ? QStringLiteral("\\paperw16896\\paperh11946\\landscape")
                       : QStringLiteral("\\paperw11946\\paperh16896");
    head_ += QStringLiteral("\\margl200\\margr0\\margt400\\margb400");
    head_ += kCrLf;
    head_ += QStringLiteral("{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        // 0x36 (Courier New) becomes \fprq1\fmodern, 0x27 (Arial) becomes \fprq2\fswiss.
        const int pf = pitchAndFamily(fonts[i]);
        head_ += QStringLiteral("{\\f%1\\fprq%2%3\\fcharset204 %4;}")
                     .arg(i + 1)
                     .arg((pf & 1) + 1)
                     .arg(familyWord((pf >> 4) & 0x0F), fonts[i]);
    }
    head_ += QStringLiteral("}") + kCrLf;
    head_ += QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;}") + kCrLf;
}

void RtfWriter::text(double x, double y, double w, double h, const QString& text, const RtfCharFormat& fmt,
                     RtfAlign align, bool exactHeight) {
    QString props = QStringLiteral("\\f%1").arg(fmt.fontNo);
    if (fmt.bold) props += QStringLiteral("\\b");
    if (fmt.italic) props += QStringLiteral("\\i");
    if (fmt.underline) props += QStringLiteral("\\ul");
    props += QStringLiteral("\\fs%1").arg(std::lround(fmt.sizePt * 2.0));
    QString al;
    // The trailing backslash belongs to the "phpg" that follows: \pard\qc\phpg when centred,
    // \pard\phpg when left.
    if (align == RtfAlign::Center) al = QStringLiteral("qc\\");
    if (align == RtfAlign::Right) al = QStringLiteral("qr\\");
    const long hh = twips(h);
    body_ += QStringLiteral("\\pard\\") + al + QStringLiteral("phpg\\pvpg");
    body_ += QStringLiteral("\\absw%1\\absh%2\\posx%3\\posy%4")
                 .arg(twips(w))
                 .arg(exactHeight ? -hh : hh)
                 .arg(std::lround(x * 20.0 + 200))
                 .arg(std::lround(y * 20.0 + 400));
    // The braces keep bold, italic and size from reaching the next frame. The text is
    // concatenated, not passed through arg(), so a "%1" in it stays as written.
    body_ += QStringLiteral("{") + props + QStringLiteral(" ") + rtfEscape(text.trimmed()) +
             QStringLiteral("\\par}");
}

void RtfWriter::line(double x, double y, double w, double h) {
    shapes_ += shapeBox(x, y, w, h);
    shapes_ += QStringLiteral(
        "{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}"
        "{\\sp{\\sn shapeType}{\\sv 20}}}}");
}

void RtfWriter::rect(double x, double y, double w, double h) {
    // In its place: a white rectangle written after the frames would cover their texts.
    body_ += shapeBox(x, y, w, h);
    body_ += QStringLiteral(
        "{\\sp{\\sn shapeType}{\\sv 1}}"
        "{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}{\\sp{\\sn fBehindDocument}{\\sv 1}}"
        "{\\sp{\\sn fBackground}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 16777215}}}}");
}

void RtfWriter::pageBreak() {
    // The lines have to come before \page, or they would land on the following page.
    body_ += shapes_;
    shapes_.clear();
    body_ += kCrLf + QStringLiteral("\\par\\pard\\page\\par") + kCrLf;
}

QByteArray RtfWriter::finish(int* unmapped) const {
    // Leaves the members unchanged, so it can be called again or followed by more output.
    return core::encode(head_ + body_ + shapes_ + QStringLiteral("}") + kCrLf, core::CodePage::Cp1251,
                        unmapped);
}

}  // namespace office
