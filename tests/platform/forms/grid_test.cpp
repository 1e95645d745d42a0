/*
 * Checks a table model whose cells are expressions evaluated over a cursor's records, and the grid
 * view that keeps its current row in step with that cursor. Each test gets a temporary table of
 * three records and moves, orders, filters or edits through the cursor. After a change of order,
 * filter or data the tests call refresh() before reading cells. Position travels both ways:
 * syncToCursor() brings the cursor's place to the view, and choosing a row moves the cursor.
 * Because model and test share one cursor, reading a cell must not disturb its position.
 */
#include "platform/forms/grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "tests/support/printers.h"

using namespace forms;

namespace {

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data::TableDef def;
        def.name = QStringLiteral("LrvTmp");
        // Name, type letter, width and decimals: character, numeric and date fields.
        def.fields = {{QStringLiteral("Fam"), 'C', 20, 0},
                      {QStringLiteral("Stavka"), 'N', 5, 2},
                      {QStringLiteral("bDate"), 'D', 8, 0}};
        // The key is in upper case, so a seek in this order must pass capitals: "ПЕТРОВ" finds
        // "Петров".
        data::TagDef fio;
        fio.name = QStringLiteral("Fio");
        fio.key = QStringLiteral("UPPER(Fam)");
        def.tags = {fio};
        c = &s.useTemp(def);
        // Mantissa and scale: 100 with 2 decimals is 1.00, then 0.50 and 0.25. The names are
        // appended in reverse alphabetical order, so natural order and the Fio order differ
        // visibly. Tests rely on these values and record numbers.
        add(QStringLiteral("Сидорова"), core::Decimal::fromMantissa(100, 2), QDate(1980, 5, 17));
        add(QStringLiteral("Петров"), core::Decimal::fromMantissa(50, 2), QDate());
        add(QStringLiteral("Иванова"), core::Decimal::fromMantissa(25, 2), QDate(1991, 1, 2));
        // Appending leaves the cursor on the new record, so each test is given a known starting
        // place.
        c->goTop();
    }
    void add(const QString& fam, const core::Decimal& st, const QDate& d) {
        data::Record r;
        r.set(QStringLiteral("Fam"), fam);
        r.set(QStringLiteral("Stavka"), st);
        r.set(QStringLiteral("bDate"), d);
        c->appendRecord(r);
    }
    // Row and column count from 0, while the cursor's record numbers count from 1. A cell without
    // data reads as an empty string.
    QString cell(const CursorModel& m, int row, int col) { return m.data(m.index(row, col)).toString(); }

    data::Session s;
    data::Cursor* c = nullptr;
};

}  // namespace

TEST_F(GridTest, ColumnsAreExpressionsOverTheRow) {
    CursorModel m(*c);
    // Attached before the columns are added, so it watches the model's signals during those
    // changes too, and aborts on a broken model rule.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    m.addColumn(QStringLiteral("Ставка"), QStringLiteral("Stavka"));
    m.addColumn(QStringLiteral("Две ставки"), QStringLiteral("Stavka*2"));
    m.addColumn(QStringLiteral("Дата"), QStringLiteral("bDate"));
    m.addColumn(QStringLiteral("Инициал"), QStringLiteral("LEFT(Fam,1)+'.'"));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Фамилия"));
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("Сидорова"));  // natural order, trailing blanks dropped
    EXPECT_EQ(cell(m, 0, 1), QStringLiteral("1.00"));
    EXPECT_EQ(cell(m, 0, 2), QStringLiteral("2.00"));
    EXPECT_EQ(cell(m, 0, 3), QStringLiteral("17.05.1980"));
    EXPECT_EQ(cell(m, 1, 3), QString());  // the empty date
    EXPECT_EQ(cell(m, 2, 4), QStringLiteral("И."));
    // Masked, because the alignment value may carry a vertical flag as well.
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    // A malformed expression is rejected when the column is added, not when a cell is first drawn.
    EXPECT_THROW(m.addColumn(QStringLiteral("x"), QStringLiteral("Fam +* 2")), core::Error);
}

TEST_F(GridTest, ReadingCellsLeavesTheCursorWhereItWas) {
    CursorModel m(*c);
    m.addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    // Record 2 is Петров, but the cell read next belongs to record 3. The model has to visit that
    // record and come back.
    c->goTo(2);
    EXPECT_EQ(cell(m, 2, 0), QStringLiteral("Иванова"));
    EXPECT_EQ(c->recno(), 2u);
    c->goBottom();
    // One step past the last record. This state has to be restored as well, although no record is
    // current in it.
    c->skip(1);
    ASSERT_TRUE(c->eof());
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("Сидорова"));
    EXPECT_TRUE(c->eof());
}

