#include "platform/forms/grid.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/session.h"

namespace forms {

namespace {

// Where the cursor stands, to be put back after the model has looked at other records.
struct Position {
    bool eof;
    uint32_t recno;
};

Position save(const data::Cursor& c) {
    return {c.eof(), c.eof() ? 0u : c.recno()};
}

void restore(data::Cursor& c, const Position& p) {
    if (!p.eof) {
        if (c.eof() || c.recno() != p.recno) c.goTo(p.recno);
        return;
    }
    if (c.eof()) return;
    c.goBottom();
    if (!c.eof()) c.skip(1);
}

QString display(const core::Value& v) {
    switch (v.type()) {
        case core::ValueType::Null:
            return QString();
        case core::ValueType::Text: {
            QString s = v.text();
            qsizetype n = s.size();
            while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
            s.truncate(n);
            return s;
        }
        case core::ValueType::Number:
            return v.num().toString();
        case core::ValueType::Date:
            return v.date().isValid() ? core::dtoc(v.date()) : QString();
        default:
            return v.toDisplay();
    }
}

}  // namespace

CursorModel::CursorModel(data::Cursor& cursor, QObject* parent)
    : QAbstractTableModel(parent), cursor_(&cursor) {
    refresh();
}

int CursorModel::addColumn(const QString& header, const QString& expression) {
    Column c{header, expression, cursor_->session().compile(expression, cursor_)};
    beginResetModel();
    columns_.push_back(std::move(c));
    cache_.assign(recnos_.size() * columns_.size(), QVariant());
    align_.assign(columns_.size(), QVariant());
    filled_.assign(recnos_.size(), 0);
    endResetModel();
    return int(columns_.size()) - 1;
}

int CursorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(recnos_.size());
}

int CursorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

void CursorModel::fillRow(int row) const {
    const Position p = save(*cursor_);
    cursor_->goTo(recnos_[size_t(row)]);
    const size_t base = size_t(row) * columns_.size();
    for (size_t c = 0; c < columns_.size(); ++c) {
        core::Value v;
        try {
            v = columns_[c].expr.eval();
        } catch (const core::Error&) {
            // A value the expression cannot give on this row is shown empty; the grid goes on.
        }
        // A logical shows as a check box, not as ".T." or ".F.".
        cache_[base + c] = v.isLogical() ? QVariant(v.logical()) : QVariant(display(v));
        if (!align_[c].isValid() && !v.isNull())
            align_[c] = int((v.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    filled_[size_t(row)] = 1;
    restore(*cursor_, p);
}

QVariant CursorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(recnos_.size()) || index.column() >= int(columns_.size()))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole && role != Qt::CheckStateRole)
        return QVariant();
    if (!filled_[size_t(index.row())]) fillRow(index.row());
    if (role == Qt::TextAlignmentRole) return align_[size_t(index.column())];
    const QVariant& v = cache_[size_t(index.row()) * columns_.size() + size_t(index.column())];
    const bool logical = v.typeId() == QMetaType::Bool;
    if (role == Qt::CheckStateRole)
        return logical ? QVariant(v.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    return logical ? QVariant() : v;
}

QVariant CursorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(columns_.size()) ? QVariant(columns_[size_t(section)].header)
                                                              : QVariant();
    return section >= 0 && section < int(recnos_.size()) ? QVariant(section + 1) : QVariant();
}

int CursorModel::currentRow() const {
    return cursor_->eof() ? -1 : rowOf(cursor_->recno());
}

void CursorModel::goRow(int row) {
    if (row >= 0 && row < int(recnos_.size())) cursor_->goTo(recnos_[size_t(row)]);
}

