#pragma once
// "Интеграция (загрузка из ФРМР/ФРМО)": the yearly load of the personal files and the way to the
// departments load, the list of workers not yet in the federal register and the view of the
// federal staff schedule.
#include <QLabel>
#include <QPushButton>

#include "common/myform.h"

namespace net {
class Transport;
}

class ZagruzFrmrForm : public myform {
    Q_OBJECT
  public:
    // The departments form reaches the relay through `transport`, which outlives the form.
    explicit ZagruzFrmrForm(net::Transport& transport, QWidget* parent = nullptr);
    QLabel* DatePlanIntegr;
    QLabel* DateIntegr;
    QPushButton* OkFrmoOtdShtat;
    QPushButton* OkZagruzFrmr;
    QPushButton* OkPrintZagruz;
    QPushButton* OkProsmotrShttFrmr;

  private:
    net::Transport& transport_;
};

// The menu bar: the form over the real relay transport.
void ZagruzFrmr();
// The list of the workers of a main or external post reported to the federal register and not
// registered there, with the total StrItogo.
void OkPrintZagruz();
