#pragma once
// The list "Список готовых форм для выгрузки в Excel": one read-only line per row of RepFlds that
// the caller's filter lets through (the title rows), made of F1..F5.
#include <QTableWidget>

#include "common/myform.h"

namespace data {
class Cursor;
}

class BrowExcelForm : public myform {
    Q_OBJECT
  public:
    explicit BrowExcelForm(data::Cursor& repFlds, QWidget* parent = nullptr);
    QTableWidget* Grid1;
};

// The line of a form: F1..F5 each without apostrophes and surrounding blanks, joined by single
// blanks, cut to 250 characters.
QString ExcelFormTitle(data::Cursor& repFlds);
