/*
 * Turns placed texts and rules into a grid of characters and writes the result to a file at the
 * end. While a page is open, text(), line() and rect() only collect, because the rows are known
 * only when every mark of the page is there. endPage() then makes the rows, draws the grid and
 * appends the lines to done_, which endDocument() encodes and writes. beginDocument() has to come
 * first, since the cell width follows from its page format.
 */
#include "platform/report/textsink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/core/error.h"

namespace report {

namespace {

// First positions of the rows a set of marks makes: a mark less than kRowTolerance below the
// first mark of the current row joins it.
std::vector<double> rowsOf(std::vector<double> marks) {
    // Sorted first, because a mark is compared only with the start of the latest row. Marks at
    // 100, 100.3 and 100.6 give the rows 100 and 100.6: the distance counts from the row's first
    // mark, so a chain of close marks cannot stretch one row.
    std::sort(marks.begin(), marks.end());
    std::vector<double> rows;
    for (double y : marks)
        if (rows.empty() || y - rows.back() >= TextGridSink::kRowTolerance) rows.push_back(y);
    return rows;
}

// The row a mark joined: the last row starting at or above it.
int rowAt(const std::vector<double>& rows, double y) {
    // The small addition keeps a mark in the row it started in spite of rounding. For a y that was
    // among the marks the result is never -1.
    const auto it = std::upper_bound(rows.begin(), rows.end(), y + 1e-9);
    return static_cast<int>(it - rows.begin()) - 1;
}

}  // namespace

// At least one column and one row, so that col() never divides by zero and endPage() has a line to
// fill.
TextGridSink::TextGridSink(QString nativePath, int cols, int rows)
    : path_(std::move(nativePath)), cols_(std::max(1, cols)), rows_(std::max(1, rows)) {}

void TextGridSink::beginDocument(const DocumentInfo& info) {
    page_ = info.page;
    done_.clear();
}

void TextGridSink::beginPage(int) {
    texts_.clear();
    hrules_.clear();
    vrules_.clear();
}

int TextGridSink::col(double x) const {
    // With 100 columns on a 595.3-point sheet a cell is 5.953 points wide, so x = 59.53 belongs to
    // cell 10; the 1e-9 keeps rounding from dropping it to 9. Positions left of the sheet go to
    // cell 0.
    const int c = static_cast<int>(std::floor(x / (page_.widthPt / cols_) + 1e-9));
    return std::clamp(c, 0, cols_ - 1);
}

void TextGridSink::text(const TextItem& t) {
    const bool footer = t.band == BandCode::PageFooter;
    const double step = 1.2 * (t.font.size > 0 ? t.font.size : 10);
    double y = t.y;
    for (const QString& part : t.text.split(QLatin1Char('\r'))) {
        const QString s = part.trimmed();
        if (!s.isEmpty()) texts_.push_back({y, t.x, t.w, s, t.align, footer, t.wrap, step});
        // Moves on for a blank part too, though that leaves no mark: in "A\r\rB" at size 10, B
        // lies 24 points below A.
        y += step;
    }
}

void TextGridSink::line(const LineItem& l) {
    const bool footer = l.band == BandCode::PageFooter;
    if (l.dir == LineDir::Horizontal) {
        hrules_.push_back({l.y1, col(l.x1), col(l.x2), footer});
    } else if (l.dir == LineDir::Vertical) {
        vrules_.push_back({col(l.x1), l.y1, l.y2, footer});
    }
}

void TextGridSink::rect(const RectItem& rc) {
    const bool footer = rc.band == BandCode::PageFooter;
    const int left = col(rc.x), right = col(rc.x + rc.w);
    hrules_.push_back({rc.y, left, right, footer});
    hrules_.push_back({rc.y + rc.h, left, right, footer});
    // The sides begin and end exactly at the two horizontal rules, which is what turns the corners
    // into "+" later.
    vrules_.push_back({left, rc.y, rc.y + rc.h, footer});
    vrules_.push_back({right, rc.y, rc.y + rc.h, footer});
}

void TextGridSink::stretch(const TextLine& t, const std::vector<char>& rule, int* c0, int* c1) const {
    const double cell = page_.widthPt / cols_;
    const int from = col(t.x);
    const int to = std::clamp(static_cast<int>(std::floor((t.x + t.w) / cell + 1e-9)), from + 1, cols_);
    // The longest stretch of the box's cells that no rule interrupts, the leftmost of equals.
    *c0 = *c1 = from;
    // For cells 3 to 11 with a rule in cell 5 the runs are [3, 5) and [6, 12), and the second
    // wins. When rules fill the whole box the result stays empty, with *c0 equal to *c1.
    for (int c = from; c < to;) {
        if (rule[c]) {
            ++c;
            continue;
        }
        int e = c;
        while (e < to && !rule[e]) ++e;
        if (e - c > *c1 - *c0) *c0 = c, *c1 = e;
        c = e;
    }
}

void TextGridSink::endPage(int) {
    // Wrapping texts become one line each of the widths their stretch allows.
    std::vector<TextLine> lines;
    // Has to happen before the rows are made, because every broken line is a mark of its own.
    for (const TextLine& t : texts_) {
        if (!t.wrap) {
            lines.push_back(t);
            continue;
        }
        std::vector<char> rule(cols_, 0);
        for (const VRule& v : vrules_)
            if (v.footer == t.footer && t.y >= v.y1 - kRowTolerance && t.y <= v.y2 + kRowTolerance)
                rule[v.at] = 1;
        int c0 = 0, c1 = 0;
        stretch(t, rule, &c0, &c1);
        // When no cell is free the width still counts as 1, so each word gets its own line.
        const int width = std::max(1, c1 - c0);
        QString current;
        double y = t.y;
        const auto flush = [&] {
            TextLine l = t;
            l.y = y;
            l.text = current;
            l.wrap = false;
            lines.push_back(l);
            y += t.step;
            current.clear();
        };
        for (const QString& word : t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the blank before the word: in a stretch of 10 "alpha beta" fits exactly,
            // and "gamma" starts the next line. An overlong word stays whole here and is cut when
            // drawn.
            if (!current.isEmpty() && current.size() + 1 + word.size() > width) flush();
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (!current.isEmpty()) flush();
    }
    texts_ = std::move(lines);

    // The body and the page footer are laid out apart: each gets its rows from its own marks.
    std::vector<QString> part[2];
    for (int section = 0; section < 2; ++section) {
        const bool footer = section == 1;
        std::vector<double> marks;
        for (const TextLine& t : texts_)
            if (t.footer == footer) marks.push_back(t.y);
        for (const HRule& h : hrules_)
            if (h.footer == footer) marks.push_back(h.y);
        const std::vector<double> rows = rowsOf(marks);
        std::vector<QString>& grid = part[section];
        grid.assign(rows.size(), QString(cols_, QLatin1Char(' ')));
        std::vector<std::vector<char>> isText(rows.size(), std::vector<char>(cols_, 0));
        std::vector<char> rowHasText(rows.size(), 0);
        const auto covers = [&](const VRule& v, int r) {
            return v.footer == footer && rows[r] >= v.y1 - kRowTolerance && rows[r] <= v.y2 + kRowTolerance;
        };

        // Texts come first, then horizontal and then vertical rules: the later passes need to know
        // which rows and cells hold text, and a crossing can be seen only once the dashes are
        // there.
        for (const TextLine& t : texts_) {
            if (t.footer != footer) continue;
            const int r = rowAt(rows, t.y);
            std::vector<char> rule(cols_, 0);
            for (const VRule& v : vrules_)
                if (covers(v, r)) rule[v.at] = 1;
            int c0 = 0, c1 = 0;
            stretch(t, rule, &c0, &c1);
            const int width = c1 - c0;
            // The row is not flagged as holding text in this case, so a horizontal rule may still
            // appear on it.
            if (width <= 0) continue;
            const QString s = t.text.left(width);
            int start = c0;
            if (t.align == Align::Right) start = c1 - static_cast<int>(s.size());
            // Four characters in a stretch of 7 leave (7 - 4) / 2 = 1 blank on the left and 2 on
            // the right.
            if (t.align == Align::Center) start = c0 + (width - static_cast<int>(s.size())) / 2;
            for (int i = 0; i < s.size(); ++i) {
                grid[r][start + i] = s[i];
                isText[r][start + i] = 1;
            }
            rowHasText[r] = 1;
        }
        for (const HRule& h : hrules_) {
            if (h.footer != footer) continue;
            const int r = rowAt(rows, h.y);
            if (rowHasText[r]) continue;
            for (int c = h.from; c <= h.to; ++c) grid[r][c] = QLatin1Char('-');
        }
        for (const VRule& v : vrules_)
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                if (!covers(v, r) || isText[r][v.at]) continue;
                QChar& ch = grid[r][v.at];
                // An existing "+" is kept, so a second rule in the same cell does not turn the
                // crossing back into "|".
                ch = (ch == QLatin1Char('-') || ch == QLatin1Char('+')) ? QLatin1Char('+') : QLatin1Char('|');
            }
        for (QString& l : grid) {
            qsizetype n = l.size();
            while (n > 0 && l[n - 1] == QLatin1Char(' ')) --n;
            l.truncate(n);
        }
    }

    std::vector<QString>& body = part[0];
    std::vector<QString>& foot = part[1];
    // A footer as high as the text page joins the body. This leaves a room of at least one line,
    // without which the loop below would not advance.
    if (static_cast<int>(foot.size()) >= rows_) {
        body.insert(body.end(), foot.begin(), foot.end());
        foot.clear();
    }
    // With 60 lines, a body of 70 and a footer of 2 the room is 58: the first page takes 58 lines
    // and 2 empty ones, the second 12 lines, 46 empty ones and the footer.
    const std::size_t room = rows_ - foot.size();
    std::size_t next = 0;
    // Runs once even for an empty body, so that a page with nothing but a footer, or nothing at
    // all, still comes out.
    do {
        const std::size_t end = std::min(body.size(), next + room);
        for (std::size_t i = next; i < end; ++i) done_ << body[i];
        const bool last = end == body.size();
        const std::size_t fill = (last ? room : rows_) - (end - next);
        for (std::size_t i = 0; i < fill; ++i) done_ << QString();
        if (last)
            for (const QString& l : foot) done_ << l;
        next = end;
    } while (next < body.size());
    texts_.clear();
    hrules_.clear();
    vrules_.clear();
}

void TextGridSink::endDocument() {
    QByteArray bytes;
    for (const QString& l : done_) {
        bytes += l.toUtf8();
        bytes += "\r\n";
    }
    QFileInfo fi(path_);
    QDir().mkpath(fi.absolutePath());
    // Beside the target, so the final rename stays within one directory.
    const QString tmp = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Не удалось записать файл ") + path_);
    }
    f.close();
    // QFile::rename() does not overwrite, so an existing target has to go first.
    if ((QFileInfo::exists(path_) && !QFile::remove(path_)) || !QFile::rename(tmp, path_)) {
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Конфликт доступа к файлу: ") + path_);
    }
    done_.clear();
}

// Nothing reaches the disk before endDocument(), which removes its temporary file itself on
// failure, so dropping the collected lines is enough here.
void TextGridSink::abortDocument(const QString&) {
    done_.clear();
    texts_.clear();
    hrules_.clear();
    vrules_.clear();
}

}  // namespace report
