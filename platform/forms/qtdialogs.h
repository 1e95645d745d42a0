#pragma once
// Dialogs on real Qt widgets: QMessageBox, QFileDialog, the wait window, QPrintDialog and
// QPrintPreviewDialog.
#include <QFont>
#include <QString>
#include <memory>

#include "platform/forms/dialogs.h"

class QCoreApplication;
class QWidget;

namespace forms {

// Qt's own Russian translation of its standard buttons and dialogs ("Да", "Нет", "Отмена", the
// file and folder choosers, the print dialog), read from Qt's translations folder, and Russian as
// the default locale (month names and file kinds in the choosers) on a machine of any locale.
// Installs the translation into the application once; false when it is not on this machine.
bool installQtRussian(QCoreApplication* app);
// Russian dates in Qt's file chooser, which takes them from the system locale: to be called before
// the application object is made. Sets LC_TIME unless LC_ALL is set or the time locale is Russian.
void preferRussianDates();
// The translation file installQtRussian reads (whether or not it exists).
QString qtRussianFile();

// The face the dialogs were designed for: Liberation Sans, the metric twin of the face their
// positions and widths were measured with. The program's font and every dialog's font.
QFont formsFont();

// The window a dialog opened over, given the keyboard again when the dialog closes. A window
// manager does this itself; without one the keyboard would stay with nobody.
class FocusReturn {
  public:
    // Remembers the active window (else `fallback`) as the one below.
    explicit FocusReturn(QWidget* fallback = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    QWidget* below() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
// The window that holds the keyboard now (the active modal dialog, the active window, the window
// last given the keyboard back, else `fallback`'s window), never `except`.
QWidget* windowBelow(QWidget* fallback = nullptr, const QWidget* except = nullptr);
// Gives the window `w` the keyboard when it is shown and is not the active window yet.
void returnFocusTo(QWidget* w);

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
