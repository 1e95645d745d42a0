#pragma once
// Small procedures every subsystem calls: name formatting and character tests, Russian month
// names, progress texts, files and folders on the local disk, opening documents and running
// programs.
#include <QChar>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace expr {
class Functions;
}

// ---- Names and characters ----

// Surname, first name and patronymic joined by single blanks, each with a capital first letter
// and the rest in small letters (missing parts stay empty, so one word gives "Word  "). A text
// with a hyphen anywhere is returned exactly as passed; blank text gives empty text.
QString FamImyOtch(const QString& text);
// Trims, turns runs of three and then of two blanks into one, then FamImyOtch.
QString FormatFio(const QString& text);
// A Latin letter a-z in either case.
bool IsLatin(QChar c);
// A letter of the Windows-1251 alphabet that is not a Latin letter.
bool IsCyrlic(QChar c);
// At least one Latin letter in the trimmed text.
bool IsLatinInStr(const QString& text);
// Parentheses balance: counting "(" as +1 and ")" as -1 the count never drops below 0 and ends at 0.
bool Skobki(const QString& text);
// Number of the characters 0 to 9 in the text.
int KolDigit(const QString& text);
// Russian name of month n in the genitive ("января" ...); empty for any other n.
QString RusMesecRod(int n);

// Makes RusMesecRod, FamImyOtch, FormatFio and the doctor test StrVrach callable from expressions
// (filters, report layouts).
void RegisterShellFunctions(expr::Functions& functions);

// ---- Progress ----

// Globals of the caller's loop: the caller sets NoRec and PercentPre to 0 and AllRec to the
// number of items (never 0) before its loop.
inline constexpr data::Var<int> NoRec{"NoRec", &shell::Vars};
inline constexpr data::Var<int> AllRec{"AllRec", &shell::Vars};
inline constexpr data::Var<core::Decimal> PercentPre{"PercentPre", &shell::Vars};

// One step: NoRec + 1; returns the text "<p> %" (p = 100 * NoRec / AllRec, rounded).
QString PerCentText();
// One step: NoRec + 1; when the whole part of p has grown past that of PercentPre, returns
// caption + ": " + p rounded + " %" (caption "Идет формирование данных" when empty) and keeps p in
// PercentPre; otherwise returns empty text.
QString PerCentMesFixText(const QString& caption = QString());
// The same steps, showing their text in the wait window (PerCentMesFix only when it changes).
void PerCent();
void PerCentMesFix(const QString& caption = QString());

// ---- Files, folders, documents and programs ----

// True when the folder exists and can be entered; never changes the current folder, never
// reports anything.
bool DirExist(const QString& folder);
// Makes sure "C:\MyTemp" exists; true when it does afterwards.
bool OkMyTempDir();
// Appends the text and CR LF to "C:\MyTemp\Temp.txt". The file is continued when it was last
// written today less than 30 seconds ago, otherwise started afresh.
void MyStrInFile(const QString& text);
// Writes the text (Windows-1251) and CR LF to the file the caller has open; a refused write
// throws core::Error naming the file.
void MyWriteInFile(QIODevice& fp, const QString& text);
// Opens the document with the program associated with its type and returns at once.
void MyDokum(const QString& path);
// Runs a program with its arguments (never through a shell) and waits until it ends; returns its
// exit code. A program that cannot be started throws core::Error.
int DoExeFile(const QString& program, const QStringList& arguments = QStringList());
