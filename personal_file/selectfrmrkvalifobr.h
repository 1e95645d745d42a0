#pragma once
// The qualification picker of professional education: FrmrKvalifObr valid on the document's date
// and allowed for the level and speciality, in code order.
#include <QDate>

#include "personal_file/framework/picker.h"

namespace pf {

class SelectFrmrKvalifObrForm : public DictionaryPicker {
    Q_OBJECT
  public:
    SelectFrmrKvalifObrForm(data::Cursor& dict, const QDate& date, int level, int cSpecObr);
};

data::Record SelectFrmrKvalifObr(const QDate& date, int level, int cSpecObr);

}  // namespace pf
