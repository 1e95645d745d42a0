#pragma once
// The export driver and the copy of the written file.
//
// The export gate calls OkPrtOutLorvek from its final form's button, inside a shell::SoleUse it
// took (shell/sharedtables.h) and only when the guard holds: the driver relies on no other copy
// having the folder open while the act is built, the file written and the rows marked, and takes
// no lock of its own. It reads the gate's KolRabSrav and KolNotFrmo (reports_export/variables.h).
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>

#include "common/myform.h"

namespace vigruz {

// Prints the act, refuses on too many comments or a blocking error, writes the export file
// (only a complete file takes its place), marks every Lorvek and FrmrLichDelo row as sent, says
// so and opens the copy dialog. The request queue is not touched.
void OkPrtOutLorvek();

// What the act's comments allow: KolError against the workers KolRabSrav, in whole numbers (over
// 15 % refuses unless on the maker's site, over 10 % warns; 5 comments or fewer never count).
enum class CommentShare { Pass, Warn, Refuse };
CommentShare JudgeComments(int kolError, int kolRabSrav, bool makerSite);

// The file FileName written, then OkBaza set on every row of Lorvek and of FrmrLichDelo: true when
// both are done. On a failure no file is left under its name, the marks this run set are taken
// back, the error is shown and false returned. `longDocuments` gets the queued documents the file
// carries only in part.
bool WriteAndMark(int* longDocuments = nullptr);

// "r" + the organisation code as three digits or more + ".txt".
QString ExportFileName0(int cLpu);

// Called by the driver once the act is printed and before the file is written (tests pause
// there); empty: nothing.
void SetDriverPauseHook(std::function<void()> hook);

// "Копирование сформированного файла Лорвека": the file's name and folder, the copy to a folder
// the user picks, and to "C:\MyTemp\" when that folder existed as the dialog opened.
class CopyFileLrvForm : public myform {
    Q_OBJECT
  public:
    CopyFileLrvForm();
    QLineEdit* FileName0;
    QLineEdit* DirName;
    QPushButton* CopyDirLrv;
    QPushButton* CopyMyTempLrv;
};
void CopyFileLrv();

// Copies FileName into `folder` (ending with a separator) under FileName0: through a temporary
// name that then replaces what is there, so a failed copy leaves the folder as it was. A target
// that is the file itself copies nothing. Any failure goes to ErrorCopy; success says so.
void CopyLrvTo(const QString& folder);
// The handler of a failed copy: OkCopy false and the error shown.
void ErrorCopy();

}  // namespace vigruz
