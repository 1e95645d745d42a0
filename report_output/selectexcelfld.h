#pragma once
// The dialog "Выбор полей для выгрузки в Excel": the list ExcelFld in a grid whose every cell can
// be edited (the field, its caption, whether it is written and its order number), the buttons
// that mark, unmark and number the fields, and the two exports.
#include <QCheckBox>
#include <QTableWidget>

#include "common/myform.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

class SelectExcelFld : public myform {
    Q_OBJECT
  public:
    SelectExcelFld(data::Session& session, data::Cursor& report, data::Cursor& excelFld,
                   QWidget* parent = nullptr);

    QTableWidget* Grid1;
    QPushButton* OkSelectVse;
    QPushButton* NotSelect;
    QPushButton* OkPorydok;
    QCheckBox* OkXl5;
    QPushButton* OkExcel;
    QPushButton* OkExcelFun;

    // Shows ExcelFld again in its order; the row of record `current` is made current.
    void Refresh(uint32_t current = 0);

    void OkSelectVseClick();
    void NotSelectClick();
    void OkPorydokClick();
    void OkExcelClick();
    void OkExcelFunClick();

  private:
    void cellEdited(QTableWidgetItem* item);
    void markAll(bool on);
    data::Session& session_;
    data::Cursor& report_;
    data::Cursor& excelFld_;
    bool loading_ = false;
};
