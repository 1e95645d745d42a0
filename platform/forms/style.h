#pragma once
// The program's style: the desktop's own, with the focus frame drawn whenever a control has the
// keyboard. Some styles (Fusion among them) draw it only after the keyboard has moved by Tab, so
// a dialog opened with the keyboard on a button, a check box or a grid showed no focus at all.
#include <QProxyStyle>

class QApplication;

namespace forms {

class FocusStyle : public QProxyStyle {
    Q_OBJECT
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Makes FocusStyle over the current style the application's style.
void installFocusStyle(QApplication* app);

}  // namespace forms
