#pragma once
// What the dialogs of the imports build alike: a wrapped note, a named button whose click runs
// under the error handler as "<form>.<button>", and a grid model whose first column, an expression
// giving "1" or "", is shown as a check box.
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/forms/grid.h"

namespace formkit {

QLabel* note(const QString& text, QWidget* parent, const QRect& g);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& g,
                    std::function<void()> f);

class CheckFirstModel : public forms::CursorModel {
  public:
    using forms::CursorModel::CursorModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace formkit
