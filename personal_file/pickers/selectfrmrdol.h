#pragma once
// The federal post picker: the posts of FrmrDol still valid, in display order. A group heading
// (a row without a group) is refused and the picker stays open; a post is returned with its
// display text, the name followed by the group in parentheses.
#include "personal_file/framework/picker.h"

namespace pf {

inline const QString kTextDolGroupChosen =
    QStringLiteral("Выбрана группа специальностей, а не специальность.");

class SelectFrmrDolForm : public DictionaryPicker {
    Q_OBJECT
  public:
    explicit SelectFrmrDolForm(data::Cursor& dict);
    bool Choose() override;
};

// The post's display text: "name (group)".
QString DolFrmrText(const QString& name, const QString& group);
// The display text of a post by its code, empty when the dictionary has none.
QString DolFrmrText(int cDolFrmr);

// cDolFrmr and DolFrmr of the chosen post; empty when none was chosen.
data::Record SelectFrmrDol();

}  // namespace pf
