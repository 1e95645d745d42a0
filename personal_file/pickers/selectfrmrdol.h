#pragma once
// The federal post picker: the posts of FrmrDol still valid, in display order. A group heading
// (a row without a group) is refused and the picker stays open; a post is returned with its
// display text, the name followed by the group in parentheses.
#include "register/pickers/picker.h"

namespace pf {

inline const QString kTextDolGroupChosen =
    QStringLiteral("Выбрана группа специальностей, а не специальность.");

// "Выбрать" leaves cDolFrmr and the display text as DolFrmr.
const pickers::PickerSection& SelectFrmrDolSection();
// The rows the picker offers: the posts still valid (no eDate).
bool DolFrmrCurrent(const data::Cursor& row);

// The post's display text: "name (group)".
QString DolFrmrText(const QString& name, const QString& group);
// The display text of a post by its code, empty when the dictionary has none.
QString DolFrmrText(int cDolFrmr);

// cDolFrmr and DolFrmr of the chosen post; empty when none was chosen.
data::Record SelectFrmrDol();

}  // namespace pf
