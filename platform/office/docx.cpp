/*
 * Builds a Word document from texts, lines and boxes placed in points, and packs it as a zip of
 * XML parts. text() gathers frames and line() and rect() gather shapes for the current page;
 * newPage() moves both into the body and ends the section. save() closes the last page itself, so
 * newPage() belongs between pages and not after the last one. Styles are added first, since text()
 * refers to them by the number addStyle() returned.
 */
#include "platform/office/docx.h"

#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "platform/core/error.h"

namespace office {

namespace {

// A4 in twips, as Word gives it.
constexpr int kA4Short = 11906;
// In points this is 16838 / 20 = 841.9, the height of an upright page.
constexpr int kA4Long = 16838;
constexpr int kMarginTwips = 400;  // 20 points

// A twip is a twentieth of a point: 12.5 points become 250.
long twips(double pt) {
    return std::lround(pt * 20.0);
}
QString pt(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("pt");
}

// Quotes are escaped too, so the result fits an attribute value (the font name) as well as element
// text. CR and LF are dropped here; text() has already turned them into breaks.
QString xmlEscape(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
            case '&':
                r += QStringLiteral("&amp;");
                break;
            case '<':
                r += QStringLiteral("&lt;");
                break;
            case '>':
                r += QStringLiteral("&gt;");
                break;
            case '"':
                r += QStringLiteral("&quot;");
                break;
            default:
                // XML 1.0 admits no other control characters than tab, CR and LF.
                if (c.unicode() >= 0x20 || c == QLatin1Char('\t')) r += c;
        }
    }
    return r;
}

// A number outside 3 to 6 gives a solid line.
QString dashName(int dash) {
    switch (dash) {
        case 3:
            return QStringLiteral("dot");
        case 4:
            return QStringLiteral("dash");
        case 5:
            return QStringLiteral("dashDot");
        case 6:
            return QStringLiteral("shortDashDotDot");
        default:
            return QStringLiteral("solid");
    }
}

// Ends the shape's start tag as well as adding attributes. It must directly follow a tag left
// open, and the caller then writes only the closing tag.
QString strokeAttrs(const DocxPen& pen) {
    return QStringLiteral(
               " stroked=\"t\" strokecolor=\"black\" strokeweight=\"%1\"><v:stroke dashstyle=\"%2\"/>")
        .arg(pt(pen.weightPt), dashName(pen.dashStyle));
}

const char* kNs =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"";

}  // namespace

DocxWriter::DocxWriter(bool landscape) : landscape_(landscape) {}

// Numbers start at 1 and match the "UDStyle" names that save() writes from the same list; text()
// must be given one of them.
int DocxWriter::addStyle(const DocxStyle& s) {
    styles_.push_back(s);
    return static_cast<int>(styles_.size());
}

double DocxWriter::pageHeightPt() const {
    return (landscape_ ? kA4Short : kA4Long) / 20.0;
}
double DocxWriter::pageWidthPt() const {
    return (landscape_ ? kA4Long : kA4Short) / 20.0;
}

// The side margins are 0, and the top and bottom ones 20 points. They do not shift the drawing,
// because frames and shapes are positioned relative to the page.
QString DocxWriter::sectPr() const {
    const int w = landscape_ ? kA4Long : kA4Short;
    const int h = landscape_ ? kA4Short : kA4Long;
    return QStringLiteral(
               "<w:sectPr><w:type w:val=\"nextPage\"/><w:pgSz w:w=\"%1\" w:h=\"%2\"%3/>"
               "<w:pgMar w:top=\"%4\" w:right=\"0\" w:bottom=\"%4\" w:left=\"0\" w:header=\"0\" "
               "w:footer=\"0\""
               " w:gutter=\"0\"/></w:sectPr>")
        .arg(w)
        .arg(h)
        .arg(landscape_ ? QStringLiteral(" w:orient=\"landscape\"") : QString())
        .arg(kMarginTwips);
}

