#pragma once
// The dialogs of the payroll table: the list of one worker's months, the editor of one month, the
// form of the workbook import and the XML file, and the month of the XML file.
#include <QLineEdit>
#include <QPushButton>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "reports_export/zarpl/zarpl.h"

namespace zarpl {

// "Зарплата медперсонала (АХД)": the worker's rows of Zarpl as the caller narrowed the table.
class ZarplForm : public myform {
    Q_OBJECT
  public:
    ZarplForm();
    ~ZarplForm() override;
    bool KeyPress(QKeyEvent* e) override;
    QLineEdit* Fio;
    forms::Grid* Grid1;
    QPushButton* Dobav;
    QPushButton* Redakt;
    QPushButton* Udal;

  private:
    void edit(const QString& mode);
    forms::CursorModel* model_;
    forms::Binding binding_;
};

// "Редактирование начислений зарплаты (АХД)", in mode "APPEND" or "EDIT".
class EditZarplForm : public myform {
    Q_OBJECT
  public:
    explicit EditZarplForm(const QString& mode);
    EditState state;
    forms::CodeCombo* MesecZarpl;
    forms::NumberEdit* GodZarpl;
    forms::NumberEdit* SummVsego;
    forms::NumberEdit* SummDop;
    forms::NumberEdit* SummNalog;
    QPushButton* ZapisZarpl;

  private:
    forms::Binding binding_;
};

// "Загрузка-выгрузка АХД (зарплата медперсонала)".
class ZagruzVigruzAhdForm : public myform {
    Q_OBJECT
  public:
    ZagruzVigruzAhdForm();
    QPushButton* DoZagruzAhd;
    QPushButton* DoVigruzAhd;

  private:
    forms::Binding binding_;
};

// "Выбор месяца для выгрузки файла".
class MesecVigruzAhdForm : public myform {
    Q_OBJECT
  public:
    MesecVigruzAhdForm();
    forms::CodeCombo* MesecZarpl;
    forms::NumberEdit* GodZarpl;
    QPushButton* OkVigruzAhd;

  private:
    forms::Binding binding_;
};

}  // namespace zarpl
