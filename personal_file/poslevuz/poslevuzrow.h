#pragma once
// One postgraduate education of a worker (a row of FrmrPosleVuz), typed, and the names its edit
// form and degree dialog show for the row's codes.
#include <QDate>
#include <QString>

#include "personal_file/framework/educolumns.h"
#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

// The columns of its place, foreign institution and target training are those of
// EduPlaceColumns.
struct PosleVuzRow : EduPlaceColumns {
    int cPrsnl = 0;
    int cVidPosle = 0;  // 1 internship, 2 residency, 3 and 4 postgraduate and doctoral studies
    int sGodPosle = 0;
    bool OkUchNast = false;  // still in progress
    QString NomerDok;
    QString SeriaDok;
    QDate DateDok;
    int cVuzSuz = 0;
    int cSpecDop = 0;
    int cVidUchStp = 0;
    int cNaukaOtr = 0;
    int cNaukaSpc1 = 0;
    int cNaukaSpc2 = 0;
};

// What the edit form and its degree dialog show beside the codes; not columns of the table.
// VuzSuz is also where the institution of places 2 and 3 is typed.
struct PosleVuzTexts : EduPlaceTexts {
    QString SpecDop;
    QString NaukaOtr;
    QString NaukaSpc1;
    QString NaukaSpc2;
};

const data::RowColumns<PosleVuzRow>& PosleVuzColumns();
const data::RowColumns<PosleVuzTexts>& PosleVuzTextColumns();
// A working copy of the row and its texts.
TypedCopy<PosleVuzRow, PosleVuzTexts> PosleVuzCopy(data::Record& copy);

}  // namespace pf
