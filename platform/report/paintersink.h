#pragma once
// The painter output: draws the walked pages on a paged paint device (a printer, the preview's
// printer, or a PDF writer). The device is set to the layout's orientation on A4 with no margins;
// the sink places the content 20 points below the top edge, as the page format says.
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "platform/report/datasource.h"
#include "platform/report/recordingsink.h"
#include "platform/report/sink.h"
#include "platform/report/walker.h"

namespace report {

class PainterSink : public Sink {
  public:
    explicit PainterSink(QPagedPaintDevice* device) : device_(device) {}
    ~PainterSink() override;

    void beginDocument(const DocumentInfo& info) override;
    void beginPage(int pageNo) override;
    void text(const TextItem& item) override;
    void line(const LineItem& item) override;
    void rect(const RectItem& item) override;
    void endPage(int pageNo) override;
    void endDocument() override;
    void abortDocument(const QString& message) override;

  private:
    QRectF box(double x, double y, double w, double h) const;
    QPen pen(int penSize, int penPat) const;

    QPagedPaintDevice* device_;
    std::unique_ptr<QPainter> painter_;
    PageFormat page_;
    double scale_ = 1;  // device pixels per point
};

// Qt pen style of a layout pen pattern: 0 none, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot,
// 5 and more solid.
Qt::PenStyle penStyle(int penPat);

// Sends what a recording sink kept to another sink (the preview repaints from it, and printing
// starts only after the whole report was walked without an error). The replayed document and
// items carry no layout pointers (DocumentInfo::layout and the items' record are null).
void replay(const RecordingSink& recorded, Sink& to);

// Walks the layout into a PDF file (Qt's PDF writer), written under a temporary name and moved
// into place only when the walk succeeds. Throws WalkError or core::Error (file not writable).
WalkResult writePdf(const Layout& layout, DataSource& source, const QString& nativePath,
                    const WalkOptions& options = {});
// The same from a finished recording.
void writePdf(const RecordingSink& recorded, const QString& nativePath);

}  // namespace report
