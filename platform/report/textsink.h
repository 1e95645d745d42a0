#pragma once
// The plain-text output: every page becomes a grid of `rows` lines of at most `cols` characters,
// the sheet divided evenly into those cells. Texts are placed in the cell under their box's
// top-left corner, aligned within the cells their box covers and cut to them; horizontal lines
// and the top and bottom edges of rectangles become "-" on lines that hold no text, vertical
// lines and the sides of rectangles "|" where no text stands. The file is written in Windows-1251 with CR LF
// line ends, through a temporary file that replaces the target only when the whole report was walked.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/sink.h"

namespace report {

class TextGridSink : public Sink {
  public:
    TextGridSink(QString nativePath, int cols, int rows);

    void beginDocument(const DocumentInfo& info) override;
    void beginPage(int pageNo) override;
    void text(const TextItem& item) override;
    void line(const LineItem& item) override;
    void rect(const RectItem& item) override;
    void endPage(int pageNo) override;
    void endDocument() override;
    void abortDocument(const QString& message) override;

    // Characters that Windows-1251 could not hold (written as "?").
    int unmapped() const { return unmapped_; }

  private:
    int col(double x) const;
    int row(double y) const;
    void put(int r, int c, QChar ch, bool overText);

    QString path_;
    int cols_, rows_;
    PageFormat page_;
    std::vector<QString> grid_;
    std::vector<std::vector<char>> isText_;
    struct Figure {
        bool horizontal;
        int at, from, to;  // row (horizontal) or column (vertical), and the span of cells
    };
    std::vector<Figure> figures_;
    QStringList done_;
    int unmapped_ = 0;
};

}  // namespace report
