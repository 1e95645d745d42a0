#pragma once
// One qualification category of a worker (a row of FrmrKateg), typed.
#include <QDate>
#include <QString>

#include "personal_file/framework/typedcopy.h"
#include "platform/data/typedrow.h"

namespace pf {

struct KategRow {
    int cPrsnl = 0;
    int cKateg = 0;
    QDate DateKateg;
    int cSpecDop = 0;
    int cDolFrmr = 0;
};

const data::RowColumns<KategRow>& KategColumns();

// The names the editor shows beside the codes, kept in its copy beside the table's columns.
struct KategTexts {
    QString SpecDop;  // the speciality with its group
    QString DolFrmr;  // the post with its group
};
const data::RowColumns<KategTexts>& KategTextColumns();
// A working copy of the row and its texts.
TypedCopy<KategRow, KategTexts> KategCopy(data::Record& copy);

}  // namespace pf
