#pragma once
// Two small dialogs shared with other subsystems: the folder picker and the centre's message.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "common/myform.h"

namespace shell {

// The folder browser: the chosen folder with a trailing separator added when missing, or empty
// text when the user cancels.
QString MyGetDir();

// The centre's message before the export (StrZapr). The check box NotOkStrZapr is shown
// disabled; "Продолжить" clears OkStrZapr in Complect and in memory when it is ticked.
class InformZapros : public myform {
    Q_OBJECT
  public:
    InformZapros();
    QPlainTextEdit* StrZapr;
    QCheckBox* NotOkStrZapr;
    QPushButton* Prodolg;
    void OnProdolg();
};

// What the export gate and the export check report call: when OkStrZapr is on and StrZapr is
// not empty, sets NotOkStrZapr to false and shows InformZapros modally.
void ShowInformZapros();

}  // namespace shell
