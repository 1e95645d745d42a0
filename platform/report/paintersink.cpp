/*
 * Paints report items given in points onto a paged device, and wraps that into PDF files that
 * appear under their final name only when finished. beginDocument must come first, since it
 * creates the painter and sets the scale that the drawing methods use. The writePdf functions feed
 * the sink either from a live walk of the data or from a recording passed through replay. Both run
 * inside writeFileAtomically, which owns the writer and the temporary file.
 */
#include "platform/report/paintersink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/core/error.h"

namespace report {

// Covers a walk that left by an exception: the painter must end while the device still exists, so
// the device has to outlive the sink.
PainterSink::~PainterSink() {
    if (painter_ && painter_->isActive()) painter_->end();
}

// Zero and below draw nothing; 5 and up are solid, including the loader's default of 8.
Qt::PenStyle penStyle(int penPat) {
    if (penPat <= 0) return Qt::NoPen;
    switch (penPat) {
        case 1:
            return Qt::DotLine;
        case 2:
            return Qt::DashLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

void PainterSink::beginDocument(const DocumentInfo& info) {
    page_ = info.page;
    QPageLayout pl(
        QPageSize(QPageSize::A4),
        page_.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Full page mode puts the origin at the corner of the sheet, which is why box() and line() add
    // the top margin themselves.
    pl.setMode(QPageLayout::FullPageMode);
    // The page layout has to be in place before begin(), which opens the first page with it.
    if (!device_->pageLayout().isEquivalentTo(pl)) device_->setPageLayout(pl);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) throw core::Error(QStringLiteral("Не удалось начать печать отчета"));
    // Device pixels per point, used for both axes: at 720 dpi it is 10, so x = 36 points lands on
    // pixel 360.
    scale_ = device_->logicalDpiX() / 72.0;
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterSink::beginPage(int pageNo) {
    // begin() has already opened the first page; a newPage() here for page 1 would leave a blank
    // sheet in front.
    if (pageNo > 1) device_->newPage();
}

QRectF PainterSink::box(double x, double y, double w, double h) const {
    return QRectF(x * scale_, (y + page_.topMarginPt) * scale_, w * scale_, h * scale_);
}

QPen PainterSink::pen(int penSize, int penPat) const {
    QPen p(Qt::black);
    p.setWidthF(penWeightPoints(penSize) * scale_);
    p.setStyle(penStyle(penPat));
    return p;
}

void PainterSink::text(const TextItem& t) {
    if (t.text.isEmpty()) return;
    QFont f(t.font.face.isEmpty() ? QStringLiteral("Liberation Sans") : t.font.face);
    f.setPointSizeF(t.font.size > 0 ? t.font.size : 10);
    f.setBold(t.font.bold);
    f.setItalic(t.font.italic);
    f.setUnderline(t.font.underline);
    f.setStrikeOut(t.font.strikeOut);
    painter_->setFont(f);
    painter_->setPen(Qt::black);
    int flags = Qt::AlignTop | (t.wrap ? Qt::TextWordWrap : 0);
    flags |= t.align == Align::Center  ? Qt::AlignHCenter
             : t.align == Align::Right ? Qt::AlignRight
                                       : Qt::AlignLeft;
    QString s = t.text;
    // Padded text fields would otherwise stand off their right edge.
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Saved so that the clip set below ends with this item and does not cut the following ones.
    painter_->save();
    const QRectF r = box(t.x, t.y, t.w, t.h);
    // The clip is twice the height of the box but exactly its width: a box 120 pixels high lets
    // text show down to 240, while text too wide is cut at the sides.
    painter_->setClipRect(r.adjusted(0, 0, 0, r.height()));  // a little room for descenders
    painter_->drawText(r, flags, s);
    painter_->restore();
}

void PainterSink::line(const LineItem& l) {
    // A line that is neither vertical nor horizontal by the line test is left out.
    if (l.dir == LineDir::Neither) return;
    painter_->setPen(pen(l.penSize, l.penPat));
    painter_->drawLine(QPointF(l.x1 * scale_, (l.y1 + page_.topMarginPt) * scale_),
                       QPointF(l.x2 * scale_, (l.y2 + page_.topMarginPt) * scale_));
}

void PainterSink::rect(const RectItem& r) {
    painter_->setPen(pen(r.penSize, r.penPat));
    // No fill, so whatever was painted earlier inside the frame stays visible.
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(box(r.x, r.y, r.w, r.h));
}

// Nothing to do: the next beginPage turns the sheet, so no blank one follows the last page.
void PainterSink::endPage(int) {}

void PainterSink::endDocument() {
    if (painter_ && painter_->isActive()) painter_->end();
}

void PainterSink::abortDocument(const QString&) {
    if (painter_ && painter_->isActive()) painter_->end();
}

// Sends the events on in recorded order, changing copies only, so one recording can be replayed
// many times.
void replay(const RecordingSink& rec, Sink& to) {
    using K = RecordingSink::Kind;
    // The layout of the recording may be gone by now: the replayed items carry no pointers to it.
    DocumentInfo info = rec.info();
    info.layout = nullptr;
    for (const auto& e : rec.events()) {
        switch (e.kind) {
            case K::BeginDocument:
                to.beginDocument(info);
                break;
            case K::BeginPage:
                to.beginPage(e.page);
                break;
            case K::Text: {
                TextItem t = e.text;
                t.record = nullptr;
                to.text(t);
                break;
            }
            case K::Line: {
                LineItem l = e.line;
                l.record = nullptr;
                to.line(l);
                break;
            }
            case K::Rect: {
                RectItem r = e.rect;
                r.record = nullptr;
                to.rect(r);
                break;
            }
            case K::EndPage:
                to.endPage(e.page);
                break;
            case K::EndDocument:
                to.endDocument();
                break;
            case K::Abort:
                to.abortDocument(e.message);
                break;
        }
    }
}

namespace {

// Writes through a temporary file beside the target and moves it into place on success.
template <class Fn>
void writeFileAtomically(const QString& nativePath, Fn&& paint) {
    QFileInfo fi(nativePath);
    QDir().mkpath(fi.absolutePath());
    // In the target's own folder, so the final rename stays on one volume: /out/r.pdf is written
    // as /out/.r.pdf.part.
    const QString tmp = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part");
    QFile::remove(tmp);
    try {
        // Lives only inside the try block, so the writer is gone before the file is removed or
        // renamed.
        QPdfWriter writer(tmp);
        writer.setResolution(720);
        writer.setCreator(QStringLiteral("Лорвек"));
        writer.setTitle(fi.completeBaseName());
        paint(writer);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    if (!QFileInfo::exists(tmp)) throw core::Error(QStringLiteral("Не удалось записать файл ") + nativePath);
    // QFile::rename does not replace an existing file, so the old one is removed first, and only
    // once the new one is complete. A failed paint leaves the old file as it was.
    if (QFileInfo::exists(nativePath) && !QFile::remove(nativePath)) {
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Конфликт доступа к файлу: ") + nativePath);
    }
    if (!QFile::rename(tmp, nativePath)) {
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Не удалось записать файл ") + nativePath);
    }
}

}  // namespace

// The walk's result is returned only after the file has been moved into place; a failure on the
// way throws instead.
WalkResult writePdf(const Layout& layout, DataSource& source, const QString& nativePath,
                    const WalkOptions& options) {
    WalkResult result;
    writeFileAtomically(nativePath, [&](QPdfWriter& w) {
        // Declared inside the lambda so that it ends its painter before the writer is destroyed.
        PainterSink sink(&w);
        result = walkReport(layout, source, sink, options);
    });
    return result;
}

void writePdf(const RecordingSink& recorded, const QString& nativePath) {
    writeFileAtomically(nativePath, [&](QPdfWriter& w) {
        PainterSink sink(&w);
        replay(recorded, sink);
    });
}

}  // namespace report
