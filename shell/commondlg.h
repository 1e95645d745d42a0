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

// The input file of an import that the system looks for at a fixed place first ("C:\\Person.xls"):
// that file when it is there and the user confirms "загрузить файл <its real path> ?", else the
// file the user picks in the open-file dialog started in "C:\\" (empty when cancelled). The
// caller tests the name it needs.
QString PickFixedFile(const QString& fixed, const QString& title, const QString& filter);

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
