/*
 * Builds a one-column read-only grid from the rows a cursor yields, taking each line from
 * ExcelFormTitle, which reads the row the cursor stands on. The constructor walks the cursor from
 * top to end and puts it back on top, so grid row n, counted from 0, is the row reached after n
 * skips.
 */
#include "report_output/browexcelform.h"

#include <QHeaderView>

#include "platform/data/cursor.h"

QString ExcelFormTitle(data::Cursor& repFlds) {
    QStringList parts;
    // Apostrophes go before trimming, so blanks they enclosed are trimmed too. An empty field
    // still adds its joining blank.
    for (int j = 1; j <= 5; ++j)
        parts << repFlds.value(QStringLiteral("F%1").arg(j)).text().remove(QLatin1Char('\'')).trimmed();
    return parts.join(QLatin1Char(' ')).left(250);
}

BrowExcelForm::BrowExcelForm(data::Cursor& repFlds, QWidget* parent) : myform(640, 400, parent) {
    setWindowTitle(QStringLiteral("Список готовых форм для выгрузки в Excel"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    Grid1 = new QTableWidget(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(10, 10, 620, 340);
    Grid1->setColumnCount(1);
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Название формы")});
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->verticalHeader()->setVisible(false);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (repFlds.goTop(); !repFlds.eof(); repFlds.skip()) {
        const int row = Grid1->rowCount();
        Grid1->insertRow(row);
        Grid1->setItem(row, 0, new QTableWidgetItem(ExcelFormTitle(repFlds)));
    }
    repFlds.goTop();
    Exit->setGeometry(530, 360, 100, 27);
}
