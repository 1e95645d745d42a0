#pragma once
// The department picker of the post records in its two modes (the departments of the federal
// register of organisations, or the hospital subdivisions of one department) and the dismissal
// reason picker.
#include "personal_file/framework/picker.h"

namespace pf {

class SelectFrmrOtdForm : public DictionaryPicker {
    Q_OBJECT
  public:
    // `fatherOid` empty: the departments; otherwise the subdivisions of that department.
    SelectFrmrOtdForm(data::Cursor& dict, const QString& fatherOid);
};

class SelectFrmrPrichUvolForm : public DictionaryPicker {
    Q_OBJECT
  public:
    explicit SelectFrmrPrichUvolForm(data::Cursor& dict);
};

// Department mode: OtdOid, OtdFrmr and FatherOid of the chosen row (empty when none).
data::Record SelectFrmrOtd();
// Subdivision mode: SubOtdOid and SubOtd of the chosen subdivision of `otdOid`.
data::Record SelectFrmrSubOtd(const QString& otdOid);
// How many subdivisions the department has.
int SubOtdCount(const QString& otdOid);
// The name and FatherOid of the FrmrOtd row with that OID (trimmed); empty when none.
std::pair<QString, QString> FrmrOtdRow(const QString& oid);

// cPrichUvol and the trimmed PrichUvol of the chosen reason.
data::Record SelectFrmrPrichUvol();

}  // namespace pf
