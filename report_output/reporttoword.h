#pragma once
// The Word output of a report: a .docx document with every text of the layout in an absolutely
// placed frame of its own paragraph style "UDStyle" + n, lines and rectangles as shapes anchored
// to the page, one section per page.
#include <memory>

#include "platform/office/docx.h"
#include "platform/report/sink.h"

class WordReportSink : public report::Sink {
  public:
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
    // The document built so far; nullptr after abortDocument().
    const office::DocxWriter* document() const { return writer_.get(); }

    // The style number of a text format, made when it is new (TextStyle).
    int TextStyle(const report::FontSpec& font, report::Align align);

  private:
    std::unique_ptr<office::DocxWriter> writer_;
    bool complete_ = false;
};

// The Word pen of a layout pen: weight 0.25 points for pen size 1, else 1; dash style none for a
// pattern of 0 or less (drawn solid), pattern + 2 for 1 to 4, solid from 5.
office::DocxPen WordPen(int penSize, int penPat);

// The button "Выполнить" of the Word line: the report as "C:\MyTemp\" + name + stamp + ".docx",
// opened with the desktop's program for it.
void ReportToWord();
