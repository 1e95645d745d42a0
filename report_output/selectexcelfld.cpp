/*
 * Lets the user choose, caption and number the fields of a report table and then export it to
 * Excel. DbfToExcelRelation() lists the fields in the table ExcelFld and opens the dialog on it.
 * The grid is a copy of that table: Refresh() fills it from the records, and cellEdited() writes
 * every change straight back, finding the record by the number kept in the row's first cell. The
 * exports read their choice from ExcelFld, not from the grid.
 */
#include "report_output/selectexcelfld.h"

#include <QHeaderView>

#include "platform/data/session.h"
#include "report_output/excelfree.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/tempcursors.h"

namespace {

// Column numbers of Grid1. The header captions, the widths and the switch in cellEdited() all
// follow this order.
enum Column { ColField = 0, ColCaption = 1, ColActiv = 2, ColPorydok = 3 };

}  // namespace

SelectExcelFld::SelectExcelFld(data::Session& session, data::Cursor& report, data::Cursor& excelFld,
                               QWidget* parent)
    : myform(720, 470, parent), session_(session), report_(report), excelFld_(excelFld) {
    setWindowTitle(QStringLiteral("Выбор полей для выгрузки в Excel"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    Grid1 = new QTableWidget(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(10, 10, 700, 330);
    Grid1->setColumnCount(4);
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Наименование поля"), QStringLiteral("Имя поля"),
                                      QStringLiteral("Выгружать"), QStringLiteral("Порядок")});
    Grid1->setColumnWidth(ColField, 200);
    Grid1->setColumnWidth(ColCaption, 300);
    Grid1->setColumnWidth(ColActiv, 80);
    Grid1->setColumnWidth(ColPorydok, 80);
    Grid1->verticalHeader()->setVisible(false);

    auto button = [this](const char* name, const QString& text, int x, int y, int w) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, 27);
        return b;
    };
    OkSelectVse = button("OkSelectVse", QStringLiteral("Пометить все поля"), 10, 350, 230);
    NotSelect = button("NotSelect", QStringLiteral("Отменить выделение"), 245, 350, 230);
    OkPorydok = button("OkPorydok", QStringLiteral("Установить порядок выбранных полей"), 480, 350, 230);
    OkXl5 = new QCheckBox(QStringLiteral("Выгружать в формате Microsoft Excel version 5.0"), this);
    OkXl5->setObjectName(QStringLiteral("OkXl5"));
    OkXl5->setGeometry(10, 385, 400, 22);
    // The old Excel format is on at the start; only the fast export reads this box.
    OkXl5->setChecked(true);
    OkExcel = button("OkExcel", QStringLiteral("Выгрузить в Excel (быстрая выгрузка)"), 10, 420, 260);
    OkExcelFun = button("OkExcelFun", QStringLiteral("Выгрузить в Excel (исп. доп. функции)"), 275, 420, 260);
    // The Exit button comes from the base form; here it is only moved into the bottom row.
    Exit->setGeometry(610, 420, 100, 27);

    connect(OkSelectVse, &QPushButton::clicked, this, &SelectExcelFld::OkSelectVseClick);
    connect(NotSelect, &QPushButton::clicked, this, &SelectExcelFld::NotSelectClick);
    connect(OkPorydok, &QPushButton::clicked, this, &SelectExcelFld::OkPorydokClick);
    connect(OkExcel, &QPushButton::clicked, this, &SelectExcelFld::OkExcelClick);
    connect(OkExcelFun, &QPushButton::clicked, this, &SelectExcelFld::OkExcelFunClick);
    connect(Grid1, &QTableWidget::itemChanged, this, &SelectExcelFld::cellEdited);
    // The signal for edited cells is already connected at this point, so the first fill relies on
    // loading_ to keep cellEdited() quiet.
    Refresh();
    excelFld_.goTop();
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 0);
}

