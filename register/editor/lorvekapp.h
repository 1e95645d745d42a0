#pragma once
// "Из базы": a new row filled from the regional base of workers LorvekApp, which the centre
// delivers into the program folder. The base is opened read-only in a free area for the time of
// the choice and closed again; nothing is ever written to it.
#include <QString>
#include <functional>

#include "common/myform.h"
#include "register/editor/shttdolcopy.h"

class QLineEdit;

namespace data {
class Cursor;
}
namespace forms {
class Grid;
}

namespace shttdol {

// The columns read from the base (all of them must be there).
const QStringList& LorvekAppColumns();

// Copies the base's current row into the copy as "Выбрать" of SelectLorvekApp does: identity,
// education, training, certificate (its details only with OkSertif) and category, with their
// display texts.
void TakeFromLorvekApp(Copy& c, const data::Cursor& app, const Names& names);

// The whole step: the files, the identity still empty, the base opened, the choice (`select`
// shows the picker over the base standing on its first row and answers whether a worker was
// chosen, the base then on that row), the base closed. True when the copy took a worker.
bool IzBazy(Copy& c, const Names& names, const std::function<bool(data::Cursor& app)>& select);

}  // namespace shttdol

// "Выбор работника": the base in surname order, limited to the surnames holding the search text.
class SelectLorvekApp : public myform {
    Q_OBJECT
  public:
    explicit SelectLorvekApp(data::Cursor& app, QWidget* parent = nullptr);
    bool KeyPress(QKeyEvent* e) override;

    forms::Grid* Grid = nullptr;
    QLineEdit* StrPoisk = nullptr;
    QPushButton* Vibrat = nullptr;
    bool chosen = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void search();
    data::Cursor& app_;
    QString searched_;  // the text the rows were last limited by
};

// IzBazy with the dialog.
bool IzBazyDialog(shttdol::Copy& c, const shttdol::Names& names);
