#include "platform/report/textsink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/core/codepage.h"
#include "platform/core/error.h"

namespace report {

TextGridSink::TextGridSink(QString nativePath, int cols, int rows)
    : path_(std::move(nativePath)), cols_(std::max(1, cols)), rows_(std::max(1, rows)) {}

void TextGridSink::beginDocument(const DocumentInfo& info) {
    page_ = info.page;
    done_.clear();
    unmapped_ = 0;
}

void TextGridSink::beginPage(int) {
    figures_.clear();
    grid_.assign(rows_, QString(cols_, QLatin1Char(' ')));
    isText_.assign(rows_, std::vector<char>(cols_, 0));
}

int TextGridSink::col(double x) const {
    return static_cast<int>(std::floor(x / (page_.widthPt / cols_) + 1e-9));
}

int TextGridSink::row(double y) const {
    return static_cast<int>(std::floor((y + page_.topMarginPt) / (page_.heightPt / rows_) + 1e-9));
}

void TextGridSink::put(int r, int c, QChar ch, bool overText) {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return;
    // Figures never overwrite a text.
    if (!overText && isText_[r][c]) return;
    grid_[r][c] = ch;
    if (overText) isText_[r][c] = 1;
}

void TextGridSink::text(const TextItem& t) {
    if (t.text.isEmpty()) return;
    const int c0 = col(t.x);
    const int width = std::max(1, static_cast<int>(std::lround(t.w / (page_.widthPt / cols_))));
    int r = row(t.y);
    for (QString s : t.text.split(QLatin1Char('\r'))) {
        s = s.trimmed();
        if (s.size() > width) s.truncate(width);
        int start = c0;
        if (t.align == Align::Right) start = c0 + width - static_cast<int>(s.size());
        if (t.align == Align::Center) start = c0 + (width - static_cast<int>(s.size())) / 2;
        for (int i = 0; i < s.size(); ++i) put(r, start + i, s[i], true);
        ++r;
    }
}

void TextGridSink::line(const LineItem& l) {
    if (l.dir == LineDir::Horizontal) {
        figures_.push_back({true, row(l.y1), col(l.x1), std::max(col(l.x2), col(l.x1) + 1) - 1});
    } else if (l.dir == LineDir::Vertical) {
        figures_.push_back({false, col(l.x1), row(l.y1), std::max(row(l.y2), row(l.y1) + 1) - 1});
    }
}

void TextGridSink::rect(const RectItem& rc) {
    const int c1 = col(rc.x), c2 = std::max(col(rc.x + rc.w), c1 + 1) - 1;
    const int r1 = row(rc.y), r2 = std::max(row(rc.y + rc.h), r1 + 1) - 1;
    figures_.push_back({true, r1, c1, c2});
    if (r2 != r1) figures_.push_back({true, r2, c1, c2});
    if (r2 - r1 > 1) {
        figures_.push_back({false, c1, r1 + 1, r2 - 1});
        figures_.push_back({false, c2, r1 + 1, r2 - 1});
    }
}

void TextGridSink::endPage(int) {
    // Figures go in after the texts: a rule is left out of a line that holds a text, and no
    // figure covers a character of a text.
    for (const Figure& f : figures_) {
        if (f.horizontal) {
            if (f.at < 0 || f.at >= rows_) continue;
            const auto& cells = isText_[f.at];
            if (std::find(cells.begin(), cells.end(), 1) != cells.end()) continue;
            for (int c = f.from; c <= f.to; ++c) put(f.at, c, QLatin1Char('-'), false);
        } else {
            for (int r = f.from; r <= f.to; ++r) put(r, f.at, QLatin1Char('|'), false);
        }
    }
    figures_.clear();
    for (QString& l : grid_) {
        qsizetype n = l.size();
        while (n > 0 && l[n - 1] == QLatin1Char(' ')) --n;
        done_ << l.left(n);
    }
    grid_.clear();
}

void TextGridSink::endDocument() {
    QByteArray bytes;
    for (const QString& l : done_) {
        bytes += core::encode(l, core::CodePage::Cp1251, &unmapped_);
        bytes += "\r\n";
    }
    QFileInfo fi(path_);
    QDir().mkpath(fi.absolutePath());
    const QString tmp = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Не удалось записать файл ") + path_);
    }
    f.close();
    if ((QFileInfo::exists(path_) && !QFile::remove(path_)) || !QFile::rename(tmp, path_)) {
        QFile::remove(tmp);
        throw core::Error(QStringLiteral("Конфликт доступа к файлу: ") + path_);
    }
    done_.clear();
}

void TextGridSink::abortDocument(const QString&) {
    done_.clear();
    grid_.clear();
}

}  // namespace report
