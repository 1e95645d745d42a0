#pragma once
// The speciality picker of professional education: FrmrSpecObr valid on the document's date and
// allowed for the level, in display order. A group row is refused and the picker stays open.
#include <QDate>

#include "personal_file/framework/picker.h"

namespace pf {

inline const QString kTextGroupChosen = QStringLiteral("Выбрана группа специальностей, а не специальность.");

class SelectFrmrSpecObrForm : public DictionaryPicker {
    Q_OBJECT
  public:
    SelectFrmrSpecObrForm(data::Cursor& dict, const QDate& date, int level);
    bool Choose() override;
};

data::Record SelectFrmrSpecObr(const QDate& date, int level);

}  // namespace pf
