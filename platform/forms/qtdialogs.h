#pragma once
// Dialogs on real Qt widgets: QMessageBox, QFileDialog, the wait window, QPrintDialog and
// QPrintPreviewDialog.
#include <memory>

#include "platform/forms/dialogs.h"

namespace forms {

class WaitWindow;

class QtDialogs : public Dialogs {
  public:
    QtDialogs();
    ~QtDialogs() override;

    void message(const QString& title, const QString& text, Icon icon) override;
    Button ask(const Question& q) override;
    void showWait(const QString& text, int timeoutMs = 0) override;
    void clearWait() override;
    bool waitShown() const override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& path, const QString& filter) override;
    QString folder(const QString& title, const QString& start) override;
    bool print(QPrinter& printer) override;  // QPrintDialog (printdialogs.cpp)
    void preview(QPrinter& printer, const QString& name, const QString& title, QWidget* over,
                 const PaintPages& paint) override;

    // The wait window itself (tests look at its text).
    WaitWindow* waitWindow() const { return wait_.get(); }

  private:
    std::unique_ptr<WaitWindow> wait_;
};

}  // namespace forms
