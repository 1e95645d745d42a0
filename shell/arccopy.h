#pragma once
// The archive copy of the program folder (and of the data folder when the data lie elsewhere),
// written as a zip archive by the built-in archiver, after which the program ends.
//
// Archive names in the archive folder: the working file "Bak.zip", and the kept copies
// "r" + yymmdd + ".zip", then with 1 to 9 added; when all ten are taken the name with 10 is used
// and replaced by every further copy of that day.
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <vector>

#include "common/myform.h"
#include "platform/os/archive.h"

namespace shell {

// The dialog "Создание архивной копии" over the globals PathBak and PathWinRar.
class ArcCopyLrvForm : public myform {
    Q_OBJECT
  public:
    ArcCopyLrvForm();
    QLineEdit* PathBak;
    QPushButton* ChgPathBak;
    QLineEdit* PathWinRar;
    QPushButton* ChgPathWinRar;
    QPushButton* OkArcCopyLrv;
    // "Изменить" of the two folders.
    void OnChgPathBak();
    void OnChgPathWinRar();
    // "Записать настройки и создать архивную копию": the folder checks, the confirmation, the copy.
    void OnOkArcCopyLrv();
};

// Takes PathBak and PathWinRar from the first row of CompuOpt (defaults "C:\CopyLrv\" and
// "C:\Program Files\WinRar\") and opens the dialog.
void ArcCopyLrv();
// Makes the copy and ends the program (also when the archive could not be written).
void OkArcCopyLrv();
// ErrorMes "Архивная копия не создана." + line break + text.
void ErrorMesArc(const QString& text);

// The kept name (without ".zip") for a copy made today in the archive folder.
QString ArcKeptName(const QString& pathBak, const QDate& today);
// What the archive holds: the tables with their index and memo files (without the address
// tables), TempLrv with its content, the program file and the manual of the program folder;
// and the data folder's tables under the data folder's name when the data lie elsewhere.
std::vector<os::ArchiveItem> ArcCopyItems(const QString& programDir, const QString& dataDir);

}  // namespace shell
