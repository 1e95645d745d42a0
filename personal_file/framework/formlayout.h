#pragma once
// The pieces the sections' forms are laid out from: a field's caption and a named button at a
// fixed place (the forms keep their designed geometry; myform scales it).
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

namespace pf {

// A field's caption (UTF-8 `text`) at (x, y), `width` wide and one row (24) high.
QLabel* FieldLabel(QWidget* parent, const char* text, int x, int y, int width);

// A button with its caption, object name (the keyboard's and the tests' handle) and place.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);

// A "Выбрать" button that runs the form's picker step when pressed.
template <class Form>
QPushButton* PickButton(Form* form, const char* name, const QRect& geometry, void (Form::*pick)()) {
    QPushButton* p = NamedButton(form, name, QStringLiteral("Выбрать"), geometry);
    QObject::connect(p, &QPushButton::clicked, form, pick);
    return p;
}

}  // namespace pf
