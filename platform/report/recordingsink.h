#pragma once
// A sink that keeps everything it receives, for tests: one entry per event in order.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/sink.h"

namespace report {

class RecordingSink : public Sink {
  public:
    enum class Kind { BeginDocument, BeginPage, Text, Line, Rect, EndPage, EndDocument, Abort };
    struct Event {
        Kind kind = Kind::BeginDocument;
        int page = 0;     // the page it belongs to
        TextItem text;    // Kind::Text
        LineItem line;    // Kind::Line
        RectItem rect;    // Kind::Rect
        QString message;  // Kind::Abort
    };

    explicit RecordingSink(PageFormat format = PageFormat::a4(Orientation::Portrait),
                           bool useLayoutOrientation = true)
        : format_(format), useLayoutOrientation_(useLayoutOrientation) {}

    PageFormat pageFormat(const Layout& layout) const override;
    void beginDocument(const DocumentInfo& info) override;
    void beginPage(int pageNo) override;
    void text(const TextItem& item) override;
    void line(const LineItem& item) override;
    void rect(const RectItem& item) override;
    void endPage(int pageNo) override;
    void endDocument() override;
    void abortDocument(const QString& message) override;

    const std::vector<Event>& events() const { return events_; }
    // The texts in order, of all pages or of one page.
    std::vector<TextItem> texts(int page = 0) const;
    QStringList textStrings(int page = 0) const;
    int pages() const { return pages_; }
    bool finished() const { return finished_; }
    bool aborted() const { return aborted_; }
    DocumentInfo info() const { return info_; }

  private:
    PageFormat format_;
    bool useLayoutOrientation_;
    std::vector<Event> events_;
    DocumentInfo info_;
    int page_ = 0, pages_ = 0;
    bool finished_ = false, aborted_ = false;
};

}  // namespace report
