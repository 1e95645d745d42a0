#pragma once
// One accreditation of a worker (a row of FrmrAkkred), typed, and what its viewer opens.
#include <QDate>
#include <QString>

#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

struct AkkredRow {
    int cPrsnl = 0;
    QString NomerDok;
    QString SeriaDok;
    QString RegNomer;
    int cVidAkkred = 0;
    QDate DateAkkred;
    int cVuzSuz = 0;
    int cSpecObr = 0;
    int cProfStand = 0;
    bool OkVremSvid = false;
    int cSpecDop = 0;
};

const data::RowColumns<AkkredRow>& AkkredColumns();

// The names the viewer shows beside the codes, kept in its copy beside the table's columns.
struct AkkredTexts {
    QString VuzSuz;  // the place
    QString Spec;    // the speciality
};
const data::RowColumns<AkkredTexts>& AkkredTextColumns();
// A working copy of the row and its texts.
TypedCopy<AkkredRow, AkkredTexts> AkkredCopy(data::Record& copy);

// What the viewer's inputs show. A temporary certificate has no serial, number or place; without
// a date no place can be chosen. What a closed input loses is emptied in `row` (and the place's
// name in `texts`); the place's name shows whole in its hint.
struct AkkredEnabled {
    bool SeriaDok = true;
    bool NomerDok = true;
    bool VibratVuzSuz = true;
    AkkredRow row;
    AkkredTexts texts;
    QString VuzSuzTip;
};
AkkredEnabled AkkredEnabling(const AkkredRow& copy, const AkkredTexts& texts);

}  // namespace pf