void CursorModel::refresh() {
    const Position p = save(*cursor_);
    cursor_->refresh();
    std::vector<uint32_t> recnos;
    for (cursor_->goTop(); !cursor_->eof(); cursor_->skip(1)) recnos.push_back(cursor_->recno());
    restore(*cursor_, p);
    if (recnos == recnos_ && !recnos_.empty()) {
        // The same rows: only their values may have changed.
        std::fill(filled_.begin(), filled_.end(), 0);
        if (!columns_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    recnos_ = std::move(recnos);
    rowOf_.clear();
    for (size_t i = 0; i < recnos_.size(); ++i) rowOf_.insert(recnos_[i], int(i));
    cache_.assign(recnos_.size() * columns_.size(), QVariant());
    align_.assign(columns_.size(), QVariant());
    filled_.assign(recnos_.size(), 0);
    endResetModel();
}

Grid::Grid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // One header style whether a row is chosen or the list is empty: a style that marks the
    // headers of the chosen row's cells would otherwise draw them bold only while a row stands.
    horizontalHeader()->setHighlightSections(false);
    // A caption longer than its column goes on to further lines (fitColumns gives the height).
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    // Whatever sets the widths (the form, the rescaling with the window), every caption stays whole.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (isVisible()) fitHeader();
    });
}

int Grid::headerLinesFor(int column, int width) const {
    const QString caption = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    const QFontMetrics fm(horizontalHeader()->font());
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width - kHeaderPadding), 10000),
                                    Qt::AlignCenter | Qt::TextWordWrap, caption);
    return std::max(1, (r.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
}

void Grid::fitColumns(int maxWidth, int sampleRows) {
    if (!model()) return;
    const QFontMetrics header(horizontalHeader()->font());
    const QFontMetrics cells(font());
    const int check = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 8;
    const int rows = std::min(model()->rowCount(), sampleRows);
    for (int c = 0; c < model()->columnCount(); ++c) {
        const QString caption = model()->headerData(c, Qt::Horizontal).toString();
        // The caption's longest word is never cut; the rest of it may take further lines.
        int longestWord = 0;
        for (const QString& w : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, header.horizontalAdvance(w));
        int content = 0;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex i = model()->index(r, c);
            if (model()->data(i, Qt::CheckStateRole).isValid())
                content = std::max(content, check);
            else
                content = std::max(content, cells.horizontalAdvance(model()->data(i).toString()) + 12);
        }
        int width = std::max(content, longestWord + kHeaderPadding);
        // As much of the caption on one line as the content leaves room for.
        // (a few pixels over the caption, so that rounding in the layout does not wrap it)
        width = std::max(width, std::min(header.horizontalAdvance(caption) + kHeaderPadding + 4, maxWidth));
        width = std::min(width, std::max(maxWidth, longestWord + kHeaderPadding));
        setColumnWidth(c, width);
    }
    fitHeader();
}

void Grid::fitHeader() {
    if (!model() || fitting_) return;
    fitting_ = true;
    const QFontMetrics fm(horizontalHeader()->font());
    int lines = 1;
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        // No word of a caption is cut: a column set narrower than that word is widened to it.
        int longestWord = 0;
        for (const QString& w :
             model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, fm.horizontalAdvance(w));
        if (columnWidth(c) < longestWord + kHeaderPadding) setColumnWidth(c, longestWord + kHeaderPadding);
        lines = std::max(lines, headerLinesFor(c, columnWidth(c)));
    }
    horizontalHeader()->setFixedHeight(lines * fm.lineSpacing() + 10);
    fitting_ = false;
}

void Grid::showEvent(QShowEvent* e) {
    fitHeader();
    QTableView::showEvent(e);
}

void Grid::setCursorModel(CursorModel* model) {
    model_ = model;
    setModel(model);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &Grid::onCurrentChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &Grid::syncToCursor);
    syncToCursor();
}

void Grid::syncToCursor() {
    if (!model_) return;
    const int row = model_->currentRow();
    syncing_ = true;
    if (row < 0)
        selectionModel()->clearCurrentIndex();
    else {
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, col));
        scrollTo(model_->index(row, col));
    }
    syncing_ = false;
}

void Grid::refresh() {
    if (!model_) return;
    model_->refresh();
    syncToCursor();
}

void Grid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (syncing_ || !model_ || !current.isValid() || current.row() == previous.row()) return;
    model_->goRow(current.row());
    emit rowChanged(current.row());
}

}  // namespace forms
