#pragma once
// One specialist certificate of a worker (a row of FrmrSertif), typed.
#include <QDate>
#include <QString>

#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

struct SertifRow {
    int cPrsnl = 0;
    QDate DateExamen;
    QString NomerDok;
    QString SeriaDok;
    QDate DateVidach;
    int cVuzSuz = 0;
    int cSpecDop = 0;
};

const data::RowColumns<SertifRow>& SertifColumns();

// The names the editor shows beside the codes, kept in its copy beside the table's columns.
struct SertifTexts {
    QString VuzSuz;   // the institution
    QString SpecDop;  // the speciality with its group
};
const data::RowColumns<SertifTexts>& SertifTextColumns();
// A working copy of the row and its texts.
TypedCopy<SertifRow, SertifTexts> SertifCopy(data::Record& copy);

}  // namespace pf
