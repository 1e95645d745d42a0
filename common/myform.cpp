#include "common/myform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>

#include "platform/forms/controls.h"
#include "platform/forms/qtdialogs.h"

namespace {
QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

void SetMainWindow(QWidget* w) {
    mainWindowRef() = w;
}
QWidget* MainWindow() {
    return mainWindowRef().data();
}

void CenterInMainWindow(QWidget* w) {
    if (!w || !w->isWindow()) return;
    QRect area;
    QWidget* main = MainWindow();
    if (main && main != w && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (!area.isValid()) return;
    QRect g = w->frameGeometry();
    g.moveCenter(area.center());
    w->move(g.topLeft());
}

myformbezknop::myformbezknop(int designWidth, int designHeight, QWidget* parent)
    : QDialog(parent ? parent : MainWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setModal(true);
    // The design positions and widths were measured with this face; the desktop's own is wider.
    setFont(forms::formsFont());
    resize(designWidth, designHeight);
    Resizable = new resizable(this);
}

myformbezknop::~myformbezknop() {
    if (filtering_) qApp->removeEventFilter(this);
}

void myformbezknop::Init() {
    MyInit();
}

void myformbezknop::MyInit() {
    if (!Resizable->recorded()) Resizable->Init();
    Resizable->ChgHeightWidth();
}

void myformbezknop::setVisible(bool visible) {
    if (visible && !initDone_) {
        initDone_ = true;
        Init();
        if (!Resizable->recorded()) Resizable->Init();
    }
    if (visible && !isVisible()) {
        below_ = forms::windowBelow(parentWidget(), this);
    }
    if (visible && !filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    } else if (!visible && filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    if (visible) {
        // Enter in a field must not press a button that was never made the default.
        for (QPushButton* b : findChildren<QPushButton*>())
            if (!b->isDefault()) b->setAutoDefault(false);
        // A text longer than its field shows its beginning, as a name is read, not its tail.
        if (!isVisible())
            for (QLineEdit* e : findChildren<QLineEdit*>()) e->setCursorPosition(0);
    }
    const bool wasVisible = isVisible();
    QDialog::setVisible(visible);
    // Once shown, the window frame is known and counts in the centring.
    if (visible) CenterInMainWindow(this);
    // Without a window manager nobody gives the window below the keyboard back.
    if (!visible && wasVisible) forms::returnFocusTo(below_);
}

void myformbezknop::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (Resizable->recorded() && e->size() != Resizable->laidOutSize()) Resizable->Adjust();
}

bool myformbezknop::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (e->text() == QStringLiteral(",")) {
        QWidget* f = focusWidget();
        if (forms::isNumericControl(f)) {
            QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, e->modifiers(), QStringLiteral("."));
            QCoreApplication::sendEvent(f, &point);
            return true;
        }
    }
    return false;
}

void myformbezknop::keyPressEvent(QKeyEvent* e) {
    // Esc closes only through KeyPress, so that a dialog with its own key rules decides itself.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool myformbezknop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Once per key: when it reaches the focused control (or the dialog itself) of this window.
        QWidget* focus = focusWidget();
        if (w->window() == this && (w == focus || (!focus && w == this)))
            if (KeyPress(static_cast<QKeyEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

myform::myform(int designWidth, int designHeight, QWidget* parent)
    : myformbezknop(designWidth, designHeight, parent) {
    Exit = new QPushButton(QStringLiteral("Выйти"), this);
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setGeometry(designWidth - 100, designHeight - 36, 90, 27);
    connect(Exit, &QPushButton::clicked, this, &QDialog::reject);
}

void myform::setVisible(bool visible) {
    const bool opening = visible && !opened_;
    myformbezknop::setVisible(visible);
    if (!opening || !isVisible()) return;
    opened_ = true;
    // "Выйти" is made before the dialog's own controls, so it stands first in the tab order and
    // would take the keyboard at the opening (or the default button would): the keyboard goes to
    // the dialog's own first control instead, unless the dialog has put it somewhere itself.
    QWidget* f = focusWidget();
    auto* b = qobject_cast<QPushButton*>(f);
    if (f && f != Exit && !(b && b->isDefault())) return;
    for (QWidget* w = Exit->nextInFocusChain(); w && w != Exit; w = w->nextInFocusChain())
        if (w->window() == this && w != this && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool GridListKeys(QKeyEvent* e, QWidget* focused, QWidget* grid, QWidget* add,
                  const std::function<void()>& edit) {
    if (focused != grid) return false;
    if (e->key() == Qt::Key_Tab) {
        add->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        edit();
        return true;
    }
    return false;
}
