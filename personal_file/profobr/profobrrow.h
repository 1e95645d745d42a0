#pragma once
// One professional education of a worker (a row of FrmrProfObr), typed, and the names its edit
// form shows for the row's codes.
#include <QDate>
#include <QString>

#include "personal_file/framework/educolumns.h"
#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

// The columns of its place, foreign institution and target training are those of
// EduPlaceColumns.
struct ProfObrRow : EduPlaceColumns {
    int cPrsnl = 0;
    int cUrovenObr = 0;  // 5 and 6: unfinished
    int sGodObr = 0;
    QString NomerDok;
    QString SeriaDok;
    QDate DateDok;
    int cVuzSuz = 0;
    int cSpecObr = 0;
    int cKvalifObr = 0;
};

// What the edit form shows beside the codes; not columns of the table. VuzSuz is also where the
// institution of places 2 and 3 is typed.
struct ProfObrTexts : EduPlaceTexts {
    QString SpecObr;
    QString KvalifObr;
};

const data::RowColumns<ProfObrRow>& ProfObrColumns();
const data::RowColumns<ProfObrTexts>& ProfObrTextColumns();
// A working copy of the row and its texts.
TypedCopy<ProfObrRow, ProfObrTexts> ProfObrCopy(data::Record& copy);

}  // namespace pf
