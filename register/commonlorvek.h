#pragma once
// Small procedures of the register that many forms and loaders share: the display functions that
// turn a stored code into its Russian label, the parsers of the federal register's text fields,
// the post chooser's frame, two lookups in federal dictionaries, the capitalisation of name parts
// and the two check values that seal the synchronisation dates of the organisation's details.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/core/decimal.h"

namespace expr {
class Functions;
}

// --- Display functions --------------------------------------------------------------------------
// The form with an argument gives the label of the code in its dictionary; its twin without one
// (named ...Brow, Brow... or, for UchStep, bare) gives the label of the code in the current row of
// the selected table, for grid columns and report expressions. A code of 0, or one outside its
// dictionary, gives an empty text.
QString VidOkl(int code);
QString VidOklBrow();
QString VidOtd(int code);
QString VidOtdBrow();
QString VidMp(int code);
QString VidMpBrow();
QString VidStruct(int code);
QString VidStructBrow();
QString Kateg(int code);
QString KategBrow();
QString KategFedBrow();  // cKategFed, labels of aKateg
QString UchStep();       // cUchStep of the current row
QString StatusLrv(int code);
QString StatusLrvBrow();
QString StatusDol(int code);  // Status of rDol
QString StatusDolBrow();
QString StatusSpec(int code);  // Status of rSpec
QString StatusSpecBrow();
QString UtochDol(int code);
QString BrowUtochDol();
QString VoinObyz(int code);
QString VoinObyzBrow();
QString VidObraz(int code);
QString VidObrazBrow();
QString VidPosle(int code);
QString VidPosleBrow();
QString UchStepFed(int code);
QString UchStepFedBrow();  // cUchStep, labels of aUchStepFed
QString VidOklFed(int code);
QString VidOklFedBrow();
QString VidStart(int code);
QString VidStartBrow();
QString VidEnd(int code);
QString VidEndBrow();
// Personal-file sections.
QString BrowVidPosleVuzFrmr();   // cVidPosle
QString BrowVidAkkredFrmr();     // cVidAkkred
QString RusMesecZarplBrow();     // MesecZarpl of a payroll row: "январь" to "декабрь"
QString BrowVidDopProfObr();     // cVidDopObr
QString BrowVidAdresFrmr();      // cVidAdres
QString BrowProfKursFrmr();      // cProfKurs
QString BrowPrichNeIspolFrmr();  // cPrichNeis

// The institution of an education row: for a place of education 1 (Russia) the name VuzSuz of the
// related FrmrVuzSuz row, otherwise the row's own InostrVuz.
QString BrowVuzSuz(int cMestoObr, const QString& vuzSuz, const QString& inostrVuz);
// The same over the current row of the selected table and the row FrmrVuzSuz stands on.
QString BrowVuzSuz();
// The organisation of an older personal-file row: its own Organiz, or the organisation's name Lpu
// when that is empty.
QString OrganizLichDelo(const QString& organiz, const QString& lpu);
QString OrganizLichDelo();

// Registers every display function above, in both shapes, as functions of the expression language
// (grid columns, report layouts). The twins read their field through the expression's context, so
// a grid over a cursor that is not selected still shows its own rows.
void RegisterCommonLorvekFunctions(expr::Functions& functions);

// --- Parsers of the federal register's data files and relay answers ----------------------------
// ".T.", "..T." or "T." (blanks trimmed) is true; ".F.", "..F.", "F." or an empty text false.
// Anything else is false after ErrorMes "Обнаружено нарушение структуры логического поля.", shown
// for every such value.
bool StrToLogic(const QString& text);
// Trimmed, every single quotation mark turned into a double one: the texts already stored were
// written so and are compared with new ones. It is no escaping: values reach the tables through
// the cursor, never through a command text.
QString StrToStrDbf(const QString& text);

// One load of the federal register's data: the reporting month its dates are judged by and
// whether a date out of range was already reported (DataStructureError), so that a load shows at
// most one date message however many dates are wrong. The loader makes one per load.
class LrvLoad {
  public:
    // The reporting month of the run (DateOtch).
    LrvLoad();
    explicit LrvLoad(const QDate& dateOtch);

    const QDate& dateOtch() const { return dateOtch_; }
    bool DataStructureError = false;

    // A date from DateOtch - 36500 days to DateOtch + 1825 days, both ends included.
    bool plausible(const QDate& d) const;

  private:
    QDate dateOtch_;
};

// The text read as dd.mm.yyyy (the empty date when it is none). A date out of range, the empty
// date included, is reported once per load: ErrorMes "Поле: " + fieldName + " имеет некорректное
// значение: " + the text trimmed. The date is returned in every case.
QDate LrvCtoD(LrvLoad& load, const QString& text, const QString& fieldName);
// As LrvCtoD, but an empty date (an empty text or one that is not a date) is accepted silently;
// the message shows the text as it came.
QDate LrvCtoDEmpty(LrvLoad& load, const QString& text, const QString& fieldName);
// The number at the start of the text (leading blanks skipped, reading ends at the first character
// that cannot continue it; 0 when there is none); a value above 999 becomes 0.
core::Decimal KolChasovFrmr(const QString& text);

// --- The worker's post assignments --------------------------------------------------------------
// Lets the user pick one of the current Lorvek row's post assignments: the variable PensN takes the
// row's SNILS, Lorvek is filtered to the rows with it (excluded ones too) and stands on the first,
// and openForm runs (the personal file's post chooser, which leaves the picked row's values in
// variables). Then Lorvek's order, filter and row and the selected work area are as before, also
// when the form ends with an error.
void FrmrSelectRecvDol(const std::function<void()>& openForm);

// --- Federal dictionaries -----------------------------------------------------------------------
// Whether FrmrVuzSuz holds the institution with sDateVzSz on or before the date and an eDateVzSz
// empty or on or after it. FrmrVuzSuz is left selected, on the row found or past its last row.
bool TestVuzSuz(long long cVuzSuz, const QDate& date);
// The same for the institution in the variable cVuzSuz.
bool TestVuzSuz(const QDate& date);
// Whether FrmrSpecDop holds the speciality with an empty DateOut; left as TestVuzSuz leaves its own.
bool TestSpecDop(long long cSpecDop);
// The same for the speciality in the variable cSpecDop.
bool TestSpecDop();

// --- Name parts ---------------------------------------------------------------------------------
// A text without a hyphen is trimmed, its first character made upper case and the rest lower case;
// one with a hyphen stays as it is. A result that begins with "Аль " or "Ал " then has the part
// after it capitalised the same way.
QString FormatName(const QString& text);

// --- Check values -------------------------------------------------------------------------------
// The seals of RecvLpu's synchronisation dates: CheckSinhr = CheckSummaSinhron(cLpu, DtSinhStav,
// DateOsnOrg) and CheckFrmr = CheckMod(cLpu, DtSinhFrmr, DateOsnOrg). Whoever writes a date and
// whoever checks it call the same function. They catch a date edited by hand in the table; they
// are no security control: the arithmetic is plain and anyone who reads it can compute a seal.
// Results lie from 0 to 9999999999 (the N(10) columns); any one input changed changes the result.
long long CheckSummaSinhron(int cLpu, const QDate& date, const QDate& dateOsnOrg);
long long CheckMod(int cLpu, const QDate& date, const QDate& dateOsnOrg);
