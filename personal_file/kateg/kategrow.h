#pragma once
// One qualification category of a worker (a row of FrmrKateg), typed.
#include <QDate>
#include <QString>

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
struct KategEditorValues {
    QString SpecDop;  // the speciality with its group
    QString DolFrmr;  // the post with its group
};
const data::RowColumns<KategEditorValues>& KategEditorColumns();

}  // namespace pf
