#pragma once
// What the imports share: reading their file whole, a temporary cursor that goes when its scope
// ends, and in their dialogs a wrapped note, a named button whose click runs under the error
// handler as "<form>.<button>", and a grid model whose first column, an expression giving "1" or
// "", is shown as a check box.
#include <QByteArray>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "platform/forms/grid.h"

namespace data {
class Session;
}

namespace formkit {

// The bytes of the file; nullopt, after ErrorMes "Файл <path> не может быть прочитан: <why>.",
// when it cannot be read.
std::optional<QByteArray> ReadImportFile(const QString& path);

// Closes the temporary cursor of that alias and selects `selected` (the area selected before the
// cursor was made), when it goes.
class TempCursorScope {
  public:
    TempCursorScope(data::Session& session, const QString& alias, int selected);
    ~TempCursorScope();
    TempCursorScope(const TempCursorScope&) = delete;
    TempCursorScope& operator=(const TempCursorScope&) = delete;

  private:
    data::Session& session_;
    QString alias_;
    int selected_;
};

QLabel* note(const QString& text, QWidget* parent, const QRect& g);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& g,
                    std::function<void()> f);

class CheckFirstModel : public forms::CursorModel {
  public:
    using forms::CursorModel::CursorModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace formkit
