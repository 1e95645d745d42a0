/*
 * Moves values between the widgets of a form and one store, which is either a set of variables or
 * a single record, depending on the constructor. find() and set() hide that choice from the other
 * methods. Binding adds a name and its widget to bound_, and storing, loading and collecting the
 * edited values all walk that list in binding order. Widgets are held through QPointer, so one
 * that was destroyed is skipped when values are copied.
 */
#include "platform/forms/binding.h"

#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/forms/controls.h"

namespace forms {

// Keeps the address of vars, so the variables must outlive the binding. Each constructor sets
// exactly one of vars_ and record_, and find() and set() rely on that.
Binding::Binding(QWidget* form, data::Variables& vars, HandlerRunner runner)
    : form_(form), vars_(&vars), runner_(std::move(runner)) {}

Binding::Binding(QWidget* form, data::Record& record, HandlerRunner runner)
    : form_(form), record_(&record), runner_(std::move(runner)) {}

const core::Value* Binding::find(const QString& name) const {
    return vars_ ? vars_->find(name) : record_->find(name);
}

void Binding::set(const QString& name, const core::Value& v) {
    if (vars_)
        vars_->set(name, v);
    else
        record_->set(name, v);
}

QWidget* Binding::bind(QWidget* control) {
    bindControl(control, control->objectName());
    return control;
}

// All checks come before the first change, so a refused control is neither renamed nor added to
// the list. Names are compared without case: after Name, NAME counts as a duplicate.
void Binding::bindControl(QWidget* control, const QString& name) {
    if (name.trimmed().isEmpty()) throw core::Error(QStringLiteral("Элемент формы без имени"));
    if (this->control(name))
        throw core::Error(QStringLiteral("Элемент %1 уже связан в форме %2")
                              .arg(name, form_ ? form_->objectName() : QString()));
    if (record_ && !record_->has(name))
        throw core::Error(QStringLiteral("Поля %1 нет в редактируемой записи").arg(name));
    // A control named after no declared variable would be written nowhere: refused at once.
    if (vars_ && vars_->declaredOnly() && !vars_->isDeclared(name))
        throw core::Error(QStringLiteral("Переменная '%1' не объявлена").arg(name));
    control->setObjectName(name);
    bound_.push_back({name, control});
    if (const core::Value* v = find(name)) setControlValue(control, *v);
}

QPushButton* Binding::addButton(const QString& name, const QString& caption, const QRect& geometry,
                                std::function<void()> handler) {
    auto* b = new QPushButton(caption, form_);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // The click handler tests this tracking pointer and not form_: a binding that is a member of
    // the form is destroyed along with it.
    QPointer<QWidget> form = form_;
    QObject::connect(b, &QPushButton::clicked, b, [this, form, name, handler = std::move(handler)] {
        const QString procedure = (form ? form->objectName() : QString()) + QLatin1Char('.') + name;
        auto run = [this, form, &handler] {
            store();
            handler();
            if (form) load();  // the handler may have closed and destroyed the form
        };
        if (runner_)
            runner_(procedure, run);
        else
            run();
    });
    return b;
}

QStringList Binding::names() const {
    QStringList n;
    for (const Bound& b : bound_) n << b.name;
    return n;
}

QWidget* Binding::control(const QString& name) const {
    for (const Bound& b : bound_)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) return b.control;
    return nullptr;
}

void Binding::store() {
    for (const Bound& b : bound_) {
        if (!b.control) continue;
        core::Value v = controlValue(b.control);
        if (v.isText()) v = core::Value(v.text().trimmed());
        set(b.name, v);
    }
}

void Binding::load() {
    // A name with no value in the store leaves its control as it is.
    for (const Bound& b : bound_)
        if (b.control)
            if (const core::Value* v = find(b.name)) setControlValue(b.control, *v);
}

// Reads the store and not the widgets, so typed changes appear only after store().
data::Record Binding::edited() const {
    data::Record r;
    for (const Bound& b : bound_)
        if (const core::Value* v = find(b.name)) r.set(b.name, *v);
    return r;
}

void Binding::gatherInto(data::Cursor& cursor) const {
    cursor.gather(edited());
}

}  // namespace forms