// In WordprocessingML, section properties inside a paragraph end the section with that paragraph,
// and "nextPage" starts the next one on a new sheet. Both buffers are then emptied, or this page's
// content would appear again on the next.
void DocxWriter::newPage() {
    // The page's shapes are anchored in the paragraph that closes its section.
    body_ += frames_;
    body_ += QStringLiteral("<w:p><w:pPr>") + sectPr() + QStringLiteral("</w:pPr>") + shapes_ +
             QStringLiteral("</w:p>");
    frames_.clear();
    shapes_.clear();
    ++pages_;
}

// A frame is at least its box's height and grows with a text that needs more (a second line in a
// narrow column), so no line is cut off. Its lines are single-spaced ("12 points" is one line of
// the word processor's own measure, not an exact height), so two lines of a 9-point face fit the
// box the layout drew for them.
void DocxWriter::text(double x, double y, double w, double h, const QString& text, int styleNo) {
    QString p = QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"UDStyle%1\"/>").arg(styleNo);
    // A box of zero or negative size still gets one twip, while 100 points become 2000. Only
    // numbers pass through arg(); the text is appended later, so a "%1" in it stays as it is.
    p += QStringLiteral(
             "<w:framePr w:w=\"%1\" w:h=\"%2\" w:hRule=\"atLeast\" w:hSpace=\"0\" w:vSpace=\"0\" "
             "w:wrap=\"around\""
             " w:vAnchor=\"page\" w:hAnchor=\"page\" w:x=\"%3\" w:y=\"%4\"/></w:pPr>")
             .arg(std::max(1L, twips(w)))
             .arg(std::max(1L, twips(h)))
             .arg(twips(x))
             .arg(twips(y));
    QString t = text;
    // The pair must go first; otherwise "a\r\nb" would become three lines instead of two. Empty
    // lines are kept, and an empty text still gives one empty run.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QChar(10), QChar(13));
    const QStringList lines = t.split(QChar(13));
    for (int i = 0; i < lines.size(); ++i) {
        p += QStringLiteral("<w:r>");
        // The break opens each run but the first, so three lines have two breaks.
        if (i > 0) p += QStringLiteral("<w:br/>");
        // Without xml:space="preserve" the word processor may drop leading and trailing blanks.
        p += QStringLiteral("<w:t xml:space=\"preserve\">") + xmlEscape(lines[i]) +
             QStringLiteral("</w:t></w:r>");
    }
    p += QStringLiteral("</w:p>");
    frames_ += p;
}

void DocxWriter::line(double x1, double y1, double x2, double y2, const DocxPen& pen) {
    // Lines and boxes share this counter, and newPage() does not reset it, so ids stay unique in
    // the document. As z-index it puts later shapes above earlier ones.
    ++shapeId_;
    // The first arg() fills both places of %1; the four-value arg() then fills %2 to %5 in one
    // pass.
    shapes_ += QStringLiteral(
                   "<w:r><w:pict><v:line id=\"Line%1\" style=\"position:absolute;z-index:%1;"
                   "mso-position-horizontal-relative:page;mso-position-vertical-relative:page\""
                   " from=\"%2,%3\" to=\"%4,%5\"")
                   .arg(shapeId_)
                   .arg(pt(x1), pt(y1), pt(x2), pt(y2)) +
               strokeAttrs(pen) + QStringLiteral("</v:line></w:pict></w:r>");
}

// The box is not filled, so whatever lies inside its outline stays visible.
void DocxWriter::rect(double x, double y, double w, double h, const DocxPen& pen) {
    ++shapeId_;
    shapes_ +=
        QStringLiteral(
            "<w:r><w:pict><v:rect id=\"Rect%1\" style=\"position:absolute;margin-left:%2;margin-top:%3;"
            "width:%4;height:%5;z-index:%1;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page\" filled=\"f\"")
            .arg(shapeId_)
            .arg(pt(x), pt(y), pt(w), pt(h)) +
        strokeAttrs(pen) + QStringLiteral("</v:rect></w:pict></w:r>");
}

