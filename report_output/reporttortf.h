#pragma once
// The RTF output of a report: every text of the layout as an RTF frame placed on the page, every
// line and rectangle as a drawing shape, one page after another with page breaks.
#include <QByteArray>
#include <QStringList>
#include <memory>

#include "platform/office/rtf.h"
#include "platform/report/sink.h"

// The sink the band walker writes into; the document is complete after endDocument().
class RtfReportSink : public report::Sink {
  public:
    // fixedHeight: frames of exactly their height (the check box "Фиксировать высоту рамок"),
    // otherwise of least height, growing with their text.
    explicit RtfReportSink(bool fixedHeight);

    // A4 in the layout's orientation, 20-point top and bottom margins.
    report::PageFormat pageFormat(const report::Layout& layout) const override;
    void beginDocument(const report::DocumentInfo& info) override;
    void beginPage(int pageNo) override;
    void text(const report::TextItem& item) override;
    void line(const report::LineItem& item) override;
    void rect(const report::RectItem& item) override;
    void endPage(int pageNo) override;
    void endDocument() override;
    void abortDocument(const QString& message) override;

    bool complete() const { return complete_; }
    // The RTF file's bytes (Windows-1251), empty until endDocument().
    const QByteArray& document() const { return document_; }
    // The font table: the layout's font names in order of first appearance.
    const QStringList& fonts() const { return fonts_; }

  private:
    bool fixedHeight_;
    QStringList fonts_;
    std::unique_ptr<office::RtfWriter> writer_;
    QByteArray document_;
    bool complete_ = false;
};

// The text of a frame: numbers with 0, 1 or 2 decimals, everything else as the walker gives it.
QString RtfFrameText(const report::TextItem& item);

// The button "Выполнить" of the line "2. RTF-файл.": the report in RTF into
// "C:\MyTemp\" + name + stamp + ".rtf" (frames of exact height when OkFixVisotaRamok is on),
// then the offer to open it. The file is written whole at the end or not at all.
void ReportToRtf();
