#pragma once
// The speciality picker of professional education: FrmrSpecObr valid on the document's date and
// allowed for the level, in display order. A group row is refused and the picker stays open.
#include <QDate>

#include "register/pickers/picker.h"

namespace pf {

inline const QString kTextGroupChosen = QStringLiteral("Выбрана группа специальностей, а не специальность.");

const pickers::PickerSection& SelectFrmrSpecObrSection();

// The rows the picker offers (valid on the date, allowed for the level).
data::Cursor::Predicate SpecObrFilter(const QDate& date, int level);

// The chosen cSpecObr and SpecObr, empty when none was chosen.
data::Record SelectFrmrSpecObr(const QDate& date, int level);

}  // namespace pf
