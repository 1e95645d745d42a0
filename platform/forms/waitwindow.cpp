#include "platform/forms/waitwindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "platform/forms/dialogs.h"

namespace forms {

WaitWindow::WaitWindow(QWidget* parent)
    : QFrame(parent,
             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("WaitWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("WaitText"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(10, 6, 10, 6);
    lay->addWidget(label_);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &WaitWindow::clear);
}

WaitWindow::~WaitWindow() {
    if (filtering_) qApp->removeEventFilter(this);
}

void WaitWindow::showText(const QString& text, int timeoutMs) {
    label_->setText(displayText(text));
    adjustSize();
    place();
    show();
    raise();
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    if (timeoutMs > 0)
        timer_.start(timeoutMs);
    else
        timer_.stop();
}

void WaitWindow::clear() {
    timer_.stop();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    hide();
}

QString WaitWindow::text() const {
    return label_->text();
}

bool WaitWindow::eventFilter(QObject* watched, QEvent* event) {
    // The key still reaches its control: the window only goes away.
    if (event->type() == QEvent::KeyPress && isVisible()) clear();
    return QFrame::eventFilter(watched, event);
}

void WaitWindow::place() {
    QRect area;
    // The window the user works in: the active one, or, while the window manager has not yet
    // given the keyboard back after a message box, the modal dialog on top.
    QWidget* w = QApplication::activeWindow();
    if (!w || w == this) w = QApplication::activeModalWidget();
    if (w && w != this && w->isVisible())
        area = w->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid()) move(area.right() - width() - 16, area.top() + 16);
}

}  // namespace forms
