#pragma once
// Binding a dialog's controls to what they edit, by objectName: the variables of the run (the
// organisation's details, a report's choices) or a Record (an editor's working copy). A dialog
// is then a list of fields and a list of buttons:
//
//   DetailsForm::DetailsForm() : myform(660, 640), binding_(this, vars, runHandler) {
//       setObjectName("Details");
//       binding_.bind(new QLineEdit(this), "Name")->setGeometry(...);
//       binding_.bind(new forms::DateEdit(this), "Founded")->setGeometry(...);
//       Save = binding_.addButton("SaveDetails", "Записать", {200, 580, 120, 28},
//                                 [this] { SaveDetails(binding_.edited()); });
//   }
//
// The controls show the values when they are bound; a button's click first copies every bound
// control into the store, runs its handler under the procedure name "<form>.<button>" (the
// form's and the button's objectName) through the runner, then shows the values again, so what
// a handler changed (a picked code, a formatted name) appears in the form. The columns a dialog
// writes are exactly the bound ones: edited() holds them, gatherInto() writes them through the
// cursor's gather, so a column the dialog does not show is never written back.
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/core/value.h"
#include "platform/data/variables.h"

namespace data {
class Cursor;
}

namespace forms {

// Runs a button's handler; `procedure` names it for the error handler and its program stack.
// An empty runner calls the handler directly.
using HandlerRunner = std::function<void(const QString& procedure, const std::function<void()>& handler)>;

class Binding {
  public:
    // Controls of `form` bound to variables of `vars`.
    Binding(QWidget* form, data::Variables& vars, HandlerRunner runner = {});
    // Controls of `form` bound to the fields of `record`, which must hold every bound name.
    Binding(QWidget* form, data::Record& record, HandlerRunner runner = {});
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // Names the control after what it edits, binds it and shows its value (a variable that does
    // not exist yet leaves the control as it is). core::Error for an empty name, a name bound
    // twice, or a name the record does not hold.
    template <class W>
    W* bind(W* control, const QString& name) {
        bindControl(control, name);
        return control;
    }
    // The same for a control already named.
    QWidget* bind(QWidget* control);

    // A button named `name` (the handler's name) with its caption at design coordinates.
    QPushButton* addButton(const QString& name, const QString& caption, const QRect& geometry,
                           std::function<void()> handler);

    // The bound names in the order they were bound.
    QStringList names() const;
    // The control bound to a name (case-insensitive); nullptr when none.
    QWidget* control(const QString& name) const;

    // Controls → store: texts are trimmed, as the blanks around a typed text carry no meaning.
    void store();
    // Store → controls.
    void load();
    // The bound names with their values in the store (after store(), what the user entered).
    data::Record edited() const;
    // Writes the bound columns of the cursor's current row from the store (Cursor::gather).
    void gatherInto(data::Cursor& cursor) const;

  private:
    void bindControl(QWidget* control, const QString& name);
    const core::Value* find(const QString& name) const;
    void set(const QString& name, const core::Value& v);
    struct Bound {
        QString name;
        QPointer<QWidget> control;
    };
    QPointer<QWidget> form_;
    data::Variables* vars_ = nullptr;
    data::Record* record_ = nullptr;
    HandlerRunner runner_;
    std::vector<Bound> bound_;
};

}  // namespace forms
