#pragma once
// The departments and the staff schedule of the federal register of organisations: the form
// "Загрузить отделения и штаты (ФРМО)" with its two roads (the file FrmrOtd.txt, or the relay's
// service ZagruzShtatOtdZapros) and the load that replaces the tables FrmrOtd and FrmrShtt.
//
// The departments file: Windows-1251, one row a line, seven fields separated by TAB (the
// program's own rows of this family use it): OtdOid, FatherOid, OtdFrmr, OtdOidShtat,
// SubOtdOidShtat, cDolFrmrShtat, StavkaFrmrShtat. A row whose name, trimmed, is exactly
// "Штатное расписание" is a staff row, every other a department row; a row whose first three
// fields are empty is dropped.
//
// The replacement is made under the file locks of both tables, after the file was read and
// counted and the user agreed. FrmrShtt is emptied first and refilled last, and the date of the
// load written last, so a cut at any write leaves no schedule that looks complete and newer than
// it is; the repeated load puts everything right.
#include <QPushButton>
#include <QString>
#include <vector>

#include "common/myform.h"
#include "platform/core/decimal.h"
#include "platform/net/transport.h"

// One row of the departments file, as the staging cursor FrmrOtdShttTmp holds it.
struct FrmrOtdRow {
    QString OtdOid, FatherOid, OtdFrmr, OtdOidShtat, SubOtdOidShtat;
    int cDolFrmrShtat = 0;
    core::Decimal StavkaFrmrShtat;
    bool staff() const;
};
// The rows of a departments file's bytes, empty rows dropped.
std::vector<FrmrOtdRow> ReadFrmrOtd(const QByteArray& bytes);

// The default place of the departments file.
QString FrmrOtdDefaultPath();

// The first button: the file from the default place (after a confirmation) or from a file
// dialog; it must be named FrmrOtd.txt and written today; it always ends with "Процесс
// завершен.".
void OkZagruzFileOtdShtt();
// The second button: the relay's service ZagruzShtatOtdZapros; the answer is written unchanged to
// FrmrOtd.txt in the program folder and loaded from there.
void OkZagruzZentOtdShtt(net::Transport& transport);
// Loads the file named by FileZagruzOtdShtt (counts, confirmation, replacement, stamp).
void ZagruzFrmrOtdShtt();

class FrmoOtdShtat : public myform {
    Q_OBJECT
  public:
    // The relay road goes through `transport`, which outlives the form.
    explicit FrmoOtdShtat(net::Transport& transport, QWidget* parent = nullptr);
    QPushButton* ZagruzFile;
    QPushButton* ZagruzZent;

  private:
    net::Transport& transport_;
};