TEST_F(GridTest, RefreshFollowsOrderFilterAndChanges) {
    CursorModel m(*c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    c->setOrder(QStringLiteral("Fio"));
    m.refresh();
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("Иванова"));
    EXPECT_EQ(cell(m, 2, 0), QStringLiteral("Сидорова"));

    // 1.00 and 0.50 pass and 0.25 does not, which leaves Петров and Сидорова in the Fio order.
    c->setFilter(QStringLiteral("Stavka >= 0.5"));
    m.refresh();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("Петров"));

    // A changed value with the same rows: the new value shows after the refresh.
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // Record 2 is Петров, row 0 under the current order and filter. The new name keeps it in the
    // same place, so the set of rows is unchanged.
    c->goTo(2);
    c->setValue(QStringLiteral("Fam"), QStringLiteral("Петрова"));
    c->commit();
    m.refresh();
    // One signal for the whole refresh.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("Петрова"));

    c->clearFilter();
    // Appended as the fourth record, but sorted first by the Fio order, hence row 0.
    add(QStringLiteral("Абрамов"), core::Decimal(1), QDate());
    m.refresh();
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("Абрамов"));
    EXPECT_EQ(m.currentRow(), 0);  // the appended record stays current
    // Deletes the record just appended, as the cursor still stands on it.
    c->deleteRecord();
    m.refresh();
    EXPECT_EQ(m.rowCount(), 3);
}

TEST_F(GridTest, CurrentRowFollowsTheCursorAndAChosenRowMovesIt) {
    // Declared before the grid so that it outlives the view that uses it.
    CursorModel m(*c);
    m.addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    Grid g;
    g.setCursorModel(&m);
    c->setOrder(QStringLiteral("Fio"));
    g.refresh();
    ASSERT_TRUE(c->seek(QStringLiteral("ПЕТРОВ")));
    g.syncToCursor();
    EXPECT_EQ(g.currentIndex().row(), 1);
    // Created after the first sync, so it counts only what follows.
    QSignalSpy chosen(&g, &Grid::rowChanged);
    // Choosing a row in the view moves the cursor to Сидорова and emits rowChanged once, with the
    // row number as its argument.
    g.setCurrentIndex(m.index(2, 0));
    EXPECT_EQ(c->value(QStringLiteral("Fam")).text(), QStringLiteral("Сидорова"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 2);
    // Following the cursor does not count as a choice.
    c->goTop();
    g.syncToCursor();
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(chosen.count(), 1);
    c->goBottom();
    c->skip(1);
    g.syncToCursor();
    // Past the end there is no matching row, so the view has no current index instead of keeping
    // the old one.
    EXPECT_FALSE(g.currentIndex().isValid());
}

TEST_F(GridTest, ALogicalShowsAsACheckBoxAndColumnsFitTheirContentAndCaption) {
    CursorModel m(*c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The comparison is strict: 1.00 gives a checked box, 0.50 in row 1 an unchecked one.
    m.addColumn(QStringLiteral("Искл."), QStringLiteral("Stavka > 0.5"));
    m.addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam + ' ' + Fam + ' ' + Fam"));
    m.addColumn(QStringLiteral("Награда, полученная в другой организации"), QStringLiteral("Fam"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(m.data(m.index(1, 0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_FALSE(m.data(m.index(0, 0)).isValid());  // no ".T." beside the box
    // A text column must return no check state, or the view would draw a box beside each name.
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::CheckStateRole).isValid());

    Grid g;
    g.setCursorModel(&m);
    g.resize(400, 200);
    // The argument is the widest a column may become.
    g.fitColumns(150);
    const QFontMetrics cells(g.font());
    const QFontMetrics header(g.horizontalHeader()->font());
    // The check box column is as narrow as its caption allows, not a fixed minimum.
    EXPECT_LE(g.columnWidth(0), header.horizontalAdvance(QStringLiteral("Искл.")) + Grid::kHeaderPadding + 6);
    // A long text gets the widest a column may be; the long caption takes further lines.
    EXPECT_EQ(g.columnWidth(1), 150);
    EXPECT_LE(g.columnWidth(2), 150);
    EXPECT_GE(g.headerLinesFor(2, g.columnWidth(2)), 2);
    // The header's height has to follow the wrapped caption, or its second line would be cut off.
    EXPECT_GE(g.horizontalHeader()->height(), 2 * header.lineSpacing());
    // A column set narrower than a word of its caption is widened to that word when shown.
    g.setColumnWidth(2, 20);
    g.show();
    EXPECT_GE(g.columnWidth(2), header.horizontalAdvance(QStringLiteral("организации")));
    // One header style with rows or without.
    EXPECT_FALSE(g.horizontalHeader()->highlightSections());
}
