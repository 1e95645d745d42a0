#pragma once
// Conversions of the stored values into the form the federal register of medical workers expects
// (dates, SNILS, the coded values), the cleaning of three free texts before they are sent, and the
// character tests that the personal-file editors use to refuse bad input before anything is
// queued. Every function here is a pure function of its arguments and shows no message; only
// PathFias looks at the disk.
//
// They live in the shell because the register and personal-file editors call them as well as the
// request documents of the federal exchange.
#include <QDate>
#include <QString>

// ---- Date and SNILS ----

// yyyy-mm-dd (month and day padded to two digits). An empty date gives four blanks, a dash, two
// blanks, a dash and two blanks ("    -  -  "), which is what the key of a row loaded from the
// federal register without that date carries.
QString DateFrmr(const QDate& date);
// The SNILS with every "-" and every blank removed; nothing else is tested, so the stored form
// "999-999-999 99" gives eleven digits and any other separator stays in the text.
QString PensFrmr(const QString& snils);

// ---- Coded values (each compares the whole code) ----

// Sex: "М" gives "1", "Ж" gives "2", anything else (a blank included) empty text.
QString PolFrmr(const QString& pol);
// Country of the dictionary Strana to the federal classifier: up to 170 unchanged, above 170 one
// more (171 gives "172"); decimal text without leading zeros ("0" for 0).
QString StranaFrmr(long long cStrana);
// Kind of identity document (aVidPasp 1..8) to the federal kind: 1 "1", 2 "10", 3 "11", 4 "16",
// 5 "12", 6 "13", 7 "5", 8 "19"; any other code stands for a federal kind the local list lacks
// and is sent as the code minus 50 (51 gives "1", 0 gives "-50").
QString VidPaspFrmr(long long cVidPasp);
// Place of education (aVidMestoObrFrmr): 1 "0", 2 "1", 3 "2". The editors allow only 1 to 3; any
// other code gives empty text.
QString MestoObrFrmr(long long cMestoObr);
// Qualification category (aKateg): 1 (first) "2", 2 (second) "1", 3 (highest) "7". The editors
// allow only 1 to 3; any other code gives empty text.
QString KategFrmr(long long cKateg);
// Kind of award (VidNagr) to the federal nomination code: 1 "67", 2 "85", 3 "39", 4 "154",
// 19 "156"; every other kind gives empty text: the federal register does not take it, and the
// awards editor queues no nomination request for it.
QString VidNagrFrmr(long long cVidNagr);
// Kind of post holding (aVidOkl) to the federal position type: 1 main gives 1, 2 internal
// part-time 3, 3 external part-time 4, 4 combination 2, anything else 0.
int VidOklFrmr(long long cVidOkl);

// ---- Cleaning of free texts ----

// Issuing authority of an identity document, in this order: trim; drop one final ","; a final
// "обл." becomes "области" and a final "ОБЛ." "ОБЛАСТИ" (a mixed-case "Обл." stays); drop one
// final "."; remove every "\", "/", "(", ")", "*" and then every "-м"; trim.
QString KemVidanFrmr(const QString& kemVidan);
// Theme of an additional-education course: trim; one pass turning runs of three blanks into one,
// then one pass turning runs of two into one (five or seven blanks leave two); remove every "/",
// double quote and apostrophe.
QString TemaFrmr(const QString& tema);
// Number of an award document: trim; remove every "№", blank, "-", ".", ",", ";", "/" and "\";
// the first 20 characters of what remains.
QString FrmrNomerNagrad(const QString& nomer);

// ---- Character tests ----

// True when every character of the trimmed text is a digit 0-9 (digit == "DIGIT"), a Cyrillic
// letter (cyrlic == "CYRLIC"; IsCyrlic), a Latin letter a-z of either case (latin == "LATIN") or
// one of the extra characters (compared without regard to case), and the trimmed text neither
// begins nor ends with an extra character. Any other switch value (the callers pass empty text)
// leaves its class out. An empty text passes; a blank inside passes only when extra holds one.
bool TestRecvFrmr(const QString& text, const QString& digit, const QString& cyrlic, const QString& latin,
                  const QString& extra);
// The phone, trimmed, is exactly ten digits 0-9. An empty phone fails. The person documents write
// the phone only when it passes; the personal-details check warns when a given phone fails.
bool OkFrmrTelefon(const QString& phone);

// ---- Folder probe ----

// The first of "D:\Fias\", "C:\Fias\", "E:\Fias\", "F:\Fias\" that exists (DirExist), as that
// text; empty text when none does.
QString PathFias();
