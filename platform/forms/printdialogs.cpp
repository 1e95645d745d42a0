// The print dialog and the preview of the Qt dialogs.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/forms/qtdialogs.h"

namespace forms {

namespace {
// The window the dialog belongs to: the dialog in front, else the active window.
QWidget* owner() {
    QWidget* w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}
}  // namespace

bool QtDialogs::print(QPrinter& printer) {
    FocusReturn back;
    QPrintDialog dlg(&printer, owner());
    return dlg.exec() == QDialog::Accepted;
}

void QtDialogs::preview(QPrinter& printer, const QString& name, const QString& title, QWidget* over,
                        const PaintPages& paint) {
    FocusReturn back(over);
    QPrintPreviewDialog dlg(&printer, owner());
    dlg.setObjectName(name);
    dlg.setWindowTitle(title);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    // Without a window manager "maximised" means nothing and the dialog would open at its size
    // hint with the page fitted into it; it takes the place of `over` instead (the screen's
    // without one), and the page is fitted to its width.
    if (over) {
        dlg.setGeometry(over->geometry());
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        dlg.setGeometry(s->availableGeometry());
    }
    if (auto* fit = dlg.findChild<QAction*>(QStringLiteral("fitWidthAction"))) fit->trigger();
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

}  // namespace forms
