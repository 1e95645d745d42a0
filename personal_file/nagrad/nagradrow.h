#pragma once
// One award of a worker (a row of Nagrad), typed.
#include <QDate>
#include <QString>

#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

struct NagradRow {
    int cPrsnl = 0;
    int cVidNagr = 0;
    QString VidNagrDr;
    QDate DateNagrad;
    QString NomDokNagr;
    bool NagrDrOrg = false;
};

const data::RowColumns<NagradRow>& NagradColumns();

// The name the editor shows beside the kind's code, kept in its copy beside the table's columns.
struct NagradTexts {
    QString VidNagr;
};
const data::RowColumns<NagradTexts>& NagradTextColumns();
// A working copy of the row and its texts.
TypedCopy<NagradRow, NagradTexts> NagradCopy(data::Record& copy);

}  // namespace pf
