/*
 * Turns the calls of a walk into a list of events held in memory. beginDocument() starts the list
 * afresh, beginPage() sets the page that the following texts, lines and rectangles are filed
 * under, and the closing calls set the finished or aborted flag. texts() and textStrings() pick
 * from that list afterwards.
 */
#include "platform/report/recordingsink.h"

#include <QStringList>

namespace report {

namespace {
RecordingSink::Event make(RecordingSink::Kind k) {
    RecordingSink::Event e;
    e.kind = k;
    return e;
}
}  // namespace

// Turns the constructor's format by swapping its sides: 595.3 × 841.9 portrait becomes 841.9 ×
// 595.3 for a landscape layout, with the top and bottom margins unchanged.
PageFormat RecordingSink::pageFormat(const Layout& layout) const {
    if (!useLayoutOrientation_) return format_;
    PageFormat p = format_;
    if (p.orientation != layout.orientation) {
        std::swap(p.widthPt, p.heightPt);
        p.orientation = layout.orientation;
    }
    return p;
}

void RecordingSink::beginDocument(const DocumentInfo& info) {
    // Clearing here lets one sink take several walks in turn; only the last one remains.
    events_.clear();
    info_ = info;
    page_ = pages_ = 0;
    finished_ = aborted_ = false;
    events_.push_back(make(Kind::BeginDocument));
}

void RecordingSink::beginPage(int pageNo) {
    page_ = pageNo;
    pages_ = std::max(pages_, pageNo);
    Event e = make(Kind::BeginPage);
    e.page = pageNo;
    events_.push_back(e);
}

void RecordingSink::text(const TextItem& item) {
    Event e = make(Kind::Text);
    e.page = page_;
    e.text = item;
    events_.push_back(e);
}

void RecordingSink::line(const LineItem& item) {
    Event e = make(Kind::Line);
    e.page = page_;
    e.line = item;
    events_.push_back(e);
}

void RecordingSink::rect(const RectItem& item) {
    Event e = make(Kind::Rect);
    e.page = page_;
    e.rect = item;
    events_.push_back(e);
}

void RecordingSink::endPage(int pageNo) {
    Event e = make(Kind::EndPage);
    e.page = pageNo;
    events_.push_back(e);
}

void RecordingSink::endDocument() {
    finished_ = true;
    events_.push_back(make(Kind::EndDocument));
}

void RecordingSink::abortDocument(const QString& message) {
    // Events received before the failure stay in the list.
    aborted_ = true;
    Event e = make(Kind::Abort);
    e.page = page_;
    e.message = message;
    events_.push_back(e);
}

std::vector<TextItem> RecordingSink::texts(int page) const {
    // Page 0 can stand for all pages because real page numbers start at 1.
    std::vector<TextItem> out;
    for (const Event& e : events_)
        if (e.kind == Kind::Text && (page == 0 || e.page == page)) out.push_back(e.text);
    return out;
}

QStringList RecordingSink::textStrings(int page) const {
    QStringList out;
    for (const TextItem& t : texts(page)) out << t.text;
    return out;
}

}  // namespace report
