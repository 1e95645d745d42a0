/*
 * Builds a Word document in memory from the calls of a report run. beginDocument() makes a fresh
 * writer, and the text, line and rectangle calls that follow add to it, each moved down by the top
 * margin, so beginDocument() has to come first. endDocument() marks the document complete and
 * keeps it for document() to hand out, while abortDocument() throws it away.
 */
#include "report_output/reporttoword.h"

#include "platform/report/walker.h"
#include "report_output/outputfiles.h"

namespace {

// Word's top margin: the walker's offsets are measured from it.
constexpr double kTopMargin = 20;

}  // namespace

office::DocxPen WordPen(int penSize, int penPat) {
    office::DocxPen p;
    p.weightPt = report::penWeightPoints(penSize);
    // For example, pattern 2 gives dash style 4, pattern 7 gives 1 and pattern -1 gives 0.
    p.dashStyle = penPat <= 0 ? 0 : (penPat <= 4 ? penPat + 2 : 1);
    return p;
}

int WordReportSink::TextStyle(const report::FontSpec& font, report::Align align) {
    office::DocxStyle s;
    s.face = font.face;
    s.sizePt = font.size;
    s.bold = font.bold;
    s.italic = font.italic;
    s.underline = font.underline;
    s.strikeOut = font.strikeOut;
    s.align = static_cast<int>(align);
    const auto& styles = writer_->styles();
    // Equal formats share one style. Style numbers start at 1, so a match at index 0 returns 1.
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == s) return static_cast<int>(i) + 1;
    return writer_->addStyle(s);
}

void WordReportSink::beginDocument(const report::DocumentInfo& info) {
    complete_ = false;
    writer_ = std::make_unique<office::DocxWriter>(info.page.orientation == report::Orientation::Landscape);
    // Every format exists before the first band, numbered from the top of the layout down.
    if (info.layout)
        for (const auto& r : info.layout->records)
            if (r.isText()) TextStyle(report::FontSpec::fromRecord(r), report::textAlignment(r));
}

void WordReportSink::beginPage(int pageNo) {
    // Page 1 starts with the document itself; only later pages ask the writer for a new one.
    if (pageNo > 1) writer_->newPage();
}

void WordReportSink::text(const report::TextItem& item) {
    // A format met in the layout already has its style, so TextStyle() normally just finds the
    // number here.
    writer_->text(item.x, item.y + kTopMargin, item.w, item.h, item.text, TextStyle(item.font, item.align));
}

void WordReportSink::line(const report::LineItem& item) {
    // A line that is neither vertical nor horizontal by the line test is left out.
    if (item.dir == report::LineDir::Neither) return;
    // Both ends move down by the same margin, which keeps the line's direction.
    writer_->line(item.x1, item.y1 + kTopMargin, item.x2, item.y2 + kTopMargin,
                  WordPen(item.penSize, item.penPat));
}

void WordReportSink::rect(const report::RectItem& item) {
    writer_->rect(item.x, item.y + kTopMargin, item.w, item.h, WordPen(item.penSize, item.penPat));
}

void WordReportSink::endPage(int) {}

void WordReportSink::endDocument() {
    complete_ = true;
}

void WordReportSink::abortDocument(const QString&) {
    writer_.reset();
    complete_ = false;
}

report::PageFormat WordReportSink::pageFormat(const report::Layout& layout) const {
    return OutputPage(layout.orientation);
}
