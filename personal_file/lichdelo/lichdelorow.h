#pragma once
// One post record of the federal register (a row of FrmrLichDelo) and one period of
// non-performance (a row of FrmrNeIspol), typed, with their reading and writing.
#include <QDate>
#include <QString>
#include <cstdint>

#include "personal_file/framework/typedcopy.h"
#include "platform/core/decimal.h"
#include "platform/data/typedrow.h"
#include "platform/data/variables.h"

namespace lichdelo {

struct LichDeloRow {
    int cPrsnl = 0;
    QString OtdOid;
    QString SubOtdOid;
    int cDolFrmr = 0;
    int cVidOkl = 0;
    core::Decimal Stavka;
    QDate sDate;
    QDate eDate;
    int cOsnovUvol = 0;
    int cPrichUvol = 0;
    bool OkCelev = false;
    long long cLichDelo = 0;
    bool OkBaza = false;
    uint32_t recno = 0;  // the stored row's record, 0 for one not stored (not a field)
};

struct NeIspolRow {
    int cPrsnl = 0;
    long long cLichDelo = 0;
    QDate sDateNeis;
    QDate eDateNeis;
    int cPrichNeis = 0;
};

// The columns of the two tables (a post record's `recno` is none of them).
const data::RowColumns<LichDeloRow>& LichDeloColumns();
const data::RowColumns<NeIspolRow>& NeIspolColumns();

// What the post record's editor keeps in its copy beside the table's columns.
struct LichDeloTexts {
    QString DolFrmr;        // the federal post with its group
    QString PrichUvol;      // the dismissal reason
    QString OtdFrmr;        // the department
    QString SubOtd;         // the hospital subdivision
    QString FatherOid;      // the department's parent
    bool OkSubOtd = false;  // the department has hospital subdivisions
};
const data::RowColumns<LichDeloTexts>& LichDeloTextColumns();
// A working copy of the row and its texts.
pf::TypedCopy<LichDeloRow, LichDeloTexts> LichDeloCopy(data::Record& copy);

// The cursor's current row and, for a post record, its record number; `fields` resolved once
// for a walk over many rows.
LichDeloRow ReadLichDeloRow(const data::Cursor& c);
LichDeloRow ReadLichDeloRow(const data::Cursor& c, const data::RowColumns<LichDeloRow>::Fields& fields);
// Every field by its name, for an append, a rewrite or a request's values.
data::Record ToRecord(const LichDeloRow& r);
data::Record ToRecord(const NeIspolRow& r);
LichDeloRow LichDeloFromRecord(const data::Record& r);
NeIspolRow NeIspolFromRecord(const data::Record& r);

// An empty end counts as the last day there is.
QDate EndOrLast(const QDate& end);
// Two periods overlap unless one ends before the other starts (a shared day overlaps).
bool Overlap(const QDate& s1, const QDate& e1, const QDate& s2, const QDate& e2);

}  // namespace lichdelo
