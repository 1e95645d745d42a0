/*
 * Feeds hand-made report items to RtfReportSink and checks the RTF it returns. render() drives the
 * sink in the order it expects, from beginDocument through the pages to endDocument, and supplies
 * the document for the golden and the frame height tests. Smaller tests cover the text of numbers
 * and an aborted document. The last test does not call render(): it converts the stored portrait
 * golden file with LibreOffice and inspects the text and pixels of the result, so a new golden
 * file changes what it sees.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "report_output/reporttortf.h"
#include "tests/support/golden.h"

using core::Value;
using report::Align;

namespace {

report::LayoutRecord fontRecord(const char* face) {
    report::LayoutRecord r;
    r.objType = report::ObjType::Label;
    r.fontFace = QString::fromUtf8(face);
    return r;
}

// Text and value get the same string, so the item counts as text and not as a number.
report::TextItem textItem(double x, double y, double w, double h, const QString& text, Align align,
                          const char* face, double size, bool bold = false, bool italic = false,
                          bool underline = false) {
    report::TextItem t;
    t.x = x;
    t.y = y;
    t.w = w;
    t.h = h;
    t.text = text;
    t.value = Value(text);
    t.align = align;
    t.font.face = QString::fromUtf8(face);
    t.font.size = size;
    t.font.bold = bold;
    t.font.italic = italic;
    t.font.underline = underline;
    return t;
}

// The text keeps all digits while the value is a decimal. That lets a test tell the two apart: for
// "0.125" the frame shows 0.13, which is not the item's text.
report::TextItem numberItem(const char* number) {
    report::TextItem t = textItem(0, 0, 10, 10, QString::fromUtf8(number), Align::Right, "Arial", 10);
    t.value = Value(*core::Decimal::parse(std::string_view(number)));
    return t;
}

// A two-page report: three alignments in two fonts, a line of each kind and a rectangle.
QByteArray render(report::Orientation o, bool fixedHeight) {
    report::Layout layout;
    layout.orientation = o;
    // Four records yield two fonts: " Arial " and "Arial" are one face once the blanks are
    // trimmed, and the empty face is dropped. The check on fonts() below relies on this.
    layout.records = {fontRecord(" Arial "), fontRecord("Times New Roman"), fontRecord("Arial"),
                      fontRecord("")};
    RtfReportSink sink(fixedHeight);
    report::DocumentInfo info;
    // The sink gets a pointer to a local layout, which therefore has to live until endDocument().
    info.layout = &layout;
    info.page = report::PageFormat{};
    info.page.orientation = o;
    sink.beginDocument(info);
    sink.beginPage(1);
    sink.text(textItem(36, 0, 400, 18, QStringLiteral("Список {работников} C:\\MyTemp"), Align::Center,
                       "Times New Roman", 14, true, true, true));
    sink.text(textItem(36, 20.5, 120.25, 12, QStringLiteral("  Иванов Иван  "), Align::Left, "Arial", 10));
    sink.text(numberItem("0.125"));
    sink.text(
        textItem(200, 20.5, 80, 12, QStringLiteral("Строка 1\rСтрока 2"), Align::Right, "Arial", 9, true));
    report::LineItem h;
    h.x = 36;
    h.y = 34.4;
    h.w = 400;
    h.h = 0.72;
    h.dir = report::LineDir::Horizontal;
    sink.line(h);
    // Copies the horizontal line, so both start at the same point (36, 34.4) and only size and
    // direction differ.
    report::LineItem v = h;
    v.w = 0.72;
    v.h = 30;
    v.dir = report::LineDir::Vertical;
    sink.line(v);
    // 400 wide and 30 high with no direction: a slanted line.
    report::LineItem d = h;
    d.h = 30;
    d.dir = report::LineDir::Neither;
    sink.line(d);
    report::RectItem r;
    r.x = 30;
    r.y = 18.99;
    r.w = 410;
    r.h = 16.6;
    sink.rect(r);
    sink.endPage(1);
    // With this text the document has five text frames, four on page 1 and one on page 2; the
    // frame height test counts them.
    sink.beginPage(2);
    sink.text(textItem(36, 0, 100, 12, QStringLiteral("Итого"), Align::Left, "Times New Roman", 10));
    sink.endPage(2);
    sink.endDocument();
    EXPECT_TRUE(sink.complete());
    EXPECT_EQ(sink.fonts(), (QStringList{QStringLiteral("Arial"), QStringLiteral("Times New Roman")}));
    return sink.document();
}

}  // namespace

// The landscape file is also the one with fixed frame heights, so two files cover both
// orientations and both height modes.
TEST(ReportToRtf, GoldenPortraitAndLandscape) {
    EXPECT_GOLDEN(render(report::Orientation::Portrait, false),
                  "tests/report_output/golden/report_portrait.rtf");
    EXPECT_GOLDEN(render(report::Orientation::Landscape, true),
                  "tests/report_output/golden/report_landscape.rtf");
}

TEST(ReportToRtf, NumbersOfFrames) {
    const struct {
        const char* in;
        // At most two decimals are kept, without padding: 0.125 rounds up to 0.13, while 12.5 does
        // not become 12.50.
        const char* out;
    } cases[] = {{"12", "12"}, {"12.5", "12.5"}, {"0.25", "0.25"}, {"0.125", "0.13"}, {"-7.25", "-7.25"}};
    for (const auto& c : cases) EXPECT_EQ(RtfFrameText(numberItem(c.in)), QString::fromUtf8(c.out)) << c.in;
    // A zero that the picture "@Z" blanks stays blank.
    report::TextItem z = numberItem("0");
    // The value is still 0 here; only the text is empty. The frame must not bring the zero back
    // from the value.
    z.text.clear();
    z.blankWhenZero = true;
    EXPECT_EQ(RtfFrameText(z), QString());
}

TEST(ReportToRtf, FixedHeightGivesEveryFrameANegativeHeight) {
    const QString fixed = QString::fromLatin1(render(report::Orientation::Portrait, true));
    const QString free = QString::fromLatin1(render(report::Orientation::Portrait, false));
    // In RTF a negative \absh is an exact height and a positive one a minimum. The last count also
    // matches "\absh-", so it is the zero before it that shows all five heights of the free
    // document to be positive.
    EXPECT_EQ(fixed.count(QStringLiteral("\\absh-")), 5);
    EXPECT_EQ(free.count(QStringLiteral("\\absh-")), 0);
    EXPECT_EQ(free.count(QStringLiteral("\\absh")), 5);
}

// The abort comes with page 1 still open and a text already on it, and even that text must not
// remain in the document.
TEST(ReportToRtf, AbortedDocumentLeavesNothing) {
    report::Layout layout;
    RtfReportSink sink(false);
    report::DocumentInfo info;
    info.layout = &layout;
    sink.beginDocument(info);
    sink.beginPage(1);
    sink.text(numberItem("1"));
    sink.abortDocument(QStringLiteral("error"));
    EXPECT_FALSE(sink.complete());
    EXPECT_TRUE(sink.document().isEmpty());
}

namespace {

// Runs a program to its end; false when it cannot be started, fails or takes too long.
bool run(const QString& program, const QStringList& args, int timeoutMs, QString* out = nullptr) {
    QProcess p;
    // Error output goes into the same text, so the log shown with a failed assertion holds both
    // streams.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) return false;
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before its QProcess object is destroyed.
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    // Filled before the exit code is judged, so the output is there for a program that failed as
    // well.
    if (out) *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The darkest grey level (0 black .. 255 white) in a box of a page image, in pixels.
int darkest(const QImage& img, int x1, int y1, int x2, int y2) {
    // Starts at white, so a box that lies wholly outside the image gives 255.
    int best = 255;
    for (int y = std::max(0, y1); y <= std::min(img.height() - 1, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(img.width() - 1, x2); ++x)
            best = std::min(best, qGray(img.pixel(x, y)));
    return best;
}

}  // namespace

// The golden document as a desktop reader on this platform sees it: LibreOffice turns it into a
// PDF, the Cyrillic texts read back from it and the drawing shapes are drawn.
TEST(ReportToRtf, GoldenOpensInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (soffice.isEmpty() || pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or poppler-utils not installed: the RTF is not converted";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rtf = dir.filePath(QStringLiteral("report_portrait.rtf"));
    ASSERT_TRUE(QFile::copy(
        golden::goldenPath(QStringLiteral("tests/report_output/golden/report_portrait.rtf")), rtf));
    // A profile of its own keeps the conversion apart from the user's settings and from a
    // LibreOffice that is already running.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    QString log;
    ASSERT_TRUE(run(
        soffice,
        {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
         QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), rtf},
        100000, &log))
        << log.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("report_portrait.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << log.toStdString();

    QString text;
    ASSERT_TRUE(run(pdftotext, {pdf, QStringLiteral("-")}, 30000, &text));
    // The first text holds braces and a backslash, which are RTF syntax; they come back only if
    // they were escaped.
    for (const char* s : {"Список {работников} C:\\MyTemp", "Иванов Иван", "Строка 1", "Строка 2", "Итого"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " not in:\n" << text.toStdString();
    // U+FFFD stands for a character that could not be decoded.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));

    // One pixel per point: the content starts 10 points from the left and 20 from the top.
    ASSERT_TRUE(run(pdftoppm,
                    {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                     dir.filePath(QStringLiteral("page"))},
                    30000));
    QImage page(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    // The vertical line at x 46 from y 54.4 to 84.4, below the rectangle (y 39 to 55.5).
    EXPECT_LT(darkest(page, 44, 62, 48, 80), 160);
    // The rectangle's left side at x 40 and its top at y 39.
    EXPECT_LT(darkest(page, 38, 44, 42, 52), 160);
    // The box reaches two pixels above and below the edge. The limit of 160 allows for a thin line
    // that is drawn grey by smoothing.
    EXPECT_LT(darkest(page, 100, 37, 140, 41), 160);
    // Nothing is drawn left of the rectangle below the number frame.
    EXPECT_GT(darkest(page, 5, 66, 35, 80), 230);
}
