#pragma once
// One additional professional education of a worker (a row of FrmrDopProfObr), typed, and the
// names its edit form shows for the row's codes.
#include <QDate>
#include <QString>

#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

struct DopProfObrRow {
    int cPrsnl = 0;
    int cVidDopObr = 0;  // 3: professional retraining
    QString NomerDok;
    QString SeriaDok;
    QDate DateDok;
    int cVuzSuz = 0;
    int cSpecDop = 0;
    QString Tema;
    int KolChasov = 0;
};

// What the edit form shows beside the codes; not columns of the table.
struct DopProfObrTexts {
    QString VuzSuz;
    QString SpecDop;  // "speciality (group)"
};

const data::RowColumns<DopProfObrRow>& DopProfObrColumns();
const data::RowColumns<DopProfObrTexts>& DopProfObrTextColumns();
// A working copy of the row and its texts.
TypedCopy<DopProfObrRow, DopProfObrTexts> DopProfObrCopy(data::Record& copy);

}  // namespace pf