// Writes to a temporary file beside the target and renames it at the end, so a failure while
// packing leaves an existing target untouched. Each failure throws core::Error naming the target
// path. The page buffers are only read, so saving does not close the current page for later calls.
void DocxWriter::save(const QString& nativePath) const {
    // The last page has the same order as in newPage(), frames before the paragraph with the
    // shapes, but its section properties stand directly in the body, where the format expects
    // those of the final section.
    QString document =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document") +
        QLatin1String(kNs) + QStringLiteral("><w:body>") + body_ + frames_ + QStringLiteral("<w:p>") +
        shapes_ + QStringLiteral("</w:p>") + sectPr() + QStringLiteral("</w:body></w:document>");

    // The defaults are 10 points (w:sz counts half-points) and no spacing around paragraphs, which
    // would otherwise add to the height of the frames.
    QString styles = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
        "Roman\""
        " w:cs=\"Times New Roman\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang "
        "w:val=\"ru-RU\"/></w:rPr>"
        "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr></w:pPrDefault>"
        "</w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
        "w:val=\"Normal\"/></w:style>");
    static const char* kJc[] = {"left", "center", "right"};
    for (size_t i = 0; i < styles_.size(); ++i) {
        const DocxStyle& s = styles_[i];
        const QString face = xmlEscape(s.face);
        // An alignment outside 0 to 2 is clamped: -1 gives left, 7 gives right. The style number
        // is i + 1, as addStyle() returned it.
        styles += QStringLiteral(
                      "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"UDStyle%1\">"
                      "<w:name w:val=\"UDStyle%1\"/><w:basedOn w:val=\"Normal\"/><w:pPr>"
                      "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
                      "<w:jc w:val=\"%2\"/></w:pPr><w:rPr>")
                      .arg(i + 1)
                      .arg(QLatin1String(kJc[std::clamp(s.align, 0, 2)]));
        // A style without a face takes Times New Roman from the document defaults.
        if (!face.isEmpty())
            styles += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>").arg(face);
        if (s.bold) styles += QStringLiteral("<w:b/>");
        if (s.italic) styles += QStringLiteral("<w:i/>");
        if (s.strikeOut) styles += QStringLiteral("<w:strike/>");
        // Font sizes are stored in half-points: 9 points become 18, and 10.5 become 21.
        const long hp = std::lround(s.sizePt * 2.0);
        styles += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(hp);
        // Underline comes after the size because the schema fixes the order of run properties; the
        // other elements here follow it too.
        if (s.underline) styles += QStringLiteral("<w:u w:val=\"single\"/>");
        styles += QStringLiteral("</w:rPr></w:style>");
    }
    styles += QStringLiteral("</w:styles>");

    // Each part of the package needs a content type. A new part must be entered here as well as in
    // `parts`, and be reached through a relationship.
    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    // The target is relative to the folder of document.xml, so "styles.xml" means word/styles.xml.
    const QByteArray docRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/></Relationships>";

    // These byte arrays must live until zip_close: the sources made below only point at them, and
    // libzip reads the data when the archive is closed.
    const std::vector<std::pair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml", contentTypes},     {"_rels/.rels", rels},
        {"word/_rels/document.xml.rels", docRels}, {"word/document.xml", document.toUtf8()},
        {"word/styles.xml", styles.toUtf8()},
    };

    // The same folder as the target, so the final rename stays within one directory. A leftover of
    // an earlier run is removed first.
    const QString tmp = nativePath + QStringLiteral(".part");
    QFile::remove(tmp);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(tmp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw core::Error(QStringLiteral("Не удалось создать файл %1").arg(nativePath));
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!src || zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            if (src) zip_source_free(src);
            zip_discard(z);
            QFile::remove(tmp);
            throw core::Error(QStringLiteral("Не удалось записать файл %1").arg(nativePath));
        }
    }
    // The archive is really written here, so a full disk shows up at this point. A failed
    // zip_close leaves the handle open, and zip_discard releases it.
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Не удалось записать файл %1").arg(nativePath));
    }
    // QFile::rename does not overwrite an existing file, so the old target has to go first.
    QFile::remove(nativePath);
    if (!QFile::rename(tmp, nativePath)) {
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Не удалось записать файл %1").arg(nativePath));
    }
}

}  // namespace office