void SelectExcelFld::Refresh(uint32_t current) {
    // Filling the grid raises itemChanged too. Without this flag cellEdited() would take the fill
    // for user edits and move the cursor in the middle of the walk below.
    loading_ = true;
    Grid1->setRowCount(0);
    int currentRow = -1;
    for (excelFld_.goTop(); !excelFld_.eof(); excelFld_.skip()) {
        const int row = Grid1->rowCount();
        Grid1->insertRow(row);
        const uint32_t recno = excelFld_.recno();
        auto* field = new QTableWidgetItem(excelFld_.value(QStringLiteral("StrField")).text());
        // The record number is the row's key: cellEdited() reads it from this cell whichever
        // column was changed.
        field->setData(Qt::UserRole, recno);
        Grid1->setItem(row, ColField, field);
        Grid1->setItem(row, ColCaption,
                       new QTableWidgetItem(excelFld_.value(QStringLiteral("StrRusFld")).text()));
        auto* activ = new QTableWidgetItem();
        // The cell is a check box only; without the editable flag no text can be typed beside the
        // mark.
        activ->setFlags((activ->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        activ->setCheckState(excelFld_.value(QStringLiteral("Activ")).logical() ? Qt::Checked
                                                                                : Qt::Unchecked);
        Grid1->setItem(row, ColActiv, activ);
        Grid1->setItem(row, ColPorydok,
                       new QTableWidgetItem(
                           QString::number(excelFld_.value(QStringLiteral("Porydok")).num().toInt64())));
        if (recno == current) currentRow = row;
    }
    // The walk leaves the cursor at the end of the table. With a record number given, the cursor
    // goes back to that record and its grid row becomes current; 0 means there is no record to
    // return to.
    if (current) {
        excelFld_.goTo(current);
        if (currentRow >= 0) Grid1->setCurrentCell(currentRow, 0);
    }
    loading_ = false;
}

void SelectExcelFld::cellEdited(QTableWidgetItem* item) {
    if (loading_) return;
    QTableWidgetItem* key = Grid1->item(item->row(), ColField);
    if (!key) return;
    // The cursor may stand on another record than the edited row, so it is moved before anything
    // is written.
    excelFld_.goTo(key->data(Qt::UserRole).toUInt());
    switch (item->column()) {
        case ColField:
            // Texts are cut to 50 characters here, while the cell goes on showing what was typed
            // until the next Refresh().
            excelFld_.setValue(QStringLiteral("StrField"), core::Value(item->text().left(50)));
            break;
        case ColCaption:
            excelFld_.setValue(QStringLiteral("StrRusFld"), core::Value(item->text().left(50)));
            break;
        case ColActiv:
            excelFld_.setValue(QStringLiteral("Activ"), core::Value(item->checkState() == Qt::Checked));
            break;
        case ColPorydok: {
            bool ok = false;
            const int n = item->text().trimmed().toInt(&ok);
            // Order numbers run from 0 to 999. An entry such as "12a", "-1" or "1000" is refused
            // and the cell gets the stored number back.
            if (ok && n >= 0 && n <= 999) {
                excelFld_.setValue(QStringLiteral("Porydok"), core::Value(n));
            } else {
                // Putting the old number back raises itemChanged again; the flag stops
                // cellEdited() from calling itself.
                loading_ = true;
                item->setText(QString::number(excelFld_.value(QStringLiteral("Porydok")).num().toInt64()));
                loading_ = false;
            }
            break;
        }
    }
    excelFld_.commit();
}

// Sets or clears the export mark of every record, committing each one before moving on, then fills
// the grid anew and puts both the cursor and the grid on the first row.
void SelectExcelFld::markAll(bool on) {
    for (excelFld_.goTop(); !excelFld_.eof(); excelFld_.skip()) {
        excelFld_.setValue(QStringLiteral("Activ"), core::Value(on));
        excelFld_.commit();
    }
    Refresh();
    excelFld_.goTop();
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 0);
}

void SelectExcelFld::OkSelectVseClick() {
    if (Continue(QStringLiteral("пометить на выгрузку все поля таблицы ?"))) markAll(true);
}

void SelectExcelFld::NotSelectClick() {
    if (Continue(QStringLiteral("отменить выделение на выгрузку всех полей таблицы ?"))) markAll(false);
}

void SelectExcelFld::OkPorydokClick() {
    if (!Continue(QStringLiteral("установить порядок выбранных полей ?"))) return;
    NumberChosenFields(excelFld_);
    // If the numbering left the cursor at the end of the table there is no record number to pass
    // on, so 0 is given.
    Refresh(excelFld_.eof() ? 0 : excelFld_.recno());
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(Grid1->rowCount() - 1, 0);
}

void SelectExcelFld::OkExcelClick() {
    ExportExcelFast(session_, report_, ChosenExcelEntries(excelFld_), OkXl5->isChecked(), RepFileName());
    // Whatever table the export made current, the field list is the session's current table again
    // afterwards.
    session_.select(excelFld_.alias());
}

void SelectExcelFld::OkExcelFunClick() {
    ExportExcelCells(session_, report_, ChosenExcelEntries(excelFld_));
    session_.select(excelFld_.alias());
}

// Works on whichever table is current on entry. Its alias is noted first, because the field list
// is opened next and the report table has to be selected again at the end.
void DbfToExcelRelation(data::Session& session) {
    data::Cursor& report = session.current();
    const QString aliasTmp = report.alias();
    data::Cursor& excelFld = CreateExcelFld(session);
    ListExcelFields(report, excelFld);
    {
        // The dialog holds a reference to the field list, so this block destroys it before
        // ExcelFld is closed.
        SelectExcelFld dlg(session, report, excelFld);
        dlg.Show();
    }
    session.close(QStringLiteral("ExcelFld"));
    session.select(aliasTmp);
}
