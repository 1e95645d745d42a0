#pragma once
// The grid over a cursor. CursorModel shows the visible records of a data::Cursor, in its order
// and filter, one row each, with columns that are expressions over the cursor's row (a field
// name, alias.field of a related cursor, any expression of the language). Values are read once
// per row and kept until the next refresh, so data() costs no allocation after the first paint.
// Grid is the table view over it: its current row follows the cursor, and a row the user
// chooses moves the cursor. A logical value shows as a check box.
#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <vector>

#include "platform/data/cursor.h"

namespace forms {

class CursorModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CursorModel(data::Cursor& cursor, QObject* parent = nullptr);

    // Adds a column; core::Error when the expression does not compile. Returns its index.
    int addColumn(const QString& header, const QString& expression);
    QString columnExpression(int column) const { return columns_[column].text; }
    data::Cursor& cursor() const { return *cursor_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row of the cursor's current record; -1 at eof or when that record is not shown.
    int currentRow() const;
    int rowOf(uint32_t recno) const { return rowOf_.value(recno, -1); }
    uint32_t recnoAt(int row) const { return recnos_[size_t(row)]; }
    // Positions the cursor on the row's record.
    void goRow(int row);
    // Reads the cursor again (the change journal of other writers included): rows that came,
    // went or changed. The cursor's position is kept.
    void refresh();

  private:
    struct Column {
        QString header;
        QString text;
        data::Expression expr;
    };
    void fillRow(int row) const;

    data::Cursor* cursor_;
    std::vector<Column> columns_;
    std::vector<uint32_t> recnos_;
    QHash<uint32_t, int> rowOf_;
    mutable std::vector<QVariant> cache_;  // rows × columns, display texts
    mutable std::vector<QVariant> align_;  // per column, from the first value read
    mutable std::vector<char> filled_;
};

class Grid : public QTableView {
    Q_OBJECT
  public:
    explicit Grid(QWidget* parent = nullptr);
    void setCursorModel(CursorModel* model);
    CursorModel* cursorModel() const { return model_; }
    // Makes the cursor's current record the grid's current row.
    void syncToCursor();
    // Refreshes the model from the cursor and follows its current record.
    void refresh();
    // Sizes every column to its content (the first sampleRows rows) and its caption, at most
    // maxWidth wide but never narrower than the caption's longest word; a caption wider than its
    // column takes further lines, and the header is made as high as the tallest caption needs.
    void fitColumns(int maxWidth, int sampleRows = 200);
    // The header as high as the tallest caption needs at the columns' present widths, every column
    // at least as wide as its caption's longest word. Done again whenever the grid is shown and
    // while it is shown a column changes its width.
    void fitHeader();
    // The lines the caption of a column takes at a width.
    int headerLinesFor(int column, int width) const;
    static constexpr int kHeaderPadding = 14;

  signals:
    // The user chose another row; the cursor is already on its record.
    void rowChanged(int row);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    CursorModel* model_ = nullptr;
    bool syncing_ = false;
    bool fitting_ = false;
};

}  // namespace forms
