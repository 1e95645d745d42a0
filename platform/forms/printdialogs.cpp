// The print dialog and the preview of the Qt dialogs.
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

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
    QPrintDialog dlg(&printer, owner());
    return dlg.exec() == QDialog::Accepted;
}

void QtDialogs::preview(QPrinter& printer, const QString& name, const QString& title,
                        const PaintPages& paint) {
    QPrintPreviewDialog dlg(&printer, owner());
    dlg.setObjectName(name);
    dlg.setWindowTitle(title);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

}  // namespace forms
