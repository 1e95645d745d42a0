#pragma once
// One row of Lorvek as typed members named like its columns, so that rules and editors read a
// column by a member, never by a string. Filled from a cursor through field indexes resolved once
// (LorvekFields), from a Record (an editor's working copy) or from the variables store, and turned
// back into a Record for a gather or an append.
#include <QDate>
#include <QString>

#include "platform/core/decimal.h"
#include "platform/data/variables.h"

namespace data {
class Cursor;
class Variables;
}  // namespace data

struct LorvekRow {
    int cPrsnl = 0;
    int cShttLrv = 0;
    QString Fam;
    QString Im;
    QString Otch;
    QDate bDate;
    QString Pol;
    QString PensN;
    QString Inn;
    int cDol = 0;
    int cOtd = 0;
    int cVidOtd = 0;
    int cVidMp = 0;
    int cVidStruct = 0;
    int cVidOkl = 0;
    core::Decimal Stav;
    QDate DateDol;
    QString NomerPrik;
    int ChislNas = 0;
    int cUtochDol = 0;
    bool sVrachom = false;
    QString DolDop;
    QString OtdDop;
    bool NoShtt = false;
    int cUcheb = 0;
    QString UchebDop;
    QString SeriaDipl;
    QString NomerDipl;
    int RegNomDipl = 0;
    QDate DateDipl;
    long long cSpecDipl = 0;
    QString SpecDiplDp;
    QDate DateDopObr;
    long long cSpcDopObr = 0;
    bool BezIntern = false;
    int cUchStep = 0;
    long long cSpec = 0;
    QDate DtPovKv;
    bool OkSertif = false;
    QDate DtVidProdl;
    QString SeriaSert;
    QString NomerSert;
    QString RegNomSert;
    bool NeVozmSert = false;
    bool BezProdl = false;
    QDate DtOgSert;
    bool Akkred = false;
    int cKateg = 0;
    QDate DateKateg;
    QDate DtProdlKtg;
    QDate DtPlanUch;
    int DniUcheb = 0;
    long long cSpecUch = 0;
    QDate sDateLrv;
    bool NoLorvek = false;
    QDate eDateLrv;
    int cPrichina = 0;
    QDate DateSmerti;
    bool NoDelUpg = false;
    int cStatusLrv = 0;
    QDate DateStatus;
    QString Primech;
    QString StrUtochn;
    bool NeUtochn = false;
    bool OtkazInn = false;
    int cGragd = 0;
    int cStranaGrd = 0;
    int cVoinObyz = 0;
    QString TelefonP;
    int cVidPasp = 0;
    QString SeriaPasp;
    QString NomerPasp;
    QDate DatePasp;
    QString KemVidan;
    QDate DateLpu;
    int cPrichLpu = 0;
    bool OkPrsnFrmr = false;
    bool OkAdrFrmr = false;
    bool OkNoFrmr = false;
    bool OkBaza = false;
    QDate ChgDate;

    static constexpr int kColumns = 81;

    // Column by column.
    bool operator==(const LorvekRow&) const = default;

    // Names absent from the record keep their default (blank) value; a value of the wrong type
    // throws core::Error naming the column.
    static LorvekRow fromRecord(const data::Record& r);
    static LorvekRow fromVariables(const data::Variables& vars);
    // Every column, in table order.
    data::Record toRecord() const;
    // Sets every column as a variable (assign: the variables need not be declared).
    void toVariables(data::Variables& vars) const;
};

// Field indexes of Lorvek's columns in one open cursor; -1 for a column the file lacks.
struct LorvekFields {
    explicit LorvekFields(const data::Cursor& cursor);
    int index[LorvekRow::kColumns];
};

// The cursor's current row (blank values at eof). The two-argument form reuses resolved
// indexes, for loops over many rows.
LorvekRow ReadLorvekRow(const data::Cursor& cursor);
LorvekRow ReadLorvekRow(const data::Cursor& cursor, const LorvekFields& fields);

// Two values of one column compare equal: texts without trailing blanks, numbers by value.
bool SameColumnValue(const core::Value& a, const core::Value& b);

// The column names in table order.
const char* const* LorvekColumnNames();
