#pragma once
// The final stage of the worker import: the dialog with the counts of the comparison and its two
// printed protocols, the correspondences of the rows to add with existing register rows, and
// the load of the protocol into the register.
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "common/myform.h"
#include "platform/core/decimal.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace zagruzfinish {

// The refusals of "Загрузить данные" before its question: the records not mapped, then the
// share of rows found. The text shown, empty when the load may go on.
QString RefusalText(int kolNotZagruz, int kolChange, int kolSovp, int kolAppDel, bool makerMode);

// "Загрузить данные": the refusals, the confirmation, the load. True when the load ran, to its end
// or to a failed write: the protocol then no longer describes the register (rows it adds may be in
// already), so the dialog does not load it again; a new comparison shows what is left.
bool OkZagruzData();
// The load of the open protocol into the register with its closing message; true when every row
// was written (the stamps are then made).
bool OkFinishZagrXmlToLrv();

// The two printed protocols over the open protocol.
void PrintPribilVibil();
void PrintChange();

// "Провести соответствие".
void ProvestiSootv();
// The list of the rows to add.
void SootvAppendLorvek();

// The correspondence of one protocol row being edited.
struct SootvState {
    uint32_t recno = 0;  // of the protocol row
    QString Fam, Im, Otch, PensN, Dol, Otd;
    QDate bDate;
    core::Decimal Stav;
    int cVidOkl = 0;
    // The chosen register row.
    int cShttLrvSootv = 0;
    int cDolSootv = 0, cOtdSootv = 0, cVidOklSootv = 0;
    QString DolSootv, OtdSootv;
    core::Decimal StavSootv;
};
// The protocol's current row and its correspondence as it stands.
SootvState ReadSootv(data::Cursor& protokol);
// The correspondence of the register row with that cShttLrv (empty when there is none).
void FillSootv(SootvState& st, int cShttLrv);
// "Записать": true when written.
bool SaveSootvAppendLorvek(const SootvState& st);
// The register narrowed to the person's SNILS; the cShttLrv chosen, 0 when none.
int ChooseSootv(const SootvState& st);

class XmlLrvFinshForm : public myform {
    Q_OBJECT
  public:
    XmlLrvFinshForm();
    QPushButton* PrintPribilVibil;
    QPushButton* PrintChange;
    QPushButton* SootvAppend;
    QPushButton* OkFinish;
};

class SootvAppendLorvekForm : public myformbezknop {
    Q_OBJECT
  public:
    explicit SootvAppendLorvekForm(data::Cursor& protokol);
    ~SootvAppendLorvekForm() override;
    forms::Grid* Grid1;
    QPushButton* EditSootv;
    bool KeyPress(QKeyEvent* e) override;

  private:
    data::Cursor& c_;
    forms::CursorModel* model_;
};

class EditSootvAppendLorvekForm : public myform {
    Q_OBJECT
  public:
    explicit EditSootvAppendLorvekForm(SootvState& st);
    QPushButton* Vibor;
    QPushButton* Save;
    void showSootv();

  private:
    SootvState& st_;
    QLineEdit* dolS_;
    QLineEdit* otdS_;
    QLineEdit* stavS_;
    QLineEdit* vidOklS_;
};

class BrowLorvekSootvForm : public myformbezknop {
    Q_OBJECT
  public:
    BrowLorvekSootvForm(data::Cursor& lorvek, const SootvState& st);
    ~BrowLorvekSootvForm() override;
    forms::Grid* Grid1;
    QPushButton* Vibrat;
    int chosen = 0;
    bool KeyPress(QKeyEvent* e) override;

  private:
    data::Cursor& c_;
    forms::CursorModel* model_;
};

}  // namespace zagruzfinish
