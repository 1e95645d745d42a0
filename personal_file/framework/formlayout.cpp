/*
 * Creates captions and buttons at fixed coordinates; the Qt parent owns each widget, so callers
 * keep the returned pointer without deleting it.
 */
#include "personal_file/framework/formlayout.h"

namespace pf {

QLabel* FieldLabel(QWidget* parent, const char* text, int x, int y, int width) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, width, 24);
    return l;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
    auto* p = new QPushButton(caption, parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(geometry);
    return p;
}

}  // namespace pf
