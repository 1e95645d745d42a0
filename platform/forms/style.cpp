#include "platform/forms/style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace forms {

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element != PE_FrameFocusRect || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A dotted frame in the text colour, one pixel inside the rectangle the style gives.
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    if (r.width() < 2 || r.height() < 2) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    painter->restore();
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Buttons of some styles draw no focus frame of their own at all.
    if (element == CE_PushButton && option && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(*option);
        frame.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
        drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
    }
}

void installFocusStyle(QApplication* app) {
    if (!app || qobject_cast<FocusStyle*>(QApplication::style())) return;
    // The proxy takes the base style over; a fresh instance of it, as the application's own is
    // deleted by setStyle.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new FocusStyle(base));
}

}  // namespace forms
