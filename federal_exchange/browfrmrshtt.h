#pragma once
// The loaded staff schedule of the federal register of organisations: the two fillings of the
// cursor FrmrShttTmp (for viewing, with the names and sort texts; for the export gate's vacancy
// check, with its position keys), the browser "Просмотр штатного расписания, загруженного с ФРМО"
// and its printed list of the workers on one position (layout SpisPrsnlShtatFrmr).
#include <QPushButton>

#include "common/myform.h"

namespace data {
class Session;
}
namespace forms {
class Grid;
}

// Creates FrmrShttTmp (selected, no order) with one row per row of FrmrShtt, for viewing:
// department, subdivision and post names (blank when not found) and the sort texts StrPosShtt
// (department 60, subdivision 60, the post's position character 1, post 60) and StrPosDol
// (position character, post, department, subdivision). Returns the number of rows.
int FillFrmrShttTmpProsmotr(data::Session& s);
// Creates FrmrShttTmp (selected, no order) with one row per row of FrmrShtt for the vacancy
// check: OtdOid, SubOtdOid, cDolFrmr, Stavka, and StrPosShtt = trimmed OtdOid + "_" + trimmed
// SubOtdOid + "_" + cDolFrmr as five digits. Returns the number of rows.
int FillFrmrShttTmpVakans(data::Session& s);

// The loading form's button "Просмотр штатного расписания, загруженного с ФРМО": "Штатное
// расписание не загружено." while FrmrShtt is empty, else the browser over the filled cursor in
// the department order; the cursor is closed afterwards.
void ProsmotrFrmrShtt();

// The workers' list of the current FrmrShttTmp row: every open post record (FrmrLichDelo, empty
// eDate) on the same department, subdivision and post whose worker has a Lorvek row, printed with
// SpisPrsnlShtatFrmr (the totals ItogoStavka and ItogoStavkaNeIspol); "Записи для отчета
// отсутствуют." when there is none. The cursor FrmrShttTmp keeps its record.
void SpisPrsnlShtatFrmr();

class BrowFrmrShtt : public myform {
    Q_OBJECT
  public:
    explicit BrowFrmrShtt(QWidget* parent = nullptr);
    forms::Grid* Grid;
    QPushButton* PoDolgn;
    QPushButton* SpisPrsnl;

    bool KeyPress(QKeyEvent* e) override;

  private:
    void toggleOrder();
};
