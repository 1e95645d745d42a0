/*
 * Translates the report walker's calls into RTF writer calls. beginDocument collects the fonts and
 * creates the writer, which the page and item calls need, and endDocument turns the result into
 * bytes and marks it complete. An abort drops the writer and the bytes, so a sink can be begun
 * again afterwards.
 */
#include "report_output/reporttortf.h"

#include "report_output/outputfiles.h"

RtfReportSink::RtfReportSink(bool fixedHeight) : fixedHeight_(fixedHeight) {}

void RtfReportSink::beginDocument(const report::DocumentInfo& info) {
    fonts_.clear();
    document_.clear();
    complete_ = false;
    if (info.layout) {
        for (const auto& r : info.layout->records) {
            const QString face = r.fontFace.trimmed();
            // Names are compared with letter case, here and in the lookup by text(), so both must
            // trim alike.
            if (!face.isEmpty() && !fonts_.contains(face)) fonts_ << face;
        }
    }
    writer_ =
        std::make_unique<office::RtfWriter>(info.page.orientation == report::Orientation::Landscape, fonts_);
}

void RtfReportSink::beginPage(int pageNo) {
    // The break goes before each page but the first, so the document does not end in an empty
    // page.
    if (pageNo > 1) writer_->pageBreak();
}

QString RtfFrameText(const report::TextItem& item) {
    // A number the walker gives as empty text stays empty and does not turn into a zero.
    if (item.value.isNumber() && !item.text.isEmpty()) return office::rtfNumber(item.value.num());
    return item.text;
}

void RtfReportSink::text(const report::TextItem& item) {
    office::RtfCharFormat f;
    // Each font name stands once in the table, so a text finds its own font whatever its place.
    const int idx = fonts_.indexOf(item.font.face.trimmed());
    // Font numbers start at 1: the third name in the list gets 3, and a face not listed falls back
    // to 1.
    f.fontNo = idx >= 0 ? idx + 1 : 1;
    f.bold = item.font.bold;
    f.italic = item.font.italic;
    f.underline = item.font.underline;
    f.sizePt = item.font.size;
    const office::RtfAlign al = item.align == report::Align::Center  ? office::RtfAlign::Center
                                : item.align == report::Align::Right ? office::RtfAlign::Right
                                                                     : office::RtfAlign::Left;
    writer_->text(item.x, item.y, item.w, item.h, RtfFrameText(item), f, al, fixedHeight_);
}

void RtfReportSink::line(const report::LineItem& item) {
    switch (item.dir) {
        case report::LineDir::Vertical:
            // The unused extent is set to 0 so that the line comes out exactly upright, and
            // likewise level below; only Neither keeps both and may slant.
            writer_->line(item.x, item.y, 0, item.h);
            break;
        case report::LineDir::Horizontal:
            writer_->line(item.x, item.y, item.w, 0);
            break;
        case report::LineDir::Neither:
            writer_->line(item.x, item.y, item.w, item.h);
            break;
    }
}

void RtfReportSink::rect(const report::RectItem& item) {
    writer_->rect(item.x, item.y, item.w, item.h);
}

void RtfReportSink::endPage(int) {}

void RtfReportSink::endDocument() {
    document_ = writer_->finish();
    complete_ = true;
}

void RtfReportSink::abortDocument(const QString&) {
    writer_.reset();
    document_.clear();
    complete_ = false;
}

report::PageFormat RtfReportSink::pageFormat(const report::Layout& layout) const {
    return OutputPage(layout.orientation);
}
